// Who the launcher is and which game it serves: its file name, the folder it serves (with the
// prefix of its own name), the game's file name there and the mark of the game's window. The
// launcher and both tools take these from here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace korvel {

// The launcher answers only to a file name ending in this (in any letter case); whatever
// stands in front of it names its own settings file and game (xkorvel.exe: xkorvel.ini and
// xBF2.exe).
constexpr char kLauncherName[] = "korvel.exe";
constexpr std::size_t kLauncherNameLength = sizeof kLauncherName - 1;

// The game's executable, looked for in the launcher folder; the same name as UTF-16 text.
constexpr const char* kGameExecutable = "BF2.exe";
constexpr const char16_t* kGameExecutableWide = u"BF2.exe";
constexpr std::size_t kGameExecutableLength = 7;
static_assert(kGameExecutable[kGameExecutableLength] == '\0' && kGameExecutableWide[kGameExecutableLength] == u'\0',
              "the game's file name, in both forms");

// The running game's top-level window is the first whose title contains this text.
constexpr const char* kGameWindowTitleMark = "BF2 (";

// Reads the full path of the program's own file into path (kPathSize characters) and its
// length. A path that fills the whole buffer may have been cut (and, on older Windows, left
// without a terminator): it is taken only when it fits with room to spare. On any other
// outcome than Read, path is empty.
enum class OwnPath { Read, NoModule, NoPath };
OwnPath own_file_path(Platform& platform, char* path, std::uint32_t& length);

// The launcher folder of a launcher path of that length: the path without kLauncherName at
// its end, so that any prefix of the name stays on it ("C:\Game\x" for "C:\Game\xkorvel.exe").
// False, leaving folder as it was, when the path does not end in kLauncherName or is nothing
// else. folder holds kPathSize characters.
bool launcher_folder_of(const char* launcher_path, std::size_t length, char* folder);

// The part of a path after its last backslash or slash.
const char* file_name_of(const char* path);

// The file name of the game the launcher starts: what the launcher folder holds after its
// last path separator (the part of the launcher's name in front of korvel.exe, usually
// nothing), followed by BF2.exe. False, leaving buffer empty, when it does not fit.
bool game_file_name(const char* launcher_folder, char* buffer, std::size_t size);

}  // namespace korvel
