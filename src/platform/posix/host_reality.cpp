/*
 * Answers the launcher's queries on Linux from the real settings file, fixed Wine values and the
 * US keyboard model. Settings go through find_file, read_file and lookup_profile, then
 * copy_profile_value. Paths are widened by ansi_to_wide, passed through copy_path unchanged and
 * compared with ASCII case folding. No method here keeps state, so they can be called in any
 * order.
 */
#include "platform/posix/host_reality.h"

#include <string>

#include "platform/model/profile_file.h"
#include "platform/model/us_keyboard.h"
#include "platform/tools/file_lookup.h"

namespace korvel {

using namespace windows_model;

std::uint32_t HostReality::profile_string(const char* section, const char* key, const char* default_value,
                                          char* buffer, std::uint32_t size, const char* path) {
    if (size == 0) return 0;
    // The default stands unless the file is found, can be read and has the key; found is used only
    // when lookup_profile answers true.
    std::string value = profile_default(default_value);
    if (const std::optional<std::string> file = find_file(path)) {
        const std::optional<std::string> bytes = read_file(*file);
        std::string found;
        if (bytes && lookup_profile(*bytes, section, key, found)) value = found;
    }
    return copy_profile_value(value, buffer, size);
}

int HostReality::system_metric(SystemMetric metric) {
    switch (metric) {
        case SystemMetric::CaptionHeight:
            return kWineCaptionHeight;
        case SystemMetric::FrameWidth:
            return kWineFrameWidth;
        case SystemMetric::FrameHeight:
            return kWineFrameHeight;
    }
    return 0;
}

std::uint32_t HostReality::system_directory(char* buffer, std::uint32_t size) {
    const std::string folder = kWineSystemFolder;
    // The folder has 19 characters: a size of 19 returns 20 and leaves the buffer untouched, while
    // 20 fits it with its terminator and returns 19.
    if (folder.size() >= size) return static_cast<std::uint32_t>(folder.size() + 1);
    folder.copy(buffer, folder.size());
    buffer[folder.size()] = '\0';
    return static_cast<std::uint32_t>(folder.size());
}

std::uint32_t HostReality::map_virtual_key(std::uint32_t key) { return us_scan_code(key); }

KeyboardLayout HostReality::keyboard_layout(std::uint32_t) { return kUsLayout; }

std::int16_t HostReality::key_for_character(char character, KeyboardLayout layout) {
    return layout == kUsLayout ? us_key_for_character(character) : -1;
}

int HostReality::ansi_to_wide(const char* text, char16_t* buffer, int size) {
    int units = 0;
    for (const char* c = text;; ++c) {
        // The cast matters where char is signed, since bytes from 0x80 up would be negative. On
        // failure the buffer may already hold earlier units, without a terminator.
        if (static_cast<unsigned char>(*c) >= 0x80 || units >= size) return 0;
        buffer[units++] = static_cast<char16_t>(static_cast<unsigned char>(*c));
        if (*c == '\0') return units;
    }
}

namespace {

// The path copied as it is: its length, or the size it needs when it does not fit.
std::uint32_t copy_path(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    std::uint32_t length = 0;
    while (path[length] != u'\0') ++length;
    if (length >= size) return length + 1;
    // Runs through length itself, so the terminator is copied too.
    for (std::uint32_t at = 0; at <= length; ++at) buffer[at] = path[at];
    return length;
}

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

std::uint32_t HostReality::full_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    return copy_path(path, buffer, size);
}

std::uint32_t HostReality::long_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    return copy_path(path, buffer, size);
}

bool HostReality::same_text_ignoring_case(const char16_t* a, const char16_t* b) {
    for (; *a != u'\0' && *b != u'\0'; ++a, ++b) {
        if (upper(*a) != upper(*b)) return false;
    }
    // True only if both texts ended together: "ab" against "ABC" compares the terminator with C
    // and fails.
    return *a == *b;
}

}  // namespace korvel
