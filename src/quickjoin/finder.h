// Finding the running game's window and bringing it to the front.
#pragma once

#include "platform/platform.h"

namespace korvel {

// Enumerates the top-level windows (visible or not, of any class or process) and sets
// game_window to the first whose title contains "BF2 (". Returns whether one was found;
// otherwise game_window is left as it was.
bool find_game_window(Platform& platform, WindowHandle& game_window);

// Restores the game window, asks for it to come to the front, and waits up to ten times
// 500 ms for it to get there. Carries on whether or not it did.
void bring_to_front(Platform& platform, WindowHandle game_window);

}  // namespace korvel
