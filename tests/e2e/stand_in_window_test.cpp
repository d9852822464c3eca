// The stand-in game's window mode, which quick-join tests stand on, checked against input
// sent the way the launcher sends it (SetCursorPos, mouse_event, keybd_event with
// MapVirtualKeyA's scan codes): the window is where and what it was asked to be, and the
// record holds every press and release at its screen point and every key with its scan
// code and the Shift state, in order; with the foreground taken during a held click, the
// keys after it no longer reach the game.
//
// And the Windows rules the launcher's recording fake imitates for the game window's owner
// and for a window that stops answering, checked once against the real calls.
//
// These cases use the whole desktop (pointer, foreground), so they run one at a time in a
// desktop seat of their own.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "game_record.h"
#include "process_run.h"
#include "player_input.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

struct WindowCase {
    const char* name;
    const char* style;  // hex, as the variable takes it
    int left, top, width, height;
    int steal_at_press;  // 0: never
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

// One line of the window-mode record: its time, its kind, the rest.
struct Event {
    unsigned long ms = 0;
    std::string kind;
    std::string details;
};

std::vector<Event> read_events(const std::string& path) {
    std::vector<Event> events;
    std::istringstream lines(read_file(path));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Event event;
        fields >> event.ms >> event.kind;
        std::getline(fields >> std::ws, event.details);
        events.push_back(event);
    }
    return events;
}

// The events of the given kinds, as "kind details".
std::vector<std::string> only(const std::vector<Event>& events, const std::vector<std::string>& kinds) {
    std::vector<std::string> kept;
    for (const Event& event : events) {
        for (const std::string& kind : kinds) {
            if (event.kind == kind) kept.push_back(event.kind + " " + event.details);
        }
    }
    return kept;
}

// Waits until the record holds an event of this kind; false after timeout_ms.
bool wait_for(const std::string& path, const std::string& kind, unsigned long timeout_ms, std::vector<Event>& events) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        events = read_events(path);
        for (const Event& event : events) {
            if (event.kind == kind) return true;
        }
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return false;
}

// Waits until the record holds the event "kind details"; false after timeout_ms.
bool wait_for_event_text(const std::string& path, const std::string& text, unsigned long timeout_ms,
                         std::vector<Event>& events) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        events = read_events(path);
        for (const Event& event : events) {
            if (event.kind + " " + event.details == text) return true;
        }
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return false;
}

// Waits until window is the foreground window; false after timeout_ms.
bool wait_for_foreground(HWND window, unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    while (GetForegroundWindow() != window) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(10);
    }
    return true;
}

void press_key(BYTE key) {
    keybd_event(key, static_cast<BYTE>(MapVirtualKeyA(key, 0)), 0, 0);
    keybd_event(key, static_cast<BYTE>(MapVirtualKeyA(key, 0)), KEYEVENTF_KEYUP, 0);
}

std::string hex_key(const char* kind, unsigned key, unsigned scan, int shift) {
    char text[64];
    std::snprintf(text, sizeof text, "%s 0x%02X 0x%02X shift=%d", kind, key, scan, shift);
    return text;
}

class StandInWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(StandInWindowTest, RecordsWhatReachesIt) {
    const WindowCase& c = GetParam();
    Scene scene;
    const std::string game = scene.game_folder() + "BF2.exe";
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    BackgroundProcess process;
    ASSERT_TRUE(process.start("\"" + game + "\"",
                              {{kGameModeVariable, "window"},
                               {kRecordVariable, scene.record_path()},
                               {kWindowTitleVariable, "BF2 (stand-in 0.0.1-7, pid: 1234)"},
                               {kWindowStyleVariable, c.style},
                               {kWindowRectVariable, std::to_string(c.left) + "," + std::to_string(c.top) + "," +
                                                         std::to_string(c.width) + "," + std::to_string(c.height)},
                               {kStealAtPressVariable, std::to_string(c.steal_at_press)}}));
    std::vector<Event> events;
    ASSERT_TRUE(wait_for(scene.record_path(), "ready", 20000, events)) << "the game window did not come up";

    // The window, found by its title as the launcher finds it.
    HWND window = FindWindowA(nullptr, "BF2 (stand-in 0.0.1-7, pid: 1234)");
    ASSERT_NE(window, nullptr);
    RECT outer;
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(outer.left, c.left);
    EXPECT_EQ(outer.top, c.top);
    EXPECT_EQ(outer.right, c.left + c.width);
    EXPECT_EQ(outer.bottom, c.top + c.height);
    // Shown, and like every top-level window clipping its siblings.
    EXPECT_EQ(static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)) & 0xFFFF0000ul,
              std::strtoul(c.style, nullptr, 16) | WS_VISIBLE | WS_CLIPSIBLINGS);
    ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    ASSERT_TRUE(wait_for_foreground(window, 5000));

    // A click well inside the window, then Shift+A and 1.
    const int x = c.left + c.width / 2;
    const int y = c.top + c.height / 2;
    // The pointer rests on the point first and is put there once more right before the button,
    // as korvel's own clicks do (seen here on a loaded machine without the rest: a press at the
    // previous test's point); the button held as long as korvel holds it.
    player_press(x, y, 100);
    const std::string at_point = std::to_string(x) + " " + std::to_string(y);
    ASSERT_TRUE(wait_for_event_text(scene.record_path(), "release " + at_point + " 1", 5000, events))
        << "the release did not reach the window";
    const bool in_front_after_click = GetForegroundWindow() == window;
    keybd_event(VK_SHIFT, static_cast<BYTE>(MapVirtualKeyA(VK_SHIFT, 0)), 0, 0);
    press_key('A');
    keybd_event(VK_SHIFT, static_cast<BYTE>(MapVirtualKeyA(VK_SHIFT, 0)), KEYEVENTF_KEYUP, 0);
    press_key('1');
    if (c.steal_at_press == 1) {
        // No key may arrive: a while for one to come.
        Sleep(300);
    } else {
        // The last key's release reached the window before it is asked to close (a posted
        // WM_CLOSE would be handled before input still queued).
        EXPECT_TRUE(wait_for_event_text(scene.record_path(),
                                        hex_key("keyup", '1', MapVirtualKeyA('1', 0), 0), 5000, events));
    }

    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(process.wait(10000)) << "the game did not end when its window was closed";
    EXPECT_EQ(process.exit_code(), 0u);
    events = read_events(scene.record_path());

    const std::string at = std::to_string(x) + " " + std::to_string(y);
    if (c.steal_at_press == 1) {
        EXPECT_FALSE(in_front_after_click);
        EXPECT_EQ(only(events, {"press", "taken", "release"}),
                  (std::vector<std::string>{"press " + at + " 1", "taken ", "release " + at + " 1"}));
        EXPECT_TRUE(only(events, {"keydown", "keyup"}).empty());
    } else {
        EXPECT_TRUE(in_front_after_click);
        EXPECT_EQ(only(events, {"press", "release"}),
                  (std::vector<std::string>{"press " + at + " 1", "release " + at + " 1"}));
        const unsigned shift_scan = MapVirtualKeyA(VK_SHIFT, 0);
        EXPECT_EQ(only(events, {"keydown", "keyup"}),
                  (std::vector<std::string>{hex_key("keydown", VK_SHIFT, shift_scan, 1),
                                            hex_key("keydown", 'A', MapVirtualKeyA('A', 0), 1),
                                            hex_key("keyup", 'A', MapVirtualKeyA('A', 0), 1),
                                            hex_key("keyup", VK_SHIFT, shift_scan, 0),
                                            hex_key("keydown", '1', MapVirtualKeyA('1', 0), 0),
                                            hex_key("keyup", '1', MapVirtualKeyA('1', 0), 0)}));
    }
    EXPECT_EQ(only(events, {"closed"}), std::vector<std::string>{"closed "});
}

INSTANTIATE_TEST_SUITE_P(StandInWindow, StandInWindowTest,
                         ::testing::Values(WindowCase{"Captioned", "00CF0000", 100, 80, 800, 600, 0},
                                           WindowCase{"Popup", "94000000", 0, 0, 1024, 768, 0},
                                           WindowCase{"ForegroundTakenDuringClick", "00CF0000", 200, 150, 640, 480, 1}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// Whether path ends in "\\" + file_name, letters compared without regard to case.
bool ends_in_file(const std::string& path, const std::string& file_name) {
    const std::string suffix = "\\" + file_name;
    return path.size() >= suffix.size() &&
           lstrcmpiA(path.c_str() + path.size() - suffix.size(), suffix.c_str()) == 0;
}

// The owner of a window as the launcher asks for it: the process id, a handle opened for
// limited queries, the full path of its executable; a buffer that cannot hold the path and
// its terminator is an error; a window that is gone has no thread and leaves the process id
// as it was.
TEST(StandInWindowRules, TheOwnerOfAWindowIsAskedAsTheFakeAnswers) {
    Scene scene;
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    BackgroundProcess process;
    ASSERT_TRUE(process.start("\"" + scene.game_folder() + "BF2.exe\"",
                              {{kGameModeVariable, "window"},
                               {kRecordVariable, scene.record_path()},
                               {kWindowTitleVariable, "BF2 (owner)"}}));
    std::vector<Event> events;
    ASSERT_TRUE(wait_for(scene.record_path(), "ready", 20000, events)) << "the game window did not come up";
    HWND window = FindWindowA(nullptr, "BF2 (owner)");
    ASSERT_NE(window, nullptr);

    DWORD process_id = 0;
    EXPECT_NE(GetWindowThreadProcessId(window, &process_id), 0u);
    EXPECT_EQ(process_id, process.process_id());
    HANDLE owner = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    ASSERT_NE(owner, nullptr) << GetLastError();
    char path[1024];
    DWORD size = sizeof path;
    ASSERT_TRUE(QueryFullProcessImageNameA(owner, 0, path, &size)) << GetLastError();
    const std::string image(path);
    EXPECT_EQ(size, image.size()) << "the size comes back without the terminator";
    EXPECT_TRUE(ends_in_file(image, "BF2.exe")) << image;
    // Exactly room for the path and its terminator, then one less.
    size = static_cast<DWORD>(image.size() + 1);
    EXPECT_TRUE(QueryFullProcessImageNameA(owner, 0, path, &size));
    EXPECT_EQ(size, image.size());
    size = static_cast<DWORD>(image.size());
    SetLastError(0);
    EXPECT_FALSE(QueryFullProcessImageNameA(owner, 0, path, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_TRUE(CloseHandle(owner));

    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(process.wait(10000));
    // The window is gone: no thread, and the process id left as it was.
    process_id = 0x1234;
    EXPECT_EQ(GetWindowThreadProcessId(window, &process_id), 0u);
    EXPECT_EQ(process_id, 0x1234u);
}

// A window whose thread stops handling messages: SendMessageTimeoutA gives up after its
// timeout and ShowWindowAsync does not wait at all; once the thread takes messages again,
// the restore asked for before the question has been made when the question is answered.
TEST(StandInWindowRules, AWindowThatStopsAnsweringIsAskedWithABound) {
    Scene scene;
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    BackgroundProcess process;
    ASSERT_TRUE(process.start("\"" + scene.game_folder() + "BF2.exe\"",
                              {{kGameModeVariable, "window"},
                               {kRecordVariable, scene.record_path()},
                               {kWindowTitleVariable, "BF2 (hanging)"},
                               {kWindowShowVariable, "maximized"}}));
    std::vector<Event> events;
    ASSERT_TRUE(wait_for(scene.record_path(), "ready", 20000, events)) << "the game window did not come up";
    HWND window = FindWindowA(nullptr, "BF2 (hanging)");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(IsZoomed(window));

    DWORD_PTR result = 0;
    ULONGLONG before = GetTickCount64();
    EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &result), 0);
    EXPECT_LT(GetTickCount64() - before, 500u);

    ASSERT_TRUE(PostMessageA(window, kHangMessage, 2500, 0));
    ASSERT_TRUE(wait_for(scene.record_path(), "hang", 5000, events));
    before = GetTickCount64();
    EXPECT_EQ(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &result), 0);
    const ULONGLONG waited = GetTickCount64() - before;
    EXPECT_GE(waited, 900u);
    EXPECT_LT(waited, 2000u);
    before = GetTickCount64();
    EXPECT_TRUE(ShowWindowAsync(window, SW_RESTORE));
    EXPECT_LT(GetTickCount64() - before, 200u) << "ShowWindowAsync waited for the window";
    EXPECT_NE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &result), 0);
    EXPECT_FALSE(IsZoomed(window)) << "answered before the restore asked for earlier was made";
    events = read_events(scene.record_path());
    EXPECT_EQ(only(events, {"answering"}).size(), 1u);

    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(process.wait(10000));
}

}  // namespace
}  // namespace korvel::e2e
