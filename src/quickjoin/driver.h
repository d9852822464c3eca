// The quick join: operating the running game's window instead of starting a second copy.
#pragma once

#include "launch/game_command.h"
#include "platform/platform.h"
#include "settings/settings.h"

namespace korvel {

// Brings the game window to the front, computes the click points, and clicks the eight steps,
// typing the server address, port and password after steps 4, 5 and 6. Ends at once, without
// a further click or key, when the game window is not in front at the start of a step, and
// clicks no more from the step at which the game window does not answer (none at all when it
// does not answer when it is brought to the front), or at which a window of another program
// lies over the click point (or, before typing, over the field's point) even after the game
// window has been raised once more.
void drive_quick_join(Platform& platform, WindowHandle game_window, QuickJoinSettings& settings,
                      const OptionTable& options);

}  // namespace korvel
