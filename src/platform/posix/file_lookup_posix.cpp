// The file lookup's Linux side: realpath, and a name matched without regard to letter case
// when no file has the exact one, as Wine looks files up.
#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/tools/file_lookup.h"

namespace korvel {

const char kPathSeparator = '/';

std::optional<std::string> full_folder_path(const std::string& folder) {
    std::unique_ptr<char, decltype(&std::free)> full(realpath(folder.c_str(), nullptr), &std::free);
    if (!full) return std::nullopt;
    std::string path = full.get();
    // "/" keeps its separator; no other folder does.
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::optional<std::string> find_file(const std::string& path) {
    if (is_file(path)) return path;
    std::size_t separator = path.rfind('/');
    const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), &closedir);
    if (!directory) return std::nullopt;
    while (const dirent* entry = readdir(directory.get())) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        const std::string candidate = (separator == std::string::npos ? std::string() : folder) + entry->d_name;
        if (is_file(candidate)) return candidate;
    }
    return std::nullopt;
}

bool replace_path(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

}  // namespace korvel
