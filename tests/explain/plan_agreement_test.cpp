// What korvel-explain shows of a quick join (the points, the pauses and the plan's time, the
// keys of each character typed) is what the launcher then does: for each scene of a table, the
// explanation made on the fake is held against the launcher's own run over the same scene.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/run.h"
#include "explain/report.h"
#include "platform/fake_platform.h"
#include "report_test_support.h"

namespace korvel::explain {
namespace {

using Calls = std::vector<std::string>;
using testing::FakePlatform;

constexpr WindowHandle kGameWindow = 0x0A01;
const std::string kLauncher = kFolder + "korvel.exe";
const std::string kJoin3 = "+joinServer 10.0.0.5 +port 16567 +password \"Pa ss:w@rd_\"";

struct AgreementCase {
    const char* name;
    std::uint32_t style;
    WindowRect rect;
    std::string quick_join;  // the [QUICK_JOIN] section's lines
    std::int16_t caps_lock;
    std::string input;
    friend void PrintTo(const AgreementCase& c, std::ostream* out) { *out << c.name; }
};

// The scene: a server browser and the game window, the settings, Caps Lock.
void set_scene(FakePlatform& platform, const AgreementCase& c) {
    platform.windows.push_back({0x0A00, "Server browser", 0x14CF0000, {0, 0, 640, 480}, true});
    platform.windows.back().image_path = "C:\\Program Files\\Browser\\browser.exe";
    platform.windows.push_back({kGameWindow, "BF2 (stand-in 0.0.1)", c.style, c.rect, true});
    platform.metrics = {{4, 19}, {32, 4}, {33, 4}};  // Wine's caption and frame
    platform.files[kFolder + "korvel.ini"] = "[USER_INFO]\nUSER_NAME=Rookie\n[QUICK_JOIN]\nQUICK_JOIN=1\n" +
                                             c.quick_join;
    platform.key_states[0x14] = c.caps_lock;  // VK_CAPITAL
}

std::string key_event(std::uint8_t key, std::uint8_t scan_code, bool up) {
    char text[64];
    std::snprintf(text, sizeof text, "keybd_event(0x%02X, 0x%02X, %s)", key, scan_code, up ? "KEYUP" : "0");
    return text;
}

// The key events the explanation says each typing step sends: the field emptied with
// Backspace, then each character's keys, Shift around those that take it.
std::vector<std::string> explained_key_events(const Explanation& e, FakePlatform& scan_codes) {
    std::vector<std::string> events;
    for (const Step& step : e.steps) {
        if (!step.text) continue;
        const std::uint8_t backspace = static_cast<std::uint8_t>(scan_codes.map_virtual_key(kKeyBackspace));
        for (int press = 0; press < step.backspaces; ++press) {
            events.push_back(key_event(kKeyBackspace, backspace, false));
            events.push_back(key_event(kKeyBackspace, backspace, true));
        }
        for (const TypedCharacter& typed : step.characters) {
            for (const KeyPress& press : typed.presses) {
                const std::uint8_t shift = static_cast<std::uint8_t>(scan_codes.map_virtual_key(kKeyShift));
                if (press.shift) events.push_back(key_event(kKeyShift, shift, false));
                events.push_back(key_event(press.key, press.scan_code, false));
                events.push_back(key_event(press.key, press.scan_code, true));
                if (press.shift) events.push_back(key_event(kKeyShift, shift, true));
            }
        }
    }
    return events;
}

class PlanAgreementTest : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(PlanAgreementTest, TheExplanationIsWhatTheLauncherDoes) {
    const AgreementCase& c = GetParam();
    Scenario scenario;
    scenario.launcher_path = kLauncher;
    scenario.input = c.input;
    FakePlatform reality;
    set_scene(reality, c);
    const Explanation e = explain_on_fake(reality, scenario, {kLauncher, kFolder + "korvel.ini", kFolder + "BF2.exe"});
    ASSERT_TRUE(e.plan) << "no plan was made:\n" << report(e, ReportOptions{});
    ASSERT_EQ(e.steps.size(), static_cast<std::size_t>(kStepCount));

    FakePlatform launcher;
    set_scene(launcher, c);
    launcher.module_path = kLauncher;
    launcher.command_line = "\"" + kLauncher + "\" " + c.input;
    ASSERT_EQ(run(launcher), 0);

    // The points: the pointer's place at each press.
    std::vector<std::string> explained_points;
    for (int step = 0; step < kStepCount; ++step) {
        const PlannedStep& planned = e.plan->steps[step];
        EXPECT_EQ(e.steps[step].x, planned.x) << step;
        EXPECT_EQ(e.steps[step].y, planned.y) << step;
        explained_points.push_back(std::to_string(planned.x) + ", " + std::to_string(planned.y));
    }
    std::vector<std::string> pressed_at;
    const Calls moves_and_presses = launcher.only({"SetCursorPos", "mouse_event"});
    for (std::size_t at = 0; at + 1 < moves_and_presses.size(); ++at) {
        if (moves_and_presses[at + 1] != "mouse_event(LEFTDOWN)") continue;
        const std::string& move = moves_and_presses[at];
        pressed_at.push_back(move.substr(move.find('(') + 1, move.size() - move.find('(') - 2));
    }
    EXPECT_EQ(pressed_at, explained_points);

    // The pauses.
    std::uint32_t slept = 0;
    for (const std::string& sleep : launcher.only({"Sleep"})) {
        slept += static_cast<std::uint32_t>(std::stoul(sleep.substr(sleep.find('(') + 1)));
    }
    EXPECT_EQ(e.total_pause, slept);
    // And the plan's time is the run's, when nothing held it up.
    const JoinTime time = join_time(*e.plan);
    EXPECT_EQ(time.without_password_keys + static_cast<std::uint32_t>(time.password_keys) * time.per_password_key,
              slept);
    EXPECT_EQ(time.password_keys, c.input == kJoin3 ? 10 : 0) << "the keys of \"Pa ss:w@rd_\" but its blank";

    // The keys.
    EXPECT_EQ(launcher.only({"keybd_event"}), explained_key_events(e, launcher));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PlanAgreementTest,
    ::testing::Values(
        AgreementCase{"CaptionedAutomatic", 0x14CF0000, {100, 50, 906, 678}, "SEQ_AUTO_CALC=1\nSEQ_INTERVAL=300\n", 0,
                      kJoin3},
        AgreementCase{"PopupAutomatic", 0x94000000, {0, 0, 1024, 768}, "SEQ_AUTO_CALC=1\nSEQ_INTERVAL=250\n", 0, kJoin3},
        // Configured points: the client area's corner added for a window with a caption.
        AgreementCase{"CaptionedConfigured", 0x14CF0000, {100, 50, 906, 678},
                      "SEQ_AUTO_CALC=0\nSEQ_NAME=SEQ_A\nSEQ_INTERVAL=100\n[SEQ_A]\nSEQ00_X=10\nSEQ00_Y=20\n"
                      "SEQ04_X=400\nSEQ04_Y=300\n",
                      0, kJoin3},
        AgreementCase{"PopupConfigured", 0x94000000, {0, 0, 800, 600},
                      "SEQ_AUTO_CALC=0\nSEQ_NAME=SEQ_A\n[SEQ_A]\nSEQ07_X=700\nSEQ07_Y=500\n", 0, kJoin3},
        // Caps Lock on: every letter's Shift turns around.
        AgreementCase{"CapsLockOn", 0x14CF0000, {100, 50, 906, 678}, "SEQ_AUTO_CALC=1\n", 1, kJoin3},
        // The window's own layout (the fake's US one) instead of the JIS tables.
        AgreementCase{"LayoutFollowed", 0x94000000, {0, 0, 800, 600}, "SEQ_AUTO_CALC=1\nKEY_LAYOUT=AUTO\n", 0, kJoin3},
        // The port inside +joinServer goes into its own field.
        AgreementCase{"HostAndPortInOne", 0x94000000, {0, 0, 800, 600}, "SEQ_AUTO_CALC=1\n", 0,
                      "+restart 1 +joinServer 127.0.0.1:16567"}),
    [](const ::testing::TestParamInfo<AgreementCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::explain
