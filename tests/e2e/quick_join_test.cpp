// Quick join end to end under Wine: the real korvel.exe, started with an exact command line
// the way a server browser starts it, while the stand-in game's window is open. What the
// window and the stand-in's low-level hooks record is held to what quick join must do:
//
//   - the eight presses at the screen points worked out here from the window's rectangle and
//     the metrics the stand-in itself reads (automatic points) or from korvel.ini's
//     configured points, each press released again after the 100 ms hold;
//   - after the fifth, sixth and seventh click 30 Backspaces and then the address, the port
//     and the password as JIS-layout keys (or, with KEY_LAYOUT=AUTO, as the window's keyboard
//     layout has them), with the scan codes MapVirtualKeyA gives and Shift as the game sees it;
//   - every pause: the step interval before each click and once more after the first, the
//     hold, 20 ms after each key;
//   - the end of the sequence when another window takes the foreground, when the window
//     never comes to the front, and when it closes before the first click;
//   - with two game windows, only the first that EnumWindows reports is used;
//   - a window with the game's title that another program owns gets nothing: the game is
//     started instead, or, when the game's own window is open too, that one is driven;
//   - a game window that stops handling messages for 16 s gets nothing and korvel ends
//     within 10 s, starting no game; one that stops for 2 s is driven once it answers; one
//     that stops at the second click gets no further click, and korvel ends;
//   - in every run korvel exits with 0, changes nothing in the game folder and starts no game.
//
// The expectations are written out here from the rules (the fraction table by its bit
// patterns, the JIS key tables as data), not taken from the launcher's code.
//
// These cases put a game window on the desktop and drive the pointer and the keyboard, so
// they run one at a time in a desktop seat of their own (the desktop cases in CMakeLists.txt).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "game_record.h"
#include "game_window.h"
#include "join_rules.h"
#include "process_run.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

// --- The cases ------------------------------------------------------------------------

enum class PointSource { Automatic, Configured };

struct QuickJoinCase {
    std::string name;
    GameWindowOptions window;
    PointSource points = PointSource::Automatic;
    std::array<Point, 8> configured = {};
    int interval_ms = 0;
    // The values the browser passes with +joinServer, +port and +password.
    std::string address = "10.0.0.5";
    std::string port = "16567";
    std::string password = "abc";
    bool key_layout_auto = false;
    // A second game window, started after the first.
    bool two_windows = false;
    // The executables the first and the second window run as (copies of the stand-in in the
    // game folder); the game's own is BF2.exe.
    std::string window_file = "BF2.exe";
    std::string second_file = "BF2.exe";
    // How long the game window stops handling messages, from just before korvel starts.
    unsigned hang_ms = 0;
    // The browser's text exactly, when it is not +joinServer, +port and +password with the
    // values above (which are then what the fields get).
    std::string browser_text;

    QuickJoinCase at(std::string style, int left, int top, int width, int height) const {
        return with([&](QuickJoinCase& c) {
            c.window.style = style;
            c.window.left = left;
            c.window.top = top;
            c.window.width = width;
            c.window.height = height;
        });
    }
    QuickJoinCase maximized() const { return with([](QuickJoinCase& c) { c.window.maximized = true; }); }
    // Maximised, then minimised: the restore brings it back maximised.
    QuickJoinCase maximized_then_minimized() const {
        return with([](QuickJoinCase& c) {
            c.window.maximized = true;
            c.window.minimized = true;
        });
    }
    QuickJoinCase configured_points(std::array<Point, 8> points) const {
        return with([&](QuickJoinCase& c) {
            c.points = PointSource::Configured;
            c.configured = points;
        });
    }
    QuickJoinCase every(int interval_ms) const { return with([&](QuickJoinCase& c) { c.interval_ms = interval_ms; }); }
    QuickJoinCase typing(std::string address, std::string port, std::string password) const {
        return with([&](QuickJoinCase& c) {
            c.address = address;
            c.port = port;
            c.password = password;
        });
    }
    QuickJoinCase layout_auto() const { return with([](QuickJoinCase& c) { c.key_layout_auto = true; }); }
    // The browser sends text; the three fields get address, port and password.
    QuickJoinCase sent_as(std::string text, std::string address, std::string port, std::string password) const {
        return typing(address, port, password).with([&](QuickJoinCase& c) { c.browser_text = text; });
    }
    QuickJoinCase taken_at_press(int press) const {
        return with([&](QuickJoinCase& c) { c.window.steal_at_press = press; });
    }
    QuickJoinCase activation(std::string mode) const {
        return with([&](QuickJoinCase& c) { c.window.activation = mode; });
    }
    QuickJoinCase second_window() const { return with([](QuickJoinCase& c) { c.two_windows = true; }); }
    QuickJoinCase run_as(std::string file) const { return with([&](QuickJoinCase& c) { c.window_file = file; }); }
    QuickJoinCase second_run_as(std::string file) const {
        return with([&](QuickJoinCase& c) {
            c.two_windows = true;
            c.second_file = file;
        });
    }
    QuickJoinCase hanging(unsigned ms) const { return with([&](QuickJoinCase& c) { c.hang_ms = ms; }); }
    QuickJoinCase falls_silent_at_press(int press, unsigned ms) const {
        return with([&](QuickJoinCase& c) {
            c.window.hang_at_press = press;
            c.window.hang_ms = ms;
        });
    }

    QuickJoinCase moves_at_release(int release, int dy) const {
        return with([&](QuickJoinCase& c) {
            c.window.move_at_release = release;
            c.window.move_dy = dy;
        });
    }

    // Whether all eight steps are expected to run.
    bool runs_through() const {
        return window.steal_at_press == 0 && window.activation.empty() && window.hang_at_press == 0 &&
               window.move_at_release == 0;
    }
    // Whether the first window is the game's own (runs as the game's executable).
    bool game_owned() const { return window_file == kGameFile; }
    // Whether the window stops answering for longer than korvel waits.
    bool silent() const { return hang_ms > kLongestAnswerWaitMs; }
    static constexpr const char* kGameFile = "BF2.exe";
    // Two questions of 5 s each at the most.
    static constexpr unsigned kLongestAnswerWaitMs = 10000;
    // The three texts as they are typed.
    void typed(std::string (&texts)[3]) const {
        texts[0] = address;
        texts[1] = port;
        texts[2] = without_quotes(password);
    }

private:
    template <typename Change>
    QuickJoinCase with(Change change) const {
        QuickJoinCase changed = *this;
        change(changed);
        return changed;
    }
};

void PrintTo(const QuickJoinCase& c, std::ostream* out) { *out << c.name; }

QuickJoinCase quick_join(std::string name) {
    QuickJoinCase c;
    c.name = std::move(name);
    return c;
}

// WS_POPUP, WS_OVERLAPPEDWINDOW, WS_CAPTION | WS_SYSMENU (a dialog frame with a caption),
// and WS_DLGFRAME alone (one of the two caption bits, and no caption bar).
constexpr const char* kPopup = "80000000";
constexpr const char* kOverlapped = "00CF0000";
constexpr const char* kCaptionSysMenu = "00C80000";
constexpr const char* kDialogFrame = "00400000";

// Configured points for a captioned window of at least 640 x 480: relative to its client
// area, the first on its top-left corner.
constexpr std::array<Point, 8> kClientPoints = {
    Point{0, 0}, Point{120, 12}, Point{240, 30}, Point{30, 350},
    Point{500, 200}, Point{500, 230}, Point{500, 260}, Point{450, 300}};
// Configured points for the captionless window at (150, 100): screen coordinates.
constexpr std::array<Point, 8> kScreenPoints = {
    Point{150, 100}, Point{270, 112}, Point{390, 130}, Point{180, 450},
    Point{650, 300}, Point{650, 330}, Point{650, 360}, Point{600, 400}};

// The cases that run all eight steps. Across them every printable character but the plus
// sign is typed at least once (the plus sign separates the browser's options, so it never
// reaches a field).
std::vector<QuickJoinCase> full_sequence_cases() {
    return {
        quick_join("PopupAutomatic")
            .at(kPopup, 40, 10, 800, 600)
            .typing("10.0.0.5", "16567", "\"Secret Word\""),
        quick_join("PopupConfigured")
            .at(kPopup, 150, 100, 800, 600)
            .configured_points(kScreenPoints)
            .every(40)
            .typing("ABCDEFGHIJKLM.example", "29900", "nopqrstuvwxyz!\"#$%"),
        quick_join("OverlappedAutomatic")
            .at(kOverlapped, 100, 80, 1024, 768)
            .every(25)
            .typing("abcdefghijklm-host", "3478", "NOPQRSTUVWXYZ&'()*"),
        quick_join("OverlappedConfigured")
            .at(kOverlapped, 100, 80, 1024, 768)
            .configured_points(kClientPoints)
            .every(60)
            .typing("[2001:db8::1]", "443", ",-./:;"),
        quick_join("CaptionSysMenuAutomatic")
            .at(kCaptionSysMenu, 120, 60, 800, 600)
            .every(10)
            .typing("srv_01.example.net", "8080", "<=>?@"),
        quick_join("CaptionSysMenuConfigured")
            .at(kCaptionSysMenu, 120, 60, 800, 600)
            .configured_points(kClientPoints)
            .every(80)
            .typing("host\\name", "1", "[\\]^_"),
        quick_join("DialogFrameOnlyAutomatic")
            .at(kDialogFrame, 90, 70, 640, 480)
            .typing("a`b{c|d}e~f", "0", "pass word"),
        quick_join("DialogFrameOnlyConfigured")
            .at(kDialogFrame, 90, 70, 640, 480)
            .configured_points(kClientPoints)
            .every(30)
            .typing("192.168.1.20", "65535", "\"q\""),
        quick_join("MaximizedAutomatic")
            .at(kOverlapped, 100, 80, 800, 600)
            .maximized()
            .every(50)
            .typing("play.example.org", "16568", "Zz9"),
        // Restored from minimised to maximised, which lands a moment after it is asked for:
        // the points are planned on the maximised window once it has settled.
        quick_join("MaximizedFromMinimizedAutomatic")
            .at(kOverlapped, 100, 80, 800, 600)
            .maximized_then_minimized()
            .every(50)
            .typing("play.example.org", "16568", "Zz9"),
        quick_join("MaximizedConfigured")
            .at(kOverlapped, 100, 80, 800, 600)
            .maximized()
            .configured_points(kClientPoints)
            .every(20)
            .typing("10.0.0.7", "7777", "Tilde~Hat^"),
    };
}

std::vector<QuickJoinCase> quick_join_cases() {
    std::vector<QuickJoinCase> cases = full_sequence_cases();
    const QuickJoinCase overlapped = quick_join("").at(kOverlapped, 100, 80, 800, 600).every(30);
    const std::vector<QuickJoinCase> more = {
        // Every character but the plus sign by the US layout Xvfb gives: the at sign is Shift
        // with the 2 key there, where the JIS tables make it the plain 0xC0 key.
        quick_join("KeyLayoutAuto")
            .at(kPopup, 0, 0, 1024, 768)
            .layout_auto()
            .typing("10.0.0.5", "16567", "a@b!\"#$%&'()*,-./:;<=>?[\\]^_`{|}~09AZ"),
        quick_join("KeyLayoutJis").at(kPopup, 0, 0, 1024, 768).typing("10.0.0.5", "16567", "a@b"),
        // A server browser that sends the port inside +joinServer and no +port: the address
        // field gets the host, the port field the port, the password field is emptied.
        quick_join("JoinServerWithItsPortAndNoPort")
            .at(kOverlapped, 100, 80, 800, 600)
            .every(30)
            .sent_as("+restart 1 +joinServer 127.0.0.1:16567", "127.0.0.1", "16567", ""),
        // A quote left open would keep the game from being started; quick join types it as
        // it stands, each value into its own field.
        quick_join("LoneQuoteInPassword").at(kPopup, 0, 0, 1024, 768).typing("10.0.0.5", "16567", "a\"b"),
        // The foreground goes to another window while the button of a click is held: during
        // the second click (no field yet), the fifth (the address field's) and the seventh
        // (the password field's, the address and the port already typed).
        [&] {
            QuickJoinCase c = overlapped.taken_at_press(2);
            c.name = "ForegroundTakenDuringClick2";
            return c;
        }(),
        [&] {
            QuickJoinCase c = overlapped.taken_at_press(5);
            c.name = "ForegroundTakenDuringClick5";
            return c;
        }(),
        [&] {
            QuickJoinCase c = overlapped.taken_at_press(7).typing("10.0.0.5", "16567", "secret");
            c.name = "ForegroundTakenDuringClick7";
            return c;
        }(),
        // The window refuses to become active: ten waits of 500 ms, then nothing.
        [&] {
            QuickJoinCase c = overlapped.activation("refuse");
            c.name = "NeverInFront";
            return c;
        }(),
        // Asked to come to the front, the window closes: found, but gone before any click.
        [&] {
            QuickJoinCase c = overlapped.activation("close");
            c.name = "ClosedBeforeTheFirstClick";
            return c;
        }(),
        [&] {
            QuickJoinCase c = overlapped.second_window();
            c.name = "TwoGameWindows";
            return c;
        }(),
        // The same title in a window of another program: not the game's.
        [&] {
            QuickJoinCase c = overlapped.run_as("notes.exe").typing("10.0.0.5", "16567", "secret");
            c.name = "TitleOfAnotherProgram";
            return c;
        }(),
        // Another program's window with the game's title comes first in order: the game's
        // own window behind it is driven.
        [&] {
            QuickJoinCase c = overlapped.second_run_as("browser.exe").typing("10.0.0.5", "16567", "secret");
            c.name = "TitleOfAnotherProgramBeforeTheGame";
            return c;
        }(),
        // The game window stops handling messages for 16 s, well past the longest wait for an
        // answer: korvel gives up on it and has ended before the window answers again.
        [&] {
            QuickJoinCase c = overlapped.hanging(16000).typing("10.0.0.5", "16567", "secret");
            c.name = "GameWindowDoesNotAnswer";
            return c;
        }(),
        // It stops for 12 s at the second press: korvel clicks no more and ends.
        [&] {
            QuickJoinCase c = overlapped.falls_silent_at_press(2, 12000);
            c.name = "GameWindowFallsSilentAtClick2";
            return c;
        }(),
        // It moves itself 20 px down right after the address field's click: its address is
        // typed, and then nothing more, since the points no longer lie where they were planned
        // (the port would go into the address field, the password into the port's).
        [&] {
            QuickJoinCase c = overlapped.moves_at_release(5, 20).typing("10.0.0.5", "16567", "secret");
            c.name = "GameWindowMovesAfterTheAddressFieldsClick";
            return c;
        }(),
        // It stops for 2 s, maximised: korvel waits for it, restores it and joins.
        [&] {
            QuickJoinCase c = overlapped.maximized().hanging(2000);
            c.name = "GameWindowAnswersAfterTwoSeconds";
            return c;
        }(),
    };
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

TEST(QuickJoinCases, TypeEveryPrintableCharacterButThePlusSign) {
    std::set<char> typed;
    for (const QuickJoinCase& c : full_sequence_cases()) {
        std::string texts[3];
        c.typed(texts);
        for (const std::string& text : texts) typed.insert(text.begin(), text.end());
        for (const std::string& value : {c.address, c.port, c.password}) {
            EXPECT_EQ(value.find('+'), std::string::npos) << c.name << ": a plus sign would split the option";
        }
    }
    std::string missing;
    for (char c = 0x21; c <= 0x7E; ++c) {
        if (c != '+' && typed.count(c) == 0) missing += c;
    }
    EXPECT_EQ(missing, "");
}

// --- Running a case -------------------------------------------------------------------

std::string settings_file(const QuickJoinCase& c) {
    std::string ini = "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n";
    ini += std::string("SEQ_AUTO_CALC=") + (c.points == PointSource::Automatic ? "1" : "0") + "\r\n";
    ini += "SEQ_INTERVAL=" + std::to_string(c.interval_ms) + "\r\n";
    ini += std::string("KEY_LAYOUT=") + (c.key_layout_auto ? "AUTO" : "JIS") + "\r\n";
    ini += "SEQ_NAME=Joining\r\n\r\n[Joining]\r\n";
    for (int step = 0; step < 8; ++step) {
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%ld\r\nSEQ%02d_Y=%ld\r\n", step, c.configured[step].x, step,
                      c.configured[step].y);
        ini += line;
    }
    return ini;
}

std::string command_line(const Scene& scene, const QuickJoinCase& c) {
    if (!c.browser_text.empty()) return "\"" + scene.game_folder() + "korvel.exe\" " + c.browser_text;
    return "\"" + scene.game_folder() + "korvel.exe\" +joinServer " + c.address + " +port " + c.port +
           " +password " + c.password;
}

BOOL CALLBACK find_game_window(HWND window, LPARAM found) {
    char title[1024] = {};
    GetWindowTextA(window, title, sizeof title);
    if (std::strstr(title, "BF2 (") == nullptr) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The first top-level window whose title contains "BF2 (", in EnumWindows' order.
std::uintptr_t first_game_window() {
    HWND found = nullptr;
    EnumWindows(find_game_window, reinterpret_cast<LPARAM>(&found));
    return reinterpret_cast<std::uintptr_t>(found);
}

// Waits up to timeout_ms for an event of the given kind in the window's record.
bool wait_for_event(const GameWindow& window, const std::string& kind, unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        if (!only(window.events(), {kind}).empty()) return true;
        Sleep(10);
    } while (GetTickCount64() < deadline);
    return false;
}

// The events after "ready".
std::vector<RecordedEvent> after_ready(const std::vector<RecordedEvent>& events) {
    auto ready = std::find_if(events.begin(), events.end(), [](const RecordedEvent& e) { return e.kind == "ready"; });
    return ready == events.end() ? std::vector<RecordedEvent>() : std::vector<RecordedEvent>(ready + 1, events.end());
}

bool same_rect(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string rect_text(const ScreenRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Every gap between two recorded input events at least the pause expected before the
// second and at most kLateUs longer; one failure lists every gap that is out of bounds.
void expect_pauses(const std::vector<RecordedEvent>& input, const std::vector<ExpectedInput>& expected) {
    std::string wrong;
    const std::size_t count = std::min(input.size(), expected.size());
    long long least_late = kLateUs;
    long long most_late = 0;
    for (std::size_t i = 1; i < count; ++i) {
        const long long gap = input[i].us - input[i - 1].us;
        const long long pause = expected[i].pause_us;
        least_late = std::min(least_late, gap - pause);
        most_late = std::max(most_late, gap - pause);
        if (gap < pause || gap > pause + kLateUs) {
            wrong += "  #" + std::to_string(i) + " " + input[i].text() + ": " + std::to_string(gap) +
                     " us after the event before, expected " + std::to_string(pause) + " us to " +
                     std::to_string(pause + kLateUs) + " us\n";
        }
    }
    EXPECT_EQ(wrong, "") << "pauses out of bounds";
    std::printf("%zu pauses, each longer than required by %lld us to %lld us\n", count - 1, least_late, most_late);
}

std::vector<std::string> input_texts(const std::vector<ExpectedInput>& expected) {
    std::vector<std::string> result;
    for (const ExpectedInput& e : expected) result.push_back(e.text);
    return result;
}

template <typename T>
std::vector<T> prefix(const std::vector<T>& items, std::size_t count) {
    return std::vector<T>(items.begin(), items.begin() + std::min(count, items.size()));
}

class QuickJoinTest : public ::testing::TestWithParam<QuickJoinCase> {};

TEST_P(QuickJoinTest, DrivesTheGameWindowAsTheRulesSay) {
    const QuickJoinCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", settings_file(c)));
    for (const std::string& file : {c.window_file, c.second_file}) ASSERT_TRUE(scene.install_game(file));
    const std::string game_program = scene.game_folder() + c.window_file;

    GameWindow game;
    ASSERT_TRUE(game.start(game_program, scene.root() + "window.txt", c.window, 20000))
        << "the stand-in game's window did not come up\n"
        << game.record();
    GameWindow second;
    if (c.two_windows) {
        GameWindowOptions options = c.window;
        options.title = "BF2 (stand-in 0.0.1-7, pid: 5678)";
        options.left += 200;
        options.top += 120;
        if (c.second_file != QuickJoinCase::kGameFile) {
            // Below the game's window, clear of its click points: a window that is not driven
            // must not be in the way of the clicks either.
            options.left = c.window.left;
            options.top = c.window.top + c.window.height + 10;
        }
        ASSERT_TRUE(second.start(scene.game_folder() + c.second_file, scene.root() + "second-window.txt", options,
                                 20000))
            << second.record();
    }
    const ReadyWindow& ready = game.ready();

    // The window is what the case asked for: the style exactly (besides WS_VISIBLE,
    // WS_CLIPSIBLINGS and, shown maximised, WS_MAXIMIZE), the rectangle as asked, or, shown
    // maximised, as its normal one.
    const std::uint32_t style = std::strtoul(c.window.style.c_str(), nullptr, 16);
    const bool restores_maximized = c.window.maximized && c.window.minimized;
    ASSERT_EQ(ready.style & 0xFFFF0000u,
              style | WS_VISIBLE | WS_CLIPSIBLINGS |
                  (restores_maximized ? WS_MINIMIZE : c.window.maximized ? WS_MAXIMIZE : 0))
        << game.record();
    const ScreenRect asked{c.window.left, c.window.top, c.window.left + c.window.width,
                           c.window.top + c.window.height};
    ASSERT_TRUE(same_rect(ready.normal, asked)) << game.record();
    if (c.window.maximized) {
        ASSERT_FALSE(same_rect(ready.rect, asked)) << "not maximised\n" << game.record();
    } else {
        ASSERT_TRUE(same_rect(ready.rect, asked)) << game.record();
    }

    // Which window korvel must take: the first EnumWindows reports.
    const std::uintptr_t first = first_game_window();
    GameWindow* used = &game;
    GameWindow* unused = nullptr;
    if (c.two_windows && c.second_file != QuickJoinCase::kGameFile) {
        // Order alone would give the other program's window.
        ASSERT_EQ(first, second.ready().window) << "the other program's window is not first in order";
        unused = &second;
    } else if (c.two_windows) {
        ASSERT_TRUE(first == game.ready().window || first == second.ready().window);
        used = first == game.ready().window ? &game : &second;
        unused = first == game.ready().window ? &second : &game;
    } else {
        ASSERT_EQ(first, ready.window) << "another game window is on the desktop";
    }

    if (c.hang_ms > 0) {
        // The window's thread stops handling messages just before korvel starts.
        ASSERT_TRUE(PostMessageA(reinterpret_cast<HWND>(ready.window), kHangMessage, c.hang_ms, 0));
        ASSERT_TRUE(wait_for_event(game, "hang", 5000)) << "the window did not stop\n" << game.record();
    }

    const FolderSnapshot before = snapshot(scene.game_folder());
    const long long launched_us = clock_us();
    const ProcessRun run = scene.launch(command_line(scene, c), scene.browser_folder());
    const long long ended_us = clock_us();
    ASSERT_TRUE(run.created) << "CreateProcessA error " << run.create_error;
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_TRUE(run.all_ended);
    bool ok = false;
    const std::vector<GameStart> starts = scene.game_starts(ok);
    EXPECT_TRUE(ok);
    if (c.game_owned()) {
        EXPECT_EQ(run.processes, 1) << "korvel started a program";
        EXPECT_TRUE(starts.empty()) << "korvel started the game";
    } else {
        // No window of the game: the game is started, once, as when none is found.
        EXPECT_EQ(run.processes, 2);
        ASSERT_EQ(starts.size(), 1u) << "korvel did not start the game";
        EXPECT_EQ(starts[0].command_line,
                  "\"" + scene.game_folder() + "BF2.exe\" +joinServer " + c.address + " +port " + c.port +
                      " +password " + c.password);
    }
    const unsigned hang_ms = c.hang_ms > 0 ? c.hang_ms : c.window.hang_ms;
    if (hang_ms > 0) {
        // Whatever korvel sent is delivered once the window answers again.
        ASSERT_TRUE(wait_for_event(game, "answering", hang_ms + 20000)) << game.record();
        Sleep(500);
    }

    ASSERT_TRUE(game.close(10000)) << "the stand-in game did not end with 0\n" << game.record();
    if (c.two_windows) ASSERT_TRUE(second.close(10000)) << second.record();
    EXPECT_EQ(snapshot(scene.game_folder()), before) << "korvel changed the game folder";

    const std::vector<RecordedEvent> events = after_ready(used->events());
    const std::string record = used->record();
    const std::vector<RecordedEvent> input = only(events, {"press", "release", "inputdown", "inputup"});

    if (!c.game_owned() || c.silent()) {
        // Not the game's window, or one that did not answer in time: not a click, not a key,
        // not even a restore or an activation; after the wait korvel has ended.
        EXPECT_TRUE(input.empty()) << record;
        std::vector<std::string> after_hang;
        for (const RecordedEvent& event : events) {
            if (event.kind == "closed") break;  // what closing the window brings is not korvel's
            if (event.kind != "hang" && event.kind != "answering") after_hang.push_back(event.text());
        }
        EXPECT_EQ(after_hang, std::vector<std::string>{}) << record;
        if (c.silent()) {
            EXPECT_LE(ended_us - launched_us, QuickJoinCase::kLongestAnswerWaitMs * 1000LL)
                << "korvel waited too long for the window";
            const std::vector<RecordedEvent> answering = only(events, {"answering"});
            ASSERT_EQ(answering.size(), 1u) << record;
            EXPECT_LT(ended_us, ready.start_us + answering[0].us) << "korvel ended only after the window answered";
        }
        std::printf("korvel ended %lld us after it was started\n", ended_us - launched_us);
        return;
    }

    if (c.hang_ms > 0) {
        // Nothing reached the desktop before the window answered again.
        const std::vector<RecordedEvent> answering = only(events, {"answering"});
        ASSERT_EQ(answering.size(), 1u) << record;
        ASSERT_FALSE(input.empty()) << record;
        EXPECT_GT(input.front().us, answering[0].us) << record;
    }

    if (!c.window.activation.empty()) {
        // Never in front (or gone): after ten waits of 500 ms korvel ends without a click or
        // a key. The waits begin when it has asked for the window, which is when the window
        // refused.
        EXPECT_TRUE(input.empty()) << record;
        EXPECT_TRUE(only(events, {"keydown", "keyup", "hit"}).empty()) << record;
        const std::vector<RecordedEvent> refused = only(events, {"refused"});
        ASSERT_FALSE(refused.empty()) << "korvel did not ask for the window\n" << record;
        const long long waits_us = kForegroundWaits * kForegroundWaitUs;
        const long long after_request_us = ended_us - (ready.start_us + refused.front().us);
        // A window that closes when asked may be gone before the waits are over (on a busy
        // machine, before korvel asks it for an answer once more right after the request):
        // korvel then ends as soon as it finds it gone, and only once it has closed. Seen
        // once in a whole run with the fuzz targets beside it: ended 2.0 s after the request.
        const std::vector<RecordedEvent> closed = only(events, {"closed"});
        const bool gone_early = c.window.activation == "close" && !closed.empty() &&
                                          ready.start_us + closed.front().us <= ended_us &&
                                          after_request_us < waits_us - kForegroundWaitUs / 2;
        if (!gone_early) {
            EXPECT_GE(ended_us - launched_us, waits_us);
            EXPECT_GE(after_request_us, waits_us - kForegroundWaitUs / 2) << "fewer than ten waits";
        }
        EXPECT_LE(after_request_us, waits_us + kLateUs) << "more than ten waits";
        std::printf("korvel ended %lld us after it was started, %lld us after it asked for the window%s\n",
                    ended_us - launched_us, after_request_us,
                    gone_early ? " (the window was gone before the waits were over)" : "");
        if (c.window.activation == "close") {
            EXPECT_EQ(texts(closed), std::vector<std::string>{"closed "}) << record;
        }
        return;
    }

    const ReadyWindow& window = used->ready();
    // Where korvel plans the points: the window's normal rectangle, or, restored from
    // minimised to maximised, the one it settled on before the first press. (Under Wine
    // without a window manager the restore first makes it the size of the screen, and a
    // moment later its normal size at the screen's corner: the points belong to the second.)
    ScreenRect planned = window.normal;
    if (restores_maximized) {
        const std::vector<RecordedEvent> presses = only(events, {"press"});
        ASSERT_FALSE(presses.empty()) << record;
        const RecordedEvent* settled = nullptr;
        for (const RecordedEvent& event : only(events, {"size"})) {
            if (event.us < presses.front().us && event.details.rfind("maximized rect=", 0) == 0) settled = &event;
        }
        ASSERT_NE(settled, nullptr) << "not restored to maximised before the first press\n" << record;
        ASSERT_TRUE(parse_rect_text(settled->details.substr(std::strlen("maximized rect=")), planned)) << record;
    }
    const ClientEstimate area = client_estimate(window, planned);
    const std::array<Point, 8> points = c.points == PointSource::Automatic
                                            ? automatic_points(area)
                                            : configured_points(window, area, c.configured);
    std::string typed[3];
    c.typed(typed);
    if (c.key_layout_auto && reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0)) == kUsLayout) {
        // On the US layout the at sign is Shift with the 2 key (on the JIS one the plain 0xC0).
        Key at;
        ASSERT_TRUE(layout_key('@', at));
        EXPECT_EQ(at.vk, 0x32u);
        EXPECT_TRUE(at.shift);
    }
    const ExpectedRun expected = expected_run(points, c.interval_ms, typed, c.key_layout_auto ? layout_key : jis_key);
    const std::vector<std::string> expected_input = input_texts(expected.input);

    if (c.window.hang_at_press > 0) {
        // Silent from press n on: the presses up to n, then nothing; korvel ends after one
        // wait for an answer, before the window answers again.
        const std::size_t n = static_cast<std::size_t>(c.window.hang_at_press);
        EXPECT_EQ(texts(input), prefix(expected_input, 2 * n)) << record;
        EXPECT_TRUE(only(events, {"keydown", "keyup"}).empty()) << record;
        EXPECT_EQ(texts(only(events, {"hit"})), prefix(expected.hits, only(events, {"hit"}).size())) << record;
        EXPECT_LE(only(events, {"hit"}).size(), n) << record;
        const std::vector<RecordedEvent> hang = only(events, {"hang", "answering"});
        ASSERT_EQ(hang.size(), 2u) << record;
        EXPECT_LT(ended_us, ready.start_us + hang[1].us) << "korvel ended only after the window answered";
        EXPECT_LE(ended_us - (ready.start_us + hang[0].us), QuickJoinCase::kLongestAnswerWaitMs * 1000LL);
        std::printf("korvel ended %lld us after the window stopped\n", ended_us - (ready.start_us + hang[0].us));
        return;
    }

    if (c.window.move_at_release > 0) {
        // Moved after release n: the steps up to n (their clicks and fields), then nothing.
        const int n = c.window.move_at_release;
        ASSERT_EQ(only(events, {"moved"}).size(), 1u) << record;
        const ExpectedRun upto = expected_run(points, c.interval_ms, typed, jis_key, n);
        EXPECT_EQ(only(input, {"press"}).size(), static_cast<std::size_t>(n)) << record;
        EXPECT_EQ(texts(only(events, {"hit"})), upto.hits) << record;
        EXPECT_EQ(texts(only(events, {"keydown", "keyup"})), upto.keys) << record;
        return;
    }

    if (c.window.maximized && !restores_maximized) {
        // SW_RESTORE brought it back to its normal rectangle before the first click.
        const std::vector<RecordedEvent> sizes = only(events, {"size", "press"});
        ASSERT_FALSE(sizes.empty()) << record;
        EXPECT_EQ(sizes.front().text(), "size restored rect=" + rect_text(window.normal)) << record;
    }

    if (c.runs_through()) {
        EXPECT_EQ(texts(input), expected_input) << record;
        EXPECT_EQ(texts(only(events, {"hit"})), expected.hits) << record;
        EXPECT_EQ(texts(only(events, {"keydown", "keyup"})), expected.keys) << record;
        expect_pauses(input, expected.input);
        if (unused != nullptr) {
            // What it saw while korvel ran: once the test closes the game window, the system
            // activates whatever stands next in the Z order, this window among them.
            std::vector<RecordedEvent> other;
            for (const RecordedEvent& event : after_ready(unused->events())) {
                if (unused->ready().start_us + event.us <= ended_us) other.push_back(event);
            }
            EXPECT_TRUE(only(other, {"hit", "keydown", "keyup"}).empty()) << unused->record();
            EXPECT_TRUE(only(other, {"activate"}).empty() ||
                        texts(only(other, {"activate"})) == std::vector<std::string>{"activate 0"})
                << unused->record();
        }
        return;
    }

    // The foreground was taken while the button of press n was held: everything up to that
    // press came as expected, perhaps some of its field's keys, then nothing but the release.
    const int n = c.window.steal_at_press;
    const std::vector<RecordedEvent> taken = only(events, {"taken"});
    ASSERT_EQ(taken.size(), 1u) << record;
    std::vector<RecordedEvent> before_taken;
    std::vector<RecordedEvent> after_taken;
    for (const RecordedEvent& event : input) (event.us < taken[0].us ? before_taken : after_taken).push_back(event);
    const std::vector<RecordedEvent> presses = only(input, {"press"});
    ASSERT_EQ(presses.size(), static_cast<std::size_t>(n)) << record;
    EXPECT_EQ(texts(input), prefix(expected_input, input.size())) << record;
    EXPECT_EQ(texts(only(events, {"keydown", "keyup"})),
              prefix(expected.keys, only(events, {"keydown", "keyup"}).size()))
        << record;
    EXPECT_EQ(texts(only(events, {"hit"})), prefix(expected.hits, n)) << record;
    // The last press came before the loss, and after it only its release.
    ASSERT_FALSE(before_taken.empty()) << record;
    const std::string held_release = "release " + presses.back().details;
    for (const RecordedEvent& event : after_taken) EXPECT_EQ(event.text(), held_release) << record;
    EXPECT_EQ(texts(only(input, {"release"})).back(), held_release) << record;
    expect_pauses(input, expected.input);
}

INSTANTIATE_TEST_SUITE_P(QuickJoin, QuickJoinTest, ::testing::ValuesIn(quick_join_cases()),
                         [](const ::testing::TestParamInfo<QuickJoinCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvel::e2e
