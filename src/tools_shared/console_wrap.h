// Both tools' text broken into lines that fit the console: words whole, Japanese between its
// characters by the usual line-breaking rules, continuation lines under the text they continue.
// Pure text work: no system call.
#pragma once

#include <cstddef>
#include <string>

namespace korvel::tools {

// Placed in a line, marks the column where the line's continuation lines begin (a report
// line "  label      value": put right after the label's padding). Takes no column.
constexpr char kWrapColumnMark = '\x1D';

// Anywhere in a line: the line is never wrapped, however wide (a path, a command, a korvel.ini
// line, a line to paste, a line for scripts). whole_line() puts it in.
constexpr char kNoWrapMark = '\x1F';

// The tool's whole output (UTF-8, lines ending in '\n') with every line wider than width
// columns (counted as display_width counts them) broken into lines that fit. The width is
// the console window's (GetConsoleScreenBufferInfo's srWindow, right - left + 1), or 80 when
// the output is not a console.
//
// - A line breaks at a blank (the blanks at the break are dropped), and beside a wide
//   character; never inside a run of other characters (an English word, a key name
//   SEQ_INTERVAL=500, a path), nor between a number and its unit (500 ms, 2 px, 500 ミリ秒).
// - No line begins with a closing mark or a small kana (、。）」ー ぁ ッ…, ASCII ) ] } , . : ; ! ?)
//   and none ends with an opening mark (（「『… and ASCII ( [ {).
// - Continuation lines begin at the kWrapColumnMark's column; without one, a list item
//   ("- text", "12. text") continues under its text, any other line at its own leading
//   indent. Where that would leave less than 20 columns, at the leading indent.
// - A word wider than the room stands alone on its line, whole; right after a line's label
//   or list mark it stays on that line, where it begins at the continuation column anyway.
// - A line holding a kNoWrapMark is kept whole.
//
// Every marker byte is removed, whether or not anything is wrapped. Width 0: nothing is
// wrapped. Text that fits comes back unchanged (its line ends, "\r\n" too, and a last line
// without one, as they were).
std::string wrap_for_console(const std::string& utf8_text, std::size_t width);

// The text (one line, without its end) marked to stand whole on its line: put the mark in front
// of a path, a command or a line to paste wherever the line is built.
inline std::string whole_line(const std::string& text) { return kNoWrapMark + text; }

// The text (a path, a file's name) as it stands on a line of its own under the sentence that
// names it: two blanks in, and whole. A row puts the value at the start of its line; this is the
// one place for that line's indent.
inline std::string indented_whole_line(const std::string& text) { return "  " + whole_line(text); }

// The text with each of its lines that holds anything marked to stand whole (a block to paste).
std::string whole_lines(const std::string& text);

// The text with each of its lines that holds anything indented by blanks blanks: the layout of
// a note said under the line before it, written where the note is printed, never in its row.
std::string indented_lines(const std::string& text, std::size_t blanks);

// The line's leading blanks: how many (the whole line's length when it is all blanks).
std::size_t leading_blanks(const std::string& line);

// Where a list item's mark ("- ", "12. ") at indent ends, its blank included: the list items
// that wrap_for_console continues under their text; 0 when the line has none there.
std::size_t list_mark_end(const std::string& line, std::size_t indent);

}  // namespace korvel::tools
