#include "tools_shared/wine.h"

#include "quickjoin/fine_timer.h"

namespace korvel::tools {

bool runs_under_wine(Platform& platform) {
    const ModuleHandle ntdll = load_system_library(platform, "ntdll.dll");
    if (ntdll == 0) return false;
    const bool wine = platform.procedure_address(ntdll, "wine_get_version") != 0;
    platform.free_library(ntdll);
    return wine;
}

}  // namespace korvel::tools
