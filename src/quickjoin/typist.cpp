#include "quickjoin/typist.h"

#include <cstring>

#include "common/text.h"
#include "quickjoin/click_target.h"
#include "quickjoin/facts.h"

namespace korvel {

namespace {

struct KeyRow {
    char character;
    std::uint8_t key;
};

constexpr int kKeyTableRows = 21;

// Characters typed as a key with Shift held, on the JIS layout.
constexpr KeyRow kShiftedKeys[kKeyTableRows] = {
    {'!', 0x31},  {'"', 0x32},  {'#', 0x33},  {'$', 0x34},  {'%', 0x35},  {'&', 0x36},  {'\'', 0x37},
    {'(', 0x38},  {')', 0x39},  {'=', 0xBD},  {'~', 0xDE},  {'|', 0xDC},  {'`', 0xC0},  {'{', 0xDB},
    {'+', 0xBB},  {'*', 0xBA},  {'}', 0xDD},  {'<', 0xBC},  {'>', 0xBE},  {'?', 0xBF},  {'_', 0xE2},
};

// Characters typed as a key alone, on the JIS layout.
constexpr KeyRow kPlainKeys[kKeyTableRows] = {
    {'0', 0x30}, {'1', 0x31}, {'2', 0x32}, {'3', 0x33}, {'4', 0x34}, {'5', 0x35}, {'6', 0x36},
    {'7', 0x37}, {'8', 0x38}, {'9', 0x39}, {'-', 0xBD}, {'^', 0xDE}, {'\\', 0xDC}, {'@', 0xC0},
    {'[', 0xDB}, {';', 0xBB}, {':', 0xBA}, {']', 0xDD}, {',', 0xBC}, {'.', 0xBE}, {'/', 0xBF},
};

// The key code of ch in table, or 0 when it has no row there. Rows are searched in order.
std::uint8_t look_up(const KeyRow (&table)[kKeyTableRows], char ch) {
    for (const KeyRow& row : table) {
        if (row.character == ch) return row.key;
    }
    return 0;
}

// Whether a key sent now reaches the game: the game window is the foreground window, and the
// keyboard focus of its thread (game_thread) lies in the game. Another program's child window
// inside the game window may have taken the focus (SetFocus) while the game stayed in front;
// a focus that cannot be asked for counts as elsewhere.
bool keys_reach_game(Platform& platform, WindowHandle game_window, std::uint32_t game_thread) {
    if (platform.foreground_window() != game_window) return false;
    GuiThreadInfo info;
    return platform.gui_thread_info(game_thread, info) && focus_in_game(platform, game_window, info);
}

// One key event; returns the scan code sent with it.
std::uint8_t send_key(Platform& platform, std::uint8_t key, std::uint32_t flags) {
    const std::uint8_t scan_code = scan_code_of(platform, key);
    platform.keybd_event(key, scan_code, flags);
    return scan_code;
}

// A key's press and release; returns the scan code sent with the press.
std::uint8_t press_key(Platform& platform, std::uint8_t key) {
    const std::uint8_t scan_code = send_key(platform, key, kKeyPressed);
    send_key(platform, key, kKeyReleased);
    return scan_code;
}

void tell_key(QuickJoinObserver* observer, const KeyReport& report) {
    if (observer) observer->key_sent(report);
}

bool is_letter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Keys that type a character: digits, letters and the OEM punctuation keys. A layout that
// answers anything else for a printable character (Enter, Backspace, a modifier) would have
// the typist edit or submit the field instead of typing into it.
bool is_character_key(unsigned code) {
    return (code >= 0x30 && code <= 0x39) || (code >= 0x41 && code <= 0x5A) || (code >= 0xBA && code <= 0xC0) ||
           (code >= 0xDB && code <= 0xDF) || code == 0xE2;
}

// The key and Shift for a printable character other than a letter on a keyboard layout; key 0
// for a letter (left to the Caps Lock rule) and for a character that is skipped.
void layout_key(Platform& platform, KeyboardLayout layout, char ch, std::uint8_t& key, bool& shift) {
    key = 0;
    shift = false;
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (is_letter(ch) || byte < 0x21 || byte > 0x7E) return;
    const std::int16_t scan = platform.key_for_character(ch, layout);
    const unsigned code = static_cast<std::uint16_t>(scan) & 0xFFu;
    const unsigned shift_state = (static_cast<std::uint16_t>(scan) >> 8) & 0xFFu;
    constexpr unsigned kShiftOnly = 0x01;
    if (scan == -1 || !is_character_key(code) || (shift_state & ~kShiftOnly) != 0) return;
    key = static_cast<std::uint8_t>(code);
    shift = shift_state == kShiftOnly;
}

}  // namespace

bool focus_in_game(Platform& platform, WindowHandle game_window, const GuiThreadInfo& info) {
    if (info.focus == kNoWindow) return info.active == game_window;
    if (info.focus == game_window) return true;
    return platform.root_window(info.focus) == game_window && same_process_as_game(platform, game_window, info.focus);
}

bool clear_field(Platform& platform, WindowHandle game_window, QuickJoinObserver* observer, int step) {
    const std::uint32_t game_thread = platform.window_thread(game_window, nullptr);
    for (int press = 0; press < kMaxBackspaces; ++press) {
        if (!keys_reach_game(platform, game_window, game_thread)) return false;
        const std::uint8_t scan_code = press_key(platform, kKeyBackspace);
        platform.sleep(kKeyPause);
        tell_key(observer, KeyReport{step, kClearingKey, kKeyBackspace, scan_code, false, kKeyPause});
    }
    return true;
}

KeyboardLayout window_keyboard_layout(Platform& platform, WindowHandle game_window) {
    return platform.keyboard_layout(platform.window_thread(game_window, nullptr));
}

TypingLayout typing_layout(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings) {
    TypingLayout typing;
    if (settings.key_layout != kKeyLayoutAuto) return typing;
    typing.follow_layout = true;
    typing.layout = window_keyboard_layout(platform, game_window);
    return typing;
}

int plan_keys(Platform& platform, const char* text, const TypingLayout& layout, PlannedKey* keys, int capacity) {
    int count = 0;
    for (; count < capacity && text[count] != '\0'; ++count) {
        const char ch = text[count];
        std::uint8_t key = 0;
        bool shift = false;
        if (layout.follow_layout) {
            layout_key(platform, layout.layout, ch, key, shift);
        } else {
            key = look_up(kShiftedKeys, ch);
            shift = key != 0;
            if (!shift) key = look_up(kPlainKeys, ch);
        }
        PlannedKey& planned = keys[count];
        planned.character = ch;
        planned.key = key;
        planned.shift = shift ? KeyShift::Held : KeyShift::None;
        if (key == 0 && is_letter(ch)) {
            // The upper-case letter's key, for either case.
            planned.key = static_cast<std::uint8_t>(ch & ~0x20);
            planned.shift = KeyShift::ByCapsLock;
        }
    }
    return count;
}

bool send_keys(Platform& platform, WindowHandle game_window, const PlannedKey* keys, int count,
               QuickJoinObserver* observer, int step) {
    if (count == 0) return true;
    const std::uint32_t game_thread = platform.window_thread(game_window, nullptr);
    for (int i = 0; i < count; ++i) {
        if (!keys_reach_game(platform, game_window, game_thread)) return false;
        const PlannedKey& planned = keys[i];
        if (planned.key == 0) {  // no key: nothing sent, no pause
            tell_key(observer, KeyReport{step, i, 0, 0, false, 0});
            continue;
        }
        // Caps Lock is read per letter, when it is sent.
        const bool letter = planned.shift == KeyShift::ByCapsLock;
        const KeyStroke stroke = stroke_of(planned, letter ? platform.key_state(kKeyCapsLock) : 0);
        if (stroke.shift) send_key(platform, kKeyShift, kKeyPressed);
        const std::uint8_t scan_code = press_key(platform, stroke.key);
        if (stroke.shift) send_key(platform, kKeyShift, kKeyReleased);
        platform.sleep(kKeyPause);
        tell_key(observer, KeyReport{step, i, stroke.key, scan_code, stroke.shift, kKeyPause});
    }
    return true;
}

bool type_text(Platform& platform, WindowHandle game_window, const char* text, const TypingLayout& layout) {
    PlannedKey keys[kPathSize];
    const int count = plan_keys(platform, text, layout, keys, static_cast<int>(kPathSize));
    return send_keys(platform, game_window, keys, count);
}

}  // namespace korvel
