#pragma once

#include "platform/platform.h"

namespace korvel {

// The launcher's one pass: locate itself, read korvel.ini, rewrite the browser's options, then
// either drive the running game (quick join) or start the game. Always returns 0.
int run(Platform& platform);

}  // namespace korvel
