#include "quickjoin/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/fake_platform.h"
#include "quickjoin/key_calls.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using testing::join_lines;
using testing::expect_backspace;
using testing::expect_key_event;
using testing::expect_typed_key;
using testing::hex;
using Calls = std::vector<std::string>;

constexpr WindowHandle kGame = 0x42;
constexpr WindowHandle kOther = 0x99;
constexpr std::uint32_t kOverlapped = 0x10CF0000;  // WS_OVERLAPPEDWINDOW | WS_VISIBLE
constexpr std::uint32_t kPopup = 0x94000000;       // no caption bit

// Client area 800 x 600 at (103, 73) with the fake's metrics (frame 3 by 5, caption 18).
const WindowRect kGameRect = {100, 50, 906, 678};
// Asking the game window for an answer.
const char* const kProbe = "SendMessageTimeoutA(0x42, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000)";
// Putting the game window at the top of the Z order.
const char* const kRaise = "SetWindowPos(0x42, HWND_TOP, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS)";
const Calls kAutomaticPoints = {"SetCursorPos(303, 88)",  "SetCursorPos(437, 88)",  "SetCursorPos(303, 88)",
                                "SetCursorPos(160, 425)", "SetCursorPos(614, 278)", "SetCursorPos(614, 298)",
                                "SetCursorPos(614, 317)", "SetCursorPos(576, 347)"};

// The 1 ms timer: winmm.dll loaded from the system folder and both functions found before
// the first call of the sequence; handed back and unloaded after the last.
const Calls kTimerTaken = {"LoadLibraryExA(winmm.dll, 0x800)", "GetProcAddress(0x70000000, timeBeginPeriod)",
                           "GetProcAddress(0x70000000, timeEndPeriod)", "timeBeginPeriod(1)"};
constexpr const char* kWinmmFreed = "FreeLibrary(0x70000000)";

Calls after_timer(const Calls& calls) {
    Calls all = kTimerTaken;
    all.insert(all.end(), calls.begin(), calls.end());
    return all;
}

// The question whether a press at the point of "SetCursorPos(x, y)" reaches the game window,
// answered with the game window itself.
void expect_point_check(Calls& calls, const std::string& set_cursor_pos) {
    calls.push_back("WindowFromPoint(" + set_cursor_pos.substr(std::strlen("SetCursorPos(")));
    calls.push_back("GetAncestor(0x42, GA_ROOT)");
}

// Before the field is cleared, its point (the last click's) is asked about again.
void expect_cleared_field(Calls& calls) {
    auto last_click = std::find_if(calls.rbegin(), calls.rend(),
                                   [](const std::string& call) { return call.rfind("SetCursorPos(", 0) == 0; });
    expect_point_check(calls, *last_click);
    testing::expect_typing_begins(calls);
    for (int i = 0; i < 30; ++i) expect_backspace(calls);
}

// The pointer rests on the point through the step's pause, 50 ms at the least.
void expect_pause_at_point(Calls& calls, unsigned interval) {
    calls.push_back("Sleep(" + std::to_string(interval) + ")");
    if (interval < 50) calls.push_back("Sleep(" + std::to_string(50 - interval) + ")");
}

// The pointer goes to the point before the pause and once more right before the press.
void expect_click(Calls& calls, const std::string& set_cursor_pos, unsigned interval) {
    calls.push_back("GetForegroundWindow()");
    calls.push_back(set_cursor_pos);
    expect_pause_at_point(calls, interval);
    calls.push_back(kProbe);
    calls.push_back("GetWindowRect(0x42)");  // still where the points were planned
    expect_point_check(calls, set_cursor_pos);
    calls.push_back(set_cursor_pos);
    calls.push_back("mouse_event(LEFTDOWN)");
    calls.push_back("Sleep(100)");
    calls.push_back("mouse_event(LEFTUP)");
}

// The keys typed after each click, Backspace left out, as "31v 31^ ...": one entry per
// click (press), in click order.
std::vector<std::string> typed_per_click(const FakePlatform& platform) {
    std::vector<std::string> typed;
    for (const std::string& call : platform.calls) {
        if (call == "mouse_event(LEFTDOWN)") typed.emplace_back();
        if (call.rfind("keybd_event(", 0) != 0) continue;
        EXPECT_FALSE(typed.empty()) << "a key before the first click: " << call;
        if (typed.empty() || call.rfind("keybd_event(0x08,", 0) == 0) continue;
        std::string& keys = typed.back();
        if (!keys.empty()) keys += ' ';
        keys += call.substr(std::strlen("keybd_event(0x"), 2);
        keys += call.find("KEYUP") != std::string::npos ? '^' : 'v';
    }
    return typed;
}

// The points pressed: each SetCursorPos right before a press.
Calls pressed_points(const FakePlatform& platform) {
    const Calls moves = platform.only({"SetCursorPos", "mouse_event"});
    Calls points;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (moves[i] == "mouse_event(LEFTDOWN)") points.push_back(moves[i - 1]);
    }
    return points;
}

// The points the pointer was put on to rest before a step's press: every SetCursorPos but
// those right before a press.
Calls rested_points(const FakePlatform& platform) {
    const Calls moves = platform.only({"SetCursorPos", "mouse_event"});
    Calls points;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const bool before_press = i + 1 < moves.size() && moves[i + 1] == "mouse_event(LEFTDOWN)";
        if (moves[i].rfind("SetCursorPos(", 0) == 0 && !before_press) points.push_back(moves[i]);
    }
    return points;
}

int backspaces(const FakePlatform& platform) {
    int pressed = 0;
    for (const std::string& call : platform.only({"keybd_event"})) {
        if (call == "keybd_event(0x08, 0x0E, 0)") ++pressed;
    }
    return pressed;
}

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        platform.windows = {{kOther, "Server browser", kOverlapped, {0, 0, 640, 480}, true},
                            {kGame, "BF2 (stand-in 0.0.1, build 7)", kOverlapped, kGameRect, true}};
        platform.foreground = kOther;
        settings.enabled = 1;
        settings.automatic_points = 1;
        settings.step_interval = 250;
    }

    void set_option(int slot, const char* value) { std::strcpy(options.value[slot], value); }
    void drive() { drive_quick_join(platform, kGame, settings, options); }

    FakePlatform platform;
    QuickJoinSettings settings;
    OptionTable options;
};

TEST_F(DriverTest, AFullRunClicksTheEightStepsAndTypesTheThreeFields) {
    set_option(kSlotJoinServer, "1.2");
    set_option(kSlotPort, "7");
    set_option(kSlotPassword, "\"x\"");
    set_option(kSlotPlayerName, "Rookie");  // plays no part in quick join
    drive();

    Calls expected = after_timer({kProbe,
                                  "ShowWindowAsync(0x42, SW_RESTORE)",
                      "SetForegroundWindow(0x42)",
                      kRaise,
                      kProbe,
                      "GetForegroundWindow()",
                      "GetWindowRect(0x42)",  // settled: two reads that agree
                      "Sleep(30)",
                      "GetWindowRect(0x42)",
                      "GetWindowLongA(0x42, GWL_STYLE)",
                      "GetWindowRect(0x42)",
                      "GetSystemMetrics(32)",
                      "GetSystemMetrics(33)",
                      "GetSystemMetrics(4)"});
    expect_click(expected, "SetCursorPos(303, 88)", 250);
    expected.push_back("Sleep(250)");  // the interval passes twice between the first clicks
    expect_click(expected, "SetCursorPos(437, 88)", 250);
    expect_click(expected, "SetCursorPos(303, 88)", 250);
    expect_click(expected, "SetCursorPos(160, 425)", 250);
    expect_click(expected, "SetCursorPos(614, 278)", 250);
    expect_cleared_field(expected);
    testing::expect_typing_begins(expected);
    expect_typed_key(expected, 0x31, false, false);
    expect_typed_key(expected, 0xBE, false, false);
    expect_typed_key(expected, 0x32, false, false);
    expect_click(expected, "SetCursorPos(614, 298)", 250);
    expect_cleared_field(expected);
    testing::expect_typing_begins(expected);
    expect_typed_key(expected, 0x37, false, false);
    expect_click(expected, "SetCursorPos(614, 317)", 250);
    expect_cleared_field(expected);
    testing::expect_typing_begins(expected);
    expect_typed_key(expected, 0x58, false, true);  // the quotes are not typed
    expect_click(expected, "SetCursorPos(576, 347)", 250);
    expected.push_back("timeEndPeriod(1)");
    expected.push_back(kWinmmFreed);
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

TEST_F(DriverTest, ConfiguredPointsAreClickedFromTheClientAreaCorner) {
    settings.automatic_points = 0;
    settings.step_interval = 0;
    for (int step = 0; step < kStepCount; ++step) {
        settings.point_x[step] = 10 * step;
        settings.point_y[step] = -step;
    }
    platform.foreground = kGame;
    drive();
    Calls expected = after_timer({kProbe,
                                  "ShowWindowAsync(0x42, SW_RESTORE)",
                      "SetForegroundWindow(0x42)",
                      kRaise,
                      kProbe,
                      "GetForegroundWindow()",
                      "GetWindowRect(0x42)",  // settled: two reads that agree
                      "Sleep(30)",
                      "GetWindowRect(0x42)",
                      "GetWindowLongA(0x42, GWL_STYLE)",
                      "GetWindowRect(0x42)",
                      "GetSystemMetrics(32)",
                      "GetSystemMetrics(33)",
                      "GetSystemMetrics(4)"});
    for (int step = 0; step < kStepCount; ++step) {
        expect_click(expected, "SetCursorPos(" + std::to_string(103 + 10 * step) + ", " + std::to_string(73 - step) + ")",
                     0);
        if (step == 0) expected.push_back("Sleep(0)");
        if (step >= 4 && step <= 6) expect_cleared_field(expected);  // empty options: nothing typed
    }
    expected.push_back("timeEndPeriod(1)");
    expected.push_back(kWinmmFreed);
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

TEST_F(DriverTest, WithAnIntervalOfZeroOnlyTheButtonHoldsAndTheTypingPause) {
    settings.step_interval = 0;
    set_option(kSlotPort, "1");
    drive();
    Calls expected;
    for (int step = 0; step < kStepCount; ++step) {
        // The pointer rests 50 ms on the point, the least it does.
        expected.insert(expected.end(), {kAutomaticPoints[step], "Sleep(0)", "Sleep(50)", kAutomaticPoints[step],
                                         "mouse_event(LEFTDOWN)", "Sleep(100)", "mouse_event(LEFTUP)"});
        if (step == 0) expected.insert(expected.begin(), "Sleep(30)");  // the window settled
        if (step == 0) expected.push_back("Sleep(0)");
        if (step >= 4 && step <= 6) expected.insert(expected.end(), 30, "Sleep(20)");
        if (step == 5) expected.push_back("Sleep(20)");
    }
    EXPECT_EQ(join_lines(platform.only({"Sleep", "SetCursorPos", "mouse_event"})), join_lines(expected));
}

struct LossCase {
    int step;     // the step during whose pause another window takes the front
    Calls after;  // the calls from that step's press on
    friend void PrintTo(const LossCase& c, std::ostream* os) { *os << "step " << c.step; }
};

class ForegroundLossTest : public DriverTest, public ::testing::WithParamInterface<LossCase> {};

// The step whose test has passed still clicks; no later step clicks, and no key is sent
// once the game is out of front.
TEST_P(ForegroundLossTest, EndsAtTheTestThatOpensTheNextStep) {
    const LossCase& c = GetParam();
    set_option(kSlotJoinServer, "10.0.0.5");
    set_option(kSlotPort, "16567");
    set_option(kSlotPassword, "pw");
    // Right after the pointer went to the step's point, before its pause.
    platform.after_call("SetCursorPos", 2 * c.step + 1, [&] { platform.foreground = kOther; });
    drive();

    ASSERT_EQ(pressed_points(platform).size(), static_cast<std::size_t>(c.step + 1));
    EXPECT_EQ(pressed_points(platform), Calls(kAutomaticPoints.begin(), kAutomaticPoints.begin() + c.step + 1));
    EXPECT_EQ(rested_points(platform), Calls(kAutomaticPoints.begin(), kAutomaticPoints.begin() + c.step + 1));
    std::size_t last_press = 0;
    for (std::size_t i = 0; i < platform.calls.size(); ++i) {
        if (platform.calls[i] == "mouse_event(LEFTDOWN)") last_press = i;
    }
    EXPECT_EQ(join_lines(Calls(platform.calls.begin() + static_cast<std::ptrdiff_t>(last_press), platform.calls.end())),
              join_lines(c.after));
}

const Calls kPress = {"mouse_event(LEFTDOWN)", "Sleep(100)", "mouse_event(LEFTUP)"};
Calls then(Calls calls, const Calls& more) {
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForegroundLossTest,
    ::testing::Values(
        LossCase{0, then(kPress, {"Sleep(250)", "GetForegroundWindow()", "timeEndPeriod(1)", kWinmmFreed})},
        LossCase{1, then(kPress, {"GetForegroundWindow()", "timeEndPeriod(1)", kWinmmFreed})},
        LossCase{2, then(kPress, {"GetForegroundWindow()", "timeEndPeriod(1)", kWinmmFreed})},
        LossCase{3, then(kPress, {"GetForegroundWindow()", "timeEndPeriod(1)", kWinmmFreed})},
        // The field's point is still the game's; clearing finds the game out of front at once,
        // and the join ends there.
        LossCase{4, then(kPress, {"WindowFromPoint(614, 278)", "GetAncestor(0x42, GA_ROOT)", testing::kGameThreadQuestion,
                                  "GetForegroundWindow()", "timeEndPeriod(1)", kWinmmFreed})},
        LossCase{5, then(kPress, {"WindowFromPoint(614, 298)", "GetAncestor(0x42, GA_ROOT)", testing::kGameThreadQuestion,
                                  "GetForegroundWindow()", "timeEndPeriod(1)", kWinmmFreed})},
        LossCase{6, then(kPress, {"WindowFromPoint(614, 317)", "GetAncestor(0x42, GA_ROOT)", testing::kGameThreadQuestion,
                                  "GetForegroundWindow()", "timeEndPeriod(1)", kWinmmFreed})},
        // The last step has no step after it to test.
        LossCase{7, then(kPress, {"timeEndPeriod(1)", kWinmmFreed})}));

TEST_F(DriverTest, ForegroundLostWhileTypingSendsNoFurtherKey) {
    set_option(kSlotJoinServer, "10.0.0.5");
    set_option(kSlotPort, "16567");
    set_option(kSlotPassword, "pw");
    // The pause after the third character of the address: before it come the pause while the
    // window settles (1), the interval, hold and interval of step 0 (3), interval and hold of
    // steps 1 to 4 (8), 30 Backspace pauses and the pauses of "1" and "0".
    platform.after_call("Sleep", 1 + 3 + 8 + 30 + 3, [&] { platform.foreground = kOther; });
    drive();
    const std::vector<std::string> typed = typed_per_click(platform);
    EXPECT_EQ(typed, (std::vector<std::string>{"", "", "", "", "31v 31^ 30v 30^ BEv BE^"}));
    EXPECT_EQ(backspaces(platform), 30);
    EXPECT_EQ(platform.calls.back(), kWinmmFreed);
    // The rest of the address is not typed, and the join ends there: the test before the next
    // character, and nothing else.
    const Calls tail(platform.calls.end() - 4, platform.calls.end());
    EXPECT_EQ(tail, (Calls{"Sleep(20)", "GetForegroundWindow()", "timeEndPeriod(1)", kWinmmFreed}));
}

// Another program's child window inside the game window takes the keyboard focus right after
// the password field's click, while the game stays in front: not one key of the password is
// sent, and the join ends there, the last click unmade.
TEST_F(DriverTest, FocusTakenByAnotherProgramsChildWindowSendsNoPasswordKey) {
    set_option(kSlotJoinServer, "10.0.0.5");
    set_option(kSlotPort, "16567");
    set_option(kSlotPassword, "hunter2");
    constexpr WindowHandle kDocked = 0x4302;
    FakePlatform::Window docked{kDocked, "Voice chat", 0x50000000, {120, 600, 300, 660}, true};
    docked.parent = kGame;
    platform.windows.push_back(docked);
    // The release of the seventh click (the password field's).
    platform.after_call("mouse_event", 14, [&] { platform.gui_threads[0x1042] = GuiThreadInfo{kDocked, kGame}; });
    drive();
    const std::vector<std::string> typed = typed_per_click(platform);
    ASSERT_EQ(typed.size(), 7u);
    EXPECT_EQ(typed[6], "");
    EXPECT_EQ(backspaces(platform), 60);  // the address's and the port's fields only
    EXPECT_EQ(pressed_points(platform).size(), 7u);
    EXPECT_EQ(platform.calls.back(), kWinmmFreed);
}

TEST_F(DriverTest, ForegroundLostWhileClearingSendsNoFurtherKey) {
    set_option(kSlotJoinServer, "10.0.0.5");
    // After the tenth Backspace of the address field.
    platform.after_call("keybd_event", 20, [&] { platform.foreground = kOther; });
    drive();
    EXPECT_EQ(backspaces(platform), 10);
    EXPECT_EQ(platform.count("keybd_event"), 20);
    EXPECT_EQ(pressed_points(platform).size(), 5u);
}

TEST_F(DriverTest, AWindowThatNeverComesToTheFrontIsNeitherClickedNorTyped) {
    platform.grant_foreground = false;
    set_option(kSlotJoinServer, "10.0.0.5");
    drive();
    Calls expected = after_timer({kProbe, "ShowWindowAsync(0x42, SW_RESTORE)", "SetForegroundWindow(0x42)", kRaise, kProbe});
    for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {"GetForegroundWindow()", "Sleep(500)"});
    expected.insert(expected.end(), {"GetWindowRect(0x42)", "Sleep(30)", "GetWindowRect(0x42)",
                                     "GetWindowLongA(0x42, GWL_STYLE)", "GetWindowRect(0x42)", "GetSystemMetrics(32)",
                                     "GetSystemMetrics(33)", "GetSystemMetrics(4)", "GetForegroundWindow()",
                                     "timeEndPeriod(1)", kWinmmFreed});
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

TEST_F(DriverTest, AWindowClosedAfterItWasFoundIsNotMeasuredOrClicked) {
    // Closed after its second answer, while it is awaited in front: its rectangle cannot be
    // read for the points.
    platform.after_call("SendMessageTimeoutA", 2, [&] { platform.close_window(kGame); });
    drive();
    Calls expected = after_timer({kProbe, "ShowWindowAsync(0x42, SW_RESTORE)", "SetForegroundWindow(0x42)", kRaise, kProbe});
    for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {"GetForegroundWindow()", "Sleep(500)"});
    expected.insert(expected.end(), {"GetWindowRect(0x42)", "timeEndPeriod(1)", kWinmmFreed});
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

struct SilentWindowCase {
    const char* name;
    int answers;  // questions answered before the window falls silent (or closes)
    bool closes;
    friend void PrintTo(const SilentWindowCase& c, std::ostream* os) { *os << c.name; }
};

class SilentWindowDriverTest : public DriverTest, public ::testing::WithParamInterface<SilentWindowCase> {};

// A game window that does not answer (busy loading, or gone) gets no click and no key, and
// is not waited for: only the timer is handed back.
TEST_P(SilentWindowDriverTest, GetsNoClickAndNoKey) {
    const SilentWindowCase& c = GetParam();
    set_option(kSlotJoinServer, "10.0.0.5");
    platform.foreground = kGame;
    auto fall_silent = [&] {
        if (c.closes) {
            platform.close_window(kGame);
        } else {
            platform.find_window(kGame)->answers = false;
        }
    };
    if (c.answers == 0) {
        fall_silent();
    } else {
        platform.after_call("SendMessageTimeoutA", c.answers, fall_silent);
    }
    drive();
    Calls expected = after_timer({kProbe});
    if (c.answers == 1) {
        expected.insert(expected.end(), {"ShowWindowAsync(0x42, SW_RESTORE)", "SetForegroundWindow(0x42)", kRaise, kProbe});
    }
    expected.push_back("timeEndPeriod(1)");
    expected.push_back(kWinmmFreed);
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentWindowDriverTest,
                         ::testing::Values(SilentWindowCase{"NeverAnswers", 0, false},
                                           SilentWindowCase{"FallsSilentAfterTheFirstAnswer", 1, false},
                                           SilentWindowCase{"ClosesAfterTheFirstAnswer", 1, true}));

// A game that stops handling messages during the sequence (it began to load a map) gets no
// further click: each click follows an answer.
TEST_F(DriverTest, AWindowThatFallsSilentMidwayGetsNoFurtherClickOrKey) {
    set_option(kSlotJoinServer, "1.2");
    set_option(kSlotPort, "7");
    platform.foreground = kGame;
    // Two answers bringing it to the front, then one before each of the first five clicks.
    platform.after_call("SendMessageTimeoutA", 2 + 5, [&] { platform.find_window(kGame)->answers = false; });
    drive();
    // The pointer went on to the sixth point; no press followed.
    EXPECT_EQ(rested_points(platform), Calls(kAutomaticPoints.begin(), kAutomaticPoints.begin() + 6));
    EXPECT_EQ(pressed_points(platform), Calls(kAutomaticPoints.begin(), kAutomaticPoints.begin() + 5));
    EXPECT_EQ(typed_per_click(platform), (std::vector<std::string>{"", "", "", "", "31v 31^ BEv BE^ 32v 32^"}));
    Calls tail(platform.calls.end() - 6, platform.calls.end());
    EXPECT_EQ(tail, (Calls{"GetForegroundWindow()", kAutomaticPoints[5], "Sleep(250)", kProbe, "timeEndPeriod(1)",
                           kWinmmFreed}));
}

// The window moves or changes size: the points were planned on the rectangle it had once it
// settled, so a click after the change would land elsewhere than planned (the port in the
// address field, the password in the port's). The join ends before that click.
struct MoveCase {
    const char* name;
    int after_release;     // the change comes after this many clicks' releases (0: before any)
    WindowRect moved_to;   // the rectangle from then on
    int clicks;            // clicks made
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class WindowMovedTest : public DriverTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WindowMovedTest, NoClickLandsAfterTheWindowMovedOrChangedSize) {
    const MoveCase& c = GetParam();
    set_option(kSlotJoinServer, "10.0.0.5");
    set_option(kSlotPort, "16567");
    set_option(kSlotPassword, "hunter2");
    platform.after_call("mouse_event", 2 * c.after_release,
                        [&] { platform.find_window(kGame)->rect = c.moved_to; });
    drive();
    EXPECT_EQ(pressed_points(platform), Calls(kAutomaticPoints.begin(), kAutomaticPoints.begin() + c.clicks));
    const std::vector<std::string> typed = typed_per_click(platform);
    for (std::size_t step = 0; step < typed.size(); ++step) {
        EXPECT_EQ(typed[step].find("50v"), std::string::npos) << "the password typed after click " << step;
    }
    // The last look is at the rectangle, and nothing follows but the timer handed back.
    const Calls tail(platform.calls.end() - 3, platform.calls.end());
    EXPECT_EQ(tail, (Calls{"GetWindowRect(0x42)", "timeEndPeriod(1)", kWinmmFreed}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowMovedTest,
    ::testing::Values(MoveCase{"MovedDownAfterTheAddressFieldsClick", 5, {100, 70, 906, 698}, 5},
                      MoveCase{"MovedRightAfterTheFirstClick", 1, {101, 50, 907, 678}, 1},
                      MoveCase{"GrewAfterThePortFieldsClick", 6, {100, 50, 1100, 800}, 6},
                      MoveCase{"ShrankBeforeTheLastClick", 7, {100, 50, 900, 670}, 7}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// A restore lands a moment after it was asked for (above all for a maximised window, or under
// a window manager): the points are planned on the rectangle once two reads agree.
TEST_F(DriverTest, ThePointsArePlannedOnceTheWindowHasSettled) {
    const WindowRect restored = kGameRect;
    platform.find_window(kGame)->rect = {0, 0, 1280, 1024};  // still maximised at the first read
    platform.after_call("GetWindowRect", 1, [&] { platform.find_window(kGame)->rect = restored; });
    drive();
    EXPECT_EQ(pressed_points(platform), kAutomaticPoints);
    const Calls reads = platform.only({"GetWindowRect", "Sleep"});
    EXPECT_EQ(Calls(reads.begin(), reads.begin() + 5),
              (Calls{"GetWindowRect(0x42)", "Sleep(30)", "GetWindowRect(0x42)", "Sleep(30)", "GetWindowRect(0x42)"}));
}

// A window that keeps moving (ten reads, none like the one before) is not clicked at all.
TEST_F(DriverTest, AWindowThatNeverSettlesIsNotClicked) {
    for (int read = 1; read <= 10; ++read) {
        platform.after_call("GetWindowRect", read, [this, read] { platform.find_window(kGame)->rect.left += read; });
    }
    drive();
    EXPECT_EQ(platform.count("mouse_event"), 0);
    EXPECT_EQ(platform.count("keybd_event"), 0);
    EXPECT_EQ(platform.count("GetWindowRect"), 10);
    EXPECT_EQ(platform.calls.back(), kWinmmFreed);
}

struct RectangleCase {
    const char* name;
    bool automatic;
    std::uint32_t style;
    int clicks;
    friend void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableRectangleDriverTest : public DriverTest, public ::testing::WithParamInterface<RectangleCase> {};

// The window is in front but its rectangle cannot be read: no click, whether or not a point
// depends on it (configured points of a captionless window do not), since nothing tells that
// the window is still where the points were planned.
TEST_P(UnreadableRectangleDriverTest, NoClickWithoutTheRectangle) {
    const RectangleCase& c = GetParam();
    platform.find_window(kGame)->style = c.style;
    settings.automatic_points = c.automatic ? 1 : 0;
    // Configured points on the game window (screen points for a captionless one).
    for (int step = 0; step < kStepCount; ++step) {
        settings.point_x[step] = 200 + step;
        settings.point_y[step] = 100;
    }
    platform.foreground = kGame;
    platform.fail_call("GetWindowRect", 1, true);
    drive();
    EXPECT_EQ(pressed_points(platform).size(), static_cast<std::size_t>(c.clicks));
    EXPECT_EQ(platform.count("mouse_event"), 2 * c.clicks);
    EXPECT_EQ(platform.count("GetSystemMetrics"), 0);
    EXPECT_EQ(platform.calls.back(), kWinmmFreed);
    if (c.clicks == 0) EXPECT_EQ(platform.count("keybd_event"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableRectangleDriverTest,
                         ::testing::Values(RectangleCase{"AutomaticCaptioned", true, kOverlapped, 0},
                                           RectangleCase{"AutomaticCaptionless", true, kPopup, 0},
                                           RectangleCase{"ConfiguredCaptioned", false, kOverlapped, 0},
                                           RectangleCase{"ConfiguredCaptionless", false, kPopup, 0}),
                         [](const ::testing::TestParamInfo<RectangleCase>& info) {
                             return std::string(info.param.name);
                         });

struct PasswordCase {
    const char* value;
    const char* keys;
    friend void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.value; }
};

class PasswordTest : public DriverTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordTest, TypedWithOnePairOfEnclosingQuotesRemoved) {
    set_option(kSlotPassword, GetParam().value);
    platform.foreground = kGame;
    drive();
    const std::vector<std::string> typed = typed_per_click(platform);
    ASSERT_EQ(typed.size(), 8u);
    EXPECT_EQ(typed[6], GetParam().keys);
    EXPECT_EQ(std::string(options.value[kSlotPassword]), GetParam().value);  // the option itself is kept
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordTest,
                         ::testing::Values(PasswordCase{"\"p w\"", "50v 50^ 57v 57^"},
                                           PasswordCase{"\"\"a\"\"", "10v 32v 32^ 10^ 41v 41^ 10v 32v 32^ 10^"},
                                           // Two quotes alone, or one, stay as they are.
                                           PasswordCase{"\"\"", "10v 32v 32^ 10^ 10v 32v 32^ 10^"},
                                           PasswordCase{"\"a", "10v 32v 32^ 10^ 41v 41^"},
                                           PasswordCase{"1", "31v 31^"}, PasswordCase{"", ""}));

TEST_F(DriverTest, AFailedTimerRequestIsNotUndone) {
    platform.fail_call("timeBeginPeriod", 1);
    platform.foreground = kGame;
    drive();
    EXPECT_EQ(platform.count("timeEndPeriod"), 0);
    EXPECT_EQ(pressed_points(platform), kAutomaticPoints);
}

TEST_F(DriverTest, AFailedTimerRequestIsNotUndoneOnAnEarlyEndEither) {
    platform.fail_call("timeBeginPeriod", 1);
    platform.grant_foreground = false;
    drive();
    EXPECT_EQ(platform.count("timeEndPeriod"), 0);
    EXPECT_EQ(platform.count("SetCursorPos"), 0);
}

// Through the launcher's whole run, as the server browser starts it.
// --- Windows above the game -------------------------------------------------------------

constexpr WindowHandle kOverlay = 0x77;
constexpr WindowHandle kChild = 0x4201;
// The process the fake gives the game window (0x2000 + its handle).
constexpr std::uint32_t kGameProcess = 0x2000 + kGame;
const char* const kOtherProgram = "C:\\Tools\\other.exe";

// The Z order of a desktop: the browser the player just clicked in lies above the game, and
// bringing the game to the front does not raise it (as under Wine). The scene's hook, if any,
// then changes it during the run.
struct CoverCase {
    const char* name;
    void (*scene)(FakePlatform& platform);
    int clicks;          // clicks made, each reaching the game window
    int typed_fields;    // fields typed into (address, port, password), in order
    int raises;          // SetWindowPos calls
    bool pointer_on_covered_point;  // the join ended at a covered point, the pointer on it
    Calls tail;          // the last calls, or empty when the whole join must run
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
};

void add_overlay(FakePlatform& platform, const WindowRect& rect) {
    FakePlatform::Window overlay{kOverlay, "Chat overlay", kPopup, rect, true};
    overlay.topmost = true;
    overlay.image_path = kOtherProgram;
    platform.windows.insert(platform.windows.begin(), overlay);
}

// The rectangle of a few pixels around an automatic point of the fixture's game window.
WindowRect around(const std::string& set_cursor_pos) {
    int x = 0;
    int y = 0;
    std::sscanf(set_cursor_pos.c_str(), "SetCursorPos(%d, %d)", &x, &y);
    return WindowRect{x - 5, y - 5, x + 5, y + 5};
}

// Where a point stays covered: raised once more, asked again after the pause, and the join
// ends there with the timer handed back.
Calls covered_tail(const std::string& point, WindowHandle cover) {
    const std::string where = "WindowFromPoint(" + point.substr(std::strlen("SetCursorPos("));
    const std::string root = "GetAncestor(" + hex(static_cast<unsigned>(cover)) + ", GA_ROOT)";
    return {where, root, kRaise, "Sleep(100)", where, root, "timeEndPeriod(1)", kWinmmFreed};
}

// Another program's child window inside the game window, around an automatic point.
void dock_over(FakePlatform& platform, const std::string& point) {
    FakePlatform::Window docked{kChild, "Voice chat", 0x50000000, around(point), true};
    docked.parent = kGame;
    docked.image_path = kOtherProgram;
    platform.windows.push_back(docked);
}

// The same where a child window of another program lies inside the game window at the point:
// its top-level window is the game's, and the processes of both tell it apart.
Calls docked_tail(const std::string& point, WindowHandle child) {
    const std::string where = "WindowFromPoint(" + point.substr(std::strlen("SetCursorPos("));
    const Calls look = {where, "GetAncestor(" + hex(static_cast<unsigned>(child)) + ", GA_ROOT)",
                        "GetWindowThreadProcessId(" + hex(static_cast<unsigned>(child)) + ", &process_id)",
                        "GetWindowThreadProcessId(0x42, &process_id)"};
    Calls tail = look;
    tail.insert(tail.end(), {kRaise, "Sleep(100)"});
    tail.insert(tail.end(), look.begin(), look.end());
    tail.insert(tail.end(), {"timeEndPeriod(1)", kWinmmFreed});
    return tail;
}

class CoveredGameTest : public DriverTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoveredGameTest, NoClickOrKeyReachesAnotherWindow) {
    const CoverCase& c = GetParam();
    platform.foreground_raises = false;
    platform.windows[0].image_path = kOtherProgram;
    set_option(kSlotJoinServer, "1.2");
    set_option(kSlotPort, "7");
    set_option(kSlotPassword, "pw");
    c.scene(platform);
    // Every press goes where the system says a press at the pointer goes.
    std::vector<WindowHandle> pressed;
    for (int n = 1; n <= 8; ++n) {
        platform.after_call("mouse_event", 2 * n - 1,
                            [&] { pressed.push_back(platform.top_level_at(platform.cursor_x, platform.cursor_y)); });
    }
    drive();
    EXPECT_EQ(pressed, std::vector<WindowHandle>(static_cast<std::size_t>(c.clicks), kGame));
    // The pointer went to each point clicked, and to a covered one too.
    const int moves = c.clicks + (c.pointer_on_covered_point ? 1 : 0);
    EXPECT_EQ(rested_points(platform), Calls(kAutomaticPoints.begin(), kAutomaticPoints.begin() + moves));
    EXPECT_EQ(pressed_points(platform), Calls(kAutomaticPoints.begin(), kAutomaticPoints.begin() + c.clicks));
    EXPECT_EQ(platform.count("mouse_event"), 2 * c.clicks);
    const std::vector<std::string> fields = {"31v 31^ BEv BE^ 32v 32^", "37v 37^", "50v 50^ 57v 57^"};
    const std::vector<std::string> typed = typed_per_click(platform);
    for (std::size_t step = 0; step < typed.size(); ++step) {
        const int field = static_cast<int>(step) - 4;
        EXPECT_EQ(typed[step], field >= 0 && field < c.typed_fields ? fields[field] : "") << "after click " << step;
    }
    EXPECT_EQ(platform.count("SetWindowPos"), c.raises);
    EXPECT_EQ(platform.calls.back(), kWinmmFreed);
    if (!c.tail.empty()) {
        ASSERT_GE(platform.calls.size(), c.tail.size());
        EXPECT_EQ(join_lines(Calls(platform.calls.end() - static_cast<std::ptrdiff_t>(c.tail.size()), platform.calls.end())),
                  join_lines(c.tail));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredGameTest,
    ::testing::Values(
        // The raise that follows the foreground request puts the game above the browser.
        CoverCase{"BrowserAboveTheGame", [](FakePlatform&) {}, 8, 3, 1, false, {}},
        CoverCase{"TwoWindowsAboveTheGame",
                  [](FakePlatform& platform) {
                      FakePlatform::Window notes{0x98, "Notes", kOverlapped, {0, 0, 1280, 1024}, true};
                      notes.image_path = kOtherProgram;
                      platform.windows.insert(platform.windows.begin(), notes);
                  },
                  8, 3, 1, false, {}},
        // The game draws into a child window over its whole client area: a point there is
        // the game's.
        CoverCase{"ChildWindowOfTheGame",
                  [](FakePlatform& platform) {
                      FakePlatform::Window child{kChild, "", 0x50000000, {103, 73, 903, 673}, true};
                      child.parent = kGame;
                      platform.windows.push_back(child);
                      platform.window_processes[kChild] = kGameProcess;
                  },
                  8, 3, 1, false, {}},
        // Another program put a child window of its own into the game window, over the
        // password field's point: its top-level window is the game's, yet it would take the
        // click and the password. The join ends before that click.
        CoverCase{"ChildWindowOfAnotherProgramOverThePasswordField",
                  [](FakePlatform& platform) { dock_over(platform, kAutomaticPoints[6]); },
                  6, 2, 2, true, docked_tail(kAutomaticPoints[6], kChild)},
        // The same over a point that only clicks (step 3's button): no click there either.
        CoverCase{"ChildWindowOfAnotherProgramOverStep3",
                  [](FakePlatform& platform) { dock_over(platform, kAutomaticPoints[3]); },
                  3, 0, 2, true, docked_tail(kAutomaticPoints[3], kChild)},
        // An always-on-top window stays above the game, whatever is raised: the join ends
        // before the covered point's click.
        CoverCase{"AlwaysOnTopOverStep0",
                  [](FakePlatform& platform) { add_overlay(platform, around(kAutomaticPoints[0])); }, 0, 0, 2, true,
                  covered_tail(kAutomaticPoints[0], kOverlay)},
        CoverCase{"AlwaysOnTopOverStep3",
                  [](FakePlatform& platform) { add_overlay(platform, around(kAutomaticPoints[3])); }, 3, 0, 2, true,
                  covered_tail(kAutomaticPoints[3], kOverlay)},
        CoverCase{"AlwaysOnTopOverStep7",
                  [](FakePlatform& platform) { add_overlay(platform, around(kAutomaticPoints[7])); }, 7, 3, 2, true,
                  covered_tail(kAutomaticPoints[7], kOverlay)},
        // Steps 0 and 2 share a point: the overlay that opens after the first click stops the
        // third (the second, elsewhere, still clicks).
        CoverCase{"AlwaysOnTopOpensBetweenTwoClicks",
                  [](FakePlatform& platform) {
                      platform.after_call("mouse_event", 2,
                                          [&platform] { add_overlay(platform, around(kAutomaticPoints[0])); });
                  },
                  2, 0, 2, true, covered_tail(kAutomaticPoints[2], kOverlay)},
        // The browser comes back above the game between two clicks (the player clicked it):
        // raised once more, the game is above it again and the join goes on.
        CoverCase{"BrowserRisesAgainBetweenTwoClicks",
                  [](FakePlatform& platform) {
                      platform.after_call("mouse_event", 6, [&platform] {
                          std::rotate(platform.windows.begin(), platform.windows.begin() + 1, platform.windows.end());
                      });
                  },
                  8, 3, 2, false, {}},
        // An overlay over the address field opens right after its click: the field is not
        // cleared and nothing is typed.
        CoverCase{"AlwaysOnTopOverAFieldAfterItsClick",
                  [](FakePlatform& platform) {
                      platform.after_call("mouse_event", 10,
                                          [&platform] { add_overlay(platform, around(kAutomaticPoints[4])); });
                  },
                  5, 0, 2, false, covered_tail(kAutomaticPoints[4], kOverlay)}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// A configured point where no window lies is the desktop's: nothing is clicked there, and
// nothing after it.
TEST_F(DriverTest, AConfiguredPointOffEveryWindowIsNotClicked) {
    settings.automatic_points = 0;
    for (int step = 0; step < kStepCount; ++step) {
        settings.point_x[step] = 10;
        settings.point_y[step] = 10;
    }
    settings.point_x[1] = 5000;  // beyond the screen
    platform.foreground = kGame;
    drive();
    // The pointer went to the second point; no press followed there.
    EXPECT_EQ(rested_points(platform), (Calls{"SetCursorPos(113, 83)", "SetCursorPos(5103, 83)"}));
    EXPECT_EQ(pressed_points(platform), (Calls{"SetCursorPos(113, 83)"}));
    EXPECT_EQ(platform.count("mouse_event"), 2);
    const Calls tail(platform.calls.end() - 8, platform.calls.end());
    EXPECT_EQ(tail, (Calls{"WindowFromPoint(5103, 83)", "GetAncestor(0x10010, GA_ROOT)", kRaise, "Sleep(100)",
                           "WindowFromPoint(5103, 83)", "GetAncestor(0x10010, GA_ROOT)", "timeEndPeriod(1)",
                           kWinmmFreed}));
}

class QuickJoinRunTest : public ::testing::Test {
protected:
    static constexpr const char* kIni = "C:\\Games\\Game\\korvel.ini";

    void launch_with(const std::string& arguments, const std::string& ini) {
        platform.command_line = "\"C:\\Games\\Game\\korvel.exe\" " + arguments;
        platform.files[kIni] = ini;
        EXPECT_EQ(run(platform), 0);
    }

    FakePlatform platform;
};

TEST_F(QuickJoinRunTest, DrivesTheRunningGameInsteadOfStartingIt) {
    platform.windows = {{kOther, "Server browser", kOverlapped, {0, 0, 640, 480}, true},
                        {kGame, "BF2 (stand-in 0.0.1, build 7)", kOverlapped, kGameRect, true}};
    platform.foreground = kOther;
    launch_with("+restart 0 +joinServer 10.0.0.5 +port 16567 +password \"p w\" +playerName Bob +menu 1",
                "[USER_INFO]\nUSER_NAME=Rookie\n[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\nSEQ_INTERVAL=15\n");
    EXPECT_TRUE(platform.started.empty());
    EXPECT_EQ(platform.count("CreateProcessA"), 0);
    EXPECT_EQ(pressed_points(platform), kAutomaticPoints);
    EXPECT_EQ(typed_per_click(platform),
              (std::vector<std::string>{"", "", "", "",
                                        "31v 31^ 30v 30^ BEv BE^ 30v 30^ BEv BE^ 30v 30^ BEv BE^ 35v 35^",
                                        "31v 31^ 36v 36^ 35v 35^ 36v 36^ 37v 37^", "50v 50^ 57v 57^", ""}));
    EXPECT_EQ(backspaces(platform), 90);
    // The window's settling, interval (and the pointer's rest to 50 ms), hold, keys.
    EXPECT_EQ(platform.count("Sleep"), 1 + 8 + 8 + 1 + 8 + 90 + 8 + 5 + 2);
    // The window is looked for before the timer is asked for, and the timer is handed back last.
    // winmm.dll is loaded only then, and unloaded last.
    const Calls order = platform.only(
        {"EnumWindows", "LoadLibraryExA", "timeBeginPeriod", "ShowWindowAsync", "timeEndPeriod", "FreeLibrary"});
    EXPECT_EQ(order, (Calls{"EnumWindows()", "LoadLibraryExA(winmm.dll, 0x800)", "timeBeginPeriod(1)",
                            "ShowWindowAsync(0x42, SW_RESTORE)", "timeEndPeriod(1)", kWinmmFreed}));
    EXPECT_EQ(platform.calls.back(), kWinmmFreed);
}

TEST_F(QuickJoinRunTest, ConfiguredPointsFromTheSettingsFile) {
    platform.windows = {{kGame, "BF2 (stand-in 0.0.1)", kOverlapped, kGameRect, true}};
    launch_with("+joinServer 1.2.3.4 +port 1 +password",
                "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=Points\n[Points]\n"
                "SEQ00_X=1\nSEQ00_Y=2\nSEQ01_X=3\nSEQ01_Y=4\nSEQ02_X=5\nSEQ02_Y=6\nSEQ03_X=7\nSEQ03_Y=8\n"
                "SEQ04_X=9\nSEQ04_Y=10\nSEQ05_X=11\nSEQ05_Y=12\nSEQ06_X=13\nSEQ06_Y=14\nSEQ07_X=-103\nSEQ07_Y=-73\n");
    EXPECT_TRUE(platform.started.empty());
    // The last point, (-103, -73) from the client area's corner, is the screen's corner: off
    // the game window, so the pointer goes there but it is not clicked.
    EXPECT_EQ(rested_points(platform),
              (Calls{"SetCursorPos(104, 75)", "SetCursorPos(106, 77)", "SetCursorPos(108, 79)", "SetCursorPos(110, 81)",
                     "SetCursorPos(112, 83)", "SetCursorPos(114, 85)", "SetCursorPos(116, 87)", "SetCursorPos(0, 0)"}));
    EXPECT_EQ(platform.count("mouse_event"), 14);
    EXPECT_EQ(platform.only({"WindowFromPoint"}).back(), "WindowFromPoint(0, 0)");
    // A bare +password holds 1, and 1 is typed.
    EXPECT_EQ(typed_per_click(platform),
              (std::vector<std::string>{"", "", "", "", "31v 31^ BEv BE^ 32v 32^ BEv BE^ 33v 33^ BEv BE^ 34v 34^",
                                        "31v 31^", "31v 31^"}));
    // The window's settling; no interval set: Sleep(0) eight times, each with the pointer's
    // rest of 50 ms; seven holds; the wait before the corner is asked about again.
    EXPECT_EQ(platform.count("Sleep"), 1 + 8 + 8 + 1 + 7 + 90 + 7 + 1 + 1 + 1);
}

TEST_F(QuickJoinRunTest, AGameThatNeverComesToTheFrontIsNotStartedEither) {
    platform.windows = {{kGame, "BF2 (stand-in 0.0.1)", kOverlapped, kGameRect, true}};
    platform.grant_foreground = false;
    launch_with("+joinServer 10.0.0.5 +port 16567", "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n");
    EXPECT_TRUE(platform.started.empty());
    EXPECT_EQ(platform.count("SetCursorPos"), 0);
    EXPECT_EQ(platform.count("keybd_event"), 0);
    // The ten looks whether it came to the front, and the window's settling.
    EXPECT_EQ(platform.count("Sleep"), 10 + 1);
}

// Quoting that would run on in the game's command line plays no part in quick join: each
// value is typed into its own field, a lone quote as it stands, and the stored login (open
// quoting or not) is never sent. Without a game window the game is then not started.
TEST_F(QuickJoinRunTest, OpenQuotingIsTypedAsItStandsAndStartsNothingWithoutAWindow) {
    const std::string ini = "[USER_INFO]\nUSER_NAME=Roo\"kie\nUSER_PASSWORD=acct-secret\n"
                            "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n";
    const std::pair<const char*, const char*> cases[] = {
        {"+joinServer 1.2 +port 7 +password a\"b", "41v 41^ 10v 32v 32^ 10^ 42v 42^"},
        {"+joinServer 1.2 +port 7 +password \"a b", "10v 32v 32^ 10^ 41v 41^ 42v 42^"},
        {"+joinServer 1.2 +port 7 +password \"a\"", "41v 41^"},
    };
    for (const auto& [arguments, password_keys] : cases) {
        SCOPED_TRACE(arguments);
        platform = FakePlatform{};
        platform.windows = {{kGame, "BF2 (stand-in 0.0.1)", kOverlapped, kGameRect, true}};
        launch_with(arguments, ini);
        EXPECT_EQ(platform.count("CreateProcessA"), 0);
        EXPECT_EQ(typed_per_click(platform), (std::vector<std::string>{"", "", "", "", "31v 31^ BEv BE^ 32v 32^",
                                                                        "37v 37^", password_keys, ""}));

        platform = FakePlatform{};
        launch_with(arguments, ini);
        EXPECT_EQ(platform.count("EnumWindows"), 1);
        EXPECT_EQ(platform.count("CreateProcessA"), arguments == cases[2].first ? 1 : 0);
        EXPECT_EQ(platform.count("SetCursorPos") + platform.count("keybd_event"), 0);
    }
}

struct OwnerRunCase {
    const char* name;
    const char* launcher_path;
    const char* notes_owner;  // the executable behind a window titled like the game's, first in order
    const char* game_owner;   // the executable behind the game's window, second
    bool game_driven;         // the second window gets the join; otherwise the game is started
    friend void PrintTo(const OwnerRunCase& c, std::ostream* os) { *os << c.name; }
};

class QuickJoinOwnerRunTest : public QuickJoinRunTest, public ::testing::WithParamInterface<OwnerRunCase> {};

// A window that only carries the game's mark gets no click and no key: the password would be
// typed into a web page or a text file. Only the game's own window is driven; with none, the
// game is started as when no window is found.
TEST_P(QuickJoinOwnerRunTest, OnlyTheGamesOwnWindowIsDriven) {
    const OwnerRunCase& c = GetParam();
    platform.windows = {{kOther, "Clan notes - BF2 (join page) - Browser", kOverlapped, {0, 0, 640, 480}, true},
                        {kGame, "BF2 (stand-in 0.0.1, build 7)", kOverlapped, kGameRect, true}};
    platform.windows[0].image_path = c.notes_owner;
    platform.windows[1].image_path = c.game_owner;
    platform.foreground = kOther;
    const std::string folder = std::string(c.launcher_path).substr(0, std::strlen(c.launcher_path) - 10);
    platform.module_path = c.launcher_path;
    platform.command_line = "\"" + platform.module_path + "\" +joinServer 10.0.0.5 +port 16567 +password secret";
    platform.files[folder + "korvel.ini"] = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n";
    // A copy of the game in another folder: a file of its own.
    platform.file_identities["D:\\Elsewhere\\BF2.exe"] = {0x1D00, 0, 0x99};
    EXPECT_EQ(run(platform), 0);
    EXPECT_TRUE(platform.open_process_handles().empty());
    EXPECT_TRUE(platform.open_file_handles().empty());
    const std::string game_path = "\"" + folder;
    if (c.game_driven) {
        EXPECT_TRUE(platform.started.empty());
        EXPECT_EQ(pressed_points(platform), kAutomaticPoints);
        EXPECT_EQ(platform.only({"ShowWindowAsync", "SetForegroundWindow"}),
                  (Calls{"ShowWindowAsync(0x42, SW_RESTORE)", "SetForegroundWindow(0x42)"}));
        EXPECT_EQ(platform.count("keybd_event"), 2 * (90 + 8 + 5 + 6));
    } else {
        EXPECT_EQ(platform.only({"SendMessageTimeoutA", "ShowWindowAsync", "SetForegroundWindow", "SetCursorPos",
                                 "mouse_event", "keybd_event", "Sleep", "timeBeginPeriod"}),
                  Calls{});
        EXPECT_EQ(platform.started, (Calls{game_path + "BF2.exe\" +joinServer 10.0.0.5 +port 16567 +password secret"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuickJoinOwnerRunTest,
    ::testing::Values(OwnerRunCase{"GameBehindANotesWindow", "C:\\Games\\Game\\korvel.exe",
                                   "C:\\Program Files\\Browser\\browser.exe", "C:\\Games\\Game\\BF2.exe", true},
                      OwnerRunCase{"OnlyWindowsOfOtherPrograms", "C:\\Games\\Game\\korvel.exe",
                                   "C:\\Program Files\\Browser\\browser.exe", "C:\\Windows\\notepad.exe", false},
                      OwnerRunCase{"PrefixedLauncherDrivesItsPrefixedGame", "C:\\Games\\Game\\xkorvel.exe",
                                   "C:\\Games\\Game\\BF2.exe", "C:\\Games\\Game\\XBF2.EXE", true},
                      OwnerRunCase{"PrefixedLauncherLeavesTheUnprefixedGame", "C:\\Games\\Game\\xkorvel.exe",
                                   "C:\\Games\\Game\\BF2.exe", "C:\\Games\\Game\\BF2.exe", false},
                      // A program of the game's name from another folder gets nothing, above the
                      // game or alone.
                      OwnerRunCase{"GameBehindAGameOfAnotherFolder", "C:\\Games\\Game\\korvel.exe",
                                   "D:\\Elsewhere\\BF2.exe", "C:\\Games\\Game\\BF2.exe", true},
                      OwnerRunCase{"OnlyAGameOfAnotherFolder", "C:\\Games\\Game\\korvel.exe",
                                   "C:\\Program Files\\Browser\\browser.exe", "D:\\Elsewhere\\BF2.exe", false},
                      OwnerRunCase{"OnlyAGameOfAnotherFolderThatCannotBeOpened", "C:\\Games\\Game\\korvel.exe",
                                   "C:\\Program Files\\Browser\\browser.exe", "E:\\Copy\\BF2.exe", false}),
    [](const ::testing::TestParamInfo<OwnerRunCase>& info) { return std::string(info.param.name); });

TEST_F(QuickJoinRunTest, AGameWindowThatDoesNotAnswerGetsNothingAndNoSecondGameStarts) {
    platform.windows = {{kGame, "BF2 (stand-in 0.0.1)", kOverlapped, kGameRect, true}};
    platform.windows[0].answers = false;
    launch_with("+joinServer 10.0.0.5 +port 16567 +password secret", "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n");
    EXPECT_TRUE(platform.started.empty());
    EXPECT_EQ(platform.only({"SendMessageTimeoutA", "ShowWindowAsync", "SetForegroundWindow", "GetForegroundWindow",
                             "SetCursorPos", "mouse_event", "keybd_event", "Sleep", "CreateProcessA"}),
              (Calls{kProbe}));
}

TEST_F(QuickJoinRunTest, WithoutAGameWindowTheGameIsStartedAsWithQuickJoinOff) {
    const std::string arguments = "+joinServer 10.0.0.5 +port 16567 +password \"p w\" +menu 1";
    FakePlatform quick_join_off;
    quick_join_off.windows = {{kOther, "BF2", kOverlapped, kGameRect, true}};
    quick_join_off.command_line = "\"C:\\Games\\Game\\korvel.exe\" " + arguments;
    quick_join_off.files[kIni] = "[USER_INFO]\nUSER_NAME=Rookie\n";
    EXPECT_EQ(run(quick_join_off), 0);
    ASSERT_EQ(quick_join_off.started.size(), 1u);

    // Titles that only resemble the game's.
    platform.windows = {{kOther, "BF2", kOverlapped, kGameRect, true}, {0x43, "bf2 (stand-in 0.0.1)", kOverlapped, kGameRect, true}};
    launch_with(arguments, "[USER_INFO]\nUSER_NAME=Rookie\n[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n");
    EXPECT_EQ(platform.started, quick_join_off.started);
    EXPECT_EQ(platform.count("EnumWindows"), 1);
    EXPECT_EQ(platform.only({"LoadLibraryExA", "timeBeginPeriod", "SendMessageTimeoutA", "ShowWindowAsync",
                             "SetForegroundWindow", "SetCursorPos", "mouse_event", "keybd_event", "Sleep"}),
              Calls{});
    EXPECT_EQ(platform.calls.back(), "CreateProcessA(" + quick_join_off.started[0] + ")");
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

// Keeps what the driver tells of each step, as "step x,y end typed".
class StepLog final : public QuickJoinObserver {
public:
    void step_begins(int step) override { begun.push_back(step); }
    void step_ended(const StepReport& report) override {
        // One word for each StepEnd, in its order.
        static const char* const kEnds[] = {"done",          "not in front",    "no answer",
                                            "point covered", "field covered",   "typing stopped",
                                            "screen not seen", "window moved"};
        static_assert(sizeof kEnds / sizeof kEnds[0] == static_cast<int>(StepEnd::WindowMoved) + 1,
                      "a word for every way a step ends");
        std::string line = std::to_string(report.step) + " " + std::to_string(report.x) + "," +
                           std::to_string(report.y) + " " + kEnds[static_cast<int>(report.end)];
        if (report.typed) line += " \"" + std::string(report.typed) + "\"";
        ended.push_back(line);
    }
    std::vector<int> begun;
    Calls ended;
};

struct ObservedCase {
    const char* name;
    void (*scene)(FakePlatform& platform);
    Calls ended;
    friend void PrintTo(const ObservedCase& c, std::ostream* os) { *os << c.name; }
};

class ObservedDriverTest : public DriverTest, public ::testing::WithParamInterface<ObservedCase> {};

// The observer is told every step the driver took and how it ended, and sees the very calls a
// run without one makes.
TEST_P(ObservedDriverTest, TellsEachStepAndChangesNoCall) {
    const ObservedCase& c = GetParam();
    set_option(kSlotJoinServer, "1.2");
    set_option(kSlotPort, "7");
    set_option(kSlotPassword, "\"x\"");
    FakePlatform unobserved = platform;
    c.scene(unobserved);
    c.scene(platform);
    drive_quick_join(unobserved, kGame, settings, options);
    StepLog log;
    drive_quick_join(platform, kGame, settings, options, &log);
    EXPECT_EQ(join_lines(platform.calls), join_lines(unobserved.calls));
    EXPECT_EQ(join_lines(log.ended), join_lines(c.ended));
    ASSERT_EQ(log.begun.size(), c.ended.size());
    for (std::size_t step = 0; step < log.begun.size(); ++step) EXPECT_EQ(log.begun[step], static_cast<int>(step));
}

// The plan is told once, before the first step, and the driver runs it: the points clicked and
// the texts typed are the plan's. With +joinServer HOST:PORT and no +port, the address field
// gets the host and the port field the port.
class PlanLog final : public QuickJoinObserver {
public:
    void plan_made(const QuickJoinPlan& made) override {
        order.push_back("plan");
        plan = made;
    }
    void step_begins(int step) override { order.push_back("step " + std::to_string(step)); }
    void step_ended(const StepReport& report) override {
        reports.push_back(report);
        typed.push_back(report.typed ? report.typed : "-");
    }
    QuickJoinPlan plan;
    Calls order;
    std::vector<StepReport> reports;
    Calls typed;
};

TEST_F(DriverTest, RunsThePlanItTellsAndSplitsAJoinServerThatHoldsThePort) {
    set_option(kSlotJoinServer, "127.0.0.1:16567");
    set_option(kSlotRestart, "1");
    PlanLog log;
    drive_quick_join(platform, kGame, settings, options, &log);
    ASSERT_GE(log.order.size(), 2u);
    EXPECT_EQ(log.order[0], "plan");
    EXPECT_EQ(log.order[1], "step 0");
    EXPECT_EQ(std::count(log.order.begin(), log.order.end(), "plan"), 1);
    EXPECT_EQ(log.plan.address_form, JoinAddressForm::SplitFromJoinServer);
    ASSERT_EQ(log.reports.size(), static_cast<std::size_t>(kStepCount));
    for (int step = 0; step < kStepCount; ++step) {
        EXPECT_EQ(log.reports[step].end, StepEnd::Done) << step;
        EXPECT_EQ(log.reports[step].x, log.plan.steps[step].x) << step;
        EXPECT_EQ(log.reports[step].y, log.plan.steps[step].y) << step;
    }
    EXPECT_EQ(log.typed, (Calls{"-", "-", "-", "-", "127.0.0.1", "16567", "", "-"}));
    EXPECT_STREQ(options.value[kSlotJoinServer], "127.0.0.1:16567") << "the options stay as the browser sent them";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObservedDriverTest,
    ::testing::Values(
        ObservedCase{"AFullRun", [](FakePlatform&) {},
                     {"0 303,88 done", "1 437,88 done", "2 303,88 done", "3 160,425 done", "4 614,278 done \"1.2\"",
                      "5 614,298 done \"7\"", "6 614,317 done \"x\"", "7 576,347 done"}},
        ObservedCase{"NeverInFront", [](FakePlatform& platform) { platform.grant_foreground = false; },
                     {"0 303,88 not in front"}},
        ObservedCase{"PointCovered",
                     [](FakePlatform& platform) {
                         platform.foreground_raises = false;
                         platform.windows[0].image_path = kOtherProgram;
                         add_overlay(platform, around(kAutomaticPoints[3]));
                     },
                     {"0 303,88 done", "1 437,88 done", "2 303,88 done", "3 160,425 point covered"}},
        ObservedCase{"FieldCovered",
                     [](FakePlatform& platform) {
                         // The overlay comes over the port field after its click.
                         platform.after_call("mouse_event", 12, [&platform] {
                             add_overlay(platform, around(kAutomaticPoints[5]));
                         });
                     },
                     {"0 303,88 done", "1 437,88 done", "2 303,88 done", "3 160,425 done", "4 614,278 done \"1.2\"",
                      "5 614,298 field covered \"7\""}}));

// Keeps every question, wait and key the driver tells of, one line each, in order.
class EventLog final : public QuickJoinObserver {
public:
    void point_checked(const PointCheckReport& check) override {
        events.push_back("point " + std::to_string(check.step) + (check.before_typing ? " field " : " click ") +
                         std::to_string(check.x) + "," + std::to_string(check.y) + " " + hex(static_cast<unsigned>(check.first_seen)) +
                         (check.reaches_game ? " reaches" : " covered"));
    }
    void answer_waited(const AnswerReport& wait) override {
        events.push_back("answer " + std::to_string(wait.step) + (wait.answered ? " yes" : " no"));
    }
    void key_sent(const KeyReport& key) override {
        events.push_back("key " + std::to_string(key.step) + " " + std::to_string(key.character) + " " +
                         (key.shift ? "Shift+" : "") + hex(key.key) + " " + hex(key.scan_code) + " " +
                         std::to_string(key.pause));
        if (key.key != 0) sent.push_back(key);
    }
    Calls events;
    std::vector<KeyReport> sent;
};

// A full run: both answers while the window comes to the front, then for each step its answer
// and its point, and for each field the point again, its 30 Backspace presses and the keys of
// its characters, each with the pause after it; a character without a key is told with key 0.
TEST_F(DriverTest, TellsEachAnswerPointAndKeyAsItGoes) {
    set_option(kSlotJoinServer, "1.2");
    set_option(kSlotPort, "7");
    set_option(kSlotPassword, "x y");
    EventLog log;
    drive_quick_join(platform, kGame, settings, options, &log);
    Calls expected = {"answer -1 yes", "answer -1 yes"};
    const char* const kPoints[kStepCount] = {"303,88",  "437,88",  "303,88",  "160,425",
                                            "614,278", "614,298", "614,317", "576,347"};
    // Caps Lock off: the lower-case letters' keys without Shift; the blank has no key.
    const Calls kFieldKeys[] = {{"0 0x31 0x02", "1 0xBE 0x34", "2 0x32 0x03"},
                                {"0 0x37 0x08"},
                                {"0 0x58 0x2D", "1 0x00 0x00", "2 0x59 0x15"}};
    for (int step = 0; step < kStepCount; ++step) {
        const std::string n = std::to_string(step);
        expected.push_back("answer " + n + " yes");
        expected.push_back("point " + n + " click " + kPoints[step] + " 0x42 reaches");
        if (kSteps[step].typed_slot == kNoSlot) continue;
        expected.push_back("point " + n + " field " + kPoints[step] + " 0x42 reaches");
        for (int press = 0; press < kMaxBackspaces; ++press) expected.push_back("key " + n + " -1 0x08 0x0E 20");
        for (const std::string& key : kFieldKeys[step - 4]) {
            expected.push_back("key " + n + " " + key + (key.find("0x00") != std::string::npos ? " 0" : " 20"));
        }
    }
    EXPECT_EQ(join_lines(log.events), join_lines(expected));
    // The keys told are the keys pressed, in order, with the scan codes sent.
    Calls pressed;
    for (const std::string& call : platform.only({"keybd_event"})) {
        if (call.find("KEYUP") == std::string::npos && call.rfind("keybd_event(0x10,", 0) != 0) pressed.push_back(call);
    }
    Calls told;
    for (const KeyReport& key : log.sent) {
        told.push_back("keybd_event(" + hex(key.key) + ", " + hex(key.scan_code) + ", 0)");
    }
    EXPECT_EQ(join_lines(told), join_lines(pressed));
}

// A window of another program over step 3's point: the point is told covered, with the window
// first found there, and nothing more follows; a window that stops answering at step 2 is told
// so, and nothing more follows.
TEST_F(DriverTest, TellsTheQuestionThatEndedTheJoinLast) {
    FakePlatform covered = platform;
    covered.foreground_raises = false;
    covered.windows[0].image_path = kOtherProgram;
    add_overlay(covered, around(kAutomaticPoints[3]));
    EventLog log;
    drive_quick_join(covered, kGame, settings, options, &log);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back(), "point 3 click 160,425 0x77 covered");

    FakePlatform silent = platform;
    // Two answers bringing it to the front, then one before each of the first two clicks.
    silent.after_call("SendMessageTimeoutA", 2 + 2, [&silent] { silent.find_window(kGame)->answers = false; });
    EventLog silent_log;
    drive_quick_join(silent, kGame, settings, options, &silent_log);
    ASSERT_FALSE(silent_log.events.empty());
    EXPECT_EQ(silent_log.events.back(), "answer 2 no");
}

}  // namespace
}  // namespace korvel
