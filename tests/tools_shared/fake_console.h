// A recording fake of the console the tools hold open: answers from its fields, and every
// call in order, named after the Win32 call it stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools_shared/console_hold.h"

namespace korvel::testing {

class FakeConsole final : public tools::ConsoleSystem {
public:
    // A console window of its own that the player sees, with output and input on it: the
    // console a double click or a browser without a console gives the program.
    std::uintptr_t window = 0x0C01;
    bool visible = true;
    std::uint32_t processes = 1;
    bool has_output = true;
    bool output_console = true;
    bool input_console = true;
    std::vector<std::string> calls;

    std::uintptr_t console_window() override {
        calls.push_back("GetConsoleWindow");
        return window;
    }
    bool window_visible(std::uintptr_t) override {
        calls.push_back("IsWindowVisible");
        return visible;
    }
    std::uint32_t console_process_count() override {
        calls.push_back("GetConsoleProcessList");
        return processes;
    }
    bool has_standard_output() override {
        calls.push_back("GetStdHandle(STD_OUTPUT_HANDLE)");
        return has_output;
    }
    bool output_is_console() override {
        calls.push_back("GetConsoleMode(STD_OUTPUT_HANDLE)");
        return output_console;
    }
    bool input_is_console() override {
        calls.push_back("GetConsoleMode(STD_INPUT_HANDLE)");
        return input_console;
    }
    void read_line() override { calls.push_back("ReadConsoleA"); }
};

}  // namespace korvel::testing
