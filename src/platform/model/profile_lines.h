// A profile (INI) file's lines as Windows' profile functions take them, the one model of them
// that the reader, the model of Wine's writer and korvel-calibrate's editing of korvel.ini are
// built on.
//
// A line ends at a line feed or a carriage return (CR LF is one line end); it is trimmed of
// the profile reader's white space. A header is a line that begins with '[' and has a ']':
// its name is what stands between the '[' and the last ']', trimmed. Any other line that is
// not blank is a key line: its name is what stands before its first '=' (the whole line when
// it has none), trimmed, and its value what follows that '=', trimmed. Section and key names
// compare without regard to ASCII letter case (equal_ignoring_case, common/text.h).
#pragma once

#include <string>
#include <vector>

namespace korvel::windows_model {

// The byte order marks a profile file may begin with.
constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";
constexpr const char* kUtf16LeMark = "\xFF\xFE";
constexpr const char* kUtf16BeMark = "\xFE\xFF";

bool begins_with_utf8_mark(const std::string& file);

// White space as the profile reader sees it around names and values: C white space, and ^Z.
bool is_profile_space(char c);
std::string trim_profile_space(const std::string& text);

enum class ProfileLineKind {
    Header,
    Key,
    Other,  // blank, or white space only: no part of any section's keys
};

struct ProfileLine {
    std::string text;  // the line's bytes, without its line end
    std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
    ProfileLineKind kind = ProfileLineKind::Other;
    std::string name;        // a header's section name, or a key line's key name
    bool has_value = false;  // a key line with a '='
    std::string value;       // the key line's value, quotes still on
    std::size_t number = 0;  // the line's number in its file, from 1
};

// The lines of text (already in the code page the reader reads in), every byte in exactly one
// line's text or end.
std::vector<ProfileLine> profile_lines(const std::string& text);

// The lines of a file of bytes (ANSI, or UTF-8 with or without a byte order mark): as
// profile_lines, but a UTF-8 byte order mark at the start is no part of what the first line
// means. It stays in that line's text, so that the texts and ends put together are the file.
std::vector<ProfileLine> profile_file_lines(const std::string& file);

}  // namespace korvel::windows_model
