// The quick join: operating the running game's window instead of starting a second copy.
#pragma once

#include <cstdint>

#include "game/option_table.h"
#include "platform/platform.h"
#include "quickjoin/facts.h"
#include "quickjoin/plan.h"
#include "quickjoin/quick_join_settings.h"

namespace korvel {

// How a step of the sequence ended.
enum class StepEnd {
    Done,          // clicked, and the field typed into where the step types one
    NotInFront,    // the game window was not in front at its start: nothing more is sent
    NotAnswering,  // the game window did not answer before the click: nothing more is sent
    PointCovered,  // a window of another program lies over the point: no click, nothing more
    FieldCovered,  // clicked, but a window of another program came over the point before typing
    TypingStopped, // clicked, but the game lost the front or the keyboard focus while the field was
                   // emptied or typed: the rest of the field and of the join is not sent
    ScreenNotSeen, // strict watching (SEQ_WATCH=2): the step's screen never came; no click, nothing more
    WindowMoved,   // the game window moved or changed size since the points were planned, or can
                   // no longer be measured: no click, nothing more
};

// What the driver did at one step. typed is the text for the field after the click (valid
// only during the call): typed when the step ended Done, not typed when it ended
// FieldCovered; null when the step types nothing or its click was not made.
struct StepReport {
    int step = 0;
    std::int32_t x = 0;  // the screen point of the step
    std::int32_t y = 0;
    StepEnd end = StepEnd::Done;
    const char* typed = nullptr;
};

// Told what the quick join did, step by step, for tools that explain a run; the launcher
// itself passes none.
class QuickJoinObserver {
public:
    // Once the window is in front and settled, before the first step: the plan the driver runs.
    virtual void plan_made(const QuickJoinPlan&) {}
    // Before anything of the step is asked or sent.
    virtual void step_begins(int) {}
    // When the step is over, however it ended; no step follows one that did not end Done.
    virtual void step_ended(const StepReport&) {}

protected:
    ~QuickJoinObserver() = default;
};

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
void drive_quick_join(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                      const OptionTable& options, QuickJoinObserver* observer = nullptr);

}  // namespace korvel
