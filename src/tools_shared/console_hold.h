// What korvel-explain and korvel-calibrate share: whether what they print can be seen, and
// whether they must hold their console window open at the end so that it can be read.
//
// A tool started by a program without a console (a server browser, Explorer) gets a console
// window of its own, which closes as the tool ends: there it asks for Enter first. Everywhere
// else it ends by itself: from a command prompt (the console is shared), with its output
// redirected, in a terminal under Wine (the console's window is never shown), and when it was
// started without a console window (CREATE_NO_WINDOW) or without a console (DETACHED_PROCESS),
// where nobody could see the question or answer it.
//
// The Win32 calls sit behind ConsoleSystem (platform/tools/console.h): console_win32.cpp on
// Windows, console_posix.cpp on Linux, a recording fake in the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/tools/console.h"

namespace korvel::tools {

// Where what the program writes to its standard output goes.
enum class OutputPlace {
    Redirected,         // a file or a pipe: read by whoever redirected it
    ConsoleWindow,      // the console, which has a window (shown, or a terminal under Wine)
    WindowlessConsole,  // a console made without a window (CREATE_NO_WINDOW): nobody sees it
    Nowhere,            // no console and no standard output (DETACHED_PROCESS)
};
OutputPlace output_place(ConsoleSystem& system);

// Whether a player can watch the program as it runs, so that it may take the player's clicks:
// it has a console with a window (shown, or under Wine a Linux terminal's, which is never
// shown) and was not started hidden. A console started hidden (SW_HIDE), one without a window
// (CREATE_NO_WINDOW) and no console at all (DETACHED_PROCESS) are watched by nobody, wherever
// the output goes; output redirected from a console the player has (a pipe to tee) is watched.
// A program that shares a console whose window its starter hid cannot be told from one in a
// Linux terminal: the window is not shown in either, and both were started plainly.
bool can_be_watched(ConsoleSystem& system);

// Whether the program must hold its console open before it ends: its output and input are
// the console, the console has a window the player sees, and no other program shares it.
bool must_hold_console(ConsoleSystem& system);

// The question a held console ends with.
constexpr const char* kHoldPrompt = "Press Enter to close this window.\n";

// When the console must be held: writes kHoldPrompt with write, after a blank line that sets it
// apart from what the program said (in one write), and waits until a line is entered or the
// input ends. Whether it held.
bool hold_console(ConsoleSystem& system, const std::function<bool(const std::string&)>& write);
// The same with the question in the player's language.
bool hold_console(ConsoleSystem& system, const std::string& prompt,
                  const std::function<bool(const std::string&)>& write);

}  // namespace korvel::tools
