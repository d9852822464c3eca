// The tools' command line as the system holds it, in UTF-16: main's arguments are the ANSI
// command line (GetCommandLineA), in which Windows puts a '?' or a look-alike (Ü becomes U
// under code page 932) for each character the ANSI code page cannot hold. The wide one tells
// such an argument from one that holds those very bytes. Windows: wide_command_line_win32.cpp;
// Linux: wide_command_line_posix.cpp, where the command line is UTF-8 and nothing is lost; a
// recording fake in the tests.
#pragma once

#include <string>

namespace korvel::tools {

// Each method stands for the Win32 call named beside it.
class WideCommandLine {
public:
    // GetCommandLineW: the whole command line, program name included. Empty on Linux, where
    // the arguments main gets are the command line itself.
    virtual std::u16string command_line() = 0;
    // WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, size, buffer, size * 2 + 1,
    // nullptr, &used_default): held is whether every character of text has a spelling of its
    // own in the ANSI code page (no default character and no best-fit look-alike put in its
    // place). False when the call failed, held then unchanged.
    virtual bool held_by_code_page(const std::u16string& text, bool& held) = 0;

protected:
    ~WideCommandLine() = default;
};

// This process's command line.
WideCommandLine& this_wide_command_line();

}  // namespace korvel::tools
