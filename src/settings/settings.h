// The settings file, korvel.ini, read once per run and never written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/text.h"
#include "platform/platform.h"
#include "settings_records/login.h"
#include "settings_records/quick_join_settings.h"

namespace korvel {

constexpr const char* kSettingsFileName = "korvel.ini";

// The names in korvel.ini, for korvel and for the tools that read or write it: the stored
// login's section and keys, and quick join's (its points lie in the section SEQ_NAME names,
// under point_key's and signature_key's names).
constexpr const char* kLoginSection = "USER_INFO";
constexpr const char* kUserNameKey = "USER_NAME";
constexpr const char* kUserPasswordKey = "USER_PASSWORD";
constexpr const char* kQuickJoinSection = "QUICK_JOIN";
constexpr const char* kQuickJoinKey = "QUICK_JOIN";
constexpr const char* kAutomaticPointsKey = "SEQ_AUTO_CALC";
constexpr const char* kStepIntervalKey = "SEQ_INTERVAL";
constexpr const char* kKeyLayoutKey = "KEY_LAYOUT";
constexpr const char* kSequenceNameKey = "SEQ_NAME";
constexpr const char* kWatchKey = "SEQ_WATCH";
// The value of KEY_LAYOUT (in either case) that types by the game window's keyboard layout.
constexpr const char* kKeyLayoutAutoValue = "AUTO";

constexpr std::int32_t kMaxStepInterval = 10000;

// The signature as text: 96 hexadecimal digits, upper case, terminated.
void signature_text(const ScreenSignature& signature, char (&text)[kSignatureTextSize]);

// Reads a signature's text (blanks around it dropped, digits in either case); false unless it
// is exactly 96 hexadecimal digits.
bool parse_signature(const char* text, ScreenSignature& signature);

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

// Whether SEQ_WATCH in QUICK_JOIN asks for watching (1 or 2), whatever else the settings say:
// for the players' tools, which say what concerns watching only to a player who asked for it.
bool watching_asked(Platform& platform, const char* settings_path);

// For a quick join with configured points and a step interval above 0 (watching waits at most
// the interval): SEQ_WATCH from QUICK_JOIN and, when it is 1 or 2, each step's SEQnn_SIG from
// the points' section. Reads nothing otherwise; a signature that is not 96 hexadecimal digits
// leaves its step unwatched.
void read_watch_settings(Platform& platform, const char* settings_path, QuickJoinSettings& settings);

}  // namespace korvel
