// The quick join: operating the running game's window instead of starting a second copy.
#pragma once

#include "launch/game_command.h"
#include "platform/platform.h"
#include "settings/settings.h"

namespace korvel {

// Brings the game window to the front, computes the click points, and clicks the eight steps,
// typing the server address, port and password after steps 4, 5 and 6. Ends at once, without
// a further click or key, when the game window is not in front at the start of a step, and
// makes no click at all when the game window does not answer.
void drive_quick_join(Platform& platform, WindowHandle game_window, QuickJoinSettings& settings,
                      const OptionTable& options);

}  // namespace korvel
