// Quick join end to end under Wine with two monitors: the right one primary at (0, 0), the
// left one at (-1280, 0), as Windows lays out a second monitor left of the primary (the
// monitors desktop of wine-session.sh). The real korvel.exe runs as a browser starts it, with
// quick join on and automatic points, while the stand-in game's window stands where the case
// puts it:
//
//   - a window without a caption (a full-screen game) filling the left monitor, at negative
//     coordinates, and one filling the primary;
//   - a captioned window on the left monitor.
//
// Before the join each case checks what Wine reports: two monitors where the desktop put them,
// the game window at the rectangle asked for, on the monitor asked for, and the game window
// under each of its points. Then the game gets the whole join: the eight presses at the points
// the rules give for its rectangle (counted from its own corner, or from its estimated client
// area), the fields emptied and the address, the port and the password typed; korvel exits
// with 0 and starts no game.
//
// These cases drive the pointer and the keyboard in a desktop of two monitors, so they run
// one at a time in a seat of that desktop (the monitors group in CMakeLists.txt).
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "desktop_layout.h"
#include "game_window.h"
#include "join_rules.h"
#include "process_run.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

const Desktop kMonitorsDesktop = {"Monitors", "monitors"};

// The monitors as the desktop sets them up, in Windows' virtual-screen coordinates.
constexpr RECT kPrimary = {0, 0, 1280, 1024};
constexpr RECT kLeft = {-1280, 0, 0, 1024};

constexpr const char* kPopup = "80000000";
constexpr const char* kOverlapped = "00CF0000";

struct MonitorCase {
    std::string name;
    GameWindowOptions window;
    RECT monitor;  // the monitor the window stands on
};

void PrintTo(const MonitorCase& c, std::ostream* out) { *out << c.name; }

MonitorCase on_monitor(std::string name, std::string style, int left, int top, int width, int height,
                       const RECT& monitor) {
    MonitorCase c;
    c.name = std::move(name);
    c.window.style = std::move(style);
    c.window.left = left;
    c.window.top = top;
    c.window.width = width;
    c.window.height = height;
    c.monitor = monitor;
    return c;
}

std::vector<MonitorCase> monitor_cases() {
    return {
        on_monitor("CaptionlessOnTheLeftMonitor", kPopup, -1280, 0, 1280, 1024, kLeft),
        on_monitor("CaptionlessOnThePrimaryMonitor", kPopup, 0, 0, 1280, 1024, kPrimary),
        on_monitor("CaptionedOnTheLeftMonitor", kOverlapped, -1100, 100, 808, 627, kLeft),
    };
}

std::string rect_text(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

std::string rect_text(const ScreenRect& rect) {
    return rect_text(RECT{rect.left, rect.top, rect.right, rect.bottom});
}

// Every monitor Wine reports, each as "l,t,r,b" with " primary" after the primary one.
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return TRUE;
    reinterpret_cast<std::vector<std::string>*>(found)->push_back(
        rect_text(info.rcMonitor) + ((info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? " primary" : ""));
    return TRUE;
}

std::vector<std::string> reported_monitors() {
    std::vector<std::string> found;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string monitor_of(std::uintptr_t window) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    const HMONITOR monitor = MonitorFromWindow(reinterpret_cast<HWND>(window), MONITOR_DEFAULTTONULL);
    if (monitor == nullptr || !GetMonitorInfoA(monitor, &info)) return "none";
    return rect_text(info.rcMonitor);
}

constexpr int kIntervalMs = 20;
constexpr const char* kAddress = "10.0.0.5";
constexpr const char* kPort = "16567";
constexpr const char* kPassword = "s3cr@t";

class TwoMonitorsTest : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(TwoMonitorsTest, GameWindowGetsTheWholeJoin) {
    const MonitorCase& c = GetParam();
    ASSERT_EQ(not_in(kMonitorsDesktop), "");
    const std::vector<std::string> monitors = reported_monitors();
    std::string listed;
    for (const std::string& monitor : monitors) listed += " [" + monitor + "]";
    std::printf("Wine's monitors:%s; the virtual screen %d,%d %dx%d\n", listed.c_str(),
                GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    ASSERT_EQ(monitors, (std::vector<std::string>{rect_text(kPrimary) + " primary", rect_text(kLeft)}))
        << "Wine does not see the desktop's two monitors (32-bit Wine reads them through the 32-bit Xinerama "
           "library, libxinerama1:i386)";

    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", automatic_join_settings(kIntervalMs)));

    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", c.window, 20000))
        << "the stand-in game's window did not come up\n"
        << game.record();
    const ReadyWindow& ready = game.ready();
    const ScreenRect asked{c.window.left, c.window.top, c.window.left + c.window.width,
                           c.window.top + c.window.height};
    std::printf("%s: GetWindowRect %s, style %08X, on the monitor %s\n", c.name.c_str(),
                rect_text(ready.rect).c_str(), ready.style, monitor_of(ready.window).c_str());
    const std::uint32_t style = std::strtoul(c.window.style.c_str(), nullptr, 16);
    ASSERT_EQ(ready.style & 0xFFFF0000u, style | WS_VISIBLE | WS_CLIPSIBLINGS) << game.record();
    ASSERT_EQ(rect_text(ready.rect), rect_text(asked)) << "the window is not where asked\n" << game.record();
    ASSERT_EQ(monitor_of(ready.window), rect_text(c.monitor)) << game.record();

    const std::array<Point, 8> points = automatic_points(client_estimate(ready, ready.rect));
    std::array<std::uintptr_t, 8> wanted;
    wanted.fill(ready.window);
    ASSERT_EQ(wait_for_layout(points, wanted, 3000), "") << "the game window is not under its own points";

    const ProcessRun run = scene.launch("\"" + scene.game_folder() + "korvel.exe\" +joinServer " + kAddress +
                                            " +port " + kPort + " +password " + kPassword,
                                        scene.browser_folder());
    EXPECT_EQ(quick_join_run_faults(scene, run), "");
    ASSERT_TRUE(game.close(10000)) << "the stand-in game did not end with 0\n" << game.record();

    const std::string typed[3] = {kAddress, kPort, kPassword};
    const ExpectedRun expected = expected_run(points, kIntervalMs, typed, jis_key);
    std::vector<std::string> expected_input;
    for (const ExpectedInput& input : expected.input) expected_input.push_back(input.text);
    const std::vector<RecordedEvent> events = after_ready(game.events());
    const std::vector<RecordedEvent> hits = only(events, {"hit"});
    EXPECT_EQ(texts(only(events, {"press", "release", "inputdown", "inputup"})), expected_input) << game.record();
    EXPECT_EQ(texts(hits), expected.hits) << game.record();
    EXPECT_EQ(texts(only(events, {"keydown", "keyup"})), expected.keys) << game.record();
    std::printf("%s: the game got %zu of %zu presses (the first at %ld,%ld), %zu of %zu key events\n", c.name.c_str(),
                hits.size(), expected.hits.size(), points[0].x, points[0].y,
                only(events, {"keydown", "keyup"}).size(), expected.keys.size());
}

INSTANTIATE_TEST_SUITE_P(TwoMonitors, TwoMonitorsTest, ::testing::ValuesIn(monitor_cases()),
                         [](const ::testing::TestParamInfo<MonitorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvel::e2e
