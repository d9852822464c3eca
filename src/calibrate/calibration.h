// korvel-calibrate's run: finds the game window with korvel's own finder, records the next
// eight left-button presses made in it, turns each into the numbers korvel reads as
// SEQnn_X/SEQnn_Y so that korvel replays it at the same screen point, prints them ready to
// paste (with each press's distance from the automatic point), and with --write stores them
// in korvel.ini.
#pragma once

#include <ostream>

#include "calibrate/arguments.h"
#include "platform/tools/input_hooks_and_files.h"
#include "platform/tools/code_page.h"
#include "platform/tools/key_text.h"
#include "platform/platform.h"
#include "tools_shared/messages.h"

namespace korvel::calibrate {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;        // nothing recorded, or korvel.ini not written
constexpr int kExitBadArguments = 2;  // bad command line, or no such folder
constexpr int kExitNoWindows = 3;     // not on Windows or Wine
constexpr int kExitUnseen = 4;        // nothing it prints could be seen: nothing recorded

// The whole run, after the command line has been read. Progress and the lines to put into
// korvel.ini go to out, failures to err, in the words of say (English when null); the system's
// texts they name (paths, windows' titles, owners) read through code_page. With the JIS
// tables, the game window's layout is checked against them by key_text (not at all without it).
int calibrate(Platform& platform, Desktop& desktop, const Arguments& arguments, std::ostream& out,
              std::ostream& err, const tools::Messages* say = nullptr,
              const tools::CodePage& code_page = tools::system_code_page(),
              const KeyTextCall& key_text = KeyTextCall());

}  // namespace korvel::calibrate
