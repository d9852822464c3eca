// Whether the tools run under Wine, where some of the system's answers differ from Windows'
// (Caps Lock reads as off; ReplaceFileW is not one step).
#pragma once

#include "platform/platform.h"

namespace korvel::tools {

// Whether ntdll has wine_get_version, which Wine's has and Windows' has not (asked through
// the platform: ntdll loaded from the system folder, the function looked up, ntdll freed).
bool runs_under_wine(Platform& platform);

}  // namespace korvel::tools
