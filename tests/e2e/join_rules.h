// The quick-join sequence as the rules give it, written out for the end-to-end tests: the
// click points (the fraction table by its bit patterns, the estimated client area), the JIS
// key tables as data, and the input, hits and keys a stand-in game must record for a join.
// Nothing here is taken from the launcher's code.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "game_window.h"

namespace korvel::e2e {

// --- The rules, written out ------------------------------------------------------------

// The fractions of the client area's width and height clicked at each step, as the
// single-precision bit patterns they are stored with.
constexpr std::uint32_t kFractionX[8] = {0x3E800000, 0x3ED66666, 0x3E800000, 0x3D947AE1,
                                         0x3F23D70A, 0x3F23D70A, 0x3F23D70A, 0x3F17AE14};
constexpr std::uint32_t kFractionY[8] = {0x3CCCCCCD, 0x3CCCCCCD, 0x3CCCCCCD, 0x3F16872B,
                                         0x3EAF1AA0, 0x3EC00000, 0x3ED10CB3, 0x3EEAA64C};

inline double fraction(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr std::uint32_t kCaptionBits = 0x00C00000;

// The pauses, in microseconds.
constexpr long long kHoldUs = 100000;
constexpr long long kKeyPauseUs = 20000;
constexpr long long kForegroundWaitUs = 500000;
constexpr int kForegroundWaits = 10;
constexpr int kBackspaces = 30;
// How much longer than the pause a gap may be: what a loaded machine adds to a wake-up.
constexpr long long kLateUs = 250000;

struct Point {
    long x = 0;
    long y = 0;
};

// A key as the launcher sends it: its virtual-key code, and whether Shift is held.
struct Key {
    unsigned vk = 0;
    bool shift = false;
};

// The JIS layout: characters typed with Shift and without, and their keys.
constexpr char kShiftedCharacters[] = "!\"#$%&'()=~|`{+*}<>?_";
constexpr unsigned kShiftedKeys[] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0xBD, 0xDE,
                                     0xDC, 0xC0, 0xDB, 0xBB, 0xBA, 0xDD, 0xBC, 0xBE, 0xBF, 0xE2};
constexpr char kPlainCharacters[] = "0123456789-^\\@[;:],./";
constexpr unsigned kPlainKeys[] = {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0xBD,
                                   0xDE, 0xDC, 0xC0, 0xDB, 0xBB, 0xBA, 0xDD, 0xBC, 0xBE, 0xBF};
static_assert(sizeof kShiftedCharacters - 1 == sizeof kShiftedKeys / sizeof kShiftedKeys[0]);
static_assert(sizeof kPlainCharacters - 1 == sizeof kPlainKeys / sizeof kPlainKeys[0]);

// Letters are their upper-case key, with Shift when the case differs from what Caps Lock
// gives; under Wine a new process reads Caps Lock as off.
inline bool letter_key(char c, Key& key) {
    if (c >= 'a' && c <= 'z') {
        key = Key{static_cast<unsigned>(c - 'a' + 'A'), false};
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        key = Key{static_cast<unsigned>(c), true};
        return true;
    }
    return false;
}

// The key for c on the JIS layout; false for a character that is not typed.
inline bool jis_key(char c, Key& key) {
    if (letter_key(c, key)) return true;
    if (const char* at = c != '\0' ? std::strchr(kShiftedCharacters, c) : nullptr) {
        key = Key{kShiftedKeys[at - kShiftedCharacters], true};
        return true;
    }
    if (const char* at = c != '\0' ? std::strchr(kPlainCharacters, c) : nullptr) {
        key = Key{kPlainKeys[at - kPlainCharacters], false};
        return true;
    }
    return false;
}

// The key for c on this desktop's keyboard layout (KEY_LAYOUT=AUTO), as Windows itself
// answers; letters as on every layout.
inline bool layout_key(char c, Key& key) {
    if (letter_key(c, key)) return true;
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) return false;
    const SHORT scan = VkKeyScanExA(c, GetKeyboardLayout(0));
    if (scan == -1 || (scan >> 8) > 1) return false;
    key = Key{static_cast<unsigned>(scan & 0xFF), (scan >> 8) == 1};
    return true;
}

using KeyFor = bool (*)(char, Key&);

// The input locale Xvfb gives Wine: US English.
constexpr std::uintptr_t kUsLayout = 0x04090409;

// The password as it is typed: one pair of enclosing double quotes removed.
inline std::string without_quotes(const std::string& text) {
    if (text.size() > 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// The estimated client area of a window: with a caption, the outer rectangle less the frame
// metrics and the caption height; without one, the whole outer rectangle where it stands.
struct ClientEstimate {
    long x = 0;
    long y = 0;
    long width = 0;
    long height = 0;
};

inline bool has_caption(const ReadyWindow& window) { return (window.style & kCaptionBits) != 0; }

inline ClientEstimate client_estimate(const ReadyWindow& window, const ScreenRect& outer) {
    if (!has_caption(window)) {
        return ClientEstimate{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
    }
    return ClientEstimate{outer.left + window.frame_x, outer.top + window.frame_y + window.caption,
                          outer.right - outer.left - 2 * window.frame_x,
                          outer.bottom - outer.top - 2 * window.frame_y - window.caption};
}

inline std::array<Point, 8> automatic_points(const ClientEstimate& area) {
    std::array<Point, 8> points;
    for (int step = 0; step < 8; ++step) {
        points[step].x = static_cast<long>(area.width * fraction(kFractionX[step]) + area.x);
        points[step].y = static_cast<long>(area.height * fraction(kFractionY[step]) + area.y);
    }
    return points;
}

// Configured points are relative to the estimated client area of a window with a caption,
// and screen coordinates for a window without one.
inline std::array<Point, 8> configured_points(const ReadyWindow& window, const ClientEstimate& area,
                                              const std::array<Point, 8>& configured) {
    std::array<Point, 8> points = configured;
    if (has_caption(window)) {
        for (Point& point : points) {
            point.x += area.x;
            point.y += area.y;
        }
    }
    return points;
}

// korvel.ini for a quick join with automatic points, the step interval given and the JIS keys.
inline std::string automatic_join_settings(int interval_ms) {
    return "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=" + std::to_string(interval_ms) +
           "\r\nKEY_LAYOUT=JIS\r\n";
}

// --- What the stand-in must record ----------------------------------------------------

// One event of the input stream (the low-level hooks), with the pause that must pass
// between the event before it and this one.
struct ExpectedInput {
    std::string text;
    long long pause_us = 0;
};

struct ExpectedRun {
    std::vector<ExpectedInput> input;  // presses, releases, key events, whatever has the focus
    std::vector<std::string> hits;     // presses that reach the game window
    std::vector<std::string> keys;     // key messages at the game window
};

inline std::string point_text(const char* kind, const Point& point) {
    return std::string(kind) + " " + std::to_string(point.x) + " " + std::to_string(point.y);
}

inline std::string hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

class Expecting {
public:
    void press(const Point& point, long long pause_us) {
        run_.input.push_back({point_text("press", point) + " 1", pause_us});
        run_.input.push_back({point_text("release", point) + " 1", kHoldUs});
        run_.hits.push_back(point_text("hit", point) + " " + std::to_string(HTCLIENT));
        pending_us_ = 0;
    }
    // Shift (when the key needs it) around the key's press and release; the pause after it.
    void key(const Key& key) {
        if (key.shift) event(true, VK_SHIFT, true, pending_us_);
        event(true, key.vk, key.shift, key.shift ? 0 : pending_us_);
        event(false, key.vk, key.shift, 0);
        if (key.shift) event(false, VK_SHIFT, false, 0);
        pending_us_ = kKeyPauseUs;
    }
    void wait(long long pause_us) { pending_us_ += pause_us; }
    long long pending() const { return pending_us_; }
    const ExpectedRun& run() const { return run_; }

private:
    void event(bool down, unsigned vk, bool shift_held, long long pause_us) {
        const unsigned scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
        run_.input.push_back({std::string(down ? "inputdown " : "inputup ") + hex2(vk) + " " + hex2(scan) +
                                  " 1",
                              pause_us});
        run_.keys.push_back(std::string(down ? "keydown " : "keyup ") + hex2(vk) + " " + hex2(scan) +
                            " shift=" + (shift_held ? "1" : "0"));
    }

    ExpectedRun run_;
    long long pending_us_ = 0;
};

// The least time the pointer rests on a point before it is pressed, in microseconds: the
// interval counts towards it.
constexpr long long kPointerRestUs = 50000;

// The whole sequence: eight clicks, the interval before each (at least the pointer's rest)
// and once more after the first, and after clicks 5, 6 and 7 the field emptied and its text
// typed. With steps below 8, the sequence up to the end of that many steps (a step's click
// and its field's typing).
inline ExpectedRun expected_run(const std::array<Point, 8>& points, int interval_ms, const std::string (&texts)[3],
                                KeyFor key_for, int steps = 8) {
    Expecting expecting;
    const long long interval_us = interval_ms * 1000LL;
    for (int step = 0; step < steps; ++step) {
        expecting.wait(interval_us < kPointerRestUs ? kPointerRestUs : interval_us);
        expecting.press(points[step], step == 0 ? 0 : expecting.pending());
        if (step == 0) expecting.wait(interval_us);
        if (step >= 4 && step <= 6) {
            for (int i = 0; i < kBackspaces; ++i) expecting.key(Key{VK_BACK, false});
            for (char c : texts[step - 4]) {
                Key key;
                if (key_for(c, key)) expecting.key(key);
            }
        }
    }
    return expecting.run();
}

}  // namespace korvel::e2e
