// Quick join end to end under Wine with windows of other programs above the game's, in each
// kind of desktop a player's Wine runs on: Xvfb alone, Xvfb with a window manager (openbox),
// and a Wine virtual desktop. Right after the player clicks "join", the server browser's
// window is usually above the game's; sometimes another program's always-on-top window
// lies over part of it.
//
// Each case opens the stand-in game's window, then the stand-in other program's windows
// where the layout puts them (the browser over the game's click points; two windows; a
// small always-on-top overlay over one point), checks that they cover what the layout says,
// and runs the real korvel.exe with quick join on, as a browser does. Then:
//
//   - no window of another program gets a press or a key, in any case;
//   - the game gets the whole join (the eight presses at its points, the fields emptied and
//     typed) in every case but the always-on-top one, whether it was a framed window, a
//     full-screen one, minimised, or drawn in a child window over its client area;
//   - with the always-on-top window over the sixth point, the join stops before that click:
//     the game gets the first five clicks and the address, and nothing after;
//   - korvel exits with 0 and starts no game.
//
// A case runs in the desktop its name begins with; wine-run.sh runs the test program in the
// desktop KORVEL_WINE_DESKTOP names (CMakeLists.txt registers each desktop's cases with it),
// and a case in another desktop fails rather than prove nothing. These cases drive the
// pointer and the keyboard, so they run one at a time in a seat of that desktop.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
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

// The stand-in other program, as built (stand_in_other.cpp).
std::string stand_in_other_program() { return windows_path(KORVEL_E2E_STAND_IN_OTHER); }

// --- The layouts ------------------------------------------------------------------------

constexpr const char* kPopup = "80000000";
constexpr const char* kOverlapped = "00CF0000";

// A window of another program, placed by a rectangle of its own or, for the overlay, around
// one of the game's click points.
struct OtherPlacement {
    OtherWindowOptions window;
    int around_step = -1;  // >= 0: a small window centred on that step's point
    // A child window of the game window (another program's window docked into it).
    bool docked = false;
};

struct Layout {
    std::string name;
    GameWindowOptions game;
    std::vector<OtherPlacement> others;  // opened in this order, each above the one before
    // The step whose point stays covered (an always-on-top window, or another program's child
    // window inside the game's): the join stops there.
    int covered_step = -1;
    // The step after whose click another program's child window inside the game window takes
    // the keyboard focus, before the first key: the join stops there, with no key for that
    // field. The layout then covers no point.
    int focus_taken_step = -1;
};

// The steps whose clicks and fields a layout lets through whole, when it stops the join
// without covering a point (-1 when it stops at a covered point or not at all).
int steps_through(const Layout& layout) {
    if (layout.focus_taken_step >= 0) return layout.focus_taken_step;
    if (layout.game.move_at_release > 0) return layout.game.move_at_release;
    return -1;
}

OtherPlacement browser_at(int left, int top, int width, int height, std::string title = "stand-in browser") {
    OtherPlacement placement;
    placement.window.title = std::move(title);
    placement.window.left = left;
    placement.window.top = top;
    placement.window.width = width;
    placement.window.height = height;
    return placement;
}

OtherPlacement overlay_around(int step) {
    OtherPlacement placement;
    placement.window.title = "stand-in overlay";
    placement.window.topmost = true;
    placement.around_step = step;
    return placement;
}

// Another program's child window inside the game window, around a step's point.
OtherPlacement docked_around(int step) {
    OtherPlacement placement = overlay_around(step);
    placement.window.title = "stand-in docked chat";
    placement.window.topmost = false;
    placement.docked = true;
    return placement;
}

// Another program's child window inside the game window, away from every point, that takes
// the keyboard focus 40 ms into the press of that step's click (the button is held 100 ms).
OtherPlacement docked_taking_the_focus_at(int step, int left, int top) {
    OtherPlacement placement = browser_at(left, top, 40, 10, "stand-in docked chat");
    placement.docked = true;
    placement.window.focus_at_press = step + 1;
    placement.window.focus_delay_ms = 40;
    return placement;
}

GameWindowOptions game_at(std::string style, int left, int top, int width, int height) {
    GameWindowOptions options;
    options.style = std::move(style);
    options.left = left;
    options.top = top;
    options.width = width;
    options.height = height;
    return options;
}

// The overlay covers the sixth point (the port field's): the address is typed by then.
constexpr int kOverlaidStep = 5;
// The password field's step.
constexpr int kPasswordStep = 6;

std::vector<Layout> layouts() {
    const GameWindowOptions captioned = game_at(kOverlapped, 100, 80, 800, 600);
    GameWindowOptions minimized = captioned;
    minimized.minimized = true;
    GameWindowOptions child = captioned;
    child.child = true;
    GameWindowOptions moving = captioned;
    moving.move_at_release = 5;
    moving.move_dy = 20;
    // Over every click point of the captioned game with its client area (the points lie
    // within 161..611 x 117..440 on Wine's metrics).
    const OtherPlacement over_captioned = browser_at(120, 80, 600, 430);
    return {
        // A game in a window without a frame at the screen's corner (points within
        // 74..655 x 19..451): the browser's caption lies above the screen.
        {"BrowserAboveWindowedGame", game_at(kPopup, 0, 0, 1024, 768), {browser_at(50, -30, 700, 530)}},
        // A full-screen game: a frameless window the size of the screen (points within
        // 92..819 x 25..602).
        {"BrowserAboveFullScreenGame", game_at(kPopup, 0, 0, 1280, 1024), {browser_at(60, -30, 900, 700)}},
        {"BrowserAboveCaptionedGame", captioned, {over_captioned}},
        {"BrowserAboveMinimizedGame", minimized, {over_captioned}},
        {"BrowserAboveChildWindowGame", child, {over_captioned}},
        // Two windows: the left one over the first, fourth and fifth points' column, the
        // right one over the rest.
        {"TwoWindowsAboveGame",
         captioned,
         {browser_at(120, 80, 300, 430, "stand-in browser"), browser_at(400, 80, 350, 430, "stand-in chat")}},
        {"AlwaysOnTopWindowOverOnePoint", captioned, {overlay_around(kOverlaidStep)}, kOverlaidStep},
        // Another program's child window inside the game window over the password field's
        // point: its top-level window is the game's, but it is not the game's. The join stops
        // before that click.
        {"OtherProgramsChildWindowOverThePasswordField", captioned, {docked_around(kPasswordStep)}, kPasswordStep},
        // One in the game's bottom right corner, over no point, that takes the keyboard focus
        // during the password field's click: not one key of the password is sent.
        {"OtherProgramsChildWindowTakesTheFocusAtThePasswordField",
         captioned,
         {docked_taking_the_focus_at(kPasswordStep, 840, 640)},
         -1,
         kPasswordStep},
        // The game window moves itself 20 px down right after the address field's click, with
        // no other window about: its address is typed, then nothing more is clicked or typed.
        {"GameMovesAfterTheAddressFieldsClick", moving, {}},
    };
}

struct CoveredCase {
    Desktop desktop;
    Layout layout;
};

std::vector<CoveredCase> covered_cases() {
    std::vector<CoveredCase> cases;
    for (const Desktop& desktop : desktops()) {
        for (const Layout& layout : layouts()) cases.push_back({desktop, layout});
    }
    return cases;
}

void PrintTo(const CoveredCase& c, std::ostream* out) { *out << c.desktop.name << "_" << c.layout.name; }

// --- Running a case ---------------------------------------------------------------------

constexpr int kIntervalMs = 20;
constexpr const char* kAddress = "10.0.0.5";
constexpr const char* kPort = "16567";
constexpr const char* kPassword = "secret";

template <typename T>
std::vector<T> prefix(const std::vector<T>& items, std::size_t count) {
    return std::vector<T>(items.begin(), items.begin() + std::min(count, items.size()));
}

class CoveredGameTest : public ::testing::TestWithParam<CoveredCase> {};

TEST_P(CoveredGameTest, JoinReachesOnlyTheGame) {
    const CoveredCase& c = GetParam();
    ASSERT_EQ(not_in(c.desktop), "");

    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", automatic_join_settings(kIntervalMs)));
    // The other programs' executables lie outside the game folder, under names of their own.
    const std::string other_folder = scene.root() + "others\\";
    ASSERT_TRUE(make_folders(other_folder));
    ASSERT_TRUE(copy_file(stand_in_other_program(), other_folder + "browser.exe"));

    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", c.layout.game, 20000))
        << "the stand-in game's window did not come up\n"
        << game.record();
    const ReadyWindow& ready = game.ready();
    const std::array<Point, 8> points = automatic_points(client_estimate(ready, ready.normal));
    std::array<std::uintptr_t, 8> wanted;
    if (c.layout.game.child) {
        // The child window is what lies under every point, and it is the game's.
        ASSERT_NE(ready.child, 0u) << game.record();
        for (int step = 0; step < 8; ++step) {
            const HWND at = WindowFromPoint(POINT{points[step].x, points[step].y});
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at), ready.child) << "point " << step + 1;
        }
    }
    if (!c.layout.game.minimized) {
        wanted.fill(ready.window);
        ASSERT_EQ(wait_for_layout(points, wanted, 3000), "") << "the game window is not under its own points";
    }

    // The other windows, each opened above the game and the ones before.
    std::vector<OtherWindow> others(c.layout.others.size());
    wanted.fill(ready.window);
    for (std::size_t i = 0; i < others.size(); ++i) {
        OtherWindowOptions options = c.layout.others[i].window;
        if (c.layout.others[i].docked) options.parent = ready.window;
        const int step = c.layout.others[i].around_step;
        if (step >= 0) {
            options.left = points[step].x - 20;
            options.top = points[step].y - 5;
            options.width = 40;
            options.height = 10;
        }
        const std::string record_path = scene.root() + "other-" + std::to_string(i) + ".txt";
        ASSERT_TRUE(others[i].start(other_folder + "browser.exe", record_path, options, 20000))
            << "the stand-in other window did not come up\n"
            << others[i].record();
        // A point counts as covered on the window's client area: under Wine a captioned
        // window's frame and caption are drawn by the window manager, and without one they
        // are not there at all (a press on that strip reaches the window below).
        // Where the window stands now: a window manager may have moved it since it opened.
        const HWND other_window = reinterpret_cast<HWND>(others[i].window());
        RECT now;
        ASSERT_TRUE(wait_until_placed(other_window, now));
        for (int p = 0; p < 8; ++p) {
            const ScreenRect r{now.left, now.top, now.right, now.bottom};
            if (points[p].x >= r.left && points[p].x < r.right && points[p].y >= r.top && points[p].y < r.bottom) {
                wanted[p] = others[i].window();
            }
        }
    }
    // The layout covers what it says: the overlay its one point and no other; the browsers
    // some (a window manager keeps a window's title bar on the screen, so a browser cannot
    // reach the points along the screen's top edge there).
    std::string covered;
    for (int step = 0; step < 8; ++step) {
        if (wanted[step] != ready.window) covered += " " + std::to_string(step + 1);
    }
    if (c.layout.covered_step >= 0) {
        ASSERT_EQ(covered, " " + std::to_string(c.layout.covered_step + 1)) << "the points covered";
    } else if (steps_through(c.layout) >= 0) {
        ASSERT_EQ(covered, "") << "the points covered";
    } else {
        ASSERT_NE(covered, "") << "no point covered";
    }
    std::printf("points covered by other programs' windows:%s\n", covered.c_str());
    std::string other_records;
    for (const OtherWindow& other : others) other_records += other.record();
    ASSERT_EQ(wait_for_layout(points, wanted, 3000), "") << "the windows do not lie as the layout says\n"
                                                          << game.record() << other_records;

    const long long launched_us = clock_us();
    const ProcessRun run =
        scene.launch("\"" + scene.game_folder() + "korvel.exe\" +joinServer " + kAddress + " +port " + kPort +
                         " +password " + kPassword,
                     scene.browser_folder());
    const long long ended_us = clock_us();
    EXPECT_EQ(quick_join_run_faults(scene, run), "");

    // What reached each window, read after the windows have handled all that was sent.
    for (OtherWindow& other : others) EXPECT_TRUE(other.close(10000)) << other.record();
    ASSERT_TRUE(game.close(10000)) << "the stand-in game did not end with 0\n" << game.record();

    // What the other windows got while korvel ran (a window manager hands the focus about
    // as windows open and close, which Wine passes on as a mouse activation).
    std::string others_got;
    for (const OtherWindow& other : others) {
        for (const RecordedEvent& event :
             only(after_ready(other.events()), {"mouseactivate", "hit", "keydown", "keyup"})) {
            const long long at_us = other.start_us() + event.us;
            if (at_us >= launched_us && at_us <= ended_us) {
                others_got += "  " + hex(other.window()) + ": " + event.text() + "\n";
            }
        }
    }
    EXPECT_EQ(others_got, "") << "a window of another program got a press or a key\n" << game.record();

    const std::string typed[3] = {kAddress, kPort, kPassword};
    const int through = steps_through(c.layout);
    if (through >= 0) {
        // The steps before the focus moved or the window moved, their clicks and fields, and
        // nothing after: the focus is taken during a step's click, so that click came too.
        const bool focus_taken = c.layout.focus_taken_step >= 0;
        const ExpectedRun clicked = expected_run(points, kIntervalMs, typed, jis_key, through + (focus_taken ? 1 : 0));
        const ExpectedRun typed_before = expected_run(points, kIntervalMs, typed, jis_key, through);
        const std::vector<RecordedEvent> events = after_ready(game.events());
        EXPECT_EQ(texts(only(events, {"hit"})), clicked.hits) << game.record();
        EXPECT_EQ(texts(only(events, {"keydown", "keyup"})), typed_before.keys) << game.record();
        if (focus_taken) {
            std::string focus_record;
            for (const OtherWindow& other : others) focus_record += other.record();
            EXPECT_NE(focus_record.find("focus taken"), std::string::npos) << focus_record;
        } else {
            EXPECT_EQ(only(events, {"moved"}).size(), 1u) << game.record();
        }
        return;
    }
    const bool stops = c.layout.covered_step >= 0;
    const ExpectedRun expected = expected_run(points, kIntervalMs, typed, jis_key, stops ? c.layout.covered_step : 8);
    std::vector<std::string> expected_input;
    for (const ExpectedInput& input : expected.input) expected_input.push_back(input.text);
    const std::vector<RecordedEvent> events = after_ready(game.events());
    // A release is held to come after its press, not to its point: in a Wine virtual desktop
    // the low-level hook sees a release without a move at the point of the press before.
    std::vector<RecordedEvent> input = only(events, {"press", "release", "inputdown", "inputup"});
    for (RecordedEvent& event : input) {
        if (event.kind == "release") event.details.clear();
    }
    for (std::string& text : expected_input) {
        if (text.compare(0, 8, "release ") == 0) text = "release ";
    }
    const std::vector<RecordedEvent> hits = only(events, {"hit"});
    EXPECT_EQ(texts(input), expected_input) << (stops ? "the join did not stop before the covered point\n" : "")
                                            << game.record();
    EXPECT_EQ(texts(hits), expected.hits) << game.record();
    EXPECT_EQ(texts(only(events, {"keydown", "keyup"})), expected.keys) << game.record();
    std::printf("%s_%s: the game got %zu of %zu presses, %zu of %zu key events; other programs' windows got %s\n",
                c.desktop.name.c_str(), c.layout.name.c_str(), hits.size(), expected.hits.size(),
                only(events, {"keydown", "keyup"}).size(), expected.keys.size(),
                others_got.empty() ? "nothing" : ("\n" + others_got).c_str());
}

INSTANTIATE_TEST_SUITE_P(CoveredGame, CoveredGameTest, ::testing::ValuesIn(covered_cases()),
                         [](const ::testing::TestParamInfo<CoveredCase>& info) {
                             return info.param.desktop.name + "_" + info.param.layout.name;
                         });

}  // namespace
}  // namespace korvel::e2e
