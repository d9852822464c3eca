// Fuzzes the keystroke typist: a field is cleared and arbitrary bytes are typed into it with
// the game window in front, until the foreground moves away at a point the fuzzer picks.
//
// Input: two bytes of Caps Lock state (GetKeyState's 16 bits, high byte first); one byte
// giving after which foreground test the game window loses the front (0: never); one mode
// byte: bit 0 types by the game window's keyboard layout (KEY_LAYOUT=AUTO) instead of the
// JIS tables, and the bits above it count the rows of a layout of the fuzzer's own (three
// bytes each: character, then VkKeyScanExA's answer, high byte first) that then stands in
// for the US layout; then the text (up to its first zero byte, and at most 1023 characters:
// no option value is longer).
//
// Checks: with the JIS tables or the US layout, only the letters, the digits, the tabled
// punctuation keys, Backspace and Shift are sent; every press is followed by its release and
// Shift is always released; and the whole list of key events and pauses equals what a
// separate rendering of the layout gives for the Backspaces and the characters typed before
// the front moved.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/text.h"
#include "fuzz_support.h"
#include "platform/fake_platform.h"
#include "quickjoin/typist.h"

using namespace korvel;
using namespace korvel::fuzzing;
using korvel::testing::FakePlatform;
using korvel::testing::join_lines;

namespace {

constexpr WindowHandle kGame = 0x10;
constexpr WindowHandle kOther = 0x20;

// The JIS layout: character -> (key code, Shift held). Letters are left to the Caps Lock rule.
const std::map<char, std::pair<unsigned, bool>>& jis_layout() {
    static const std::map<char, std::pair<unsigned, bool>> keys = [] {
        std::map<char, std::pair<unsigned, bool>> table;
        const std::string shifted = "!\"#$%&'()=~|`{+*}<>?_";
        const unsigned shifted_keys[] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0xBD, 0xDE,
                                         0xDC, 0xC0, 0xDB, 0xBB, 0xBA, 0xDD, 0xBC, 0xBE, 0xBF, 0xE2};
        for (std::size_t i = 0; i < shifted.size(); ++i) table[shifted[i]] = {shifted_keys[i], true};
        for (char digit = '0'; digit <= '9'; ++digit) table[digit] = {static_cast<unsigned>(digit), false};
        const std::string plain = "-^\\@[;:],./";
        const unsigned plain_keys[] = {0xBD, 0xDE, 0xDC, 0xC0, 0xDB, 0xBB, 0xBA, 0xDD, 0xBC, 0xBE, 0xBF};
        for (std::size_t i = 0; i < plain.size(); ++i) table[plain[i]] = {plain_keys[i], false};
        return table;
    }();
    return keys;
}

std::string key_event(unsigned key, bool up) {
    char text[64];
    std::snprintf(text, sizeof text, "keybd_event(0x%02X, 0x%02X, %s)", key, FakePlatform::us_scan_code(key),
                  up ? "KEYUP" : "0");
    return text;
}

void expect_press(std::vector<std::string>& events, unsigned key, bool shift) {
    if (shift) events.push_back(key_event(0x10, false));
    events.push_back(key_event(key, false));
    events.push_back(key_event(key, true));
    if (shift) events.push_back(key_event(0x10, true));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::int16_t caps_state = static_cast<std::int16_t>((data[0] << 8) | data[1]);
    const int front_tests = data[2];  // foreground tests the game window passes; 0: all
    const bool follow_layout = (data[3] & 1) != 0;
    std::size_t custom_rows = data[3] >> 1;
    std::size_t at = 4;
    std::map<char, std::int16_t> custom;
    for (; custom_rows > 0 && at + 3 <= size; --custom_rows, at += 3) {
        std::int16_t answer = static_cast<std::int16_t>((data[at + 1] << 8) | data[at + 2]);
        // Shift as a character's own key would read as a Shift around nothing: not a layout.
        if ((answer & 0xFF) == 0x10) answer = static_cast<std::int16_t>(answer ^ 0x01);
        custom[static_cast<char>(data[at])] = answer;
    }
    const bool custom_layout = (data[3] >> 1) != 0;
    const std::string text =
        until_zero(std::string(reinterpret_cast<const char*>(data + at), size - at)).substr(0, kPathSize - 1);

    auto platform = std::make_unique<FakePlatform>();
    platform->windows.push_back({kGame, "BF2 (stand-in 0.0.1)", 0, {}, true});
    platform->windows.push_back({kOther, "Notepad", 0, {}, true});
    platform->foreground = kGame;
    if (caps_state != 0) platform->key_states[kKeyCapsLock] = caps_state;
    if (custom_layout) platform->layout_keys[FakePlatform::kUsLayout] = custom;
    FakePlatform* fake = platform.get();
    if (front_tests > 0) platform->after_call("GetForegroundWindow", front_tests, [fake] { fake->foreground = kOther; });

    TypingLayout layout;
    if (follow_layout) {
        layout.follow_layout = true;
        layout.layout = FakePlatform::kUsLayout;
    }
    clear_field(*platform, kGame);
    type_text(*platform, kGame, text.c_str(), layout);

    const std::vector<std::string> events = platform->only({"keybd_event"});
    check_key_events(events, follow_layout && custom_layout);

    // The same again, from the layout: a test before each Backspace and each character; the
    // first that fails ends the field, and so the text. A test asks for the foreground window,
    // then for the focus of the game window's thread: the foreground moved right after the
    // nth look is seen by that test's focus question, so the nth test fails.
    std::vector<std::string> expected;
    int sleeps = 0;
    int tests_left = front_tests > 0 ? front_tests - 1 : 1 << 30;
    for (int press = 0; press < 30 && tests_left > 0; ++press, --tests_left) {
        expect_press(expected, 0x08, false);
        ++sleeps;
    }
    const bool cleared = front_tests == 0 || front_tests - 1 >= 30;
    for (std::size_t i = 0; cleared && i < text.size() && tests_left > 0; ++i, --tests_left) {
        const char ch = text[i];
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (ch >= 'a' && ch <= 'z') {
            expect_press(expected, static_cast<unsigned>(ch - 32), caps_state != 0);
        } else if (ch >= 'A' && ch <= 'Z') {
            expect_press(expected, static_cast<unsigned>(ch), caps_state == 0);
        } else if (!follow_layout) {
            const auto found = jis_layout().find(ch);
            if (found == jis_layout().end()) continue;
            expect_press(expected, found->second.first, found->second.second);
        } else {
            // The layout's key, with Shift as the only modifier it may ask for.
            if (byte < 0x21 || byte > 0x7E) continue;
            std::int16_t answer = -1;
            if (custom_layout) {
                const auto found = custom.find(ch);
                if (found != custom.end()) answer = found->second;
            } else {
                answer = FakePlatform::us_key_for_character(ch);
            }
            const unsigned code = static_cast<std::uint16_t>(answer) & 0xFF;
            const unsigned modifiers = static_cast<std::uint16_t>(answer) >> 8;
            if (answer == -1 || !is_layout_character_key(code) || modifiers > 1) continue;
            expect_press(expected, code, modifiers == 1);
        }
        ++sleeps;
    }
    FUZZ_CHECK(events == expected, "got\n" + join_lines(events) + "want\n" + join_lines(expected));
    FUZZ_CHECK(platform->only({"Sleep"}) == std::vector<std::string>(sleeps, "Sleep(20)"),
               std::to_string(platform->count("Sleep")) + " sleeps, " + std::to_string(sleeps) + " expected");
    return 0;
}
