// The settings file, korvel.ini, read once per run and never written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/text.h"
#include "platform/platform.h"

namespace korvel {

constexpr const char* kSettingsFileName = "korvel.ini";

// The stored login, each value trimmed; empty when not set.
struct Login {
    char user_name[kSettingSize] = {};
    char user_password[kSettingSize] = {};
};

constexpr int kStepCount = 8;
constexpr std::int32_t kMaxStepInterval = 10000;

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

// The signature as text: 96 hexadecimal digits, upper case, terminated.
void signature_text(const ScreenSignature& signature, char (&text)[kSignatureTextSize]);

// Reads a signature's text (blanks around it dropped, digits in either case); false unless it
// is exactly 96 hexadecimal digits.
bool parse_signature(const char* text, ScreenSignature& signature);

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

// The key of step's click point on axis 'X' or 'Y' in the section SEQ_NAME names,
// "SEQ%02d_X" / "SEQ%02d_Y": SEQ00_X to SEQ07_Y for the eight steps (0..99 fit).
constexpr std::size_t kPointKeySize = 8;
void point_key(char (&key)[kPointKeySize], int step, char axis);

// The key of step's screen signature in the same section, "SEQ%02d_SIG".
constexpr std::size_t kSignatureKeySize = 10;
void signature_key(char (&key)[kSignatureKeySize], int step);

// Whether key is a point key as point_key writes it (letter case as written), and if so its
// step and axis.
bool parse_point_key(const char* key, int& step, char& axis);

// A decimal number as the settings file holds it: optional leading white space, at most one
// sign, then digits up to the first other character; no digits gives 0. Values beyond the
// 32-bit signed range saturate at its ends.
std::int32_t parse_number(const char* text);

// Reads one value (at most 99 characters, empty when missing) from the settings file.
void read_setting(Platform& platform, const char* settings_path, const char* section, const char* key,
                  char (&value)[kSettingSize]);

// USER_NAME and USER_PASSWORD from section USER_INFO, each trimmed.
void read_login(Platform& platform, const char* settings_path, Login& login);

// Section QUICK_JOIN and, for configured points, the section named by SEQ_NAME.
void read_quick_join_settings(Platform& platform, const char* settings_path, QuickJoinSettings& settings);

// For a quick join with configured points and a step interval above 0 (watching waits at most
// the interval): SEQ_WATCH from QUICK_JOIN and, when it is 1 or 2, each step's SEQnn_SIG from
// the points' section. Reads nothing otherwise; a signature that is not 96 hexadecimal digits
// leaves its step unwatched.
void read_watch_settings(Platform& platform, const char* settings_path, QuickJoinSettings& settings);

}  // namespace korvel
