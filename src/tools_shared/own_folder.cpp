#include "tools_shared/own_folder.h"

#include "common/text.h"

namespace korvel::tools {

bool own_folder(Platform& platform, std::string& folder) {
    const ModuleHandle module = platform.own_module();
    if (module == 0) return false;
    char path[kPathSize] = {};
    const std::uint32_t length = platform.module_file_name(module, path, kPathSize);
    if (length == 0 || length >= kPathSize) return false;
    const std::string whole(path, length);
    const std::size_t separator = whole.find_last_of("\\/");
    if (separator == std::string::npos) return false;
    folder = whole.substr(0, separator + 1);
    return true;
}

}  // namespace korvel::tools
