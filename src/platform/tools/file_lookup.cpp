#include "platform/tools/file_lookup.h"

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

namespace korvel {

bool is_folder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool is_file(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::string> read_file(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

bool write_whole_file(const std::string& path, const std::string& bytes) {
    const std::string written = path + ".new";
    std::FILE* file = std::fopen(written.c_str(), "wb");
    if (file == nullptr) return false;
    bool whole = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    whole = std::fflush(file) == 0 && whole;
    whole = std::fclose(file) == 0 && whole;
    if (whole && replace_path(written, path)) return true;
    std::remove(written.c_str());
    return false;
}

}  // namespace korvel
