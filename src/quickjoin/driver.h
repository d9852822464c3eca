// The quick join: operating the running game's window instead of starting a second copy.
#pragma once

#include <cstdint>

#include "game/option_table.h"
#include "platform/platform.h"
#include "quickjoin/facts.h"
#include "quickjoin/observer.h"
#include "quickjoin/plan.h"
#include "settings_records/quick_join_settings.h"

namespace korvel {

// Brings the game window to the front, plans the join (plan.h: the click points, the texts, the
// pauses) once the window has settled, and runs the plan: clicks the eight steps of kSteps,
// typing into a field after the steps that name one. Ends at once, without
// a further click or key, when the game window is not in front at the start of a step, and
// clicks no more from the step at which the game window does not answer (none at all when it
// does not answer when it is brought to the front), or at which a window of another program
// lies over the click point (or, before typing, over the field's point) even after the game
// window has been raised once more.
//
// Watching (settings.watch, with a step interval above 0): a step with a signature waits for
// its screen instead of the fixed pause. The pointer goes to the point, and the patch around
// it is looked at every kWatchPoll ms until it matches the signature, for at most the pauses
// the step would have had (its interval, and the interval after the first click for the
// second step); the press follows at once (after the pointer's rest of kPointerRest). A screen
// that never matches gets its click when the time is up, or, strict, ends the join there with
// no click. When the screen cannot be captured at all (gdi32.dll, the screen's device context),
// every step waits its fixed pause as without watching.
//
// The observer, when there is one, is told each of these as it happens (observer.h): the
// plan, each step's start and end, each question about a point, each wait for an answer and
// each key.
void drive_quick_join(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                      const OptionTable& options, QuickJoinObserver* observer = nullptr);

}  // namespace korvel
