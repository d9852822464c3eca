// The file lookup's Windows side: the C runtime's full path, and names as the file system
// matches them (it has no letter case to weigh), and a file moved into another's place.
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "platform/tools/file_lookup.h"

namespace korvel {

const char kPathSeparator = '\\';

std::optional<std::string> full_folder_path(const std::string& folder) {
    std::unique_ptr<char, decltype(&std::free)> full(_fullpath(nullptr, folder.c_str(), 0), &std::free);
    if (!full) return std::nullopt;
    std::string path = full.get();
    // "C:\" keeps its separator; no other folder does.
    const auto is_separator = [](char c) { return c == '\\' || c == '/'; };
    while (path.size() > 1 && is_separator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
    return path;
}

std::optional<std::string> find_file(const std::string& path) {
    if (is_file(path)) return path;
    return std::nullopt;
}

bool replace_path(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace korvel
