// Changing some keys of a profile (INI) file by their lines alone, and checking that a write
// kept every other line byte for byte: how korvel-calibrate stores its keys in korvel.ini
// without losing the player's comments, blank lines and layout; korvel-calibrate's alone. Built
// on the file's lines as the profile functions take them (platform/model/profile_lines.h).
#pragma once

#include <string>
#include <vector>

#include "platform/model/profile_lines.h"

namespace korvel::calibrate {

using windows_model::ProfileLine;

// A key by its section, as a profile function is given them.
struct ProfileKey {
    std::string section;
    std::string key;
};

// A value for a key.
struct ProfileValue {
    ProfileKey key;
    std::string value;
};

// The lines of file that are not the keys' own: every line but the first line of each key in
// the first section of its name (sections and keys named as the profile reader names them:
// trimmed, letter case ignored), and but the header of a section in added_sections (the
// sections of keys that the file before the write did not have).
std::vector<ProfileLine> other_lines(const std::string& file, const std::vector<ProfileKey>& keys,
                                     const std::vector<std::string>& added_sections);

// The sections of keys that file has no header for.
std::vector<std::string> missing_sections(const std::string& file, const std::vector<ProfileKey>& keys);

// The first of the other lines that a write changed, as facts: each tool words them for the
// player in the player's language. The texts may hold a password: a message names a line by
// its number and its form (ProfileLineForm), never by its text.
struct LineChange {
    enum class Kind {
        None,          // no line changed
        Gone,          // the line before is not there any more
        Added,         // the line after is new
        Became,        // the line before became the line after
        EndChanged,    // the line before kept its text but not its line end
        BlanksDropped, // blank_lines blank lines from the line before on are not there any more
    };
    Kind kind = Kind::None;
    std::string before;  // the line's text before the write (Gone, Became, EndChanged, BlanksDropped)
    std::string after;   // the line's text after it (Added, Became)
    std::size_t line = 0;         // the line's number: in the file after the write for Added, before it otherwise
    std::size_t blank_lines = 0;  // BlanksDropped
    std::vector<std::string> names;  // the section and key names of the file before, for naming lines
};

// What a line is, for a message that must not show its text: a blank line, a section header
// or a key line with a '=' (each with its name when name is set), or other text (a comment,
// a line without '='). A name is given only when it is the name of a header or key line of
// the file before the write (change.names) and of letters, digits, '_', '.' and '-' alone:
// a line that a fault cut or joined never has its value's bytes shown as a name.
struct ProfileLineForm {
    enum class Form { Blank, Header, Key, Other };
    Form form = Form::Other;
    std::string name;  // "" when not to be shown
};
ProfileLineForm line_form(const std::string& text, bool first_line, const std::vector<std::string>& names);

// Whether a write of keys kept every other line byte for byte. A last line that had no line end
// may have gained one, since a key added after it needs a line of its own, and blank lines
// may have been added between them (no line changes by that). When not, first_change tells
// the first line that differs.
bool kept_other_lines(const std::string& before, const std::string& after, const std::vector<ProfileKey>& keys,
                      LineChange& first_change);

// The UTF-16 form of a file that begins with a UTF-16 byte order mark ("UTF-16 LE" or
// "UTF-16 BE"), or "" for any other file (its lines are bytes, ANSI or UTF-8). The profile
// reader and the system's writer read such a file as UTF-16; the line checks and the editing
// here take files of bytes only.
std::string utf16_form(const std::string& file);

// A value for a message: printable ASCII as it is, every other byte as \xNN, in quotes, so that
// a message never carries bytes of another encoding to the console. Never for a line of the
// file: it may hold a password (line_form names it instead).
std::string shown_line(const std::string& text);

// The file with the values set by changing their keys' lines alone, for when the system's
// writer would change others: the first line of a key in the first section of its name keeps
// what stands up to its '=' and the blanks after it, then the value; a key not there gets a
// line after the last key line of its section (after the header when it has none); a section
// not there is added at the end. New lines take the line end of their neighbours: of the line
// they follow, or when that has none (the last line), of the nearest line before it that has
// one, or else of the nearest after it (CR LF in a file without line ends); a last line
// without one gets that same end when a line follows.
std::string edit_key_lines(const std::string& file, const std::vector<ProfileValue>& values);

}  // namespace korvel::calibrate
