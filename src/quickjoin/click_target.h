// Whether a click at a screen point would reach the game window, and not a window of another
// program that lies above it there (the server browser, an always-on-top overlay).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "quickjoin/facts.h"

namespace korvel {

// The top-level window a press at the screen point (x, y) would reach: the window there, or
// the top-level window that the child window there belongs to (a game may draw into a child
// window of its own). kNoWindow when the system names none.
WindowHandle top_level_window_at(Platform& platform, std::int32_t x, std::int32_t y);

// Whether a press at (x, y) reaches the game window. When another window lies there, the game
// window is raised once more and, after kRaiseAgainPause, the point is asked about again: a
// window of another program that is still there (always-on-top, or one that keeps rising)
// would take the click, so the answer is then false and nothing is to be sent.
bool point_reaches_game(Platform& platform, WindowHandle game_window, std::int32_t x, std::int32_t y);

}  // namespace korvel
