// The finer timer for the quick-join pauses, from the system's own winmm.dll.
//
// winmm.dll is not one of Windows' known DLLs: imported by the program, or loaded by its bare
// name, a winmm.dll in the program's folder (game folders often hold one for mods, and a
// Downloads folder may) would be loaded in its place and run its code with the launcher's
// rights. So the launcher does not import it, and takes timeBeginPeriod and timeEndPeriod at
// run time from the system folder only, when a quick join starts. When that fails the pauses
// simply run on the default timer.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace korvel {

constexpr const char* kTimerLibrary = "winmm.dll";

// Loads a module from the system folder only: LoadLibraryExA with
// LOAD_LIBRARY_SEARCH_SYSTEM32, or, where Windows does not know that flag, with the full path
// in the system folder (its own imports then resolved from there too). 0 when neither loads.
ModuleHandle load_system_library(Platform& platform, const char* file_name);

class FineTimer {
public:
    // Loads winmm.dll from the system folder and asks it for a timer of that resolution.
    // False, with nothing left loaded, when any step fails.
    bool begin(Platform& platform, std::uint32_t milliseconds);
    // Hands the timer back and unloads winmm.dll; nothing when begin did not succeed.
    void end(Platform& platform);

private:
    ModuleHandle module_ = 0;
    ProcedureAddress end_period_ = 0;
    std::uint32_t milliseconds_ = 0;
};

}  // namespace korvel
