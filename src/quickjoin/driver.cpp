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

constexpr std::uint32_t kButtonHold = 100;
// The pauses (20 ms per key, 100 ms per click) are meant as written; Windows' default timer
// ticks every 15.6 ms, which would stretch each of them.
constexpr std::uint32_t kTimerResolution = 1;

// The steps after whose click a text field has the focus.
constexpr int kServerStep = 4;
constexpr int kPortStep = 5;
constexpr int kPasswordStep = 6;

std::int32_t screen_coordinate(std::int32_t point, std::int32_t offset) {
    const std::int64_t sum = std::int64_t{point} + offset;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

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
                  const OptionTable& options) {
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
        // Whatever has taken the front would receive the clicks and keys: stop here.
        if (platform.foreground_window() != game_window) return;
        platform.sleep(interval);
        // A game that stopped handling messages since (it began to load a map) would take
        // this click and the keys after it only once it is done, on whatever it shows then.
        if (!platform.window_answers(game_window, kAnswerTimeout)) return;
        const std::int32_t x = screen_coordinate(settings.point_x[step], offset.x);
        const std::int32_t y = screen_coordinate(settings.point_y[step], offset.y);
        // A window of another program over the point (the browser, an always-on-top overlay)
        // would take the click, and the keys after it: the join ends here instead.
        if (!point_reaches_game(platform, game_window, x, y)) return;
        click(platform, x, y);
        bool filled = true;
        switch (step) {
            case 0:
                platform.sleep(interval);
                break;
            case kServerStep:
                filled = fill_field(platform, game_window, x, y, options.value[kSlotJoinServer], layout);
                break;
            case kPortStep:
                filled = fill_field(platform, game_window, x, y, options.value[kSlotPort], layout);
                break;
            case kPasswordStep: {
                // A password the browser passed in double quotes is typed without them.
                char password[kPathSize];
                copy_text(password, kPathSize, options.value[kSlotPassword]);
                strip_quotes(password);
                filled = fill_field(platform, game_window, x, y, password, layout);
                break;
            }
            default:
                break;
        }
        if (!filled) return;
    }
}

}  // namespace

void drive_quick_join(Platform& platform, WindowHandle game_window, QuickJoinSettings& settings,
                      const OptionTable& options) {
    FineTimer fine_timer;
    fine_timer.begin(platform, kTimerResolution);  // without it the pauses run on the default timer
    run_sequence(platform, game_window, settings, options);
    fine_timer.end(platform);
}

}  // namespace korvel
