// korvel.ini as lines of bytes, for holding a write to the keys it was meant to change.
#pragma once

#include <string>
#include <vector>

namespace korvel::calibrate {

// A key the calibration writes, by its section.
struct OwnKey {
    std::string section;
    std::string key;
};

// One line of a file: its bytes and its line end ("\r\n", "\n", "\r", or "" for a last line
// without one).
struct FileLine {
    std::string text;
    std::string end;
};

std::vector<FileLine> split_lines(const std::string& file);

// The lines of file that are not the calibration's own: every line but the first line of
// each own key in the first section of its name (sections and keys named as the profile
// reader names them: trimmed, letter case ignored), and, when added_sections is set, but the
// header of a section of an own key that the file before the write did not have.
std::vector<FileLine> other_lines(const std::string& file, const std::vector<OwnKey>& keys,
                                  const std::vector<std::string>& added_sections);

// The sections of own keys that file has no header for.
std::vector<std::string> missing_sections(const std::string& file, const std::vector<OwnKey>& keys);

// Whether the write kept every other line byte for byte. A last line that had no line end
// may have gained one, since a key added after it needs a line of its own, and blank lines
// may have been added between them (no line changes by that). When not,
// first_change tells the first line that differs ("line N: ..."), for the player.
bool kept_other_lines(const std::string& before, const std::string& after, const std::vector<OwnKey>& keys,
                      std::string& first_change);

// The UTF-16 form of a file that begins with a UTF-16 byte order mark ("UTF-16 LE" or
// "UTF-16 BE"), or "" for any other file (its lines are bytes, ANSI or UTF-8). The profile
// reader and the system's writer read such a file as UTF-16; the line checks and the editing
// here take files of bytes only.
std::string utf16_form(const std::string& file);

// A line for a message: printable ASCII as it is, every other byte as \xNN, in quotes, so that
// a message never carries bytes of another encoding to the console.
std::string shown_line(const std::string& text);

// A value for an own key.
struct OwnValue {
    OwnKey key;
    std::string value;
};

// The file with the own keys set by changing their lines alone, for when the system's writer
// would change others: the first line of a key in the first section of its name keeps what
// stands up to its '=' and the blanks after it, then the value; a key not there gets a line
// after the last key line of its section (after the header when it has none); a section not
// there is added at the end. New lines take the line end of their neighbours: of the line
// they follow, or when that has none (the last line), of the nearest line before it that has
// one, or else of the nearest after it (CR LF in a file without line ends); a last line
// without one gets that same end when a line follows.
std::string edit_own_lines(const std::string& file, const std::vector<OwnValue>& values);

}  // namespace korvel::calibrate
