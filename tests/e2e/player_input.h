// A player's press, injected from a test: the pointer rests on the point first, as korvel's
// own clicks do, and is put there once more right before the button. Under Wine a press sent
// right after the pointer moved can land at the pointer's previous place while a new window
// (a tool's console, say) comes up.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace korvel::e2e {

// The button is held for hold_ms (korvel holds its own for 100 ms).
inline void player_press(long x, long y, unsigned long hold_ms = 30) {
    SetCursorPos(x, y);
    Sleep(50);
    SetCursorPos(x, y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    Sleep(hold_ms);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

}  // namespace korvel::e2e
