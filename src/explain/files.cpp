/*
 * Looks up folders and files and reads a file whole, answering failure with false or an empty
 * optional that carries no reason. The program's main checks its folder with is_folder before
 * full_folder_path makes it absolute. Its file reads go through find_file first, so on Linux a
 * name in another letter case is still found.
 */
#include "explain/files.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

#ifndef _WIN32
#include <dirent.h>
#include <strings.h>
#endif

namespace korvel::explain {

namespace {

bool is_regular_file(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool is_separator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

}  // namespace

bool is_folder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::string> full_folder_path(const std::string& folder) {
#ifdef _WIN32
    std::unique_ptr<char, decltype(&std::free)> full(_fullpath(nullptr, folder.c_str(), 0), &std::free);
#else
    // Given a null buffer, both calls allocate the result with malloc, hence std::free as the
    // deleter. realpath also resolves links and fails when the path does not exist.
    std::unique_ptr<char, decltype(&std::free)> full(realpath(folder.c_str(), nullptr), &std::free);
#endif
    if (!full) return std::nullopt;
    std::string path = full.get();
    // "C:\" and "/" keep their separator; no other folder does.
    while (path.size() > 1 && is_separator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
    return path;
}

std::optional<std::string> find_file(const std::string& path) {
    if (is_regular_file(path)) return path;
#ifndef _WIN32
    // "a/b/Foo.ini" splits into "a/b/" and "Foo.ini": only the last part is matched without regard
    // to case.
    std::size_t separator = path.rfind('/');
    const std::string folder = separator == std::string::npos ? "." : path.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(folder.c_str()), &closedir);
    if (!directory) return std::nullopt;
    while (const dirent* entry = readdir(directory.get())) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        const std::string candidate = (separator == std::string::npos ? std::string() : folder) + entry->d_name;
        // A folder of that name is passed over; among files differing only in case, the first
        // readdir gives wins.
        if (is_regular_file(candidate)) return candidate;
    }
#endif
    return std::nullopt;
}

std::optional<std::string> read_file(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    // fread returns 0 at the end and on an error alike; an error drops the bytes already read,
    // while an empty file gives an empty string.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace korvel::explain
