// Helpers shared by the fuzz targets: cutting the fuzzer's bytes into texts, and checks that
// stop the fuzzer with a readable message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "tools_shared/console_wrap.h"

namespace korvel::fuzzing {

// Splits data at its first count - 1 zero bytes into count texts; the last takes the rest
// (zero bytes included). Missing texts are empty.
inline std::vector<std::string> split_parts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> parts(count);
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < count) {
            ++part;
            continue;
        }
        parts[part] += static_cast<char>(data[i]);
    }
    return parts;
}

// Whether a tool's text, as the console shows it (the marks of the lines that stand whole
// taken out), is printable ASCII in lines.
inline bool printable_ascii(const std::string& text) {
    for (char c : tools::wrap_for_console(text, 0)) {
        if (c != '\n' && (c < 0x20 || c > 0x7E)) return false;
    }
    return true;
}

// The text up to its first zero byte: what a C string of it holds.
inline std::string until_zero(const std::string& text) { return text.substr(0, text.find('\0')); }

// The text less the blanks, tabs, carriage returns and line feeds at both ends.
inline std::string trim_blanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t start = text.find_first_not_of(blanks);
    if (start == std::string::npos) return std::string();
    const std::size_t end = text.find_last_not_of(blanks);
    return text.substr(start, end - start + 1);
}

// Length of a text that must be terminated within a buffer of size characters, or size
// when it is not.
inline std::size_t terminated_length(const char* buffer, std::size_t size) {
    const void* end = std::memchr(buffer, '\0', size);
    return end ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer) : size;
}

[[noreturn]] inline void fail(const char* file, int line, const char* condition, const std::string& detail) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    if (!detail.empty()) std::fprintf(stderr, "  %s\n", detail.c_str());
    std::abort();
}

}  // namespace korvel::fuzzing

// Aborts (a crash to libFuzzer, which keeps the input) when condition does not hold.
#define FUZZ_CHECK(condition, detail)                                                  \
    do {                                                                               \
        if (!(condition)) ::korvel::fuzzing::fail(__FILE__, __LINE__, #condition, detail); \
    } while (0)

namespace korvel::fuzzing {

// Whether key is one the typist may send: Backspace, the letters A to Z, the digits and the
// punctuation keys of the Japanese layout's two tables.
inline bool is_typist_key(unsigned key) {
    if (key == 0x08) return true;
    if ((key >= 0x41 && key <= 0x5A) || (key >= 0x30 && key <= 0x39)) return true;
    switch (key) {
        case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF:
        case 0xC0: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xE2:
            return true;
        default:
            return false;
    }
}

// The keys a keyboard layout may be followed to: those that type a character (digits,
// letters, the OEM punctuation keys), never Backspace, Enter or a modifier.
inline bool is_layout_character_key(unsigned key) {
    return (key >= 0x30 && key <= 0x39) || (key >= 0x41 && key <= 0x5A) || (key >= 0xBA && key <= 0xC0) ||
           (key >= 0xDB && key <= 0xDF) || key == 0xE2;
}

// Checks the fake's log of keybd_event calls, "keybd_event(0xKK, 0xSS, 0|KEYUP)": a list of
// presses, each either "key down, key up" or "Shift down, key down, key up, Shift up", with
// only typist keys (and, when layout_keys is set, any character key that a keyboard layout of
// the fuzzer's making may answer). So every press is released at once and Shift is never left
// down. Each event carries the key's scan code, or 0 where the look-up of it failed.
inline void check_key_events(const std::vector<std::string>& events, bool layout_keys = false) {
    auto key_of = [](const std::string& call) { return static_cast<unsigned>(std::stoul(call.substr(12, 4), nullptr, 16)); };
    auto is_up = [](const std::string& call) { return call.find("KEYUP") != std::string::npos; };
    for (const std::string& event : events) {
        const unsigned scan_code = static_cast<unsigned>(std::stoul(event.substr(18, 4), nullptr, 16));
        FUZZ_CHECK(scan_code == 0 || scan_code == testing::FakePlatform::us_scan_code(key_of(event)), event);
    }
    std::size_t i = 0;
    while (i < events.size()) {
        bool shifted = false;
        if (key_of(events[i]) == 0x10) {
            FUZZ_CHECK(!is_up(events[i]), "Shift released without a press at event " + std::to_string(i));
            shifted = true;
            ++i;
        }
        FUZZ_CHECK(i < events.size(), "Shift pressed with no key after it");
        const unsigned key = key_of(events[i]);
        FUZZ_CHECK(is_typist_key(key) || (layout_keys && is_layout_character_key(key)), "key " + events[i]);
        FUZZ_CHECK(key != 0x08 || !shifted, "Backspace with Shift");
        FUZZ_CHECK(!is_up(events[i]), "release without press: " + events[i]);
        FUZZ_CHECK(i + 1 < events.size() && key_of(events[i + 1]) == key && is_up(events[i + 1]),
                   "press not followed by its release: " + events[i]);
        i += 2;
        if (shifted) {
            FUZZ_CHECK(i < events.size() && key_of(events[i]) == 0x10 && is_up(events[i]), "Shift left down");
            ++i;
        }
    }
}

}  // namespace korvel::fuzzing
