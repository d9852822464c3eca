// Text limits and the small helpers every part of the launcher shares. All text is 8-bit and
// held in fixed buffers; nothing here allocates.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvel {

// Paths, option values and window titles: at most 1023 characters.
constexpr std::size_t kPathSize = 1024;
// Values read from the settings file: at most 99 characters.
constexpr std::size_t kSettingSize = 100;
// A field, the extra arguments and the game command line.
constexpr std::size_t kWorkSize = 9600;

// Blank, tab, carriage return or line feed: what trim removes.
bool is_trimmed_space(char c);

// Removes every blank, tab, carriage return and line feed from both ends, in place.
void trim(char* text);

// Removes an enclosing pair of double quotes, in place, when the text is longer than two
// characters and both its first and last characters are double quotes.
void strip_quotes(char* text);

// Copies source into buffer (size characters, terminator included). Returns false, leaving
// buffer empty, when source does not fit whole.
bool copy_text(char* buffer, std::size_t size, const char* source);

// Appends source to the text in buffer. Returns false, leaving buffer unchanged, when the
// result would not fit whole.
bool append_text(char* buffer, std::size_t size, const char* source);

// True when text ends with suffix, letters compared without regard to case (ASCII).
bool ends_with_ignoring_case(const char* text, std::size_t text_length, const char* suffix);

// True when both texts are equal, letters compared without regard to case (ASCII): the one
// comparison of names without case, for file names and for the profile file's section and
// key names alike.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// True when text contains needle (case-sensitive).
bool contains(const char* text, const char* needle);

}  // namespace korvel
