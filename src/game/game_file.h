// The game korvel would start, as a file: which process is the game is told by that process's
// executable being this very file, not a file of the same name elsewhere.
#pragma once

#include <cstddef>

#include "common/text.h"
#include "platform/platform.h"

namespace korvel {

// The game's full path for a launcher folder: the folder (with the prefix of the launcher's
// own name, if any) followed by BF2.exe. False, leaving buffer empty, when it does not fit.
bool game_path_of(const char* launcher_folder, char* buffer, std::size_t size);

// The game file at one path, asked once which file it is, against which the executables of
// running processes are held.
//
// Two paths name the same file when both files can be opened and have the same identity
// (volume serial number and file index): then letter case, short (8.3) names, "\\?\" prefixes,
// links and another drive letter for the same folder do not matter. Where either cannot be
// opened, the paths are compared instead as whole UTF-16 text (converted from the ANSI code
// page whole, made full and long), letters without regard to case as file names are: never as
// ANSI bytes, whose second byte of a double-byte character can be a backslash or a letter. A
// path that does not survive that (no text of the code page, a '?' that stood for a character
// the code page lacks, too long) is not the game's.
class GameFile {
public:
    // path: the game's full path, at most kPathSize - 1 characters; kept, not copied.
    GameFile(Platform& platform, const char* path);
    GameFile(const GameFile&) = delete;
    GameFile& operator=(const GameFile&) = delete;

    const char* path() const { return path_; }

    // Whether image, the full path of a process's executable, is the game file.
    bool is_this_file(const char* image);

private:
    Platform& platform_;
    const char* path_;
    bool identity_read_ = false;
    FileIdentity identity_;
    enum class WidePath { NotMade, Made, Unusable };
    WidePath wide_state_ = WidePath::NotMade;
    char16_t wide_path_[kPathSize];
};

// Reads which file path names (CreateFileA with no access, GetFileInformationByHandle,
// CloseHandle); false when the file cannot be opened or asked.
bool read_file_identity(Platform& platform, const char* path, FileIdentity& identity);

// text (ANSI code page) as whole UTF-16 text into wide (kPathSize units, terminated); false
// when it does not fit or is no text of the code page.
bool ansi_to_whole_wide(Platform& platform, const char* text, char16_t* wide);

// Whether the file name in path ends with the game's (in any letter case; also after a prefix,
// xBF2.exe), read as whole UTF-16 text: as ANSI bytes, the second byte of a double-byte
// character could pass for a letter of it.
bool has_game_file_name(Platform& platform, const char* path);

// path as whole UTF-16 text, full and with long names, into wide (kPathSize units); false
// when it cannot be made (see GameFile).
bool comparable_path(Platform& platform, const char* path, char16_t* wide);

}  // namespace korvel
