// The console calls of korvel-explain and korvel-calibrate: the seam under the rule of when a
// tool holds its console open (tools_shared/console_hold.h). console_win32.cpp on Windows,
// console_posix.cpp on Linux, a recording fake in the tests.
#pragma once

#include <cstdint>

namespace korvel::tools {

// Each method stands for the Win32 call named beside it.
class ConsoleSystem {
public:
    // GetConsoleWindow: the window of this process's console; 0 when there is none (no
    // console, or one made without a window).
    virtual std::uintptr_t console_window() = 0;
    // IsWindowVisible.
    virtual bool window_visible(std::uintptr_t window) = 0;
    // GetConsoleProcessList: how many processes are attached to this process's console; 0
    // when it has none.
    virtual std::uint32_t console_process_count() = 0;
    // GetStdHandle(STD_OUTPUT_HANDLE): whether there is a standard output at all (a console,
    // a file or a pipe); DETACHED_PROCESS without handles of its own leaves none.
    virtual bool has_standard_output() = 0;
    // GetStdHandle(STD_OUTPUT_HANDLE), GetFileType, GetConsoleMode: whether standard output is
    // the console itself, not a file or a pipe.
    virtual bool output_is_console() = 0;
    // GetStdHandle(STD_INPUT_HANDLE), GetConsoleMode: whether standard input is the console.
    virtual bool input_is_console() = 0;
    // ReadConsoleA on the standard input until a line ends; returns at once when the input
    // ends or cannot be read.
    virtual void read_line() = 0;

protected:
    ~ConsoleSystem() = default;
};

// This process's console.
ConsoleSystem& this_console();

}  // namespace korvel::tools
