// The windows of other programs korvel-explain describes, asked of reality: those found at the
// click points, and one that holds the game window's keyboard focus.
#pragma once

#include <optional>
#include <vector>

#include "explain/explanation.h"
#include "platform/platform.h"

namespace korvel::explain {

// The title, owner and always-on-top state of each window other than the game's found at a
// click point.
std::vector<WindowAtPoint> windows_at_points_of(Platform& reality, const std::vector<PointCheck>& checks,
                                                WindowHandle game_window);

// The window that holds the keyboard focus of the game window's thread now, when it is not
// the game's (korvel's own rule, on reality): korvel would type nothing while it is there.
std::optional<WindowAtPoint> focus_elsewhere_of(Platform& reality, WindowHandle game_window);

}  // namespace korvel::explain
