// ExplainPlatform against the recording fake: the launcher's run over it must ask for exactly
// the actions the same run makes on the fake directly, in the same order, while the reality
// behind it is only ever read from.
#include "explain/explain_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/printable.h"
#include "explain/explanation.h"
#include "app/run.h"
#include "platform/fake_platform.h"

namespace korvel::explain {
namespace {

using testing::FakePlatform;
using testing::join_lines;
using Calls = std::vector<std::string>;

// The calls that change something, used to filter what the direct run recorded. It has to name
// each call that as_call can write: one left out here would vanish from the direct run's list and
// still appear in the recorded one.
const Calls kActionNames = {"CreateProcessA", "ShowWindowAsync", "SetForegroundWindow", "SetWindowPos",
                            "SetCursorPos",   "mouse_event",     "keybd_event",         "Sleep",
                            "timeBeginPeriod", "timeEndPeriod",  "LoadLibraryExA",      "FreeLibrary"};
// The calls that reality may receive while ExplainPlatform stands before it. Any other name fails
// the agreement test, so a new question the launcher asks of the system has to be added here, and
// an action must never be.
const Calls kReadNames = {"GetPrivateProfileStringA", "EnumWindows",     "GetWindowTextA",  "GetWindowLongA",
                          "GetWindowRect",            "GetSystemMetrics", "MapVirtualKeyA", "GetKeyState",
                          "GetWindowThreadProcessId", "GetKeyboardLayout", "VkKeyScanExA",   "GetForegroundWindow",
                          "GetSystemDirectoryA",
                          // Asking the game window for an answer, and who owns a window (the
                          // handle opened for that question is closed again).
                          "SendMessageTimeoutA", "OpenProcess", "QueryFullProcessImageNameA", "CloseHandle",
                          // Which window lies at a click point.
                          "WindowFromPoint", "GetAncestor",
                          // Which file the game and a window's program are (opened with no
                          // access at all, and closed again), or their paths as whole text.
                          "CreateFileA", "GetFileInformationByHandle", "MultiByteToWideChar",
                          "GetFullPathNameW", "GetLongPathNameW", "CompareStringOrdinal"};

// Writes at least two digits, in capitals, and does not pad further: 0x0B20 becomes "0xB20" and
// 0x10 stays "0x10". The text is compared with what the fake records, so the format has to agree
// with the fake's to the letter.
std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// An action in the form the fake records the same call.
std::string as_call(const Action& action) {
    // There is no default case, so that a compiler which warns about unhandled enumerators can
    // point to a new kind of action that has no spelling here.
    switch (action.kind) {
        case Action::Kind::StartProcess:
            return "CreateProcessA(" + action.text + ")";
        case Action::Kind::RestoreWindow:
            return "ShowWindowAsync(" + hex(static_cast<unsigned>(action.window)) + ", SW_RESTORE)";
        case Action::Kind::ForegroundRequest:
            return "SetForegroundWindow(" + hex(static_cast<unsigned>(action.window)) + ")";
        case Action::Kind::RaiseWindow:
            // The target and the flags are fixed text, since the action carries only the window.
            // The comparison with the direct run is what shows that the launcher's call has them.
            return "SetWindowPos(" + hex(static_cast<unsigned>(action.window)) +
                   ", HWND_TOP, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS)";
        case Action::Kind::MoveCursor:
            return "SetCursorPos(" + std::to_string(action.x) + ", " + std::to_string(action.y) + ")";
        case Action::Kind::Button:
            // Anything but LeftDown is written as LEFTUP, so the two halves of a click stay
            // distinct lines.
            return std::string("mouse_event(") + (action.button == MouseButton::LeftDown ? "LEFTDOWN" : "LEFTUP") + ")";
        case Action::Kind::Key:
            // The key and its scan code are both compared, so a key found through another layout
            // shows up even when the character would be the same. A press is written with 0 for
            // its flags.
            return "keybd_event(" + hex(action.key) + ", " + hex(action.scan_code) +
                   (action.flags == kKeyReleased ? ", KEYUP)" : ", 0)");
        case Action::Kind::Sleep:
            return "Sleep(" + std::to_string(action.milliseconds) + ")";
        case Action::Kind::LoadLibrary:
            return "LoadLibraryExA(" + action.text + ", " + hex(action.flags) + ")";
        case Action::Kind::FreeLibrary:
            // The module taken as loaded stands for the one the fake loads.
            return "FreeLibrary(" +
                   hex(static_cast<unsigned>(action.module == kAssumedModule ? FakePlatform::kFirstModule
                                                                             : action.module)) +
                   ")";
        case Action::Kind::TimerBegin:
            // The timer's period travels in the same member as the length of a sleep.
            return "timeBeginPeriod(" + std::to_string(action.milliseconds) + ")";
        case Action::Kind::TimerEnd:
            return "timeEndPeriod(" + std::to_string(action.milliseconds) + ")";
    }
    // Reached only for a value outside the cases above. It resembles no call, so such an action
    // shows as a differing line in the comparison.
    return "?";
}

// Cuts a recorded call down to its function: "Sleep(40)" gives "Sleep". Without a parenthesis the
// whole text is returned.
std::string name_of(const std::string& call) { return call.substr(0, call.find('(')); }

// The game window's handle in all scenes made by game_window, different from the browser's 0x0A00.
constexpr WindowHandle kGame = 0x0B20;

// One scene in which both runs have to agree. The defaults describe a plain launch without a
// korvel.ini, so a case names only what differs from that.
struct AgreementCase {
    const char* name;
    std::string launcher_path = "C:\\Games\\Game\\korvel.exe";
    std::string input = "+joinServer 10.0.0.5 +port 16567 +password \"se cret\"";
    std::string ini;
    // Sets up the rest of the scene, the same for both fakes.
    std::function<void(FakePlatform&)> scene = [](FakePlatform&) {};
    // Stays 0 for cases in which nothing may be clicked: plain launches, refused starts, and quick
    // joins that end before their first point.
    std::size_t expected_clicks = 0;
    // GoogleTest finds this by argument-dependent lookup and prints the name, where it would
    // otherwise print the structure's raw bytes.
    friend void PrintTo(const AgreementCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the browser first and the game after it, with the browser in the foreground, so the
// launcher has to bring the game to the front itself. Scenes rely on this order: windows.back() is
// the game right after the call.
void game_window(FakePlatform& platform, std::uint32_t style, WindowRect rect) {
    platform.windows.push_back({0x0A00, "Browser", 0x14CF0000, {0, 0, 640, 480}, true});
    platform.windows.push_back({kGame, "BF2 (stand-in 0.0.1-7)", style, rect, true});
    platform.foreground = 0x0A00;
}

// Ends with a line break and inside [QUICK_JOIN], so a case can append a further key to the same
// section, as KEY_LAYOUT=AUTO is below.
const std::string kQuickJoinAutomatic = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\nSEQ_INTERVAL=40\n";

// Each case is added with its name and then filled in through cases.back(), so the lines that
// follow a push_back belong to that case until the next one.
std::vector<AgreementCase> agreement_cases() {
    std::vector<AgreementCase> cases;
    cases.push_back({"LaunchWithStoredLogin"});
    // There is no [QUICK_JOIN] section and no window in this case, so it covers the launch with a
    // login read from the file, and no click is expected.
    cases.back().ini = "[USER_INFO]\nUSER_NAME=Rookie\nUSER_PASSWORD= hunter2 \n";
    cases.push_back({"QuickJoinAutomaticWithCaption"});
    cases.back().ini = kQuickJoinAutomatic;
    cases.back().scene = [](FakePlatform& p) { game_window(p, 0x14CF0000, {100, 50, 906, 678}); };
    cases.back().expected_clicks = 8;
    cases.push_back({"QuickJoinConfiguredWithoutCaptionCapsLockHeld"});
    // The last option has no value, so the run also covers a password that is named but empty.
    cases.back().input = "+joinServer Ab.cd +port 1 +password";
    // The points lie at the edges of the window, which reaches from 30, 40 to 830, 640. SEQ01 to
    // SEQ06 are its top left corner. SEQ07 at 829, 639 is its last pixel, because the right and
    // bottom edges of a window's rectangle no longer belong to it.
    cases.back().ini = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=P\n[P]\nSEQ00_X=40\nSEQ00_Y=50\nSEQ07_X=829\nSEQ07_Y=639\n"
                       "SEQ01_X=30\nSEQ01_Y=40\nSEQ02_X=30\nSEQ02_Y=40\nSEQ03_X=30\nSEQ03_Y=40\nSEQ04_X=30\n"
                       "SEQ04_Y=40\nSEQ05_X=30\nSEQ05_Y=40\nSEQ06_X=30\nSEQ06_Y=40\n";
    cases.back().scene = [](FakePlatform& p) {
        game_window(p, 0x94000000, {30, 40, 830, 640});
        // The high bit says that the key is held down, while the low bit, which tells whether Caps
        // Lock is on, stays clear. The cast is needed because 0x8000 does not fit a signed 16-bit
        // value as written.
        p.key_states[kKeyCapsLock] = static_cast<std::int16_t>(0x8000);
    };
    cases.back().expected_clicks = 8;
    cases.push_back({"QuickJoinByTheWindowsLayout"});
    // Holds '@' and '_', which lie on different keys from one keyboard layout to another, so the
    // keys recorded depend on the layout that was asked for.
    cases.back().input = "+joinServer a@b_c +port 16567";
    cases.back().ini = kQuickJoinAutomatic + "KEY_LAYOUT=AUTO\n";
    cases.back().scene = [](FakePlatform& p) { game_window(p, 0x10C00000, {0, 0, 1024, 768}); };
    cases.back().expected_clicks = 8;
    // An always-on-top window of another program over the fourth point: korvel clicks three
    // times and ends there; the tool, which raises nothing, says the same.
    cases.push_back({"QuickJoinAlwaysOnTopWindowOverAPoint"});
    cases.back().ini = kQuickJoinAutomatic;
    cases.back().scene = [](FakePlatform& p) {
        game_window(p, 0x14CF0000, {100, 50, 906, 678});
        // A square of 20 by 20 around 160, 425: large enough to cover that one point, and small
        // enough to leave the first three clicks alone.
        FakePlatform::Window overlay{0x0A01, "Overlay", 0x94000000, {150, 415, 170, 435}, true};
        // Read by the test function that is handed to ExplainPlatform; without it the tool would
        // take the overlay to be below the raised game.
        overlay.topmost = true;
        overlay.image_path = "C:\\Tools\\overlay.exe";
        // Goes in at the beginning because the list runs from the front window to the back one.
        p.windows.insert(p.windows.begin(), overlay);
    };
    cases.back().expected_clicks = 3;
    // A child window that a chat tool docked into the browser, over the game's points: raising
    // the game puts it above the browser and all the browser holds, so every click reaches it.
    cases.push_back({"QuickJoinChildWindowDockedIntoTheBrowser"});
    cases.back().ini = kQuickJoinAutomatic;
    cases.back().scene = [](FakePlatform& p) {
        game_window(p, 0x14CF0000, {100, 50, 906, 678});
        FakePlatform::Window chat{0x0A02, "Chat", 0x50000000, {100, 50, 640, 480}, true};
        // Makes the chat window a child of the browser. It therefore moves with the browser when
        // the game is raised, and has no place of its own among the top windows.
        chat.parent = 0x0A00;
        chat.image_path = "C:\\Tools\\chat.exe";
        // Placed right after its parent and before the game, so until the game is raised it covers
        // the game's points.
        p.windows.insert(p.windows.begin() + 1, chat);
    };
    cases.back().expected_clicks = 8;
    cases.push_back({"QuickJoinWindowThatCannotBeMeasured"});
    cases.back().ini = kQuickJoinAutomatic;
    cases.back().scene = [](FakePlatform& p) {
        game_window(p, 0x14CF0000, {0, 0, 800, 600});
        // The window is found but its rectangle cannot be had, and without the rectangle no point
        // can be worked out, so expected_clicks stays 0.
        p.fail_call("GetWindowRect", 1, true);
    };
    cases.push_back({"QuickJoinWithoutGameWindow"});
    cases.back().ini = kQuickJoinAutomatic;
    // The title differs from the game's only by its small letters, which must be enough for it not
    // to be taken as the game window.
    cases.back().scene = [](FakePlatform& p) { p.windows.push_back({0x0A00, "bf2 (lower case)", 0, {}, true}); };
    cases.push_back({"QuickJoinWindowOfAnotherProgram"});
    cases.back().ini = kQuickJoinAutomatic;
    cases.back().scene = [](FakePlatform& p) {
        game_window(p, 0x14CF0000, {100, 50, 906, 678});
        // Changes the game window just added, the last in the list. Its title still fits, so the
        // program's path alone has to rule it out.
        p.windows.back().image_path = "C:\\Windows\\notepad.exe";
    };
    cases.push_back({"QuickJoinWindowThatDoesNotAnswer"});
    cases.back().ini = kQuickJoinAutomatic;
    cases.back().scene = [](FakePlatform& p) {
        game_window(p, 0x14CF0000, {100, 50, 906, 678});
        // The window is found and belongs to the game, but the launcher waits for an answer before
        // it clicks, so no click may follow.
        p.windows.back().answers = false;
    };
    cases.push_back({"InputTooLong"});
    // Makes an input of 1106 characters: 6 for "+menu " and 1100 for the rest.
    cases.back().input = "+menu " + std::string(1100, 'x');
    cases.push_back({"WrongName"});
    cases.back().launcher_path = "C:\\Games\\Game\\korvel (1).exe";
    cases.push_back({"PathTooLong"});
    // Makes a path of 1034 characters: 3 for the drive, 1020 for the folder and 11 for the
    // backslash and the name.
    cases.back().launcher_path = "C:\\" + std::string(1020, 'd') + "\\korvel.exe";
    return cases;
}

class ExplainAgreementTest : public ::testing::TestWithParam<AgreementCase> {};

// Runs the launcher twice over equal scenes, once on a fake directly and once through
// ExplainPlatform over a second fake, then compares the actions of both as text. The second fake
// must show reads alone.
TEST_P(ExplainAgreementTest, RecordsTheActionsTheLauncherMakesAndOnlyReadsReality) {
    const AgreementCase& c = GetParam();
    // Takes the 10 characters of "korvel.exe" off the path. The case with another file name has no
    // ini text, so this path is not used there.
    const std::string ini_path = c.launcher_path.substr(0, c.launcher_path.size() - 10) + "korvel.ini";

    FakePlatform direct;
    direct.module_path = c.launcher_path;
    // Has the same form as the command line that ExplainPlatform makes from the scenario: the path
    // in quotes, a blank, then the input. Any difference would make the two runs start from
    // different inputs.
    direct.command_line = "\"" + c.launcher_path + "\" " + c.input;
    if (!c.ini.empty()) direct.files[ini_path] = c.ini;
    c.scene(direct);
    run(direct);
    const Calls made = direct.only(kActionNames);

    // A second fake, because the first run has changed the first one. It gets no module path and
    // no command line: those have to come from the scenario.
    FakePlatform reality;
    if (!c.ini.empty()) reality.files[ini_path] = c.ini;
    c.scene(reality);
    Scenario scenario;
    scenario.launcher_path = c.launcher_path;
    scenario.input = c.input;
    ExplainPlatform platform(reality, scenario);
    // Which windows stay on top is looked up in the fake by this function. The reference to
    // reality holds because platform is declared later and destroyed earlier. A window that is not
    // found counts as not on top.
    platform.set_always_on_top_test([&reality](WindowHandle window) {
        const FakePlatform::Window* found = reality.find_window(window);
        return found != nullptr && found->topmost;
    });
    run(platform);

    Calls recorded;
    for (const Action& action : platform.actions()) recorded.push_back(as_call(action));
    // Joined into one text so that a failure shows the lines that differ, and so that order and
    // number count as well.
    EXPECT_EQ(join_lines(recorded), join_lines(made));
    // Guards against an agreement about nothing: two runs that both stopped early would be equal
    // too. A click is counted once, by its press.
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(recorded.begin(), recorded.end(),
                                                     [](const std::string& call) {
                                                         return call == "mouse_event(LEFTDOWN)";
                                                     })),
              c.expected_clicks);

    for (const std::string& call : reality.calls) {
        // Looks at the function's name alone, so the arguments of a read do not matter.
        EXPECT_NE(std::find(kReadNames.begin(), kReadNames.end(), name_of(call)), kReadNames.end())
            << "reality was asked to act: " << call;
    }
    EXPECT_TRUE(reality.started.empty());
    // The reads open processes and files to learn who owns a window, so this checks that each such
    // handle was closed again.
    EXPECT_TRUE(reality.open_process_handles().empty());
    EXPECT_TRUE(reality.open_file_handles().empty());
    // The profile reads came from reality's file, and the same as the launcher read directly.
    EXPECT_EQ(reality.only({"GetPrivateProfileStringA"}), direct.only({"GetPrivateProfileStringA"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExplainAgreementTest, ::testing::ValuesIn(agreement_cases()),
                         [](const ::testing::TestParamInfo<AgreementCase>& info) { return std::string(info.param.name); });

// GoogleTest makes a new fixture for each test, so each one starts with a fresh reality and an
// empty list of calls.
class ExplainPlatformTest : public ::testing::Test {
protected:
    FakePlatform reality;
};

TEST_F(ExplainPlatformTest, GivesTheLauncherItsPathAndTheBrowsersCommandLine) {
    Scenario scenario;
    scenario.launcher_path = "C:\\G\\korvel.exe";
    scenario.input = "+port 1";
    ExplainPlatform platform(reality, scenario);
    EXPECT_EQ(platform.own_module(), kLauncherModule);
    EXPECT_STREQ(platform.process_command_line(), "\"C:\\G\\korvel.exe\" +port 1");

    char buffer[32];
    // The count leaves out the terminator: 5 characters for the folder and 10 for the name.
    EXPECT_EQ(platform.module_file_name(kLauncherModule, buffer, sizeof buffer), 15u);
    EXPECT_STREQ(buffer, "C:\\G\\korvel.exe");
    // A path that does not fit is cut and terminated, and reported as filling the buffer.
    EXPECT_EQ(platform.module_file_name(kLauncherModule, buffer, 8), 8u);
    EXPECT_STREQ(buffer, "C:\\G\\ko");
    // Another module's handle gets 0, the system's answer for a failure, and not the launcher's
    // path.
    EXPECT_EQ(platform.module_file_name(0x1234, buffer, sizeof buffer), 0u);

    scenario.input.clear();
    ExplainPlatform without_input(reality, scenario);
    // With no input the line ends at the closing quote, without a trailing blank.
    EXPECT_STREQ(without_input.process_command_line(), "\"C:\\G\\korvel.exe\"");
    EXPECT_TRUE(reality.calls.empty());
}

// A window given by its size and position, and what the launcher must be told about it. The
// rectangle holds the sums: 100 + 806 is 906 for the right edge, and -300 + 806 is 506 where the
// window begins left of the screen.
struct GivenWindowCase {
    const char* name;
    GivenWindow window;
    std::uint32_t style;
    WindowRect rect;
};

class GivenWindowTest : public ::testing::TestWithParam<GivenWindowCase> {};

TEST_P(GivenWindowTest, IsTheOnlyWindowAndAnswersForItself) {
    const GivenWindowCase& c = GetParam();
    FakePlatform reality;
    // Its title would pass for the game's, so it would show in the list below if reality's windows
    // were mixed in with the given one.
    reality.windows.push_back({0x0A00, "BF2 (the real one)", 0, {}, true});
    Scenario scenario;
    scenario.window = c.window;
    ExplainPlatform platform(reality, scenario);

    std::vector<WindowHandle> seen;
    platform.enum_windows(
        [](WindowHandle window, void* context) {
            static_cast<std::vector<WindowHandle>*>(context)->push_back(window);
            return true;
        },
        &seen);
    EXPECT_EQ(seen, std::vector<WindowHandle>{kGivenWindow});

    char title[1024];
    EXPECT_EQ(platform.window_text(kGivenWindow, title, sizeof title),
              static_cast<int>(std::string(kGivenWindowTitle).size()));
    EXPECT_STREQ(title, kGivenWindowTitle);
    // The made-up title has to contain what the launcher looks for, otherwise the given window
    // would be listed but not taken as the game's.
    EXPECT_NE(std::string(title).find("BF2 ("), std::string::npos);
    EXPECT_EQ(platform.window_style(kGivenWindow), c.style);
    WindowRect rect;
    ASSERT_TRUE(platform.window_rect(kGivenWindow, rect));
    EXPECT_EQ(rect.left, c.rect.left);
    EXPECT_EQ(rect.top, c.rect.top);
    EXPECT_EQ(rect.right, c.rect.right);
    EXPECT_EQ(rect.bottom, c.rect.bottom);
    // Thread 0 says that no thread stands behind this window, so there is none whose keyboard
    // layout could be asked for.
    EXPECT_EQ(platform.window_thread(kGivenWindow, nullptr), 0u);
    // Nothing about the made-up window is asked of reality; the metrics are.
    EXPECT_EQ(platform.system_metric(SystemMetric::CaptionHeight), 18);
    // Compares the whole list, so one question about the window that slipped through to reality
    // would fail here.
    EXPECT_EQ(reality.calls, (Calls{"GetSystemMetrics(4)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GivenWindowTest,
    ::testing::Values(GivenWindowCase{"Captioned", {806, 628, 100, 50, true}, 0x14CF0000, {100, 50, 906, 678}},
                      GivenWindowCase{"Captionless", {800, 600, 0, 0, false}, 0x94000000, {0, 0, 800, 600}},
                      GivenWindowCase{"LeftOfTheScreen", {806, 628, -300, -100, true}, 0x14CF0000,
                                      {-300, -100, 506, 528}}),
    [](const ::testing::TestParamInfo<GivenWindowCase>& info) { return std::string(info.param.name); });

TEST_F(ExplainPlatformTest, TakesTheWindowAsInFrontOnceAskedAndCapsLockAsGiven) {
    reality.key_states[kKeyCapsLock] = 0;
    reality.key_states[kKeyShift] = static_cast<std::int16_t>(0x8000);
    reality.foreground = 0x0A00;
    Scenario scenario;
    scenario.caps_lock = true;
    ExplainPlatform platform(reality, scenario);
    // Before anything was asked to the front the answer is no window, although reality has 0x0A00
    // there. From then on it is the window last asked for.
    EXPECT_EQ(platform.foreground_window(), kNoWindow);
    EXPECT_TRUE(platform.set_foreground_window(0x0B20));
    EXPECT_EQ(platform.foreground_window(), 0x0B20u);
    // The scenario's true becomes 1, the low bit that GetKeyState sets for a key that is switched
    // on. Reality's 0 must not come through, while Shift, which no scenario sets, must.
    EXPECT_EQ(platform.key_state(kKeyCapsLock), 1);
    EXPECT_EQ(platform.key_state(kKeyShift), static_cast<std::int16_t>(0x8000));
    // The answer is kept, so that the explanation can tell which state the launcher was given.
    EXPECT_EQ(platform.caps_lock_read(), std::optional<std::int16_t>(1));
    // Neither the foreground nor the overridden Caps Lock state was asked of reality.
    EXPECT_EQ(reality.calls, (Calls{"GetKeyState(0x10)"}));
}

TEST_F(ExplainPlatformTest, KeepsEveryProfileReadWithWhatItAnswered) {
    reality.files["C:\\G\\korvel.ini"] = "[S]\nk=  \"quoted value\"  \nlong=" + std::string(150, 'v') + "\n";
    Scenario scenario;
    ExplainPlatform platform(reality, scenario);
    char value[100];
    // The blanks around the value and its one pair of quotes are gone, as with the system's own
    // function, which leaves 12 characters.
    EXPECT_EQ(platform.profile_string("S", "k", "", value, sizeof value, "C:\\G\\korvel.ini"), 12u);
    // The value has 150 characters and the buffer 100, so 99 fit beside the terminator, and the
    // return value is 99.
    EXPECT_EQ(platform.profile_string("S", "long", "", value, sizeof value, "C:\\G\\korvel.ini"), 99u);
    EXPECT_EQ(platform.profile_string("S", "none", "dflt", value, sizeof value, "C:\\G\\korvel.ini"), 4u);
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(platform.profile_reads().size(), 3u);
    EXPECT_EQ(platform.profile_reads()[0].value, "quoted value");
    // What is kept is the answer as the launcher got it, cut to 99 characters, and not the text in
    // the file. For a missing key it is the default.
    EXPECT_EQ(platform.profile_reads()[1].value, std::string(99, 'v'));
    EXPECT_EQ(platform.profile_reads()[2].value, "dflt");
    EXPECT_EQ(platform.profile_reads()[2].section, "S");
    EXPECT_EQ(platform.profile_reads()[2].key, "none");
    EXPECT_EQ(platform.profile_reads()[2].path, "C:\\G\\korvel.ini");
}

}  // namespace
}  // namespace korvel::explain
