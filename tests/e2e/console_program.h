// A console program of the win32 build run from a test under Wine, its output and errors
// going to files (a pipe may be held open by Wine's helpers after the program has ended), so
// that a test can follow what it prints while it runs.
#pragma once

#include <string>

namespace korvel::e2e {

class ConsoleProgram {
public:
    ConsoleProgram() = default;
    ~ConsoleProgram();
    ConsoleProgram(const ConsoleProgram&) = delete;
    ConsoleProgram& operator=(const ConsoleProgram&) = delete;

    // Starts command_line (exact text) with its standard output and error written to the files.
    bool start(const std::string& command_line, const std::string& output_path, const std::string& error_path);
    // Waits until the output holds text; false when the program ended or the time ran out first.
    bool wait_for_output(const std::string& text, unsigned long timeout_ms) const;
    // Its exit code once it has ended; 259 (still running) when it has not within timeout_ms.
    unsigned long finish(unsigned long timeout_ms);
    // What it wrote so far, with the C runtime's CR LF line ends back to LF.
    std::string output() const;
    std::string errors() const;

private:
    void* process_ = nullptr;
    std::string output_path_;
    std::string error_path_;
};

}  // namespace korvel::e2e
