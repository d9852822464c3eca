// Typing into the running game: emptying a text field with Backspace presses, and sending a
// text one character at a time as key presses laid out for the Japanese (JIS) keyboard.
//
// Both act on whatever window has the keyboard focus, and both stop, without notice, as soon
// as the game window is no longer the foreground window.
#pragma once

#include "platform/platform.h"

namespace korvel {

// Up to 30 Backspace presses, each after a test that the game window is in front and each
// followed by a 20 ms pause.
void clear_field(Platform& platform, WindowHandle game_window);

// Sends the key presses for each character of text in order, each after a test that the game
// window is in front and each followed by a 20 ms pause. Characters that have no key (the
// blank, control characters, bytes 0x7F to 0xFF) send nothing and take no pause.
void type_text(Platform& platform, WindowHandle game_window, const char* text);

}  // namespace korvel
