// A console program of the win32 build run from a test under Wine, its output and errors
// going to files (a pipe may be held open by Wine's helpers after the program has ended), so
// that a test can follow what it prints while it runs; or started as a launcher starts a
// helper, with creation flags and no handles of the test's, when the test reads its console
// screen and types Enter into it.
#pragma once

#include <string>

namespace korvel::e2e {

// Wide text (a console's screen) as UTF-8, for a failure's message.
std::string narrow(const std::wstring& text);

// Starts command_line (exact text) on a console of its own, as a player's command prompt gives
// it, shown minimised and not activated so that it covers nothing and takes no focus, with its
// standard output and error going to the inheritable handles given (HANDLEs): korvel-calibrate
// takes no press where it has no console. The new process's handle and id; false when it
// could not be started. With utf8, command_line is UTF-8 and the process is started with
// CreateProcessW, so that characters the ANSI code page lacks reach its wide command line.
struct StartedProcess {
    void* process = nullptr;  // HANDLE, for the caller to close
    unsigned long id = 0;
};
bool start_on_a_console_of_its_own(const std::string& command_line, void* output, void* error,
                                   StartedProcess& started, bool utf8 = false);

// What a console window shows, for reading it off the screen: its window, the cell its font
// gives each character and that font's face (GetCurrentConsoleFontEx), the buffer's first row
// in the window (srWindow.Top), the buffer's width in cells and its text, row after row.
struct ConsoleView {
    void* window = nullptr;  // HWND
    int cell_width = 0;
    int cell_height = 0;
    std::wstring face;
    int top_row = 0;
    int columns = 0;
    std::wstring screen;
};

class ConsoleProgram {
public:
    ConsoleProgram() = default;
    ~ConsoleProgram();
    ConsoleProgram(const ConsoleProgram&) = delete;
    ConsoleProgram& operator=(const ConsoleProgram&) = delete;

    // Starts command_line (exact text; UTF-8 with utf8, started by CreateProcessW) with its
    // standard output and error written to the files.
    bool start(const std::string& command_line, const std::string& output_path, const std::string& error_path,
               bool utf8 = false);
    // Starts command_line (exact text) with CreateProcessA's creation_flags (CREATE_NEW_CONSOLE,
    // CREATE_NO_WINDOW, DETACHED_PROCESS) and nothing redirected: it gets the console Windows
    // gives it for those flags. With hidden, it is started hidden (STARTF_USESHOWWINDOW with
    // SW_HIDE), as a program hides a console window it makes for a helper.
    bool start_with_flags(const std::string& command_line, unsigned long creation_flags, bool hidden = false);
    // Whether it still runs after waiting up to timeout_ms for it to end.
    bool still_running_after(unsigned long timeout_ms) const;
    // The text of its console's screen buffer, read from this process attached to that console
    // (AttachConsole); empty when it has no console or it cannot be read.
    std::wstring console_screen() const;
    // The widths of its console's screen buffer and window (GetConsoleScreenBufferInfo:
    // dwSize.X, srWindow); false when they cannot be read.
    bool console_widths(int& buffer, int& window) const;
    // Its console's view (above), read from this process attached to that console; false when
    // it cannot be read.
    bool console_view(ConsoleView& view) const;
    // Types Enter into its console's input (WriteConsoleInputA, attached as above); false when
    // that cannot be done.
    bool press_enter() const;
    // Waits until the output holds text; false when the program ended or the time ran out first.
    bool wait_for_output(const std::string& text, unsigned long timeout_ms) const;
    // Ends it at once (TerminateProcess), as Task Manager or a crash would, and waits until it
    // has ended.
    void kill();
    // Its exit code once it has ended; 259 (still running) when it has not within timeout_ms.
    unsigned long finish(unsigned long timeout_ms);
    // What it wrote so far, with the C runtime's CR LF line ends back to LF.
    std::string output() const;
    std::string errors() const;

private:
    void* process_ = nullptr;
    unsigned long process_id_ = 0;
    std::string output_path_;
    std::string error_path_;
};

}  // namespace korvel::e2e
