// Linux has no windows: no practice window (platform/tools/practice_window.h).
#include "platform/tools/practice_window.h"

namespace korvel {

PracticeDesktop* system_practice_desktop() { return nullptr; }

}  // namespace korvel
