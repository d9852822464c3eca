// What korvel-explain itself needs of the system it runs on, beyond the launcher's platform and
// the tools' code page (code_page.h): the spelling of the multiplication sign in its arguments,
// and the rights of the game's process. Windows: explain_system_win32.cpp; Linux: explain_system_posix.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvel::explain {

// The ways the multiplication sign U+00D7 may be spelled in this program's arguments: UTF-8,
// and on Windows also the ANSI code page's spelling where it has one.
std::vector<std::string> multiplication_signs();

// Whether the process of a window runs with higher rights than this program.
enum class Rights {
    Same,     // the same or lower, as far as can be told
    Higher,   // elevated (run as administrator) or a higher integrity level
    Unknown,  // cannot be told (no such window, or not on Windows)
};
Rights window_process_rights(WindowHandle window);

// Whether a top-level window is always-on-top (WS_EX_TOPMOST); false where that cannot be told.
bool window_always_on_top(WindowHandle window);

}  // namespace korvel::explain
