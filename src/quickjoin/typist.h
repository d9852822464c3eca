// Typing into the running game: emptying a text field with Backspace presses, and sending a
// text one character at a time as key presses laid out for the Japanese (JIS) keyboard.
//
// Both act on whatever window has the keyboard focus, and both stop, without notice, as soon
// as the game window is no longer the foreground window or the keyboard focus of its thread
// has left the game (another program's child window inside the game window took it).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "quickjoin/observer.h"
#include "settings_records/quick_join_settings.h"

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

// The keyboard layout of the thread that owns the game window.
KeyboardLayout window_keyboard_layout(Platform& platform, WindowHandle game_window);

// How Shift goes with a planned key.
enum class KeyShift : std::uint8_t {
    None,
    Held,
    // A letter (its key is the upper-case letter's): Shift when the wanted case differs from
    // what Caps Lock gives, which is read only when the letter is sent.
    ByCapsLock,
};

// One character of a text, planned: the key that types it and how Shift goes with it. A key
// of 0 sends nothing: the character has no key (the blank, control characters, bytes 0x7F to
// 0xFF, or, following a layout, one that it has no key for or needs more than Shift for).
struct PlannedKey {
    char character = 0;
    std::uint8_t key = 0;
    KeyShift shift = KeyShift::None;
};

// The keys of text's characters, in order, into keys (at most capacity of them): letters are
// always the letter's key, other characters come from the JIS tables or, when following a
// layout, from that layout's key for them (asked of the system here, once per character).
// Returns how many were planned.
int plan_keys(Platform& platform, const char* text, const TypingLayout& layout, PlannedKey* keys, int capacity);

// A planned key as it is sent now: the key, and whether Shift is held around it.
struct KeyStroke {
    std::uint8_t key = 0;
    bool shift = false;
};
// Caps Lock counts as on while it is toggled on or while its key is held down (any state of
// GetKeyState(VK_CAPITAL) that is not 0).
constexpr bool caps_lock_on(std::int16_t caps_lock_state) { return caps_lock_state != 0; }

inline KeyStroke stroke_of(const PlannedKey& planned, std::int16_t caps_lock_state) {
    if (planned.shift != KeyShift::ByCapsLock) return KeyStroke{planned.key, planned.shift == KeyShift::Held};
    const bool upper_case = planned.character >= 'A' && planned.character <= 'Z';
    return KeyStroke{planned.key, caps_lock_on(caps_lock_state) != upper_case};
}

// The scan code sent with a key's events: the system's mapping, asked afresh every time, as
// its low byte.
inline std::uint8_t scan_code_of(Platform& platform, std::uint8_t key) {
    return static_cast<std::uint8_t>(platform.map_virtual_key(key));
}

// Whether a thread's keyboard focus, as GetGUIThreadInfo tells it, lies in the game: on the
// game window or a child window of the game's own process; no focus at all counts only while
// the game window is that thread's active window.
bool focus_in_game(Platform& platform, WindowHandle game_window, const GuiThreadInfo& info);

// Up to kMaxBackspaces Backspace presses, each after a test that the game window is in front
// and holds the focus, and each followed by kKeyPause. False when a test stopped it. Each
// press is told to observer, when given, as a key of step (kClearingKey).
bool clear_field(Platform& platform, WindowHandle game_window, QuickJoinObserver* observer = nullptr, int step = 0);

// Sends the planned keys in order, each character after a test that the game window is in
// front and holds the focus, and each key followed by kKeyPause; a letter's Shift follows the
// Caps Lock state read for that letter. Characters without a key send nothing and take no
// pause. False when a test stopped it before the end. A character whose first key event was
// sent is always finished: every key sent down is sent up again. Each character reached is
// told to observer, when given, as a key of step: the key sent, or key 0 for one without.
bool send_keys(Platform& platform, WindowHandle game_window, const PlannedKey* keys, int count,
               QuickJoinObserver* observer = nullptr, int step = 0);

// Plans text's keys (plan_keys) and sends them (send_keys).
bool type_text(Platform& platform, WindowHandle game_window, const char* text,
               const TypingLayout& layout = TypingLayout{});

}  // namespace korvel
