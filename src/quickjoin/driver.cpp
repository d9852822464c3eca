#include "quickjoin/driver.h"

#include <cstdint>

#include "common/text.h"
#include "quickjoin/click_points.h"
#include "quickjoin/click_target.h"
#include "quickjoin/finder.h"
#include "quickjoin/fine_timer.h"
#include "quickjoin/typist.h"

namespace korvel {

namespace {

// The pauses (kKeyPause per key, kButtonHold per click) are meant as written; Windows'
// default timer ticks every 15.6 ms, which would stretch each of them.
constexpr std::uint32_t kTimerResolution = 1;

std::int32_t screen_coordinate(std::int32_t point, std::int32_t offset) {
    const std::int64_t sum = std::int64_t{point} + offset;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

// The pointer put on the point once more, and a press and release there.
void click(Platform& platform, std::int32_t x, std::int32_t y) {
    platform.set_cursor_pos(x, y);
    platform.mouse_event(MouseButton::LeftDown);
    platform.sleep(kButtonHold);
    platform.mouse_event(MouseButton::LeftUp);
}

// Empties the field that the click at (x, y) gave the focus and types text into it. False,
// with no key sent, when another window has come above the game window at that point since
// the click: it may take the keyboard focus with it, and the password must go nowhere else.
bool fill_field(Platform& platform, WindowHandle game_window, std::int32_t x, std::int32_t y, const char* text,
                const TypingLayout& layout) {
    if (!point_reaches_game(platform, game_window, x, y)) return false;
    clear_field(platform, game_window);
    type_text(platform, game_window, text, layout);
    return true;
}

void run_sequence(Platform& platform, WindowHandle game_window, QuickJoinSettings& settings,
                  const OptionTable& options, QuickJoinObserver* observer) {
    // A window that does not answer may be busy for a long while (a game loading a map) and
    // would take the clicks and keys whenever it is done, into whatever it shows by then.
    if (!bring_to_front(platform, game_window)) return;
    // A window that can no longer be measured (it closed after it was found) gets no click.
    PointOffset offset;
    if (!compute_automatic_points(platform, game_window, settings)) return;
    if (!compute_point_offset(platform, game_window, settings, offset)) return;
    const TypingLayout layout = typing_layout(platform, game_window, settings);

    const std::uint32_t interval = static_cast<std::uint32_t>(settings.step_interval);
    for (int step = 0; step < kStepCount; ++step) {
        if (observer) observer->step_begins(step);
        StepReport report;
        report.step = step;
        report.x = screen_coordinate(settings.point_x[step], offset.x);
        report.y = screen_coordinate(settings.point_y[step], offset.y);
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
        platform.sleep(interval);
        if (interval < kPointerRest) platform.sleep(kPointerRest - interval);
        // A game that stopped handling messages since (it began to load a map) would take
        // this click and the keys after it only once it is done, on whatever it shows then.
        if (!platform.window_answers(game_window, kAnswerTimeout)) {
            end(StepEnd::NotAnswering);
            return;
        }
        // A window of another program over the point (the browser, an always-on-top overlay)
        // would take the click, and the keys after it: the join ends here instead.
        if (!point_reaches_game(platform, game_window, report.x, report.y)) {
            end(StepEnd::PointCovered);
            return;
        }
        click(platform, report.x, report.y);
        const StepFacts& facts = kSteps[step];
        char text[kPathSize];
        if (facts.typed_slot != kNoSlot) {
            copy_text(text, kPathSize, options.value[facts.typed_slot]);
            // A password the browser passed in double quotes is typed without them.
            if (facts.typed_without_quotes) strip_quotes(text);
            report.typed = text;
            if (!fill_field(platform, game_window, report.x, report.y, text, layout)) {
                end(StepEnd::FieldCovered);
                return;
            }
        }
        for (int pause = 0; pause < facts.intervals_after; ++pause) platform.sleep(interval);
        end(StepEnd::Done);
    }
}

}  // namespace

void drive_quick_join(Platform& platform, WindowHandle game_window, QuickJoinSettings& settings,
                      const OptionTable& options, QuickJoinObserver* observer) {
    FineTimer fine_timer;
    fine_timer.begin(platform, kTimerResolution);  // without it the pauses run on the default timer
    run_sequence(platform, game_window, settings, options, observer);
    fine_timer.end(platform);
}

}  // namespace korvel
