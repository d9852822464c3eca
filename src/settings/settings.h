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

// The quick-join settings: all zero unless QUICK_JOIN is set to a non-zero number.
struct QuickJoinSettings {
    std::int32_t enabled = 0;            // 0 or 1
    std::int32_t automatic_points = 0;   // 0 or 1
    std::int32_t step_interval = 0;      // milliseconds, 0..10000
    std::int32_t point_x[kStepCount] = {};
    std::int32_t point_y[kStepCount] = {};
    std::int32_t key_layout = kKeyLayoutJis;  // KEY_LAYOUT: absent, empty or JIS; or AUTO
};

// The key of step's click point on axis 'X' or 'Y' in the section SEQ_NAME names,
// "SEQ%02d_X" / "SEQ%02d_Y": SEQ00_X to SEQ07_Y for the eight steps (0..99 fit).
constexpr std::size_t kPointKeySize = 8;
void point_key(char (&key)[kPointKeySize], int step, char axis);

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

}  // namespace korvel
