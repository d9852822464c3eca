/*
 * Turns the settings, the options and the window's measurements into one complete plan of the
 * join, and adds up how long such a plan takes. The window is measured first, because the points
 * and their offset come from that measure, and the keyboard layout is settled before any text
 * becomes keys. The time is then worked out from the finished plan alone.
 */
#include "quickjoin/plan.h"

#include "quickjoin/screen_watch.h"

namespace korvel {

bool plan_quick_join(Platform& platform, WindowHandle game_window, const QuickJoinSettings& settings,
                     const OptionTable& options, const WindowRect& rect, QuickJoinPlan& plan) {
    plan.rect = rect;
    if (!measure_game_window(platform, game_window, settings, rect, plan.window)) return false;
    PointTable points;
    click_points(plan.window, settings, points);
    plan.automatic_points = settings.automatic_points != 0;
    plan.offset = point_offset(plan.window, settings);
    const PointOffset& offset = plan.offset;
    plan.layout = typing_layout(platform, game_window, settings);
    plan.interval = static_cast<std::uint32_t>(settings.step_interval);
    plan.address_form = join_address(options, plan.steps[step_typing(kSlotJoinServer)].text,
                                     plan.steps[step_typing(kSlotPort)].text);
    for (int step = 0; step < kStepCount; ++step) {
        const StepFacts& facts = kSteps[step];
        PlannedStep& planned = plan.steps[step];
        planned.x = screen_coordinate(points.x[step], offset.x);
        planned.y = screen_coordinate(points.y[step], offset.y);
        planned.typed_slot = facts.typed_slot;
        planned.watched = step_is_watched(settings, step);
        planned.intervals_after = facts.intervals_after;
        // The address and the port are in place already.
        if (facts.typed_slot != kNoSlot && facts.typed_slot != kSlotJoinServer && facts.typed_slot != kSlotPort) {
            copy_text(planned.text, kPathSize, options.value[facts.typed_slot]);
        }
        // A password the browser passed in double quotes is typed without them.
        if (facts.typed_without_quotes) strip_quotes(planned.text);
        planned.key_count = plan_keys(platform, planned.text, plan.layout, planned.keys, static_cast<int>(kPathSize));
    }
    return true;
}

JoinTime join_time(const QuickJoinPlan& plan) {
    JoinTime time;
    // 64-bit, held to the 32-bit range at the end: an interval read from korvel.ini may be
    // as large as it likes.
    std::uint64_t total = kSettlePause;
    // The pause counts towards the pointer's rest, so the longer of the two applies: an interval
    // of 20 gives 50, one of 200 stays 200.
    const std::uint64_t before_click = plan.interval < kPointerRest ? kPointerRest : plan.interval;
    for (const PlannedStep& step : plan.steps) {
        total += before_click + kButtonHold;
        if (step.typed_slot != kNoSlot) {
            total += kMaxBackspaces * kKeyPause;
            int keys = 0;
            // A character whose key is 0 is passed over without a pause, so it adds no time.
            for (int i = 0; i < step.key_count; ++i) keys += step.keys[i].key != 0 ? 1 : 0;
            if (step.typed_slot == kSlotPassword) {
                time.password_keys = keys;
            } else {
                total += static_cast<std::uint64_t>(keys) * kKeyPause;
            }
        }
        total += static_cast<std::uint64_t>(step.intervals_after) * plan.interval;
    }
    // With an interval of 100: 50 to settle, 8 * 200 for the clicks, 3 * 600 for emptying fields
    // and 100 after the first click make 3550, plus 20 for each address or port key.
    time.without_password_keys = total > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(total);
    return time;
}

}  // namespace korvel
