#include "settings/settings.h"

namespace korvel {

namespace {

bool is_number_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::int32_t read_number(Platform& platform, const char* settings_path, const char* section, const char* key) {
    char value[kSettingSize];
    read_setting(platform, settings_path, section, key, value);
    return parse_number(value);
}

}  // namespace

void point_key(char (&key)[kPointKeySize], int step, char axis) {
    key[0] = 'S';
    key[1] = 'E';
    key[2] = 'Q';
    key[3] = static_cast<char>('0' + step / 10);
    key[4] = static_cast<char>('0' + step % 10);
    key[5] = '_';
    key[6] = axis;
    key[7] = '\0';
}

void signature_key(char (&key)[kSignatureKeySize], int step) {
    char point[kPointKeySize];
    point_key(point, step, 'X');
    for (int i = 0; i < 6; ++i) key[i] = point[i];
    key[6] = 'S';
    key[7] = 'I';
    key[8] = 'G';
    key[9] = '\0';
}

void signature_text(const ScreenSignature& signature, char (&text)[kSignatureTextSize]) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (int i = 0; i < kSignatureBytes; ++i) {
        text[2 * i] = kHexDigits[signature.value[i] >> 4];
        text[2 * i + 1] = kHexDigits[signature.value[i] & 0x0F];
    }
    text[2 * kSignatureBytes] = '\0';
}

bool parse_signature(const char* text, ScreenSignature& signature) {
    const auto hex_value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
    while (is_blank(*text)) ++text;
    ScreenSignature read;
    for (int i = 0; i < kSignatureBytes; ++i) {
        const int high = hex_value(text[2 * i]);
        if (high < 0) return false;
        const int low = hex_value(text[2 * i + 1]);
        if (low < 0) return false;
        read.value[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    for (const char* rest = text + 2 * kSignatureBytes; *rest; ++rest) {
        if (!is_blank(*rest)) return false;
    }
    signature = read;
    return true;
}

bool parse_point_key(const char* key, int& step, char& axis) {
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (key[0] != 'S' || key[1] != 'E' || key[2] != 'Q' || !is_digit(key[3]) || !is_digit(key[4]) ||
        key[5] != '_' || (key[6] != 'X' && key[6] != 'Y') || key[7] != '\0') {
        return false;
    }
    step = (key[3] - '0') * 10 + (key[4] - '0');
    axis = key[6];
    return true;
}

std::int32_t parse_number(const char* text) {
    const char* p = text;
    while (is_number_space(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Gathered as a magnitude in 64 bits, held at just past the 32-bit range so that long
    // digit strings cannot overflow it.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    while (*p >= '0' && *p <= '9') {
        if (magnitude < limit) magnitude = magnitude * 10 + (*p - '0');
        ++p;
    }
    if (magnitude > limit) magnitude = limit;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

void read_setting(Platform& platform, const char* settings_path, const char* section, const char* key,
                  char (&value)[kSettingSize]) {
    value[0] = '\0';
    const std::uint32_t length = platform.profile_string(section, key, "", value, kSettingSize, settings_path);
    // Take no more than the call says it wrote, and never read past the buffer.
    value[length < kSettingSize ? length : kSettingSize - 1] = '\0';
}

void read_login(Platform& platform, const char* settings_path, Login& login) {
    read_setting(platform, settings_path, kLoginSection, kUserNameKey, login.user_name);
    trim(login.user_name);
    read_setting(platform, settings_path, kLoginSection, kUserPasswordKey, login.user_password);
    trim(login.user_password);
}

void read_quick_join_settings(Platform& platform, const char* settings_path, QuickJoinSettings& settings) {
    settings = QuickJoinSettings{};
    if (read_number(platform, settings_path, kQuickJoinSection, kQuickJoinKey) == 0) return;
    settings.enabled = 1;
    if (read_number(platform, settings_path, kQuickJoinSection, kAutomaticPointsKey) != 0) settings.automatic_points = 1;

    std::int32_t interval = read_number(platform, settings_path, kQuickJoinSection, kStepIntervalKey);
    if (interval < 0) interval = 0;
    if (interval > kMaxStepInterval) interval = kMaxStepInterval;
    settings.step_interval = interval;

    // Anything but AUTO keeps the JIS tables: a misspelt value types as before.
    char key_layout[kSettingSize];
    read_setting(platform, settings_path, kQuickJoinSection, kKeyLayoutKey, key_layout);
    trim(key_layout);
    if (equal_ignoring_case(key_layout, kKeyLayoutAutoValue)) settings.key_layout = kKeyLayoutAuto;
    if (settings.automatic_points) return;

    char (&sequence_section)[kSettingSize] = settings.sequence_section;
    read_setting(platform, settings_path, kQuickJoinSection, kSequenceNameKey, sequence_section);
    trim(sequence_section);
    for (int step = 0; step < kStepCount; ++step) {
        char key[kPointKeySize];
        point_key(key, step, 'X');
        settings.point_x[step] = read_number(platform, settings_path, sequence_section, key);
        point_key(key, step, 'Y');
        settings.point_y[step] = read_number(platform, settings_path, sequence_section, key);
    }
}

bool watching_asked(Platform& platform, const char* settings_path) {
    const std::int32_t mode = read_number(platform, settings_path, kQuickJoinSection, kWatchKey);
    return mode == kWatchUntilInterval || mode == kWatchStrict;
}

void read_watch_settings(Platform& platform, const char* settings_path, QuickJoinSettings& settings) {
    settings.watch = kWatchOff;
    for (bool& signed_step : settings.signed_step) signed_step = false;
    if (!settings.enabled || settings.automatic_points || settings.step_interval <= 0) return;
    const std::int32_t mode = read_number(platform, settings_path, kQuickJoinSection, kWatchKey);
    if (mode != kWatchUntilInterval && mode != kWatchStrict) return;
    settings.watch = mode;
    for (int step = 0; step < kStepCount; ++step) {
        char key[kSignatureKeySize];
        signature_key(key, step);
        char value[kSettingSize];
        read_setting(platform, settings_path, settings.sequence_section, key, value);
        settings.signed_step[step] = parse_signature(value, settings.signature[step]);
    }
}

}  // namespace korvel
