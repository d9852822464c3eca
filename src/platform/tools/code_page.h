// The system's code page: every byte string the system gives korvel-explain and
// korvel-calibrate (paths, korvel.ini's values, arguments, window titles, the image paths of
// their owners) is text in it. Both tools read such a string as a whole through this one call
// where it enters their own text, which is UTF-8 (tools_shared/system_text.h).
// Windows: code_page_win32.cpp (the ANSI code page); Linux: code_page_posix.cpp (UTF-8); a
// test double in the tests.
#pragma once

#include <string>
#include <vector>

namespace korvel::tools {

class CodePage {
public:
    // MultiByteToWideChar(CP_ACP, 0, text, size): the whole text as UTF-16 in one call, so
    // that a double-byte character whose second byte is in the ASCII range stays one
    // character. On Linux, where the system's text is UTF-8: its characters, and each byte
    // that begins no valid sequence as U+DC00 + the byte (a lone surrogate, never a character).
    virtual std::u16string wide_of(const std::string& system_text) const = 0;

protected:
    ~CodePage() = default;
};

// This system's code page.
const CodePage& system_code_page();

// The ways the multiplication sign U+00D7 may be spelled in a program's arguments: UTF-8,
// and on Windows also the ANSI code page's spelling where it has one (WideCharToMultiByte).
std::vector<std::string> multiplication_signs();

}  // namespace korvel::tools
