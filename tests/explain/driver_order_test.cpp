// korvel-explain prints what the driver tells it, in the order told: a driver that asks its
// questions in another order than korvel's (every point before the first click, none again
// before typing) gets a report of that order from the same korvel-explain code, which
// works nothing out from the calls made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_lines.h"
#include "explain/explanation.h"
#include "explain/other_windows.h"
#include "explain/report.h"
#include "explain/run_record.h"
#include "platform/fake_platform.h"
#include "quickjoin/click_target.h"
#include "quickjoin/finder.h"
#include "quickjoin/plan.h"
#include "quickjoin/typist.h"
#include "report_test_support.h"

namespace korvel::explain {
namespace {

using testing::FakePlatform;
using testing::text_lines;

constexpr WindowHandle kGameWindow = 0x0A04;
const std::string kLauncher = kFolder + "korvel.exe";
const std::string kInput = kJoin + " +password \"Pa ss:w@rd_\"";

// Another driver made of korvel's own pieces: it brings the window to the front and plans as
// korvel does, then asks about all eight points before its first click (ending the join at the
// first that does not reach the game), then waits for each step's answer and clicks and types
// without asking about the point again. It tells the observer everything it asks and sends.
void ask_first_then_join(Platform& platform, WindowHandle game, const QuickJoinSettings& settings,
                         const OptionTable& options, QuickJoinObserver& observer) {
    if (!bring_to_front(platform, game, &observer)) return;
    WindowRect rect;
    if (!platform.window_rect(game, rect)) return;
    QuickJoinPlan plan;
    if (!plan_quick_join(platform, game, settings, options, rect, plan)) return;
    observer.plan_made(plan);
    for (int step = 0; step < kStepCount; ++step) {
        PointCheckReport check;
        check.step = step;
        check.x = plan.steps[step].x;
        check.y = plan.steps[step].y;
        check.reaches_game = point_reaches_game(platform, game, check.x, check.y, &check.first_seen);
        observer.point_checked(check);
        if (!check.reaches_game) {
            observer.step_begins(step);
            observer.step_ended(StepReport{step, check.x, check.y, StepEnd::PointCovered, nullptr});
            return;
        }
    }
    for (int step = 0; step < kStepCount; ++step) {
        const PlannedStep& planned = plan.steps[step];
        observer.step_begins(step);
        StepReport report{step, planned.x, planned.y, StepEnd::Done, nullptr};
        const bool answered = platform.window_answers(game, kAnswerTimeout);
        observer.answer_waited(AnswerReport{step, answered});
        if (!answered) {
            report.end = StepEnd::NotAnswering;
            observer.step_ended(report);
            return;
        }
        platform.set_cursor_pos(planned.x, planned.y);
        platform.mouse_event(MouseButton::LeftDown);
        platform.mouse_event(MouseButton::LeftUp);
        if (planned.typed_slot != kNoSlot) {
            report.typed = planned.text;
            if (!clear_field(platform, game, &observer, step) ||
                !send_keys(platform, game, planned.keys, planned.key_count, &observer, step)) {
                report.end = StepEnd::TypingStopped;
            }
        }
        observer.step_ended(report);
        if (report.end != StepEnd::Done) return;
    }
}

bool topmost_in(FakePlatform& reality, WindowHandle window) {
    const FakePlatform::Window* found = reality.find_window(window);
    return found != nullptr && found->topmost;
}

// The scene: the browser, the game window and, when asked, an always-on-top window of another
// program over step 3's point.
FakePlatform scene(bool overlay) {
    FakePlatform reality;
    reality.files[kFolder + "korvel.ini"] = kAutomatic;
    reality.windows.push_back({0x0A00, "Server browser", 0x14CF0000, {0, 0, 640, 480}, true});
    reality.windows.back().image_path = "C:\\Program Files\\Browser\\browser.exe";
    if (overlay) {
        reality.windows.push_back({0x0A06, "FPS overlay", 0x14CF0000, {120, 400, 220, 460}, true});
        reality.windows.back().image_path = "C:\\Tools\\overlay.exe";
        reality.windows.back().topmost = true;
    }
    reality.windows.push_back({kGameWindow, "BF2 (stand-in 0.0.1)", 0x14CF0000, {100, 50, 906, 678}, true});
    reality.windows.back().image_path = kFolder + "BF2.exe";
    return reality;
}

Scenario scenario_of() {
    Scenario scenario;
    scenario.launcher_path = kLauncher;
    scenario.input = kInput;
    return scenario;
}

// korvel-explain's explanation of korvel's own run.
Explanation korvel_order(FakePlatform& reality) {
    return explain_on_fake(reality, scenario_of(), {kLauncher, kFolder + "korvel.ini", kFolder + "BF2.exe"});
}

// The same run's explanation with the quick join told by the other driver, taken by
// korvel-explain's own observer over its own platform.
Explanation other_order(FakePlatform& reality, const Explanation& base) {
    Explanation e = base;
    e.plan.reset();
    e.steps.clear();
    e.point_checks.clear();
    e.answer_waits.clear();
    e.windows_at_points.clear();
    ExplainPlatform platform(reality, e.scenario);
    platform.set_always_on_top_test([&reality](WindowHandle window) { return topmost_in(reality, window); });
    Collector collector(e, platform);
    ask_first_then_join(platform, *base.game_window, *base.quick_join, base.command->options, collector);
    e.windows_at_points = windows_at_points_of(reality, e.point_checks, *base.game_window);
    e.actions = platform.actions();
    e.total_pause = 0;
    for (const Action& action : e.actions) {
        if (action.kind == Action::Kind::Sleep) e.total_pause += action.milliseconds;
    }
    return e;
}

std::vector<std::string> lines_starting(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& line : text_lines(text)) {
        if (line.rfind(start, 0) == 0) found.push_back(line);
    }
    return found;
}

ReportOptions shown() {
    ReportOptions options;
    options.show_secrets = true;
    return options;
}

// With nothing in the way both drivers click and type the same: the steps' lines (the points,
// the fields emptied, the keys of each character) are the same, told in another order.
TEST(DriverOrderTest, TheSameStepsToldInAnotherOrderReportTheSame) {
    FakePlatform korvels = scene(false);
    const Explanation korvel = korvel_order(korvels);
    FakePlatform others = scene(false);
    const Explanation other = other_order(others, korvel);
    ASSERT_EQ(korvel.steps.size(), static_cast<std::size_t>(kStepCount));
    ASSERT_EQ(other.steps.size(), static_cast<std::size_t>(kStepCount));
    // korvel asks again before each of the three fields; the other driver never does.
    EXPECT_EQ(korvel.point_checks.size(), static_cast<std::size_t>(kStepCount + 3));
    EXPECT_EQ(other.point_checks.size(), static_cast<std::size_t>(kStepCount));
    const std::vector<std::string> korvel_steps = lines_starting(report(korvel, shown()), "  step ");
    ASSERT_EQ(korvel_steps.size(), static_cast<std::size_t>(kStepCount)) << report(korvel, shown());
    // The keys' lines follow the step they are of.
    std::vector<std::string> korvel_lines;
    std::vector<std::string> other_lines;
    for (const std::string& line : text_lines(report(korvel, shown()))) {
        if (line.rfind("  step ", 0) == 0 || line.rfind("            ", 0) == 0) korvel_lines.push_back(line);
    }
    for (const std::string& line : text_lines(report(other, shown()))) {
        if (line.rfind("  step ", 0) == 0 || line.rfind("            ", 0) == 0) other_lines.push_back(line);
    }
    EXPECT_EQ(other_lines, korvel_lines);
}

// A window over step 3: korvel clicks steps 0 to 2 and stops at step 3's question; the other
// driver asks about step 3 before any click and clicks nothing. The report says each.
TEST(DriverOrderTest, AQuestionAskedBeforeAnyClickEndsTheJoinThereInTheReport) {
    FakePlatform korvels = scene(true);
    const Explanation korvel = korvel_order(korvels);
    FakePlatform others = scene(true);
    const Explanation other = other_order(others, korvel);
    const std::string korvel_text = report(korvel, ReportOptions{});
    const std::string other_text = report(other, ReportOptions{});

    const std::string covered = "  step 3  no click (160, 425)";
    const std::vector<std::string> korvel_covered = lines_starting(korvel_text, covered);
    const std::vector<std::string> other_covered = lines_starting(other_text, covered);
    ASSERT_EQ(korvel_covered.size(), 1u) << korvel_text;
    ASSERT_EQ(other_covered.size(), 1u) << other_text;
    EXPECT_NE(other_covered[0].find("\"FPS overlay\""), std::string::npos) << other_covered[0];
    EXPECT_EQ(other_covered, korvel_covered);

    EXPECT_EQ(lines_starting(korvel_text, "  step 2  click ").size(), 1u) << korvel_text;
    EXPECT_TRUE(lines_starting(other_text, "  step 0  click ").empty()) << other_text;
    EXPECT_NE(korvel_text.find("  the sequence ends after 3 clicks\n"), std::string::npos) << korvel_text;
    EXPECT_NE(other_text.find("  the sequence ends after 0 clicks\n"), std::string::npos) << other_text;
}

}  // namespace
}  // namespace korvel::explain
