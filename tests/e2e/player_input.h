// A player's press, injected from a test: the pointer rests on the point first, as korvel's
// own clicks do, and is put there once more right before the button. Under Wine a press sent
// right after the pointer moved can land at the pointer's previous place while a new window
// (a tool's console, say) comes up.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace korvel::e2e {

inline void player_press(long x, long y) {
    SetCursorPos(x, y);
    Sleep(50);
    SetCursorPos(x, y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    Sleep(30);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

}  // namespace korvel::e2e
