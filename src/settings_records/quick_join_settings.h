// The quick-join settings record and the types of the join it speaks of: the eight steps, how
// characters become keys, watching the screen, and what a step's screen looks like. The
// settings reader (settings/) fills the record from korvel.ini; quick join (quickjoin/) only
// reads it. Below both, so that neither links the other.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/text.h"

namespace korvel {

constexpr int kStepCount = 8;

// How typed characters become keys: the fixed JIS tables (the default), or the keyboard
// layout of the game window's thread.
enum KeyLayoutChoice : std::int32_t {
    kKeyLayoutJis = 0,
    kKeyLayoutAuto = 1,
};

// Watching the game's screen before each click (SEQ_WATCH): off (the default, and any value
// but 1 and 2), until the step interval is up, or strict.
enum WatchMode : std::int32_t {
    kWatchOff = 0,
    kWatchUntilInterval = 1,  // click at the first match, or when the interval is up
    kWatchStrict = 2,         // click at the first match; a screen that never comes ends the join
};

// What a step's screen looked like around its point when it was recorded: the mean colour
// (red, green, blue) of each cell of a 4 x 4 grid over a 16 x 16 patch, cell by cell from the
// top left. As text (SEQnn_SIG) it is those 48 bytes in hexadecimal: 96 digits, within the
// 99 characters a value can hold.
constexpr int kSignatureBytes = 48;
constexpr std::size_t kSignatureTextSize = 2 * kSignatureBytes + 1;
struct ScreenSignature {
    std::uint8_t value[kSignatureBytes] = {};
};

// The quick-join settings: all zero unless QUICK_JOIN is set to a non-zero number.
struct QuickJoinSettings {
    std::int32_t enabled = 0;            // 0 or 1
    std::int32_t automatic_points = 0;   // 0 or 1
    std::int32_t step_interval = 0;      // milliseconds, 0..10000
    std::int32_t point_x[kStepCount] = {};
    std::int32_t point_y[kStepCount] = {};
    std::int32_t key_layout = kKeyLayoutJis;  // KEY_LAYOUT: absent, empty or JIS; or AUTO
    // SEQ_NAME, trimmed: the section of the configured points (empty with automatic points).
    char sequence_section[kSettingSize] = {};
    // SEQ_WATCH, and each step's SEQnn_SIG; only read_watch_settings sets them.
    std::int32_t watch = kWatchOff;
    bool signed_step[kStepCount] = {};
    ScreenSignature signature[kStepCount];
};

}  // namespace korvel
