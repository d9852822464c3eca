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

}  // namespace korvel
