// Reading a profile (INI) file by the rules of Windows' GetPrivateProfileStringA, as Wine
// implements them: korvel-explain's reader of korvel.ini on Linux, and the recording fake's
// in the tests, so that both read a file alike.
#pragma once

#include <cstdint>
#include <string>

#include "platform/model/profile_lines.h"

namespace korvel::windows_model {

// Looks a key up in an INI file's bytes: a file with a UTF-8 or UTF-16 byte order mark is
// read in code page 1252; lines end at LF or CR; names and values are trimmed, names
// compared without regard to ASCII case; keys before any section header form the section
// named ""; only the first section of a name and the first line of a key count. value is the
// raw value, quotes still on. Returns false when the section or key is missing, or the key's
// line has no '='.
bool lookup_profile(const std::string& file, const std::string& section, const std::string& key,
                    std::string& value);

// Whether the reader finds a section of that name in the file: its header, or for the name
// "" a line above the first header.
bool has_profile_section(const std::string& file, const std::string& section);

// The default value as the reader answers with it: without its trailing blanks (not tabs),
// all but its first character.
std::string profile_default(const char* default_value);

// Copies a value found (or the default) into the caller's buffer of size characters (size
// at least 1) as the reader does: one pair of enclosing quotes, double or single, comes off;
// at most size - 1 characters; always terminated. Returns the length copied.
std::uint32_t copy_profile_value(const std::string& value, char* buffer, std::uint32_t size);

}  // namespace korvel::windows_model
