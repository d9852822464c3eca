// The system the tools run on, as they get it: korvel's platform over it, and the input hooks
// and file calls korvel-calibrate records and writes with, where there are any. Windows:
// win32/system_platform_win32.cpp (the launcher's own Win32 backend); Linux:
// posix/system_platform_posix.cpp (HostReality, korvel's platform as Wine's defaults have it,
// and no hooks: there are no windows to record from).
#pragma once

#include "platform/platform.h"
#include "platform/tools/input_hooks_and_files.h"

namespace korvel {

// Whether this is Windows (or Wine), where korvel's platform is the real system; false on
// Linux, where it is a stand-in that knows no windows.
bool on_windows();

// korvel's platform on this system, made at the first call and kept until the program ends.
Platform& system_platform();

// The input hooks and file calls on this system, made at the first call and kept until the
// program ends; none on Linux.
Desktop* system_desktop();

}  // namespace korvel
