// The tools' system on Linux: korvel's platform as korvel-explain can know it there, and no
// input hooks.
#include "platform/posix/host_reality.h"
#include "platform/tools/system_platform.h"

namespace korvel {

bool on_windows() { return false; }

Platform& system_platform() {
    static HostReality platform;
    return platform;
}

Desktop* system_desktop() { return nullptr; }

}  // namespace korvel
