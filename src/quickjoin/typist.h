// Typing into the running game: emptying a text field with Backspace presses, and sending a
// text one character at a time as key presses laid out for the Japanese (JIS) keyboard.
//
// Both act on whatever window has the keyboard focus, and both stop, without notice, as soon
// as the game window is no longer the foreground window or the keyboard focus of its thread
// has left the game (another program's child window inside the game window took it).
#pragma once

#include "platform/platform.h"
#include "quickjoin/quick_join_settings.h"

namespace korvel {

// Where the keys for characters other than letters come from: the fixed JIS tables, or the
// keyboard layout of the game window's thread.
struct TypingLayout {
    bool follow_layout = false;
    KeyboardLayout layout = 0;
};

// The JIS tables unless KEY_LAYOUT=AUTO; then the layout of the thread that owns the game
// window (asked for once).
TypingLayout typing_layout(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings);

// Whether a thread's keyboard focus, as GetGUIThreadInfo tells it, lies in the game: on the
// game window or a child window of the game's own process; no focus at all counts only while
// the game window is that thread's active window.
bool focus_in_game(Platform& platform, WindowHandle game_window, const GuiThreadInfo& info);

// Up to kMaxBackspaces Backspace presses, each after a test that the game window is in front
// and holds the focus, and each followed by kKeyPause. False when a test stopped it.
bool clear_field(Platform& platform, WindowHandle game_window);

// Sends the key presses for each character of text in order, each after a test that the game
// window is in front and holds the focus, and each followed by kKeyPause. Characters that have no key (the
// blank, control characters, bytes 0x7F to 0xFF) send nothing and take no pause.
//
// Letters are always the letter's key, with Shift by the Caps Lock rule. Other characters
// come from the JIS tables, or, when following a layout, from that layout's key for them;
// a character the layout has no key for, or needs more than Shift for, is skipped.
// False when a test stopped it before the end of the text. A character whose first key event
// was sent is always finished: every key sent down is sent up again.
bool type_text(Platform& platform, WindowHandle game_window, const char* text,
               const TypingLayout& layout = TypingLayout{});

}  // namespace korvel
