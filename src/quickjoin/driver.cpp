#include "quickjoin/driver.h"

#include <cstdint>

#include "common/text.h"
#include "quickjoin/click_points.h"
#include "quickjoin/click_target.h"
#include "quickjoin/finder.h"
#include "quickjoin/plan.h"
#include "quickjoin/fine_timer.h"
#include "quickjoin/screen_watch.h"
#include "quickjoin/typist.h"

namespace korvel {

namespace {

// The pauses (kKeyPause per key, kButtonHold per click) are meant as written; Windows'
// default timer ticks every 15.6 ms, which would stretch each of them.
constexpr std::uint32_t kTimerResolution = 1;

// The pointer put on the point once more, and a press and release there.
void click(Platform& platform, std::int32_t x, std::int32_t y) {
    platform.set_cursor_pos(x, y);
    platform.mouse_event(MouseButton::LeftDown);
    platform.sleep(kButtonHold);
    platform.mouse_event(MouseButton::LeftUp);
}

// Asks whether a press at the step's point reaches the game (point_reaches_game), before the
// click or before typing, and tells the observer what it was told.
bool point_checked(Platform& platform, WindowHandle game_window, const StepReport& step, bool before_typing,
                   QuickJoinObserver* observer) {
    PointCheckReport check;
    check.step = step.step;
    check.before_typing = before_typing;
    check.x = step.x;
    check.y = step.y;
    check.reaches_game = point_reaches_game(platform, game_window, step.x, step.y, &check.first_seen);
    if (observer) observer->point_checked(check);
    return check.reaches_game;
}

// Empties the field that the click at the step's point gave the focus and types the step's
// keys into it. Done when it was; FieldCovered, with no key sent, when another window has come
// above the game window at that point since the click: it may take the keyboard focus with
// it, and the password must go nowhere else; TypingStopped when the game lost the front or
// the focus on the way.
StepEnd fill_field(Platform& platform, WindowHandle game_window, const StepReport& report, const PlannedStep& step,
                   QuickJoinObserver* observer) {
    if (!point_checked(platform, game_window, report, true, observer)) return StepEnd::FieldCovered;
    if (!clear_field(platform, game_window, observer, report.step)) return StepEnd::TypingStopped;
    if (!send_keys(platform, game_window, step.keys, step.key_count, observer, report.step)) {
        return StepEnd::TypingStopped;
    }
    return StepEnd::Done;
}

bool same_rect(const WindowRect& a, const WindowRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The game window's rectangle once it has settled: two reads kSettlePause apart that agree.
// False when it cannot be read or does not settle within kSettleReads reads.
bool settled_rect(Platform& platform, WindowHandle game_window, WindowRect& rect) {
    if (!platform.window_rect(game_window, rect)) return false;
    for (int read = 1; read < kSettleReads; ++read) {
        platform.sleep(kSettlePause);
        WindowRect again;
        if (!platform.window_rect(game_window, again)) return false;
        if (same_rect(again, rect)) return true;
        rect = again;
    }
    return false;
}

// Whether the join watches any step's screen.
bool watches(const QuickJoinSettings& settings) {
    if (settings.watch == kWatchOff || settings.step_interval <= 0) return false;
    for (int step = 0; step < kStepCount; ++step) {
        if (step_is_watched(settings, step)) return true;
    }
    return false;
}

// Looks at the patch around (x, y) until it matches the signature, for at most budget ms of
// pauses, and lets the pointer rest there at least kPointerRest in all. True when it matched.
bool wait_for_screen(Platform& platform, ScreenCapture& capture, std::int32_t x, std::int32_t y,
                     const ScreenSignature& signature, std::uint32_t budget) {
    std::uint32_t waited = 0;
    bool seen = false;
    for (;;) {
        ScreenSignature now;
        if (capture.read(platform, x, y, now) && signatures_match(now, signature)) {
            seen = true;
            break;
        }
        if (waited >= budget) break;
        const std::uint32_t pause = budget - waited < kWatchPoll ? budget - waited : kWatchPoll;
        platform.sleep(pause);
        waited += pause;
    }
    if (waited < kPointerRest) platform.sleep(kPointerRest - waited);
    return seen;
}

void run_sequence(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                  const OptionTable& options, QuickJoinObserver* observer, ScreenCapture& capture) {
    // A window that does not answer may be busy for a long while (a game loading a map) and
    // would take the clicks and keys whenever it is done, into whatever it shows by then.
    if (!bring_to_front(platform, game_window, observer)) return;
    // The points are planned on the rectangle the window has once the restore has landed;
    // one that keeps moving, or can no longer be measured (it closed after it was found),
    // gets no click.
    WindowRect settled;
    if (!settled_rect(platform, game_window, settled)) return;
    QuickJoinPlan plan;
    if (!plan_quick_join(platform, game_window, settings, options, settled, plan)) return;
    if (observer) observer->plan_made(plan);

    const WindowRect& planned = plan.rect;
    const std::uint32_t interval = plan.interval;
    const auto watched = [&](int step) { return capture.is_open() && plan.steps[step].watched; };
    // The pauses after the last click that a watched step spends watching instead.
    int carried_pauses = 0;
    for (int step = 0; step < kStepCount; ++step) {
        if (observer) observer->step_begins(step);
        StepReport report;
        report.step = step;
        const PlannedStep& planned_step = plan.steps[step];
        report.x = planned_step.x;
        report.y = planned_step.y;
        const auto end = [&](StepEnd how) {
            report.end = how;
            if (observer) observer->step_ended(report);
        };
        // Whatever has taken the front would receive the clicks and keys: stop here.
        if (platform.foreground_window() != game_window) {
            end(StepEnd::NotInFront);
            return;
        }
        // The pointer goes to the point first and rests there through the step's pause (at
        // least kPointerRest), so the game sees it where it will be pressed; it is put there
        // once more right before the press, which follows the question which window lies
        // there at once. (Under Wine both matter: a press right after the pointer's first move
        // can reach the window that lay above a game just restored, and in a virtual desktop a
        // press long after the only move can land where the pointer was before it.)
        platform.set_cursor_pos(report.x, report.y);
        if (watched(step)) {
            const std::uint32_t budget = interval * static_cast<std::uint32_t>(1 + carried_pauses);
            if (!wait_for_screen(platform, capture, report.x, report.y, settings.signature[step], budget) &&
                settings.watch == kWatchStrict) {
                end(StepEnd::ScreenNotSeen);
                return;
            }
        } else {
            platform.sleep(interval);
            if (interval < kPointerRest) platform.sleep(kPointerRest - interval);
        }
        // A game that stopped handling messages since (it began to load a map) would take
        // this click and the keys after it only once it is done, on whatever it shows then.
        const bool answered = platform.window_answers(game_window, kAnswerTimeout);
        if (observer) observer->answer_waited(AnswerReport{step, answered});
        if (!answered) {
            end(StepEnd::NotAnswering);
            return;
        }
        // A window that moved or changed size since the points were planned would get this
        // click, and the text after it, somewhere else than planned: the port in the address
        // field, the password in the port's. The join ends here instead.
        WindowRect now;
        if (!platform.window_rect(game_window, now) || !same_rect(now, planned)) {
            end(StepEnd::WindowMoved);
            return;
        }
        // A window of another program over the point (the browser, an always-on-top overlay)
        // would take the click, and the keys after it: the join ends here instead.
        if (!point_checked(platform, game_window, report, false, observer)) {
            end(StepEnd::PointCovered);
            return;
        }
        click(platform, report.x, report.y);
        if (planned_step.typed_slot != kNoSlot) {
            report.typed = planned_step.text;
            const StepEnd filled = fill_field(platform, game_window, report, planned_step, observer);
            if (filled != StepEnd::Done) {
                end(filled);
                return;
            }
        }
        carried_pauses = 0;
        if (step + 1 < kStepCount && watched(step + 1)) {
            carried_pauses = planned_step.intervals_after;
        } else {
            for (int pause = 0; pause < planned_step.intervals_after; ++pause) platform.sleep(interval);
        }
        end(StepEnd::Done);
    }
}

}  // namespace

void drive_quick_join(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                      const OptionTable& options, QuickJoinObserver* observer) {
    FineTimer fine_timer;
    fine_timer.begin(platform, kTimerResolution);  // without it the pauses run on the default timer
    // Without a capture, every step waits its fixed pause.
    ScreenCapture capture;
    if (watches(settings)) capture.open(platform);
    run_sequence(platform, game_window, settings, options, observer, capture);
    capture.close(platform);
    fine_timer.end(platform);
}

}  // namespace korvel
