// How korvel-explain ends: the report written to its console, then the console held as both
// tools hold it.
#pragma once

#include <string>

#include "platform/tools/console.h"

namespace korvel::explain {

// Writes the report, then holds the console as korvel-explain and korvel-calibrate both do
// (tools_shared/console_hold.h): in a console window of its own that the player sees, it ends
// with the question to press Enter and waits for it. False when the report could not be
// written (as with no console and no output at all).
// The report and the prompt are UTF-8, written as the tools write (tools::write_text).
bool show_report(tools::ConsoleSystem& system, const std::string& text, const std::string& prompt);

}  // namespace korvel::explain
