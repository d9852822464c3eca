// The report's quick-join sections (the game window, the sequence, the keys) in Japanese: runs
// that reach every line of them, rendered from the Japanese messages. No English sentence is
// left there, the "label   value" lines keep one column, every message of the sections' message table
// is said by one of the runs, and the lines that carry a fact (a step, a number, a window) hold
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_lines.h"
#include "explain/explain_run.h"
#include "platform/tools/file_lookup.h"
#include "platform/posix/host_reality.h"
#include "explain/messages.h"
#include "explain/report.h"
#include "explain/report_text.h"
#include "platform/fake_platform.h"
#include "report_test_support.h"
#include "scratch_folder.h"
#include "tools_shared/console_text.h"

namespace korvel::explain {
namespace {

using testing::FakePlatform;

const std::string kConfigured =
    "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=0\nSEQ_NAME=MINE\n"
    "[MINE]\nSEQ00_X=10\nSEQ00_Y=20\nSEQ01_X=30\nSEQ01_Y=40\nSEQ02_X=50\nSEQ02_Y=60\nSEQ03_X=70\nSEQ03_Y=80\n"
    "SEQ04_X=400\nSEQ04_Y=300\nSEQ05_X=400\nSEQ05_Y=330\nSEQ06_X=400\nSEQ06_Y=360\nSEQ07_X=-5\nSEQ07_Y=9\n";

// One run for the report: the machine's state, how korvel-explain is asked, and what of the
// explanation is changed afterwards to reach lines no run of the fake reaches by itself.
struct QuickJoinRun {
    std::string name;
    std::string ini = kAutomatic;
    std::string input = kJoin;
    std::optional<GivenWindow> window;
    bool caps_lock = false;
    bool show_secrets = false;
    bool verbose = false;
    Machine machine = Machine::Windows;
    std::vector<FakePlatform::Window> windows;  // beside the browser's, without --window
    std::function<void(FakePlatform&)> scene;
    std::function<void(Explanation&)> changed;
    friend void PrintTo(const QuickJoinRun& run, std::ostream* out) { *out << run.name; }
};

FakePlatform::Window program_window(WindowHandle handle, std::string title, WindowRect rect, std::string image) {
    FakePlatform::Window window{handle, std::move(title), 0x14CF0000, rect, true};
    window.image_path = std::move(image);
    return window;
}

const FakePlatform::Window kGame =
    program_window(0x0A04, "BF2 (stand-in 0.0.1)", {100, 50, 906, 678}, "C:\\Games\\Game\\BF2.exe");

Explanation explain_run(const QuickJoinRun& run, FakePlatform& reality, const ScratchFolder& folder) {
    Scenario scenario;
    scenario.input = run.input;
    scenario.window = run.window;
    scenario.caps_lock = run.caps_lock;
    if (run.machine == Machine::Host) {
        folder.write("korvel.ini", run.ini);
        folder.write("korvel.exe", "");
        folder.write("BF2.exe", "");
        scenario.launcher_path = folder.path() + "/korvel.exe";
        HostReality host;
        return explain(host, Machine::Host, scenario,
                       [](const std::string& path) { return find_file(path).has_value(); });
    }
    reality.files[kFolder + "korvel.ini"] = run.ini;
    if (!run.window) {
        reality.windows.push_back(
            program_window(0x0A00, "Server browser", {0, 0, 640, 480}, "C:\\Program Files\\Browser\\browser.exe"));
        reality.windows.insert(reality.windows.end(), run.windows.begin(), run.windows.end());
    }
    if (run.scene) run.scene(reality);
    scenario.launcher_path = kFolder + "korvel.exe";
    return explain_on_fake(reality, scenario, {scenario.launcher_path, kFolder + "korvel.ini", kFolder + "BF2.exe"});
}

// The report of a run in a language.
std::string report_of(const QuickJoinRun& run, tools::Language language) {
    FakePlatform reality;
    ScratchFolder folder;
    Explanation e = explain_run(run, reality, folder);
    if (run.changed) run.changed(e);
    const tools::Messages words = tools::Messages(language);
    ReportOptions options;
    options.messages = &words;
    options.show_secrets = run.show_secrets;
    options.verbose = run.verbose;
    return report(e, options);
}

std::vector<QuickJoinRun> runs() {
    std::vector<QuickJoinRun> all;
    all.reserve(128);  // the references add gives stay good
    const auto add = [&all](std::string name) -> QuickJoinRun& {
        all.emplace_back();
        all.back().name = std::move(name);
        return all.back();
    };

    // A captioned window given, every Windows value shown; the password typed, a blank in it
    // skipped, its quotes not typed; Caps Lock taken as on.
    QuickJoinRun& verbose = add("GivenCaptionedWindowVerbose");
    verbose.ini = kAutomatic + "KEY_LAYOUT=AUTO\n";
    verbose.input = kJoin + " +password \"se cret\"";
    verbose.window = GivenWindow{806, 628, 100, 50, true};
    verbose.verbose = true;
    verbose.show_secrets = true;
    verbose.caps_lock = true;

    // The same in plain words, the password hidden, the JIS tables.
    QuickJoinRun& plain = add("GivenCaptionedWindowPlain");
    plain.input = kJoin + " +password \"se cret\"";
    plain.window = GivenWindow{806, 628, 100, 50, true};

    // The browser's other form: the port inside +joinServer, no +port.
    QuickJoinRun& split = add("GivenWindowAddressAndPortFromJoinServer");
    split.input = "+restart 1 +joinServer 127.0.0.1:16567";
    split.window = GivenWindow{806, 628, 100, 50, true};

    QuickJoinRun& plain_auto = add("GivenWindowKeysByItsLayout");
    plain_auto.ini = kAutomatic + "KEY_LAYOUT=AUTO\n";
    plain_auto.input = "+joinServer aB +port 1";
    plain_auto.window = GivenWindow{806, 628, 100, 50, true};

    // On Linux: Wine's metrics, the US layout, Caps Lock assumed off.
    QuickJoinRun& host = add("LinuxCaptionedWindow");
    host.ini = kAutomatic + "KEY_LAYOUT=AUTO\n";
    host.input = "+joinServer aB +port 1";
    host.window = GivenWindow{806, 628, 100, 50, true};
    host.machine = Machine::Host;
    QuickJoinRun& host_verbose = add("LinuxCaptionedWindowVerbose");
    host_verbose = host;
    host_verbose.name = "LinuxCaptionedWindowVerbose";
    host_verbose.verbose = true;
    host_verbose.input = kJoin;

    // The game found among the windows: the browser over its points, raised above; the rights
    // told; Caps Lock read from the keyboard.
    QuickJoinRun& found = add("GameFoundBrowserOverThePoints");
    found.ini = kAutomatic + "KEY_LAYOUT=AUTO\n";
    found.input = "+joinServer aB +port 1";
    found.windows = {kGame};
    found.verbose = true;
    found.changed = [](Explanation& e) { e.game_rights = Rights::Same; };
    // Under Wine: its ntdll is there, and Caps Lock is said to read as off there.
    QuickJoinRun& wine = add("GameFoundUnderWine");
    wine = found;
    wine.name = "GameFoundUnderWine";
    wine.verbose = false;
    wine.scene = [](FakePlatform& reality) { reality.system_modules["ntdll.dll"] = {"wine_get_version"}; };
    QuickJoinRun& found_plain = add("GameFoundPlainWords");
    found_plain = found;
    found_plain.name = "GameFoundPlainWords";
    found_plain.verbose = false;
    found_plain.changed = [](Explanation& e) { e.game_rights = Rights::Unknown; };
    QuickJoinRun& found_unknown = add("GameFoundRightsUnknown");
    found_unknown = found;
    found_unknown.name = "GameFoundRightsUnknown";
    found_unknown.changed = [](Explanation& e) { e.game_rights = Rights::Unknown; };

    // The JIS tables on the game window's Japanese keyboard, and on one whose ^ key is a dead key.
    QuickJoinRun& jis_fit = add("JisTablesOnAJapaneseKeyboard");
    jis_fit.windows = {kGame};
    jis_fit.scene = [](FakePlatform& reality) { reality.thread_layouts[0x1000 + kGame.handle] = 0x04110411; };
    QuickJoinRun& dead_key = add("JisTablesOnAKeyboardWithADeadKey");
    dead_key.windows = {kGame};
    dead_key.scene = [](FakePlatform& reality) {
        reality.thread_layouts[0x1000 + kGame.handle] = 0x04110411;
        reality.key_texts[0x04110411][{0xDE, false}] = "";
    };
    // An always-on-top window of another program over step 3 ends the join there.
    QuickJoinRun& overlay = add("AlwaysOnTopWindowOverStep3");
    FakePlatform::Window top = program_window(0x0A06, "FPS overlay", {120, 400, 220, 460}, "C:\\Tools\\overlay.exe");
    top.topmost = true;
    overlay.windows = {top, kGame};

    // Another program's child window inside the game window, away from the points, holding
    // the game window's keyboard focus.
    QuickJoinRun& focus = add("FocusHeldByAnotherProgramsChildWindow");
    FakePlatform::Window docked = program_window(0x0A08, "Voice chat", {860, 640, 900, 660}, "C:\\Tools\\voice.exe");
    docked.style = 0x50000000;
    docked.parent = 0x0A04;
    focus.windows = {kGame, docked};
    focus.scene = [](FakePlatform& reality) { reality.gui_threads[0x1000 + 0x0A04] = GuiThreadInfo{0x0A08, 0x0A04}; };

    // Windows without a title over step 3, their owner known or not, always-on-top or not.
    const auto untitled_over_step3 = [&add](std::string name, bool topmost, bool owner_known) {
        QuickJoinRun& run = add(std::move(name));
        FakePlatform::Window window = program_window(
            0x0A06, "", {120, 400, 220, 460},
            owner_known ? std::string("C:\\Tools\\hud.exe") : "C:\\" + std::string(1100, 'p') + "\\hud.exe");
        window.topmost = topmost;
        run.windows = {window, kGame};
        run.verbose = true;
        run.scene = [](FakePlatform& reality) { reality.find_window(0x0A00)->rect = {1000, 0, 1640, 480}; };
    };
    untitled_over_step3("UntitledWindowOverStep3", false, true);
    untitled_over_step3("UntitledAlwaysOnTopWindowOverStep3", true, true);
    untitled_over_step3("UntitledWindowOfNoKnownOwnerOverStep3", false, false);
    QuickJoinRun& titled_unasked = add("TitledWindowsOfNoKnownOwnerOverStep3");
    FakePlatform::Window unasked =
        program_window(0x0A06, "Chat", {120, 400, 220, 460}, "C:\\" + std::string(1100, 'p') + "\\chat.exe");
    titled_unasked.windows = {unasked, kGame};
    QuickJoinRun& titled_top_unasked = add("TitledAlwaysOnTopWindowOfNoKnownOwnerOverStep3");
    unasked.topmost = true;
    titled_top_unasked.windows = {unasked, kGame};

    // Over steps 0 and 2 only, and over step 1 alone: the steps listed, not run together.
    QuickJoinRun& gaps = add("WindowsOverStepsApart");
    gaps.windows = {kGame};
    gaps.changed = [](Explanation& e) {
        for (PointCheck& check : e.point_checks) {
            if (check.step == 1) check.found = 0x0A07;
            if (check.step > 2 && check.step != 5) check.found = kGame.handle;
        }
        e.windows_at_points.push_back({0x0A07, "Chat", std::string("chat.exe"), false});
    };

    // A window of no program (the desktop) found before typing into step 4's field.
    QuickJoinRun& field = add("FieldCoveredBeforeTyping");
    field.windows = {kGame};
    field.verbose = true;
    field.changed = [](Explanation& e) {
        e.steps.resize(5);
        PointCheck check;
        check.step = 4;
        check.before_typing = true;
        check.x = e.steps[4].x;
        check.y = e.steps[4].y;
        check.found = 0x0A09;
        e.point_checks.push_back(check);
        e.windows_at_points.push_back({0x0A09, "", std::nullopt, false});
    };
    // The same, no window known at the point.
    QuickJoinRun& field_unknown = add("FieldCoveredByAnUnknownWindow");
    field_unknown.windows = {kGame};
    field_unknown.changed = [](Explanation& e) {
        e.steps.resize(5);
        PointCheck check;
        check.step = 4;
        check.before_typing = true;
        check.found = 0x0A0A;
        check.x = e.steps[4].x;
        check.y = e.steps[4].y;
        e.point_checks.push_back(check);
    };

    // A captionless window away from the screen's corner: step 3 lies outside it.
    QuickJoinRun& away = add("CaptionlessWindowAwayFromTheCorner");
    away.window = GivenWindow{800, 600, 100, 10, false};
    away.verbose = true;
    // The same among the windows, the browser at the point outside.
    QuickJoinRun& away_found = add("CaptionlessGameOutsideWithTheBrowserThere");
    FakePlatform::Window captionless = kGame;
    captionless.style = 0x94000000;
    captionless.rect = {100, 10, 900, 610};
    away_found.windows = {captionless};

    // Configured points: on a captioned window with the offset of its client area, with
    // SEQ_INTERVAL 0 (the pointer's rest); on a captionless one as screen points.
    QuickJoinRun& configured = add("ConfiguredPointsCaptionedWindow");
    configured.ini = kConfigured;
    configured.window = GivenWindow{806, 628, 100, 50, true};
    QuickJoinRun& screen_points = add("ConfiguredPointsCaptionlessWindow");
    screen_points.ini = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=MINE\n[MINE]\nSEQ00_X=10\nSEQ00_Y=20\n";
    screen_points.window = GivenWindow{800, 600, 300, 200, false};
    QuickJoinRun& no_offset = add("ConfiguredPointsWithoutOffset");
    no_offset.ini = kConfigured;
    no_offset.window = GivenWindow{806, 628, 100, 50, true};
    // No plan made (the window stopped answering while it came to the front): the points are
    // the configured ones, with no offset known.
    no_offset.changed = [](Explanation& e) {
        e.plan.reset();
        e.steps.clear();
        e.point_checks.clear();
    };

    // A game with higher rights than korvel-explain, and than the browser.
    QuickJoinRun& higher = add("GameWithHigherRights");
    higher.window = GivenWindow{800, 600, 0, 0, false};
    higher.changed = [](Explanation& e) { e.game_rights = Rights::Higher; };
    QuickJoinRun& higher_browser = add("GameWithHigherRightsThanTheBrowser");
    higher_browser.window = GivenWindow{800, 600, 0, 0, false};
    higher_browser.changed = [](Explanation& e) {
        e.game_rights = Rights::Higher;
        e.as_the_game = true;
    };

    // The window's rectangle cannot be read: no point, no click.
    QuickJoinRun& closed = add("RectangleCannotBeRead");
    closed.windows = {kGame};
    closed.changed = [](Explanation& e) {
        e.plan.reset();
        e.steps.clear();
        e.point_checks.clear();
    };
    // One click, then the window stopped answering.
    QuickJoinRun& one = add("OneClick");
    one.windows = {kGame};
    one.changed = [](Explanation& e) {
        e.steps.resize(1);
        e.point_checks.clear();
    };

    // Keys the run sent that are not the keys of the characters: a pointer that only moved.
    QuickJoinRun& other_keys = add("OtherKeysSent");
    other_keys.input = kJoin + " +password pw";
    other_keys.window = GivenWindow{806, 628, 100, 50, true};
    // Typing that stopped short of a text's end.
    other_keys.changed = [](Explanation& e) {
        e.steps[0].clicked = false;
        e.steps[4].typed.pop_back();
        e.steps[4].characters.pop_back();
        e.steps[5].typed.resize(1);
        e.steps[5].characters.resize(1);
        e.steps[6].typed.clear();
        e.steps[6].characters.clear();
    };
    QuickJoinRun& other_keys_shown = add("OtherKeysSentShown");
    other_keys_shown = other_keys;
    other_keys_shown.name = "OtherKeysSentShown";
    other_keys_shown.show_secrets = true;

    // Watching the screen: each step's signature and whether the screen matches it now. The
    // screen is patterned_screen; step 0's signature is of it around step 0's point (10, 20), which steps 3, 5 and 7 have
    // too (the screen around step 3's point does not match it); step 1's is black, of one
    // colour, and not watched.
    const std::string plain_signature = patterned_signature(10, 20);
    std::string watched = kConfigured + "SEQ00_SIG=" + plain_signature + "\nSEQ01_SIG=" + std::string(96, '0') +
                          "\nSEQ03_SIG=" + plain_signature + "\nSEQ05_SIG=" + plain_signature + "\nSEQ07_SIG=" + plain_signature + "\n";
    watched.replace(watched.find("SEQ_INTERVAL=0"), 14, "SEQ_INTERVAL=500\nSEQ_WATCH=1");
    FakePlatform::Window watched_game = kGame;
    watched_game.style = 0x94000000;
    watched_game.rect = {0, 0, 800, 600};
    const auto screen = [](FakePlatform& reality) {
        reality.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
        reality.screen = [](int x, int y, std::uint64_t) { return patterned_screen(x, y); };
    };
    QuickJoinRun& watching = add("Watched");
    watching.ini = watched;
    watching.windows = {watched_game};
    watching.scene = screen;
    watching.changed = [](Explanation& e) { e.screen_matches[5].reset(); };
    // The same with no window known at the point outside the game window.
    QuickJoinRun& outside_unknown = add("WatchedWithNoWindowKnownOutside");
    outside_unknown.ini = watched;
    outside_unknown.windows = {watched_game};
    outside_unknown.scene = screen;
    outside_unknown.changed = [](Explanation& e) { e.windows_at_points.clear(); };
    QuickJoinRun& uncaptured = add("WatchedWithoutScreenCapture");
    uncaptured.ini = watched;
    uncaptured.windows = {watched_game};
    QuickJoinRun& strict = add("WatchedStrictlyInAGivenWindow");
    strict.ini = watched;
    strict.ini.replace(strict.ini.find("SEQ_WATCH=1"), 11, "SEQ_WATCH=2");
    strict.window = GivenWindow{800, 600, 0, 0, false};

    // Caps Lock read as on: from the keyboard, under Wine, on Linux (whatever reads it there).
    for (const char* name : {"GameFoundPlainWords", "GameFoundUnderWine", "LinuxCaptionedWindow"}) {
        const QuickJoinRun base = *std::find_if(all.begin(), all.end(), [&](const QuickJoinRun& run) { return run.name == name; });
        QuickJoinRun& on = add(base.name + "CapsLockOn");
        on = base;
        on.name = base.name + "CapsLockOn";
        on.changed = [earlier = base.changed](Explanation& e) {
            if (earlier) earlier(e);
            e.caps_lock = 1;
        };
    }

    // With --verbose, what lies at a point also names the calls that ask it, and a window its
    // handle: the same runs again in those words.
    const std::size_t runs_in_plain_words = all.size();
    EXPECT_LE(2 * runs_in_plain_words, all.capacity());
    for (std::size_t i = 0; i < runs_in_plain_words; ++i) {
        if (all[i].verbose) continue;
        const QuickJoinRun plain = all[i];
        QuickJoinRun& verbose_copy = add(plain.name + "InVerboseWords");
        verbose_copy = plain;
        verbose_copy.name = plain.name + "InVerboseWords";
        verbose_copy.verbose = true;
    }
    return all;
}

// The quick-join sections: from the game window's heading to the end of the report.
std::vector<std::string> quick_join_lines(const std::string& report, const tools::Messages& words) {
    const std::string heading = "\n" + words(explain::Message::heading_window) + "\n";
    const std::size_t at = report.find(heading);
    if (at == std::string::npos) return {};
    return korvel::testing::text_lines(report.substr(at + heading.size()));
}

// The labels of the sections' "label   value" lines, in the report's language.
const explain::Message kLabels[] = {
    explain::Message::label_window,  explain::Message::label_style,      explain::Message::label_rights,     explain::Message::label_note, explain::Message::label_rectangle,
    explain::Message::label_metrics, explain::Message::label_client_area, explain::Message::label_to_the_front, explain::Message::label_clicks,         explain::Message::label_points,
    explain::Message::label_each_point, explain::Message::label_watching, explain::Message::label_keys,       explain::Message::label_caps_lock,       explain::Message::label_key_codes,
    explain::Message::label_window_moved, explain::Message::label_keyboard_focus, explain::Message::label_keyboard_layout,
};

// The console column where the value of a label line begins: past the label and its blanks.
std::size_t value_column(const std::string& line, const std::string& label) {
    std::size_t at = 2 + label.size();
    while (at < line.size() && line[at] == ' ') ++at;
    return tools::display_width(line.substr(0, at));
}

class QuickJoinInJapanese : public ::testing::TestWithParam<QuickJoinRun> {};

TEST_P(QuickJoinInJapanese, LeavesNoEnglishSentenceAndKeepsTheValueColumn) {
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    const std::string text = report_of(GetParam(), tools::Language::Japanese);
    const std::vector<std::string> lines = quick_join_lines(text, japanese);
    ASSERT_FALSE(lines.empty()) << text;
    std::size_t labelled = 0;
    for (const std::string& line : lines) {
        EXPECT_EQ(english_words(line), "") << line;
        for (explain::Message key : kLabels) {
            const std::string label = japanese(key);
            if (line.rfind("  " + label + " ", 0) != 0) continue;
            ++labelled;
            EXPECT_EQ(value_column(line, label), kValueColumn) << line;
        }
        // The screen of each step: one column before the others, in every language.
        if (line.rfind("  ステップ ", 0) == 0 && line.find(" の画面 ") != std::string::npos) {
            EXPECT_EQ(value_column(line, japanese(explain::Message::watch_screen_of_step, {line.substr(15, 1)})), kValueColumn - 1)
                << line;
        }
    }
    EXPECT_GE(labelled, 3u) << text;
}

INSTANTIATE_TEST_SUITE_P(Runs, QuickJoinInJapanese, ::testing::ValuesIn(runs()),
                         [](const ::testing::TestParamInfo<QuickJoinRun>& info) { return info.param.name; });

// Every message of the sections' message table is said in Japanese by one of the runs: the words of each
// text between its placeholders stand in some report.
TEST(QuickJoinInJapaneseTest, EveryMessageIsSaid) {
    // Said only when the step table has korvel wait again after a step other than the first.
    const explain::Message kUnsaid = explain::Message::sequence_intervals_once_more_after;
    std::string all;
    for (const QuickJoinRun& run : runs()) all += report_of(run, tools::Language::Japanese);
    // The sections' messages: the rows of korvel-explain's table from the first of them on.
    struct Row {
        explain::Message id;
        const char* name;
        const char* text;
    };
    std::vector<Row> rows;
#define KORVEL_MESSAGE(id, english, japanese) rows.push_back({explain::Message::id, #id, japanese});
#include "explain/message_table.inc"
#undef KORVEL_MESSAGE
    rows.erase(rows.begin(), std::find_if(rows.begin(), rows.end(), [](const Row& row) {
                   return row.id == explain::Message::quick_join_semicolon;
               }));
    ASSERT_GT(rows.size(), 100u);
    for (const Row& row : rows) {
        if (row.id == kUnsaid) continue;
        const std::string text = row.text;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t open = text.find('{', from);
            if (open == std::string::npos) open = text.size();
            const std::string piece = text.substr(from, open - from);
            if (piece.find_first_not_of(" \n") != std::string::npos) {
                EXPECT_NE(all.find(piece), std::string::npos) << row.name << ": " << piece;
            }
            const std::size_t close = text.find('}', open);
            from = close == std::string::npos ? text.size() : close + 1;
        }
    }
}

// Lines whose words carry a fact: the step, the number, the window, the time.
TEST(QuickJoinInJapaneseTest, LinesHoldTheirFacts) {
    struct Case {
        const char* run;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"GivenCaptionedWindowVerbose",
         {
             "  ウィンドウ         0x00B20F00 \"BF2 (given with --window)\"",
             "  スタイル           0x14CF0000（タイトルバーあり）",
             "  外枠               (100, 50) から (906, 678): 806 × 628",
             "  枠とタイトルバー   SM_CXFRAME 3 SM_CYFRAME 5 SM_CYCAPTION 18（このシステムの値）",
             "  ゲーム画面         推定 800 × 600、左上隅は (103, 73)",
             "  ステップ 0  クリック (303, 88)      x 0.25, y 0.025",
             "  ステップ 6  クリック (614, 317)     x 0.64, y 0.4083、入力欄を空にする（Backspace × 30）、\"se cret\" "
             "を入力する:",
             "            's' Shift+0x53, 'e' Shift+0x45, ' ' 飛ばす, 'c' Shift+0x43, 'r' Shift+0x52,",
             "            'e' Shift+0x45, 't' Shift+0x54",
             "            （値を囲む二重引用符は入力しません）",
             "  Caps Lock の状態   オン（仮定: --caps-lock）: 小文字に Shift を付けます",
         }},
        {"GivenCaptionedWindowPlain",
         {
             "  スタイル           タイトルバーあり",
             "  枠とタイトルバー   左右 3 ピクセル・上下 5 ピクセルの枠と、18 ピクセルのタイトルバー（このシステムの値）",
             "  クリック           8 回、最後のクリックまで約 5.6 秒です。各クリックの前に 300 ミリ秒待ち、最初のクリック"
             "の後にもう 1 回待ちます。パスワードの各キーの後にも 20 ミリ秒待ちます。その前に、ゲームのウィンドウが前面に"
             "出るまで最大 5 秒待ちます。",
             "  最前面に出す       応答があるか確認し（最大 5 秒）、元の大きさに戻し（最小化も最大化もしない状態）、最前面に"
             "出すよう求めて、「常に手前に表示」でないすべてのウィンドウより上に出した後、もう一度応答を確認します。最前面に"
             "出てそのままとどまるものとして扱います（応答しないか、5 秒以内に最前面に来なければ、korvel はクリックも入力"
             "もしません）",
             "  ステップ 6  クリック (614, 317)     x 0.64, y 0.4083、入力欄を空にする（Backspace × 30）、パスワード "
             "\"***\" を入力する（そのキーは表示しません）",
             "            （korvel は空白、ASCII 以外の文字、制御文字を入力できません。パスワードにあれば入力せずに"
             "飛ばすので、参加に失敗することがあります。含まれているかどうかは --show-secrets で確かめられます）",
         }},
        {"GivenCaptionedWindowPlain",
         {
             "  JIS 配列の対応表   この配列に合っていません（対応表の文字のうち 14 文字がこの配列では別の文字になります）",
             "  注意               KEY_LAYOUT が JIS（または未設定）ですが、この配列では JIS 配列の対応表のキーが別の文字を"
             "入力します: 「\"」→「@」、「&」→「^」、「'」→「&」、「(」→「*」、「)」→「(」、「*」→「:」、「:」→「;」、"
             "「;」→「=」、「=」→「_」、「@」→「`」、「^」→「'」、「_」→「>」、「`」→「~」、「~」→「\"」（これらを"
             "含むパスワードは通りません）。korvel.ini の [QUICK_JOIN] に KEY_LAYOUT=AUTO と書くと、ゲームウィンドウの"
             "配列で入力します",
         }},
        {"JisTablesOnAJapaneseKeyboard",
         {
             "  キーボード配列     0x0411（日本語）、ゲームウィンドウの配列",
             "  JIS 配列の対応表   この配列に合っています（対応表のどのキーも、その文字をこの配列で入力します）",
         }},
        {"JisTablesOnAKeyboardWithADeadKey",
         {
             "  JIS 配列の対応表   この配列に合っていません（対応表の文字のうち 1 文字がこの配列では別の文字になります）",
             "  注意               KEY_LAYOUT が JIS（または未設定）ですが、この配列では JIS 配列の対応表のキーが別の文字を"
             "入力します: 「^」→（何も入力されない）（これらを含むパスワードは通りません）。korvel.ini の [QUICK_JOIN] "
             "に KEY_LAYOUT=AUTO と書くと、ゲームウィンドウの配列で入力します",
         }},
        {"LinuxCaptionedWindow",
         {
             "  枠とタイトルバー   左右 4 ピクセル・上下 4 ピクセルの枠と、19 ピクセルのタイトルバー（Wine の既定値と"
             "仮定: Linux にはこの値がありません）",
             "  Caps Lock の状態   オフ（Linux: オフと仮定）: 大文字に Shift を付けます",
         }},
        {"AlwaysOnTopWindowOverStep3",
         {
             "  ステップ 3  クリックなし (160, 425) x 0.0725, y 0.588、overlay.exe の、常に手前に表示されるウィンドウ "
             "\"FPS overlay\" に覆われています",
             "  注意               ステップ 3 で korvel はゲームウィンドウをもう一度上に出し、100 ミリ秒後に確かめ直し"
             "ますが、その位置はまだゲームに届かないので、そこでクイックジョインを終えます。そこではクリックもキー入力も"
             "せず、その後も何もしません。ゲームも起動しません。そのウィンドウを閉じるか動かすか、「常に手前に表示」を"
             "外してください",
             "  注意               browser.exe のウィンドウ \"Server browser\" が今、ステップ 0〜2 の位置に重なっています。"
             "korvel はゲームウィンドウをその上に出します",
             "  クイックジョインは 3 回のクリックで終わります",
         }},
        {"WindowsOverStepsApart",
         {"  注意               browser.exe のウィンドウ \"Server browser\" が今、ステップ 0、2、5 の位置に重なって"
          "います。korvel はゲームウィンドウをその上に出します",
          "  注意               chat.exe のウィンドウ \"Chat\" が今、ステップ 1 の位置に重なっています。korvel は"
          "ゲームウィンドウをその上に出します"}},
        {"ConfiguredPointsCaptionedWindow",
         {
             "  クリック位置       [MINE] に設定した位置に (103, 73) を足したもの（ゲーム画面の左上隅）",
             "  ステップ 7  クリックなし (98, 82)   (-5, 9) + (103, 73)、OUTSIDE（ゲームウィンドウの外）: そこを押しても"
             "ゲームのウィンドウには届きません（--window で指定したウィンドウは、モニター上にそれしかないものとして"
             "扱います）",
             "  クイックジョインは 7 回のクリックで終わります",
         }},
        {"Watched",
         {
             "  ステップ 2 の画面 見ない（16 進数 96 桁の SEQ02_SIG がない）: 決まった待ち時間で待ちます",
         }},
    };
    const std::vector<QuickJoinRun> all = runs();
    for (const Case& c : cases) {
        const auto run = std::find_if(all.begin(), all.end(), [&c](const QuickJoinRun& r) { return r.name == c.run; });
        ASSERT_NE(run, all.end()) << c.run;
        const std::string text = report_of(*run, tools::Language::Japanese);
        const std::vector<std::string> lines = korvel::testing::text_lines(text);
        for (const std::string& line : c.lines) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << c.run << ": no line\n"
                                                                                << line << "\nin\n" << text;
        }
    }
}

// In English the same runs keep the value column, and say no message in Japanese.
TEST(QuickJoinInJapaneseTest, EnglishKeepsItsColumnToo) {
    const tools::Messages& words = tools::english();
    for (const QuickJoinRun& run : runs()) {
        const std::string text = report_of(run, tools::Language::English);
        for (const std::string& line : quick_join_lines(text, words)) {
            for (explain::Message key : kLabels) {
                const std::string label = words(key);
                if (line.rfind("  " + label + " ", 0) == 0) EXPECT_EQ(value_column(line, label), kValueColumn) << line;
            }
            EXPECT_EQ(tools::display_width(line), line.size()) << run.name << ": " << line;
        }
    }
}

}  // namespace
}  // namespace korvel::explain
