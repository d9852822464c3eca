// Writing one key of a profile (INI) file the way Wine's WritePrivateProfileStringA does: a
// model for the tests, beside the recording fake, held to what Wine wrote by the table of
// tests/common/profile_write_cases.h.
//
// Wine's writer does not edit the file in place. It reads the whole file (lines ending at LF
// or CR, each trimmed, blank lines dropped; a header's name is what stands between '[' and
// its last ']', trimmed; a key line's name and value trimmed around the first '='), sets the
// value, and writes every line out again with CR LF line ends: "[name]" for each section,
// "name=value" for each key line ("name" alone when it had no '='), the keys before the first
// header without one. A UTF-8 byte order mark stays. A new key goes at the end of its
// section (the first of that name), a new section at the end of the file. When the value is
// already the one asked for, nothing is written and the file stays as it was.
#pragma once

#include <string>

namespace korvel::windows_model {

// The file's bytes after writing value to key in section; file is the file's bytes, empty
// for a file that does not exist. Returns whether the file is written at all.
bool write_profile_value(std::string& file, const std::string& section, const std::string& key,
                         const std::string& value);

}  // namespace korvel::windows_model
