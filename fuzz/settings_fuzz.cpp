// Fuzzes the settings reader: the input is the whole korvel.ini, read through the fake's
// profile reader by read_login and read_quick_join_settings.
//
// Checks: enabled and automatic points are 0 or 1; the interval lies in 0..10000; the point
// table is zero unless quick join is enabled with configured points, and so are automatic
// points and the interval when quick join is off; the login values are terminated within
// their buffers, at most 99 characters, and trimmed; the key layout is JIS or AUTO, and JIS
// while quick join is off; and the reads made are those the settings call for: the two
// login keys, QUICK_JOIN, and only when it is on SEQ_AUTO_CALC, SEQ_INTERVAL and KEY_LAYOUT,
// then, for configured points, SEQ_NAME and the sixteen point keys.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text.h"
#include "fuzz_support.h"
#include "platform/fake_platform.h"
#include "settings/settings.h"

using namespace korvel;
using namespace korvel::fuzzing;

namespace {

constexpr const char* kSettingsPath = "C:\\Games\\Game\\korvel.ini";

void check_login_value(const char* value, const char* key) {
    const std::size_t length = terminated_length(value, kSettingSize);
    FUZZ_CHECK(length < kSettingSize, key);
    FUZZ_CHECK(length == 0 || (!is_trimmed_space(value[0]) && !is_trimmed_space(value[length - 1])),
               std::string(key) + " [" + value + "]");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::FakePlatform platform;
    platform.files[kSettingsPath] = std::string(reinterpret_cast<const char*>(data), size);

    Login login;
    read_login(platform, kSettingsPath, login);
    check_login_value(login.user_name, "USER_NAME");
    check_login_value(login.user_password, "USER_PASSWORD");

    QuickJoinSettings settings;
    settings.enabled = settings.automatic_points = settings.step_interval = settings.key_layout = -1;  // overwritten
    for (int step = 0; step < kStepCount; ++step) settings.point_x[step] = settings.point_y[step] = -1;
    read_quick_join_settings(platform, kSettingsPath, settings);

    FUZZ_CHECK(settings.enabled == 0 || settings.enabled == 1, std::to_string(settings.enabled));
    FUZZ_CHECK(settings.automatic_points == 0 || settings.automatic_points == 1,
               std::to_string(settings.automatic_points));
    FUZZ_CHECK(settings.step_interval >= 0 && settings.step_interval <= 10000, std::to_string(settings.step_interval));
    FUZZ_CHECK(settings.key_layout == kKeyLayoutJis || settings.key_layout == kKeyLayoutAuto,
               std::to_string(settings.key_layout));
    if (!settings.enabled) {
        FUZZ_CHECK(settings.automatic_points == 0 && settings.step_interval == 0 &&
                       settings.key_layout == kKeyLayoutJis,
                   "");
    }
    const bool configured_points = settings.enabled && !settings.automatic_points;
    if (!configured_points) {
        for (int step = 0; step < kStepCount; ++step) {
            FUZZ_CHECK(settings.point_x[step] == 0 && settings.point_y[step] == 0, "step " + std::to_string(step));
        }
    }

    const int reads = platform.count("GetPrivateProfileStringA");
    const int expected_reads = 2 + 1 + (settings.enabled ? 3 : 0) + (configured_points ? 1 + 2 * kStepCount : 0);
    FUZZ_CHECK(reads == expected_reads, std::to_string(reads) + " reads, " + std::to_string(expected_reads) + " expected");
    return 0;
}
