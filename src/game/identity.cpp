#include "game/identity.h"

#include <cstring>

#include "common/text.h"

namespace korvel {

OwnPath own_file_path(Platform& platform, char* path, std::uint32_t& length) {
    path[0] = '\0';
    length = 0;
    const ModuleHandle module = platform.own_module();
    if (module == 0) return OwnPath::NoModule;
    const std::uint32_t read = platform.module_file_name(module, path, kPathSize);
    if (read == 0 || read >= kPathSize) {
        path[0] = '\0';
        return OwnPath::NoPath;
    }
    path[read] = '\0';
    length = read;
    return OwnPath::Read;
}

bool launcher_folder_of(const char* launcher_path, std::size_t length, char* folder) {
    if (length <= kLauncherNameLength || length >= kPathSize ||
        !ends_with_ignoring_case(launcher_path, length, kLauncherName)) {
        return false;
    }
    std::memcpy(folder, launcher_path, length - kLauncherNameLength);
    folder[length - kLauncherNameLength] = '\0';
    return true;
}

const char* file_name_of(const char* path) {
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '/') name = c + 1;
    }
    return name;
}

bool game_file_name(const char* launcher_folder, char* buffer, std::size_t size) {
    if (!copy_text(buffer, size, file_name_of(launcher_folder))) return false;
    if (!append_text(buffer, size, kGameExecutable)) {
        buffer[0] = '\0';
        return false;
    }
    return true;
}

}  // namespace korvel
