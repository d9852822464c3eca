// When korvel-explain and korvel-calibrate hold their console open, where what they print
// goes, and whether a player watches them (korvel-calibrate records only then), for every way
// a program can be started: each row is a console as Windows (or Wine) gives it.
#include "tools_shared/console_hold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools_shared/fake_console.h"

namespace korvel::tools {
namespace {

using testing::FakeConsole;
using Calls = std::vector<std::string>;

struct Start {
    const char* name;
    std::uintptr_t window;
    bool visible;
    std::uint32_t processes;
    bool has_output;
    bool output_console;
    bool input_console;
    bool holds;
    OutputPlace place;
    bool watched;
    bool started_hidden = false;  // STARTF_USESHOWWINDOW with SW_HIDE
};

const Start kStarts[] = {
    // A browser without a console, or a double click: Windows opens a console window of the
    // program's own, which closes with it.
    {"ConsoleWindowOfItsOwn", 0x0C01, true, 1, true, true, true, true, OutputPlace::ConsoleWindow, true},
    // From a command prompt: the window is the prompt's and stays.
    {"SharedWithACommandPrompt", 0x0C01, true, 2, true, true, true, false, OutputPlace::ConsoleWindow, true},
    // CREATE_NO_WINDOW: a console of its own without a window; nobody could answer.
    {"CreateNoWindow", 0, false, 1, true, true, true, false, OutputPlace::WindowlessConsole, false},
    // CREATE_NO_WINDOW with the output handed to it: read later, if at all, never watched.
    {"CreateNoWindowWithItsOutputGiven", 0, false, 1, true, false, false, false, OutputPlace::Redirected, false},
    // DETACHED_PROCESS: no console and no standard handles at all.
    {"DetachedProcess", 0, false, 0, false, false, false, false, OutputPlace::Nowhere, false},
    // DETACHED_PROCESS with the output handed to it (a file or a pipe).
    {"DetachedWithItsOutputGiven", 0, false, 0, true, false, false, false, OutputPlace::Redirected, false},
    // Under Wine in a Linux terminal: the console's window is there but never shown, and the
    // terminal stays open after the program.
    {"WineInALinuxTerminal", 0x0C01, false, 1, true, true, true, false, OutputPlace::ConsoleWindow, true},
    // CREATE_NEW_CONSOLE started hidden (SW_HIDE): its window is there, never shown.
    {"NewConsoleStartedHidden", 0x0C01, false, 1, true, true, true, false, OutputPlace::ConsoleWindow, false, true},
    // A console window of its own, but the output goes to a file or a pipe (| tee).
    {"OutputRedirected", 0x0C01, true, 1, true, false, true, false, OutputPlace::Redirected, true},
    // A console window of its own, but the input is not the console: Enter cannot come.
    {"InputRedirected", 0x0C01, true, 1, true, true, false, false, OutputPlace::ConsoleWindow, true},
};

FakeConsole console_of(const Start& start) {
    FakeConsole console;
    console.window = start.window;
    console.visible = start.visible;
    console.processes = start.processes;
    console.has_output = start.has_output;
    console.output_console = start.output_console;
    console.input_console = start.input_console;
    console.show_window_given = start.started_hidden;
    console.show_window = start.started_hidden ? kShowHide : 1;
    return console;
}

TEST(ConsoleHold, WaitsOnlyInAConsoleWindowOfItsOwnThatThePlayerSees) {
    for (const Start& start : kStarts) {
        FakeConsole console = console_of(start);
        std::string written;
        const bool held = hold_console(console, [&written](const std::string& text) {
            written += text;
            return true;
        });
        EXPECT_EQ(held, start.holds) << start.name;
        EXPECT_EQ(written, start.holds ? "\nPress Enter to close this window.\n" : "") << start.name;
        const int reads = static_cast<int>(std::count(console.calls.begin(), console.calls.end(), "ReadConsoleA"));
        EXPECT_EQ(reads, start.holds ? 1 : 0) << start.name;
    }
}

TEST(ConsoleHold, ItsOwnVisibleWindowIsAskedInOrderAndThenRead) {
    FakeConsole console;
    EXPECT_TRUE(hold_console(console, [](const std::string&) { return true; }));
    EXPECT_EQ(console.calls, (Calls{"GetConsoleMode(STD_OUTPUT_HANDLE)", "GetConsoleWindow", "IsWindowVisible",
                                    "GetConsoleProcessList", "GetConsoleMode(STD_INPUT_HANDLE)", "ReadConsoleA"}));
}

TEST(ConsoleHold, WithoutAWindowNothingMoreIsAsked) {
    FakeConsole console;
    console.window = 0;
    EXPECT_FALSE(must_hold_console(console));
    EXPECT_EQ(console.calls, (Calls{"GetConsoleMode(STD_OUTPUT_HANDLE)", "GetConsoleWindow"}));
}

// The prompt is written before the wait, whether or not it could be written: the wait still
// ends with the input.
TEST(ConsoleHold, AFailedPromptStillEndsWithTheRead) {
    FakeConsole console;
    std::vector<std::string> order;
    EXPECT_TRUE(hold_console(console, [&](const std::string&) {
        order.push_back("write");
        return false;
    }));
    EXPECT_EQ(order, (std::vector<std::string>{"write"}));
    EXPECT_EQ(console.calls.back(), "ReadConsoleA");
}

TEST(OutputPlace, IsWhereTheStandardOutputGoes) {
    for (const Start& start : kStarts) {
        FakeConsole console = console_of(start);
        EXPECT_EQ(output_place(console), start.place) << start.name;
    }
}

TEST(Watched, OnlyWithAConsoleWindowAndNotStartedHidden) {
    for (const Start& start : kStarts) {
        FakeConsole console = console_of(start);
        EXPECT_EQ(can_be_watched(console), start.watched) << start.name;
    }
    // Any other way of showing it (a console started minimised) is watched.
    FakeConsole minimised;
    minimised.show_window_given = true;
    minimised.show_window = 7;  // SW_SHOWMINNOACTIVE
    EXPECT_TRUE(can_be_watched(minimised));
}

// On Linux there is no Windows console: the terminal belongs to the shell and stays.
TEST(ConsoleHold, OnLinuxNothingIsHeld) {
    std::string written;
    EXPECT_FALSE(hold_console(this_console(), [&written](const std::string& text) {
        written += text;
        return true;
    }));
    EXPECT_EQ(written, "");
}

}  // namespace
}  // namespace korvel::tools
