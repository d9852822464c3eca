// The tools' system on Windows: the launcher's own Win32 backend and the Win32 input hooks and
// file calls.
#include "platform/tools/system_platform.h"
#include "platform/win32/input_hooks_and_files_win32.h"
#include "platform/win32/win32_platform.h"

namespace korvel {

bool on_windows() { return true; }

Platform& system_platform() {
    static Win32Platform platform;
    return platform;
}

Desktop* system_desktop() {
    static Win32Desktop desktop;
    return &desktop;
}

}  // namespace korvel
