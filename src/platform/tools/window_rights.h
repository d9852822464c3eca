// What korvel-explain asks of a window beyond the launcher's platform: the rights of its
// process, and whether it is always-on-top. Windows: win32/window_rights_win32.cpp; Linux:
// posix/window_rights_posix.cpp, where neither can be told.
#pragma once

#include "platform/platform.h"

namespace korvel {

// Whether the process of a window runs with higher rights than this program.
enum class Rights {
    Same,     // the same or lower, as far as can be told
    Higher,   // elevated (run as administrator) or a higher integrity level
    Unknown,  // cannot be told (no such window, or not on Windows)
};
Rights window_process_rights(WindowHandle window);

// Whether a top-level window is always-on-top (WS_EX_TOPMOST); false where that cannot be told.
bool window_always_on_top(WindowHandle window);

}  // namespace korvel
