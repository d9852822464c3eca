// The platform calls the typist makes for one key, as the fake records them: shared by the
// tests that expect whole recorded sequences of typing.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace korvel::testing {

inline std::string hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// At the start of typing a text or emptying a field: the thread of the game window (0x42 in
// these tests, owned by the fake's thread 0x1042), whose keyboard focus each key is tested on.
constexpr const char* kGameThreadQuestion = "GetWindowThreadProcessId(0x42)";
constexpr const char* kFocusQuestion = "GetGUIThreadInfo(0x1042)";

inline void expect_typing_begins(std::vector<std::string>& calls) { calls.push_back(kGameThreadQuestion); }

// The test before a key: the game window in front, and its thread's focus.
inline void expect_key_test(std::vector<std::string>& calls) {
    calls.push_back("GetForegroundWindow()");
    calls.push_back(kFocusQuestion);
}

// One key event, the scan code looked up just before it.
inline void expect_key_event(std::vector<std::string>& calls, unsigned key, bool up) {
    calls.push_back("MapVirtualKeyA(" + hex(key) + ")");
    calls.push_back("keybd_event(" + hex(key) + ", " + hex(FakePlatform::us_scan_code(key)) +
                    (up ? ", KEYUP)" : ", 0)"));
}

// One typed character: the test before a key, the Caps Lock state for a letter, Shift around
// the key when wanted, and the pause.
inline void expect_typed_key(std::vector<std::string>& calls, unsigned key, bool shift, bool letter) {
    expect_key_test(calls);
    if (letter) calls.push_back("GetKeyState(0x14)");
    if (shift) expect_key_event(calls, 0x10, false);
    expect_key_event(calls, key, false);
    expect_key_event(calls, key, true);
    if (shift) expect_key_event(calls, 0x10, true);
    calls.push_back("Sleep(20)");
}

// One Backspace of clearing a field.
inline void expect_backspace(std::vector<std::string>& calls) {
    expect_key_test(calls);
    expect_key_event(calls, 0x08, false);
    expect_key_event(calls, 0x08, true);
    calls.push_back("Sleep(20)");
}

}  // namespace korvel::testing
