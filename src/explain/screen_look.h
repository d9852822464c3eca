// The screen as korvel-explain looks at it: whether each watched step's screen matches its
// signature now, and the signature it has now.
#pragma once

#include "explain/explanation.h"
#include "platform/platform.h"

namespace korvel::explain {

// Whether the screen around each watched step's point matches its signature now, looked at
// with korvel's own capture on reality (a read: it loads gdi32.dll from the system folder and
// copies a patch of the screen).
void look_at_screens(Platform& reality, Explanation& explanation);

}  // namespace korvel::explain
