// Whether a click at a screen point would reach the game window, and not a window of another
// program that lies above it there (the server browser, an always-on-top overlay) or inside it
// (a child window that another program put into the game window: an overlay or a chat tool
// docked into it).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "quickjoin/facts.h"

namespace korvel {

// What a press at a screen point would reach.
struct PointTarget {
    // The window to name for it: the top-level window there, or, for a child window inside
    // the game window, that child itself. kNoWindow when the system names none.
    WindowHandle window = kNoWindow;
    // Whether it is the game's: the game window itself, or a child window of it that belongs
    // to the game's own process (a game may draw into a child window of its own).
    bool games = false;
};

// One look at the screen point (x, y): the window there, its top-level window and, for a
// child window inside the game window, the processes of both.
PointTarget target_at(Platform& platform, WindowHandle game_window, std::int32_t x, std::int32_t y);

// Whether window and the game window belong to one process; false when either cannot be asked.
bool same_process_as_game(Platform& platform, WindowHandle game_window, WindowHandle window);

// Whether a press at (x, y) reaches the game. When another window lies there, the game window
// is raised once more and, after kRaiseAgainPause, the point is asked about again: a window of
// another program that is still there (always-on-top, one that keeps rising, or one inside the
// game window) would take the click, so the answer is then false and nothing is to be sent.
// first_seen, when given, is set to the window named at the first look (PointTarget::window).
bool point_reaches_game(Platform& platform, WindowHandle game_window, std::int32_t x, std::int32_t y,
                        WindowHandle* first_seen = nullptr);

}  // namespace korvel
