// The few file-system questions korvel-explain asks: is there a folder, is there a file, and
// what is its full path. On Linux a file name is matched without regard to letter case when
// no file has the exact name, as Wine looks files up for the programs it runs.
// file_lookup.cpp holds what both systems answer alike (the C runtime's stat and fopen); the
// full path and the search by name are the system's: win32/file_lookup_win32.cpp (_fullpath),
// posix/file_lookup_posix.cpp (realpath, the folder's entries).
#pragma once

#include <optional>
#include <string>

namespace korvel {

// The path separator of the launcher's path on this system.
extern const char kPathSeparator;

bool is_folder(const std::string& path);

// Whether there is a file (not a folder) at path, by that exact name.
bool is_file(const std::string& path);

// The folder's full path, without a separator at its end unless it is a root; none when it
// cannot be had.
std::optional<std::string> full_folder_path(const std::string& folder);

// The path of the file there is at path: path itself, or on Linux one whose last component
// differs only in letter case; none when there is no such file.
std::optional<std::string> find_file(const std::string& path);

// The whole file; none when it cannot be read.
std::optional<std::string> read_file(const std::string& path);

// The file at path replaced whole by bytes, or left as it was: the bytes are written to
// path + ".new" first, which then takes path's place in one step (the system's
// replace_path). False when that fails (the .new file is removed).
bool write_whole_file(const std::string& path, const std::string& bytes);

// The file from takes the place and name of the file to (which need not exist) in one step:
// rename on Linux; MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
// on Windows.
bool replace_path(const std::string& from, const std::string& to);

}  // namespace korvel
