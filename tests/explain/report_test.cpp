// The report korvel-explain prints, for a table of runs: each case sets up a game folder on
// the recording fake (used as the machine's reality) and names lines the report must hold
// whole, and texts it must not hold anywhere (the secrets, when they are masked).
#include "explain/report.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "explain/show_report.h"
#include "explain/arguments.h"
#include "platform/fake_platform.h"
#include "platform/model/us_keyboard.h"
#include "report_test_support.h"
#include "quickjoin/click_points.h"
#include "scratch_folder.h"
#include "common/cp932_code_page.h"
#include "common/us_mistyped.h"
#include "tools_shared/fake_console.h"

namespace korvel::explain {
namespace {

using testing::FakePlatform;

const std::string kIni = kFolder + "korvel.ini";
const std::string kRookie = "[USER_INFO]\nUSER_NAME=Rookie\n";
const std::string kConfigured =
    "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=0\nSEQ_NAME= MINE \n"
    "[MINE]\nSEQ00_X=10\nSEQ00_Y=20\nSEQ01_X=30\nSEQ01_Y=40\nSEQ02_X=50\nSEQ02_Y=60\nSEQ03_X=70\nSEQ03_Y=80\n"
    "SEQ04_X=400\nSEQ04_Y=300\nSEQ05_X=400\nSEQ05_Y=330\nSEQ06_X=400\nSEQ06_Y=360\nSEQ07_X=-5\nSEQ07_Y=9\n";

// The rights of the game's process, as korvel-explain finds them on Windows.
enum class Game { SameRights, HigherRights };

struct ReportCase {
    std::string name;
    std::string launcher = kFolder + "korvel.exe";
    std::string input = kJoin;
    std::string ini;  // empty: no settings file
    std::optional<GivenWindow> window;
    bool caps_lock = false;
    bool show_secrets = false;
    bool verbose = false;
    Game game_rights = Game::SameRights;
    bool as_the_game = false;
    Machine machine = Machine::Windows;
    bool game_there = true;
    // Top-level windows besides the browser's and a near miss (without --window).
    std::vector<FakePlatform::Window> windows;
    std::function<void(FakePlatform&)> scene;  // more of the machine's state, when set
    std::vector<std::string> lines;   // each a whole line of the report
    std::vector<std::string> absent;  // texts found nowhere in it

    ReportCase& with(std::vector<std::string> more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return *this;
    }
    friend void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }
};

ReportCase named(std::string name, std::string ini = std::string()) {
    ReportCase c;
    c.name = std::move(name);
    c.ini = std::move(ini);
    return c;
}

// The automatic points of two windows whose client areas are 800 x 600: one with a caption
// whose outer rectangle runs from (100, 50) to (906, 678) with the fake's frame metrics 3, 5
// and caption 18, one without a caption at the screen origin.
const std::vector<std::string> kCaptionedPoints = {
    "  step 0  click (303, 88)      x 0.25, y 0.025",     "  step 1  click (437, 88)      x 0.41875, y 0.025",
    "  step 2  click (303, 88)      x 0.25, y 0.025",     "  step 3  click (160, 425)     x 0.0725, y 0.588",
    "  step 7  click (576, 347)     x 0.5925, y 0.4583",
};
const std::vector<std::string> kCaptionlessPoints = {
    "  step 0  click (200, 15)      x 0.25, y 0.025",     "  step 1  click (334, 15)      x 0.41875, y 0.025",
    "  step 2  click (200, 15)      x 0.25, y 0.025",     "  step 3  click (57, 352)      x 0.0725, y 0.588",
    "  step 7  click (473, 274)     x 0.5925, y 0.4583",
};
const std::string kServerKeys =
    "            '1' 0x31, '0' 0x30, '.' 0xBE, '0' 0x30, '.' 0xBE, '0' 0x30, '.' 0xBE, '5' 0x35";
const std::string kPortKeys = "            '1' 0x31, '6' 0x36, '5' 0x35, '6' 0x36, '7' 0x37";

std::vector<ReportCase> report_cases() {
    std::vector<ReportCase> cases;

    cases.push_back(named("LaunchWithTheStoredName", kRookie).with({
        "  path               C:\\Games\\Game\\korvel.exe",
        "  input              \"+joinServer 10.0.0.5 +port 16567\" (32 characters)",
        "  file               C:\\Games\\Game\\korvel.ini",
        "    USER_NAME in [USER_INFO]       \"Rookie\"",
        "  login              USER_NAME \"Rookie\", USER_PASSWORD \"\"",
        "  quick join         off",
        "  +restart           1",
        "  +port              16567",
        "  +playerPassword    (not written)",
        "  arguments          +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie",
        "  game command line  \"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie",
        "What korvel does: start the game",
        "  - the file is named korvel.exe, so korvel goes on",
        "  - the input (32 of at most 1023 characters) is rewritten into the game command line",
        "  - quick join is off: QUICK_JOIN in [QUICK_JOIN] is absent or empty",
        "  - korvel starts the game with the game command line (CreateProcessA) and exits at once",
    }));
    cases.back().absent = {"Quick-join sequence", "Passwords", "note"};

    cases.push_back(named("NoSettingsFileAndNoGame").with({
        "  file               C:\\Games\\Game\\korvel.ini",
        "  note               not found: no stored login, quick join off",
        "  - there is no settings file: no stored login, quick join off",
        "  - quick join is off: there is no settings file",
        "  game command line  \"C:\\Games\\Game\\BF2.exe\" +joinServer 10.0.0.5 +port 16567",
        "  - note: the game is not there, so starting it would fail, and korvel would not say so; it looks for:",
        "      C:\\Games\\Game\\BF2.exe",
    }));
    cases.back().game_there = false;

    cases.push_back(named("NameDoesNotEndInKorvelExe", kRookie).with({
        "  path               C:\\Games\\Game\\korvel (1).exe",
        "What korvel does: nothing (wrong file name)",
        "  - the launcher's path does not end in korvel.exe (in any letter case): it does nothing and exits, "
        "without reading settings or starting the game",
    }));
    cases.back().launcher = kFolder + "korvel (1).exe";
    cases.back().absent = {"Settings", "Option table", "game command line", "Rookie"};

    cases.push_back(named("PrefixedNameReadsItsOwnSettings", "").with({
        "  file               C:\\Games\\Game\\xkorvel.ini",
        "  note               not found: no stored login, quick join off",
        "  game command line  \"C:\\Games\\Game\\xBF2.exe\" +joinServer 10.0.0.5 +port 16567",
    }));
    cases.back().launcher = kFolder + "xkorvel.exe";

    cases.push_back(named("InputTooLong", kRookie).with({
        "What korvel does: nothing (input refused)",
        "  - the input has 1024 characters, more than the 1023 korvel takes: it refuses it whole (rather than "
        "pass on a part) and starts nothing, quick join or not",
    }));
    cases.back().input = "+menu " + std::string(1018, 'x');
    cases.back().absent = {"Option table", "game command line"};

    // Quoting that would run on in the game's command line: the browser's options refuse the
    // start, stored values are left out; the values themselves are never shown.
    const std::string runs_on = "leaves its quoting open at its end (a double quote not closed; \\\" is a literal "
                                "quote)";
    cases.push_back(named("OpenQuoteInThePasswordStartsNothing", kRookie + "USER_PASSWORD=acct-secret\n").with({
        "What korvel does: nothing (quoting refused)",
        "  - the browser's +password value " + runs_on +
            ": in the game's command line it would take in the options after it",
        "  - korvel does not start the game with such an option; quick join still types the values into their "
        "own fields",
        "  - quick join is off: QUICK_JOIN in [QUICK_JOIN] is absent or empty",
        "  - korvel starts nothing: the game would split its command line into other options than the browser sent",
        "  +password          ***",
        "  arguments          +restart 1 +joinServer 10.0.0.5 +port 16567 +password *** +playerName Rookie "
        "+playerPassword ***",
    }));
    cases.back().input = kJoin + " +password a\"b";

    // The open quote stands in the part of a password after a '+': the option it opens is
    // part of the secret, so not even its name is shown.
    cases.push_back(named("OpenQuoteAfterAPlusInThePassword", kRookie).with({
        "What korvel does: nothing (quoting refused)",
        "  - an option within a hidden password passed through " + runs_on +
            ": in the game's command line it would take in the options after it",
    }));
    cases.back().input = kJoin + " +password ab+cd\"ef";
    cases.back().absent = {"cd", "ab", "the option +"};
    cases.back().absent = {"a\"b", "acct-secret", "CreateProcessA", "USER_NAME " + runs_on};

    cases.push_back(named("OpenQuoteInAnOptionPassedThrough", kRookie + kAutomatic).with({
        "What korvel does: nothing (quoting refused)",
        "  - the option +mod passed through " + runs_on +
            ": in the game's command line it would take in the options after it (and 1 more such)",
        "  - quick join is on, but no window's title contains \"BF2 (\" (2 windows looked at)",
        "  - so korvel would start the game, as with quick join off",
        "  - korvel starts nothing: the game would split its command line into other options than the browser sent",
    }));
    cases.back().input = "+mod \"x " + kJoin + " +menu 1\\\\\"";
    cases.back().absent = {"so korvel starts the game", "CreateProcessA"};

    cases.push_back(named("OpenStoredLoginIsNotSent",
                          "[USER_INFO]\nUSER_NAME=Roo\"kie\nUSER_PASSWORD=se\\\\\"cret\n").with({
        "What korvel does: start the game",
        "  - the stored USER_NAME " + runs_on + ": it is not sent as +playerName",
        "  - the stored USER_PASSWORD " + runs_on + ": it is not sent as +playerPassword",
        "  +playerName        (not written)",
        "  +playerPassword    (not written)",
        "  game command line  \"C:\\Games\\Game\\BF2.exe\" +joinServer 10.0.0.5 +port 16567",
    }));
    cases.back().absent = {"se\\\\\"cret", "What korvel does: nothing", "korvel does not start"};

    cases.push_back(named("LongestInputIsTaken").with({
        "  - the input (1023 of at most 1023 characters) is rewritten into the game command line",
        "What korvel does: start the game",
    }));
    cases.back().input = "+menu " + std::string(1017, 'x');

    cases.push_back(named("QuickJoinValueNotANumber", "[QUICK_JOIN]\nQUICK_JOIN=yes\n").with({
        "    QUICK_JOIN in [QUICK_JOIN]     \"yes\"",
        "  quick join         off",
        "  - quick join is off: QUICK_JOIN in [QUICK_JOIN] reads \"yes\", which is not a non-zero number",
    }));

    // The fake's windows: a near miss in lower case, and no game.
    cases.push_back(named("QuickJoinWithoutGameWindow", kAutomatic).with({
        "  quick join         on; click points automatic (SEQ_AUTO_CALC); step interval 300 ms; keys by the JIS tables",
        "  - quick join is on, but no window's title contains \"BF2 (\" (2 windows looked at)",
        "    window 0x00000A01 \"bf2 (menu)\" has no \"BF2 (\" (the test is case-sensitive, blank and parenthesis "
        "included)",
        "  - so korvel starts the game, as with quick join off",
        "What korvel does: start the game",
    }));

    // Windows with the mark that are not the game's: another program's, and one whose owner
    // cannot be asked (its path does not fit).
    FakePlatform::Window notes{0x0A02, "Clan notes - BF2 (join page) - Browser", 0x14CF0000, {0, 0, 640, 480}, true};
    notes.image_path = "C:\\Program Files\\Browser\\browser.exe";
    FakePlatform::Window unaskable{0x0A03, "BF2 (stand-in 0.0.1)", 0x14CF0000, {0, 0, 640, 480}, true};
    unaskable.image_path = "C:\\" + std::string(1100, 'p') + "\\BF2.exe";
    cases.push_back(named("QuickJoinSkipsWindowsThatAreNotTheGames", kAutomatic).with({
        "  - quick join is on, but no window of BF2.exe has \"BF2 (\" in its title (4 windows looked at)",
        "    window 0x00000A02 \"Clan notes - BF2 (join page) - Browser\" belongs to another program than the game, "
        "so it is not the game's: skipped. Its program:",
        "      C:\\Program Files\\Browser\\browser.exe",
        "    The game:",
        "      C:\\Games\\Game\\BF2.exe",
        "    window 0x00000A03 \"BF2 (stand-in 0.0.1)\": its owner cannot be asked, so it is not the game's: skipped",
        "  - so korvel starts the game, as with quick join off",
        "What korvel does: start the game",
    }));
    cases.back().windows = {notes, unaskable};

    FakePlatform::Window game{0x0A04, "BF2 (stand-in 0.0.1)", 0x14CF0000, {100, 50, 906, 678}, true};
    game.image_path = "C:\\Games\\Game\\BF2.exe";
    cases.push_back(named("QuickJoinPrefixedLauncherSkipsTheUnprefixedGame", kAutomatic).with({
        "  - quick join is on, but no window of xBF2.exe has \"BF2 (\" in its title (3 windows looked at)",
        "    window 0x00000A04 \"BF2 (stand-in 0.0.1)\" belongs to a program with the game's name that is not the "
        "game korvel starts, so it is not the game's: skipped. Its program:",
        "      C:\\Games\\Game\\BF2.exe",
        "    The game korvel starts:",
        "      C:\\Games\\Game\\xBF2.exe",
        "    Start the game from korvel's folder, or put korvel and korvel.ini beside the game that runs.",
    }));
    cases.back().launcher = kFolder + "xkorvel.exe";
    cases.back().windows = {game};

    // A program of the game's name from another folder, above the game: passed over, and the
    // game below it is the game window.
    FakePlatform::Window elsewhere{0x0A05, "BF2 (stand-in 0.0.1)", 0x14CF0000, {100, 50, 906, 678}, true};
    elsewhere.image_path = "D:\\Elsewhere\\BF2.exe";
    cases.push_back(named("QuickJoinSkipsAGameOfAnotherFolder", kAutomatic).with({
        "    window 0x00000A05 \"BF2 (stand-in 0.0.1)\" belongs to a program with the game's name that is not the "
        "game korvel starts, so it is not the game's: skipped. Its program:",
        "      D:\\Elsewhere\\BF2.exe",
        "    The game korvel starts:",
        "      C:\\Games\\Game\\BF2.exe",
        "    Start the game from korvel's folder, or put korvel and korvel.ini beside the game that runs.",
        "  - quick join is on and the game window is found: korvel drives it and does not start the game",
        "What korvel does: quick join",
    }));
    cases.back().windows = {elsewhere, game};

    cases.push_back(named("QuickJoinGameBehindAnotherProgramsWindow", kAutomatic).with({
        "    window 0x00000A02 \"Clan notes - BF2 (join page) - Browser\" belongs to another program than the game, "
        "so it is not the game's: skipped. Its program:",
        "      C:\\Program Files\\Browser\\browser.exe",
        "    The game:",
        "      C:\\Games\\Game\\BF2.exe",
        "  - quick join is on and the game window is found: korvel drives it and does not start the game",
        "  window             \"BF2 (stand-in 0.0.1)\"",
        "What korvel does: quick join",
    }));
    cases.back().windows = {notes, game};

    // Windows of other programs over the game window's points (automatic: steps 0 to 2 at y 88,
    // step 3 at (160, 425), steps 4 to 7 at x 576 and 614). The browser, not always-on-top, lies
    // over all of them and is raised above; korvel asks before each click and before typing.
    cases.push_back(named("QuickJoinBrowserOverThePointsIsRaisedAbove", kAutomatic).with({
        "  to the front       checked that it answers (SendMessageTimeoutA, up to 5 s), ShowWindowAsync(SW_RESTORE), "
        "SetForegroundWindow, SetWindowPos(HWND_TOP), checked again; assumed to come to the front and stay there (if it "
        "does not answer, or does not come within 5 s, korvel clicks and types nothing)",
        "  each point         before its click, and before typing into a field, korvel asks which window a press "
        "there reaches (WindowFromPoint, GetAncestor GA_ROOT, GetWindowThreadProcessId); a window of another program "
        "there gets the game window raised once more (SetWindowPos HWND_TOP) and the point asked again after 100 ms: "
        "if it is still there, the join ends at that point",
        "  moved or resized   before each click korvel reads the game window's place and size again (GetWindowRect): "
        "if it has moved or changed size since the points were planned, the join ends there: nothing more is clicked "
        "or typed",
        "  keyboard focus     before each Backspace and each character the game window's keyboard focus must be in "
        "the game (GetGUIThreadInfo), on the game window or a child window of the game's own program: when another "
        "program's window has it, typing and the join end there",
        "  note               the window \"Server browser\" (0x00000A00) of browser.exe lies over steps 0 to 7 "
        "now; korvel raises the game window above it",
        "  step 7  click (576, 347)     x 0.5925, y 0.4583",
    }));
    cases.back().windows = {game};
    cases.back().verbose = true;
    cases.back().absent = {"no click", "the join there", "the sequence ends", "always-on-top window"};

    // An always-on-top window of another program over step 3: the join ends there.
    FakePlatform::Window overlay{0x0A06, "FPS overlay", 0x14CF0000, {120, 400, 220, 460}, true};
    overlay.image_path = "C:\\Tools\\overlay.exe";
    overlay.topmost = true;
    cases.push_back(named("QuickJoinAlwaysOnTopWindowOverStep3", kAutomatic).with({
        "  step 2  click (303, 88)      x 0.25, y 0.025",
        "  step 3  no click (160, 425)  x 0.0725, y 0.588; covered by the always-on-top window \"FPS overlay\" of "
        "overlay.exe",
        "  note               at step 3 korvel raises the game window once more, asks again after 100 ms and, as the "
        "point still does not reach the game, ends the join there: no click there, no key, nothing after it, and the "
        "game is not started. Close or move that window, or turn off its always-on-top",
        "  note               the window \"Server browser\" of browser.exe lies over steps 0 to 2 now; korvel raises "
        "the game window above it",
        "  the sequence ends after 3 clicks",
        "  clicks             3, about 1.9 s to the last click. korvel waits 300 ms before each click, and once more after the first.",
    }));
    cases.back().windows = {overlay, game};
    cases.back().absent = {"step 4", "0x00000A06", "WindowFromPoint"};

    // The game's own child window over its points is the game: nothing to note.
    FakePlatform::Window view{0x0A07, "Game view", 0x50000000, {103, 73, 903, 673}, true};
    view.parent = 0x0A04;
    FakePlatform::Window bare_game = game;
    cases.push_back(named("QuickJoinChildWindowOfTheGameIsTheGame", kAutomatic).with({
        "  step 7  click (576, 347)     x 0.5925, y 0.4583",
        "  clicks             8, about 5.6 s to the last click. korvel waits 300 ms before each click, and once more "
        "after the first. Before all this, the game window may take up to 5 s to come to the front.",
    }));
    cases.back().windows = {bare_game, view};
    // The browser lies elsewhere, off the game window's points; a Japanese keyboard, as the JIS
    // tables want.
    const auto browser_aside = [](FakePlatform& reality) {
        reality.find_window(0x0A00)->rect = {1000, 0, 1640, 480};
        reality.find_window(0x0A01)->rect = {1000, 480, 1640, 960};
        reality.thread_layouts[0x1000 + 0x0A04] = 0x04110411;
    };
    cases.back().scene = [browser_aside](FakePlatform& reality) {
        browser_aside(reality);
        reality.window_processes[0x0A07] = 0x2000 + 0x0A04;  // the game's own process
    };
    cases.back().absent = {"Game view", "note ", "no click", "the sequence ends"};

    // Another program's child window inside the game window over step 6's point (a voice tool
    // docked into the game): it takes presses and keys though its top-level window is the
    // game's. It is named, and the join ends there.
    FakePlatform::Window docked{0x0A08, "Voice chat", 0x50000000, {600, 310, 630, 325}, true};
    docked.parent = 0x0A04;
    docked.image_path = "C:\\Tools\\voice.exe";
    cases.push_back(named("QuickJoinChildWindowOfAnotherProgramOverStep6", kAutomatic).with({
        "  step 6  no click (614, 317)  x 0.64, y 0.4083; covered by the window \"Voice chat\" of voice.exe",
        "  note               at step 6 korvel raises the game window once more, asks again after 100 ms and, as the "
        "point still does not reach the game, ends the join there: no click there, no key, nothing after it, and the "
        "game is not started. Close or move that window",
        "  the sequence ends after 6 clicks",
    }));
    cases.back().absent = {"step 7", "raises the game window above it"};
    cases.back().windows = {bare_game, docked};
    cases.back().scene = browser_aside;

    // The same window away from every point, holding the game window's keyboard focus now.
    FakePlatform::Window focused = docked;
    focused.rect = {860, 640, 900, 660};
    cases.push_back(named("QuickJoinFocusHeldByAnotherProgramsChildWindow", kAutomatic).with({
        "  note               the window \"Voice chat\" of voice.exe holds the game window's keyboard focus now: if it "
        "still does when korvel types, korvel sends no key and the join ends at that field",
    }));
    cases.back().windows = {bare_game, focused};
    cases.back().scene = [browser_aside](FakePlatform& reality) {
        browser_aside(reality);
        reality.gui_threads[0x1000 + 0x0A04] = GuiThreadInfo{0x0A08, 0x0A04};
    };

    FakePlatform::Window silent = game;
    silent.answers = false;
    cases.push_back(named("QuickJoinGameWindowDoesNotAnswer", kAutomatic).with({
        "What korvel does: quick join",
        "  - quick join is on and the game window is found, but the game window did not answer within 5 s (it "
        "may be busy, loading a map): korvel clicks and types nothing, and does not start the game",
        "  clicks             0, about 0.0 s to the last click. korvel waits 300 ms before each click, and once more after the first.",
    }));
    cases.back().windows = {silent};
    cases.back().absent = {"CreateProcessA) and exits", "step 0"};

    // Answers bringing it to the front and before steps 0 to 2, then no more.
    cases.push_back(named("QuickJoinGameWindowFallsSilentMidway", kAutomatic).with({
        "  - quick join is on and the game window is found: korvel drives it and does not start the game",
        "  - the game window stopped answering before step 3: korvel clicks and types nothing more",
        "  clicks             3, about 1.8 s to the last click. korvel waits 300 ms before each click, and once more after the first.",
    }));
    cases.back().windows = {game};
    cases.back().scene = [](FakePlatform& reality) {
        reality.after_call("SendMessageTimeoutA", 5, [&reality] { reality.find_window(0x0A04)->answers = false; });
    };

    cases.push_back(named("QuickJoinOnLinuxSeesNoWindows", kAutomatic).with({
        "  - quick join is on, but no window's title contains \"BF2 (\" (0 windows looked at); on Linux "
        "korvel-explain sees no windows: give the game's with --window",
    }));
    cases.back().machine = Machine::Host;

    cases.push_back(named("QuickJoinCaptionedWindow", kRookie + kAutomatic)
                        .with({
                            "What korvel does: quick join",
                            "  - quick join is on and the game window is found: korvel drives it and does not start "
                            "the game",
                            "  window             0x00B20F00 \"BF2 (given with --window)\"",
                            "  style              0x14CF0000 (with a caption)",
                            "  rectangle          (100, 50) to (906, 678): 806 x 628",
                            "  metrics            SM_CXFRAME 3 SM_CYFRAME 5 SM_CYCAPTION 18 (this system's)",
                            "  game picture       estimated 800 x 600 at (103, 73)",
                            "  clicks             8, about 5.6 s to the last click. korvel waits 300 ms before each "
                            "click, and once more after the first. Before all this, the game window may take up to 5 s "
                            "to come to the front.",
                            "  points             automatic: fractions of the game picture's width and height (as "
                            "korvel estimates it), from its corner",
                            "  step 4  click (614, 278)     x 0.64, y 0.342; clear the field (30 x Backspace); type "
                            "\"10.0.0.5\":",
                            kServerKeys,
                            "  step 5  click (614, 298)     x 0.64, y 0.375; clear the field (30 x Backspace); type "
                            "\"16567\":",
                            kPortKeys,
                            "  step 6  click (614, 317)     x 0.64, y 0.4083; clear the field (30 x Backspace); type "
                            "nothing (+password is unset)",
                            "  keys               by the JIS tables (KEY_LAYOUT is not AUTO); letters by the Caps "
                            "Lock rule",
                        })
                        .with(kCaptionedPoints));
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().absent = {"CreateProcessA) and exits", "the sequence ends", "OUTSIDE", "higher rights"};
    cases.back().verbose = true;

    // Without --verbose: no handles, style bits or thread ids, and the key codes explained.
    cases.push_back(named("QuickJoinInPlainWords", kRookie + kAutomatic + "KEY_LAYOUT=AUTO\n")
                        .with({
                            "  window             \"BF2 (given with --window)\"",
                            "  style              with a title bar (a caption)",
                            "  keys               by the keyboard layout of the game window (KEY_LAYOUT=AUTO); a "
                            "window given with --window has no layout of its own: this console's is taken",
                            "  Caps Lock          off (as the keyboard reads now): upper-case letters get Shift",
                            "  key codes          Windows' codes of the keys: 0x30 to 0x39 the digit keys, 0x41 to "
                            "0x5A the letter keys, the others punctuation keys; Shift+ means pressed with Shift held",
                            "  - note: quick join is on, but the browser sent no password (+password): when it joins "
                            "through the game window, korvel clears that field and types nothing there (right for a "
                            "server without a password)",
                        }));
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().absent = {"0x00B20F00", "0x14CF0000", "thread", "GetKeyState", "0x04090409"};

    // The port inside +joinServer and no +port: the fields get the host and the port, and no
    // field is said to be missing.
    cases.push_back(named("JoinServerWithItsPort", kAutomatic)
                        .with({"  address and port   address 127.0.0.1 and port 16567, both from +joinServer "
                               "127.0.0.1:16567: the browser sent the port inside the address and no +port, so the "
                               "address field gets the host and the port field the port (the game's command line "
                               "would keep +joinServer as sent)"}));
    cases.back().input = "+restart 1 +joinServer 127.0.0.1:16567";
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().absent = {"no port (+port)", "type \"127.0.0.1:16567\""};

    // --client: the picture's size; the frame (3, 5) and the caption (18) are added.
    cases.push_back(named("ClientSizeGiven", kAutomatic)
                        .with({"  rectangle          (100, 50) to (906, 678): 806 x 628",
                               "  game picture       estimated 800 x 600 at (103, 73)"})
                        .with(kCaptionedPoints));
    cases.back().window = GivenWindow{800, 600, 100, 50, true, true};

    // An elevated game drops korvel's input.
    cases.push_back(named("GameWithHigherRights", kAutomatic).with({
        "  note               the game runs with higher rights than korvel-explain here (as administrator): Windows "
        "drops the clicks and keys a program with lower rights sends to it, so quick join would do nothing. Run the "
        "game and the browser with the same rights: start neither as administrator (or both)",
    }));
    cases.back().window = GivenWindow{800, 600, 0, 0, false};
    cases.back().game_rights = Game::HigherRights;
    cases.push_back(named("GameWithHigherRightsThanTheBrowser", kAutomatic).with({
        "Started in the game's place: the input below is the command line exactly as the program that started "
        "korvel-explain sent it, and this folder is taken as the game folder. Set the browser's game back to "
        "korvel.exe when you have read it.",
        "  note               the game runs with higher rights than the browser (as administrator): Windows drops "
        "the clicks and keys a program with lower rights sends to it, so quick join would do nothing. Run the game "
        "and the browser with the same rights: start neither as administrator (or both)",
    }));
    cases.back().window = GivenWindow{800, 600, 0, 0, false};
    cases.back().game_rights = Game::HigherRights;
    cases.back().as_the_game = true;

    // Quick join with nothing to type.
    cases.push_back(named("QuickJoinWithNothingToType", kAutomatic).with({
        "  - note: quick join is on, but the browser sent no address (+joinServer), no port (+port), no password "
        "(+password): when it joins through the game window, korvel clears those fields and types nothing there",
    }));
    cases.back().input = "+menu 1";

    // SEQ_NAME names a section the file does not have.
    cases.push_back(named("PointSectionMissing", "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=Mine\n[MINES]\nSEQ00_X=1\n")
                        .with({"  note               SEQ_NAME names the section [Mine], which the settings file "
                               "above does not have: all 16 point keys read as 0 and every click goes to one corner. Add that "
                               "section with SEQ00_X to SEQ07_Y, or set SEQ_AUTO_CALC=1 for automatic points"}));
    cases.back().absent = {"of the 16 point keys"};
    cases.push_back(named("PointSectionUnnamed", "[QUICK_JOIN]\nQUICK_JOIN=1\n[]\nSEQ00_X=1\n")
                        .with({"  note               SEQ_NAME in [QUICK_JOIN] is absent or empty, so it names no "
                               "section: all 16 point keys read as 0 and every click goes to one corner. Add that "
                               "section with SEQ00_X to SEQ07_Y, or set SEQ_AUTO_CALC=1 for automatic points"}));
    // A section of the name in other letters is the one read.
    cases.push_back(named("PointSectionInOtherLetters",
                          "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=mine\n[ MINE ]\nSEQ00_X=1\n")
                        .with({"  note               15 of the 16 point keys are absent, empty or not a number in that "
                               "section, and read as 0"}));
    cases.back().absent = {"does not have"};

    cases.push_back(named("QuickJoinCaptionlessWindow", kAutomatic)
                        .with({
                            "  style              0x94000000 (without a caption)",
                            "  rectangle          (0, 0) to (800, 600): 800 x 600",
                            "  game picture       estimated 800 x 600 at (0, 0)",
                            "  step 4  click (511, 205)     x 0.64, y 0.342; clear the field (30 x Backspace); type "
                            "\"10.0.0.5\":",
                            "  step 5  click (511, 225)     x 0.64, y 0.375; clear the field (30 x Backspace); type "
                            "\"16567\":",
                            "  step 6  click (511, 244)     x 0.64, y 0.4083; clear the field (30 x Backspace); type "
                            "nothing (+password is unset)",
                        })
                        .with(kCaptionlessPoints));
    cases.back().window = GivenWindow{800, 600, 0, 0, false};
    cases.back().absent = {"metrics", "taken as standing"};
    cases.back().verbose = true;

    // A captionless window elsewhere on the screen gets the same points, as if it stood at
    // the screen's corner: the first point that misses it ends the join there.
    // A window without a caption away from the screen's corner (a full-screen game on another
    // monitor, a borderless one smaller than the screen): the points are counted from its own
    // corner and every one lies on it.
    cases.push_back(named("QuickJoinCaptionlessWindowAwayFromTheOrigin", kAutomatic)
                        .with({"  game picture       estimated 800 x 600 at (100, 10) (a window without a caption: the "
                               "automatic points are counted from its own corner, configured points from the "
                               "screen's corner (0, 0))",
                               "  step 0  click (300, 25)      x 0.25, y 0.025",
                               "  step 2  click (300, 25)      x 0.25, y 0.025",
                               "  step 3  click (157, 362)     x 0.0725, y 0.588",
                               "  step 7  click (573, 284)     x 0.5925, y 0.4583"}));
    cases.back().window = GivenWindow{800, 600, 100, 10, false};
    cases.back().absent = {"OUTSIDE", "the sequence ends after"};

    cases.push_back(named("QuickJoinCaptionedWindowOnLinux", kAutomatic).with({
        "  metrics            SM_CXFRAME 4 SM_CYFRAME 4 SM_CYCAPTION 19 (Wine's defaults, assumed: Linux has no such "
        "metrics)",
    }));
    cases.back().verbose = true;
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().machine = Machine::Host;
    cases.push_back(named("QuickJoinCaptionedWindowOnLinuxInPlainWords", kAutomatic).with({
        "  metrics            a frame of 4 pixels at the sides and 4 at the top and bottom, a title bar of 19 pixels "
        "(Wine's defaults, assumed: Linux has no such metrics)",
        "  to the front       checked that it answers (up to 5 s), restored (neither minimised nor maximised), asked "
        "to come to the front and raised above every window that is not always-on-top, checked again; assumed to come "
        "to the front and stay there (if it does not answer, or does not come within 5 s, korvel clicks and types "
        "nothing)",
        "  each point         before its click, and before typing into a field, korvel asks which window a press "
        "there reaches; a window of another program there gets the game window raised once more and the point asked "
        "again after 100 ms: if it is still there, the join ends at that point",
    }));
    cases.back().absent = {"SM_C", "ShowWindow", "SetWindowPos", "WindowFromPoint", "GetAncestor"};
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().machine = Machine::Host;

    cases.push_back(named("ConfiguredPointsCaptionedWindow", kConfigured).with({
        "  quick join         on; click points configured (SEQ_NAME); step interval 0 ms; keys by the JIS tables",
        "    SEQ_NAME in [QUICK_JOIN]       \"MINE\"",
        "  configured points  (10, 20) (30, 40) (50, 60) (70, 80) (400, 300) (400, 330) (400, 360) (-5, 9)",
        "  points             configured in [MINE] plus the offset (103, 73) (the game picture's corner)",
        "  step 0  click (113, 93)      (10, 20) + (103, 73)",
        "  step 4  click (503, 373)     (400, 300) + (103, 73); clear the field (30 x Backspace); type \"10.0.0.5\":",
        "  step 6  click (503, 433)     (400, 360) + (103, 73); clear the field (30 x Backspace); type nothing "
        "(+password is unset)",
        "  step 7  no click (98, 82)    (-5, 9) + (103, 73); OUTSIDE the game window: a press there reaches no window "
        "of the game (a window given with --window is taken as alone on the screen)",
        "  clicks             7, about 3.3 s to the last click. korvel waits 0 ms before each click, and once more after "
        "the first. The pointer rests 50 ms on each point at the least.",
        "  the sequence ends after 7 clicks",
    }));
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().absent = {"point keys are absent", "points lie"};

    cases.push_back(named("ConfiguredPointsCaptionlessWindowAreScreenPoints",
                          "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=MINE\n[MINE]\nSEQ00_X=10\nSEQ00_Y=20\nSEQ03_Y=x\n")
                        .with({
                            "  points             configured in [MINE] plus the offset (0, 0) (none: as the window "
                            "has no caption, they are screen coordinates)",
                            "  step 0  no click (10, 20)    (10, 20) + (0, 0); OUTSIDE the game window: a press there "
                            "reaches no window of the game (a window given with --window is taken as alone on the "
                            "screen)",
                            "  the sequence ends after 0 clicks",
                            "  note               14 of the 16 point keys are absent, empty or not a number in that "
                            "section, and read as 0",
                        }));
    cases.back().window = GivenWindow{800, 600, 300, 200, false};
    cases.back().absent = {"client area", "step 1"};

    const std::string secrets = "[USER_INFO]\nUSER_NAME=Rookie\nUSER_PASSWORD=\"  hunter2 \"\n";
    const std::string password_input = kJoin + " +password \"se cret\" +playerPassword pw2";
    cases.push_back(named("PasswordsMasked", secrets + kAutomatic)
                        .with({
                            "Passwords are shown as ***, whatever their length, and the keys typed for them are not "
                            "shown (--show-secrets shows them).",
                            "  input              \"+joinServer 10.0.0.5 +port 16567 +password *** +playerPassword "
                            "***\"",
                            "    USER_PASSWORD in [USER_INFO]   \"***\"",
                            "  login              USER_NAME \"Rookie\", USER_PASSWORD \"***\"",
                            "  +password          ***",
                            "  +playerPassword    ***",
                            "  arguments          +restart 1 +joinServer 10.0.0.5 +port 16567 +password *** "
                            "+playerName Rookie +playerPassword ***",
                            "  game command line  \"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port "
                            "16567 +password *** +playerName Rookie +playerPassword ***",
                            "  - the input (within the 1023 characters korvel takes) is rewritten into the game "
                            "command line",
                            "  clicks             8, about 5.6 s to the last click. korvel waits 300 ms before each "
                            "click, and once more after the first. Each key of the password adds 20 ms. Before all "
                            "this, the game window may take up to 5 s to come to the front.",
                            "  step 6  click (614, 317)     x 0.64, y 0.4083; clear the field (30 x Backspace); type "
                            "the password \"***\" (its keys are not shown)",
                            "            (korvel cannot type a blank, a character outside ASCII or a control "
                            "character: any in the password are left out, and the join may then fail; "
                            "--show-secrets shows whether it holds any)",
                            "            (its enclosing double quotes are not typed)",
                        }));
    cases.back().input = password_input;
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().absent = {"se cret", "hunter2", "pw2", "0x53", "0x43", "characters)", "****", "a '+' inside"};

    // A '+' inside a password splits it; the parts are hidden as well, and the report says
    // what the game and quick join get.
    cases.push_back(named("PasswordSplitByAPlus", kAutomatic)
                        .with({
                            "  input              \"+joinServer 1.2.3.4 +password ***+*** +port 7\"",
                            "  arguments          +*** +joinServer 1.2.3.4 +port 7 +password ***",
                            "  note               a '+' inside a password splits it: the password ends before the "
                            "'+', and the field after it goes to the game as an option of its own (+***), ahead of "
                            "korvel's options. The game gets +password *** and +playerPassword (unset); quick join "
                            "types only the +password part. A password with a '+' in it cannot be passed this way: "
                            "choose one without '+'",
                        }));
    cases.back().input = "+joinServer 1.2.3.4 +password 'ab+cd' +port 7";
    cases.back().absent = {"cd'", "'ab"};
    cases.push_back(named("PasswordSplitByAPlusShown", kAutomatic)
                        .with({
                            "  arguments          +cd' +x +menu 1 +joinServer 1.2.3.4 +password 'ab",
                            "  note               a '+' inside a password splits it: the password ends before the "
                            "'+', and the fields after it, up to the next option korvel knows, go to the game as "
                            "options of their own (+cd' +x +menu 1), ahead of "
                            "korvel's options. The game gets +password 'ab and +playerPassword (unset); quick join "
                            "types only the +password part. A password with a '+' in it cannot be passed this way: "
                            "choose one without '+'",
                        }));
    cases.back().input = "+joinServer 1.2.3.4 +password 'ab+cd'+x +menu 1";
    cases.back().show_secrets = true;

    cases.push_back(named("PasswordsShown", secrets + kAutomatic)
                        .with({
                            "Passwords are shown as they are (--show-secrets).",
                            "    USER_PASSWORD in [USER_INFO]   \"  hunter2 \"",
                            "  login              USER_NAME \"Rookie\", USER_PASSWORD \"hunter2\"",
                            "  +password          \"se cret\"",
                            "  game command line  \"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port "
                            "16567 +password \"se cret\" +playerName Rookie +playerPassword pw2",
                            "  step 6  click (614, 317)     x 0.64, y 0.4083; clear the field (30 x Backspace); type "
                            "\"se cret\":",
                            "            's' 0x53, 'e' 0x45, ' ' skipped, 'c' 0x43, 'r' 0x52, 'e' 0x45, 't' 0x54",
                        }));
    cases.back().input = password_input;
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().show_secrets = true;

    // Caps Lock turns the Shift rule around; the JIS tables give the shifted punctuation.
    cases.push_back(named("CapsLockAndJisPunctuation", kAutomatic).with({
        "  step 4  click (614, 278)     x 0.64, y 0.342; clear the field (30 x Backspace); type \"aB@_=\":",
        "            'a' Shift+0x41, 'B' 0x42, '@' 0xC0, '_' Shift+0xE2, '=' Shift+0xBD",
        "  Caps Lock          on (assumed: --caps-lock): lower-case letters get Shift",
    }));
    cases.back().input = "+joinServer aB@_= +port 1";
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().caps_lock = true;

    cases.push_back(named("KeysByTheLayout", kAutomatic + "KEY_LAYOUT=auto\n").with({
        "  quick join         on; click points automatic (SEQ_AUTO_CALC); step interval 300 ms; keys by the game "
        "window's layout (KEY_LAYOUT=AUTO)",
        "            'a' 0x41, 'B' Shift+0x42, '@' Shift+0x32, '_' Shift+0xBD, '=' 0xBB",
        "  Caps Lock          off (GetKeyState(VK_CAPITAL) 0x0000): upper-case letters get Shift",
        "  keys               by the keyboard layout 0x04090409 of the game window's thread 0x0 (KEY_LAYOUT=AUTO); "
        "a window given with --window has no thread: this console's layout",
    }));
    cases.back().input = "+joinServer aB@_= +port 1";
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().verbose = true;

    // A stored name and password with blanks and '+' go out without quotes: the game splits
    // them. The name's pieces are told; the password's are not, unless --show-secrets.
    const std::string split_login = "[USER_INFO]\nUSER_NAME=Big Rookie+x\nUSER_PASSWORD=qz9 wx+vy\n";
    const std::string remedy = " Such a value cannot be stored in korvel.ini: leave the key empty and let the "
                               "browser send it, or log in inside the game";
    const std::string name_note =
        "  note               the stored USER_NAME \"Big Rookie+x\" holds a blank or a '+', and korvel writes it "
        "without quotes, so the game splits it: +playerName gets \"Big\", and \"Rookie\", \"+x\" come as "
        "arguments of their own (one beginning with '+' is an option).";
    const std::string password_note =
        "  note               the stored USER_PASSWORD holds a blank or a '+', and korvel writes it without quotes, "
        "so the game splits it: +playerPassword gets only its part before the first blank or '+', and the rest "
        "comes as arguments of its own, so the login fails";
    cases.push_back(named("StoredLoginWithBlanksAndPlusIsSplit", split_login).with({
        name_note + remedy,
        password_note + "." + remedy,
    }));
    cases.back().absent = {"qz9", "wx", "vy"};
    cases.push_back(named("StoredPasswordPiecesWithShowSecrets", split_login).with({
        password_note + " (\"qz9\", \"wx\", \"+vy\")." + remedy,
    }));
    cases.back().show_secrets = true;
    cases.push_back(named("StoredNameWithOneBlank", "[USER_INFO]\nUSER_NAME=Big Rookie\n").with({
        "  note               the stored USER_NAME \"Big Rookie\" holds a blank or a '+', and korvel writes it "
        "without quotes, so the game splits it: +playerName gets \"Big\", and \"Rookie\" comes as an argument "
        "of its own (one beginning with '+' is an option)." + remedy,
    }));
    // What the browser sends wins over the stored login: nothing stored goes out, no note.
    cases.push_back(named("BrowsersLoginLeavesTheStoredOneOut", split_login));
    cases.back().input = kJoin + " +playerName Me +playerPassword pw";
    cases.back().absent = {"the stored USER_NAME", "the stored USER_PASSWORD"};
    // Quoted blanks stay within one argument.
    cases.push_back(named("StoredNameWithQuotedBlank", "[USER_INFO]\nUSER_NAME=x\"Big Rookie\"\n"));
    cases.back().absent = {"the stored USER_NAME"};

    // A window given while quick join is off gets nothing: korvel starts the game.
    cases.push_back(named("GivenWindowWhileQuickJoinIsOff", kRookie).with({
        "  - note: --window gives a game window, but quick join is off, so korvel does not look for a window: it "
        "starts the game, and the window gets nothing. With QUICK_JOIN=1 in [QUICK_JOIN] of korvel.ini, korvel "
        "would bring it to the front, click its 8 points and type the address 10.0.0.5, the port 16567 and the "
        "password *** into it (run korvel-explain again after setting it, to see the points and keys)",
        "What korvel does: start the game",
    }));
    cases.back().input = kJoin + " +password qz9+vy7";
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().absent = {"qz9", "vy7"};
    cases.push_back(named("NoWindowGivenWhileQuickJoinIsOff", kRookie));
    cases.back().absent = {"--window gives"};

    // The JIS tables against the game window's layout, which is always shown: the verdict
    // comes from the text each of their keys gives on it, whatever the layout's language says.
    const auto jis_note = [](const std::string& mistyped) {
        return "  note               KEY_LAYOUT is JIS (or not set), but the keys of the JIS tables give other "
               "characters on this layout: " + mistyped + " (a password with them fails). Set KEY_LAYOUT=AUTO in "
               "[QUICK_JOIN] of korvel.ini to type by the game window's layout";
    };
    const std::string jis_misfit = "  JIS tables         do not fit this layout: ";
    const std::string jis_fit = "  JIS tables         fit this layout: each of their keys gives its character here";
    cases.push_back(named("JisTablesOnAUsLayout", kAutomatic).with({
        "  keys               by the JIS tables (KEY_LAYOUT is not AUTO); letters by the Caps Lock rule",
        "  keyboard layout    0x0409 (not Japanese), the game window's",
        jis_misfit + "14 of their characters would come out wrong here",
        jis_note(testing::kUsMistyped),
    }));
    cases.back().windows = {game};
    cases.back().absent = {jis_fit};
    cases.push_back(named("JisTablesOnAJapaneseLayout", kAutomatic).with({
        "  keyboard layout    0x0411 (Japanese), the game window's",
        jis_fit,
    }));
    cases.back().windows = {game};
    cases.back().scene = [](FakePlatform& reality) { reality.thread_layouts[0x1000 + 0x0A04] = 0xE0010411; };
    cases.back().absent = {"KEY_LAYOUT is JIS (or not set)", jis_misfit};
    // Wine's layout id follows the program's locale, not the keyboard: a Japanese id over US
    // keys is a US keyboard.
    cases.push_back(named("JisTablesOnUsKeysUnderAJapaneseId", kAutomatic).with({
        "  keyboard layout    0x0411 (Japanese), the game window's",
        jis_misfit + "14 of their characters would come out wrong here",
        jis_note(testing::kUsMistyped),
    }));
    cases.back().windows = {game};
    cases.back().scene = [](FakePlatform& reality) {
        reality.thread_layouts[0x1000 + 0x0A04] = 0x04110411;
        for (unsigned key = 1; key <= 0xFF; ++key) {
            for (const bool shift : {false, true}) {
                const char text = windows_model::us_key_text(key, shift);
                reality.key_texts[0x04110411][{static_cast<std::uint8_t>(key), shift}] =
                    text != 0 ? std::string(1, text) : std::string();
            }
        }
    };
    // A Japanese keyboard whose \ key gives the yen sign: that one character, and no other.
    cases.push_back(named("JisTablesOnALayoutWithOneKeyElsewhere", kAutomatic).with({
        "  keyboard layout    0x0411 (Japanese), the game window's",
        jis_misfit + "1 of their characters would come out wrong here",
        jis_note("'\\' would come out as '\u00A5'"),
    }));
    cases.back().windows = {game};
    cases.back().scene = [](FakePlatform& reality) {
        reality.thread_layouts[0x1000 + 0x0A04] = 0x04110411;
        reality.key_texts[0x04110411][{0xDC, false}] = "\u00A5";
    };
    cases.back().absent = {"'@' would", "'|' would"};
    // With --verbose, the whole layout and the thread's id, with the JIS tables too.
    cases.push_back(named("JisTablesVerbose", kAutomatic).with({
        "  keyboard layout    0x0411 (Japanese), the game window's; in full 0xE0010411, of the game window's thread "
        "0x1A04",
    }));
    cases.back().windows = {game};
    cases.back().scene = [](FakePlatform& reality) { reality.thread_layouts[0x1000 + 0x0A04] = 0xE0010411; };
    cases.back().verbose = true;
    cases.push_back(named("LayoutShownWithKeyLayoutAuto", kAutomatic + "KEY_LAYOUT=AUTO\n").with({
        "  keyboard layout    0x0409 (not Japanese), the game window's",
    }));
    cases.back().windows = {game};
    cases.back().absent = {"KEY_LAYOUT is JIS (or not set)", "  JIS tables"};

    // SEQ_INTERVAL 0 or missing: the clicks come faster than the game's pages open.
    const std::string interval_rest =
        ": korvel waits only the pointer's rest of 50 ms before each click, and most games have not opened the next "
        "page by then, so clicks land on the page before. Set SEQ_INTERVAL=500 in [QUICK_JOIN] (the recommended "
        "start; raise it when a click still comes too early)";
    cases.push_back(named("IntervalMissing", "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n").with({
        "  note               SEQ_INTERVAL is absent or empty, so 0" + interval_rest,
    }));
    cases.push_back(named("IntervalZero", kConfigured).with({
        "  note               SEQ_INTERVAL is 0 (or below)" + interval_rest,
    }));
    cases.push_back(named("IntervalGiven", kAutomatic));
    cases.back().absent = {"SEQ_INTERVAL is"};

    // A folder name whose byte this system's code page (here UTF-8) cannot read, and control
    // characters, as \xNN (other code pages: TextBeyondAsciiTest).
    cases.push_back(named("FolderNameNotReadByTheCodePage")
                        .with({"  path               C:\\Games\\Sp\\xE9l\\korvel.exe",
                               "  input              \"+joinServer \\x01\\x7F\" (14 characters)"}));
    cases.back().launcher = "C:\\Games\\Sp\xE9l\\korvel.exe";
    cases.back().input = "+joinServer \x01\x7F";

    // Watching: each step's signature, and whether the screen matches it now (the game's
    // window shows patterned_screen): step 0's signature is of that screen around its point, step 1 has the
    // same, which the screen around its own point does not match, step 3's is black, of one
    // colour, and is not watched.
    {
        const std::string plain = patterned_signature(10, 20);  // step 0's screen as it is now
        const std::string black(96, '0');
        std::string watched = kConfigured + "SEQ00_SIG=" + plain + "\nSEQ01_SIG=" + plain + "\nSEQ02_SIG=12\nSEQ03_SIG=" +
                              black + "\n";
        watched.replace(watched.find("SEQ_INTERVAL=0"), 14, "SEQ_INTERVAL=500\nSEQ_WATCH=1");
        const std::string how =
            "before the click of a step with a signature korvel looks at the screen around its point every 15 ms "
            "and clicks at the first match, waiting at most the pause above (the pauses above are the longest); ";
        FakePlatform::Window game{0x0A04, "BF2 (stand-in 0.0.1)", 0x94000000, {0, 0, 800, 600}, true};
        game.image_path = "C:\\Games\\Game\\BF2.exe";
        cases.push_back(named("QuickJoinWatchedLooksAtTheScreenNow", watched).with({
            "  watching           SEQ_WATCH=1: " + how + "a screen that does not come gets its click when the pause "
            "is up",
            "  screen of step 0  watched, signature " + plain + "; the screen matches it now",
            "  screen of step 1  watched, signature " + plain + "; the screen does NOT match it now",
            "  screen of step 2  not watched (no SEQ02_SIG of 96 hexadecimal digits): the fixed pause",
            "  screen of step 3  not watched (SEQ03_SIG is of one colour, which a plain screen such as a black "
            "loading screen matches too): the fixed pause",
            "  screen of step 7  not watched (no SEQ07_SIG of 96 hexadecimal digits): the fixed pause",
        }));
        cases.back().windows = {game};
        cases.back().scene = [](FakePlatform& p) {
            p.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
            p.screen = [](int x, int y, std::uint64_t) { return patterned_screen(x, y); };
        };
        cases.push_back(named("QuickJoinWatchedWithoutScreenCapture", watched).with({
            "  screen of step 0  watched, signature " + plain + "; the screen cannot be captured here",
        }));
        cases.back().windows = {game};
        std::string strict = watched;
        strict.replace(strict.find("SEQ_WATCH=1"), 11, "SEQ_WATCH=2");
        cases.push_back(named("QuickJoinWatchedStrictlyInAGivenWindow", strict).with({
            "  watching           SEQ_WATCH=2 (strict): " + how + "a screen that does not come in that time ends "
            "the join there, with no click",
            "  screen of step 1  watched, signature " + plain + "; not looked at: a window given with --window has "
            "no screen",
        }));
        cases.back().window = GivenWindow{800, 600, 0, 0, false};
        // Without SEQ_WATCH the signatures are not read, and nothing is said of watching.
        std::string unwatched = watched;
        unwatched.replace(unwatched.find("SEQ_WATCH=1"), 11, "SEQ_WATCH=0");
        cases.push_back(named("QuickJoinSignaturesWithoutWatching", unwatched));
        cases.back().windows = {game};
        cases.back().absent = {"watching", "screen of step", "SEQ00_SIG"};
    }
    return cases;
}

Explanation explain_case(const ReportCase& c, FakePlatform& reality) {
    std::set<std::string> files = {c.launcher};
    if (!c.ini.empty()) {
        const std::string ini = c.launcher.substr(0, c.launcher.size() - 10) + "korvel.ini";
        reality.files[ini] = c.ini;
        files.insert(ini);
    }
    if (c.game_there) files.insert(kFolder + "BF2.exe");
    if (!c.window) {
        reality.windows.push_back({0x0A00, "Server browser", 0x14CF0000, {0, 0, 640, 480}, true});
        reality.windows.back().image_path = "C:\\Program Files\\Browser\\browser.exe";
        reality.windows.push_back({0x0A01, "bf2 (menu)", 0x14CF0000, {0, 0, 640, 480}, true});
        reality.windows.insert(reality.windows.end(), c.windows.begin(), c.windows.end());
    }
    if (c.scene) c.scene(reality);
    Scenario scenario;
    scenario.launcher_path = c.launcher;
    scenario.input = c.input;
    scenario.window = c.window;
    scenario.caps_lock = c.caps_lock;
    return explain_on_fake(reality, scenario, files);
}

// On Linux the reality is the real one: the settings file on disk, no windows.
Explanation explain_on_host(const ReportCase& c, const ScratchFolder& folder) {
    if (!c.ini.empty()) folder.write("korvel.ini", c.ini);
    folder.write("korvel.exe", "");
    if (c.game_there) folder.write("BF2.exe", "");
    Scenario scenario;
    scenario.launcher_path = folder.path() + "/korvel.exe";
    scenario.input = c.input;
    scenario.window = c.window;
    scenario.caps_lock = c.caps_lock;
    HostReality reality;
    return explain(reality, Machine::Host, scenario,
                   [](const std::string& path) { return find_file(path).has_value(); });
}

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, SaysWhatTheRunDidAndWhy) {
    const ReportCase& c = GetParam();
    FakePlatform reality;
    ScratchFolder folder;
    const Explanation explanation =
        c.machine == Machine::Host ? explain_on_host(c, folder) : explain_case(c, reality);
    Explanation e = explanation;
    e.game_rights = c.game_rights == Game::HigherRights ? Rights::Higher : Rights::Unknown;
    e.as_the_game = c.as_the_game;
    ReportOptions options;
    options.show_secrets = c.show_secrets;
    options.verbose = c.verbose;
    const std::string text = report(e, options);
    const std::vector<std::string> lines = korvel::testing::text_lines(text);
    for (const std::string& line : c.lines) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "no line\n" << line << "\nin\n" << text;
    }
    for (const std::string& absent : c.absent) {
        EXPECT_EQ(text.find(absent), std::string::npos) << "found " << absent << " in\n" << text;
    }
    // Whatever the road, reality was only read from.
    EXPECT_TRUE(reality.started.empty());
    EXPECT_EQ(reality.count("SetCursorPos") + reality.count("keybd_event") + reality.count("mouse_event") +
                  reality.count("ShowWindowAsync") + reality.count("SetForegroundWindow") + reality.count("Sleep"),
              0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportTest, ::testing::ValuesIn(report_cases()),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// The points listed step by step are the points clicked, and the keys listed character by
// character are the keys the run sent.
TEST(ExplanationTest, StepsAreTheRecordedClicksAndKeys) {
    FakePlatform reality;
    reality.files[kIni] = kAutomatic;
    Scenario scenario;
    scenario.launcher_path = kFolder + "korvel.exe";
    scenario.input = "+joinServer Ab +port 7 +password \"x y\"";
    scenario.window = GivenWindow{1024, 768, 0, 0, false};
    const Explanation e = explain(reality, Machine::Windows, scenario, [](const std::string&) { return true; });
    ASSERT_EQ(e.steps.size(), 8u);
    const std::int32_t expected[8][2] = {{256, 19}, {428, 19}, {256, 19}, {74, 451},
                                         {655, 262}, {655, 288}, {655, 313}, {606, 351}};
    for (int step = 0; step < 8; ++step) {
        EXPECT_EQ(e.steps[step].x, expected[step][0]) << step;
        EXPECT_EQ(e.steps[step].y, expected[step][1]) << step;
        EXPECT_TRUE(e.steps[step].clicked);
        EXPECT_EQ(e.steps[step].backspaces, step >= 4 && step <= 6 ? 30 : 0);
        EXPECT_EQ(e.steps[step].text.has_value(), step >= 4 && step <= 6);
    }
    EXPECT_EQ(*e.steps[6].text, "x y");
    const std::vector<KeyPress> server = {{'A', 0x1E, true}, {'B', 0x30, false}};
    EXPECT_EQ(e.steps[4].typed, server);
    ASSERT_EQ(e.steps[6].characters.size(), 3u);
    EXPECT_TRUE(e.steps[6].characters[1].presses.empty());
    EXPECT_EQ(e.steps[6].typed, (std::vector<KeyPress>{{'X', 0x2D, false}, {'Y', 0x15, false}}));
    // 8 steps of 300 ms, once more after the first, 8 button holds, 90 Backspaces and 5 keys.
    EXPECT_EQ(e.total_pause, 30 + 9u * 300 + 8 * 100 + 95 * 20);  // the window's settling first
}

// Without --show-secrets nothing of a secret shows, not even its length or which of its keys
// take Shift, nor whether it holds a letter at all (the Caps Lock line), with Caps Lock on
// or off: runs that differ only in their passwords give the same report, whatever the road.
// Each row of secrets stands in for {1} (+password), {2} (+playerPassword) and {3}
// (USER_PASSWORD).
TEST(SecretsTest, ReportsDifferOnlyWithShowSecrets) {
    const std::vector<std::string> inputs = {
        "+joinServer 10.0.0.5 +port 16567 +password {1} +playerPassword {2}",
        "+password {1}+{2} +port 1",          // split by a '+'
        "+password \"{1}\" +joinServer 1",     // quoted
        "playerPassword {2} +menu 1",         // before the first '+'
        "+joinServer 1 +password {1}+{2}+{1}",  // several parts, to the end
    };
    const std::vector<std::vector<std::string>> secrets = {
        {"a", "b", "c"},
        {"Secret_Word!", "LONGER longer", "xyz@JIS=~"},
        {"AbCdEfGh", "p", "123456789012345678"},
        {"1234", "5678", "24680"},  // no letter anywhere: the typist never asks for Caps Lock
    };
    const std::vector<std::string> inis = {"", "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n"};
    for (const std::string& pattern : inputs) {
        for (const std::string& quick_join : inis) {
            for (const std::int16_t caps_lock : {0, 1}) {
                std::vector<std::string> reports;
                std::vector<std::string> shown;
                for (const std::vector<std::string>& row : secrets) {
                    std::string input = pattern;
                    for (int n = 0; n < 3; ++n) {
                        const std::string mark = "{" + std::to_string(n + 1) + "}";
                        for (std::size_t at; (at = input.find(mark)) != std::string::npos;) {
                            input.replace(at, 3, row[n]);
                        }
                    }
                    FakePlatform reality;
                    reality.key_states[0x14] = caps_lock;  // VK_CAPITAL, toggled on or off
                    reality.files[kIni] = "[USER_INFO]\nUSER_PASSWORD=" + row[2] + "\n" + quick_join;
                    Scenario scenario;
                    scenario.launcher_path = kFolder + "korvel.exe";
                    scenario.input = input;
                    scenario.window = GivenWindow{806, 628, 100, 50, true};
                    // The JIS tables checked against the US layout: the characters a note names are
                    // the tables', never the password's.
                    const Explanation e = explain(
                        reality, Machine::Windows, scenario, [](const std::string&) { return true; }, FileRead(),
                        AlwaysOnTopTest(), [&reality](std::uint8_t key, bool shift, KeyboardLayout layout) {
                            return reality.to_unicode_ex(key, shift, layout);
                        });
                    ReportOptions options;
                    reports.push_back(report(e, options));
                    for (const std::string& secret : row) {
                        if (secret.size() < 4) continue;  // short ones stand in other words
                        EXPECT_EQ(reports.back().find(secret), std::string::npos)
                            << secret << " in\n" << reports.back();
                    }
                    options.show_secrets = true;
                    shown.push_back(report(e, options));
                    EXPECT_NE(shown.back().find("USER_PASSWORD in [USER_INFO]   \"" + row[2] + "\""),
                              std::string::npos);
                }
                for (std::size_t i = 1; i < reports.size(); ++i) {
                    EXPECT_EQ(reports[i], reports[0]) << pattern;
                    EXPECT_NE(shown[i], shown[0]) << pattern;
                }
                if (!quick_join.empty()) {
                    EXPECT_NE(reports[0].find("  JIS tables         do not fit this layout: 14 "), std::string::npos)
                        << reports[0];
                    EXPECT_NE(reports[0].find(caps_lock ? "  Caps Lock          on " : "  Caps Lock          off "),
                              std::string::npos)
                        << reports[0];
                }
            }
        }
    }
}

// Each secret becomes the one placeholder byte ('#' here), whatever its length; a field after
// a password value is the password's up to the next field that fills a slot.
TEST(MaskInputTest, HidesEachPasswordValueAndItsPartsAsOneByte) {
    struct Case {
        std::string input;
        std::string masked;
        std::size_t split_parts;
    };
    const Case cases[] = {
        {"+joinServer 10.0.0.5 +password secret", "+joinServer 10.0.0.5 +password #", 0},
        {"+password  \"se cret\"  +port 1", "+password  #  +port 1", 0},
        {"+playerPassword pw +playerName Rookie", "+playerPassword # +playerName Rookie", 0},
        {"password first +passwordless x", "password # +password#", 0},
        {"+password +port 1", "+password +port 1", 0},
        {"+password", "+password", 0},
        {"+Password big +passwor d", "+Password big +passwor d", 0},
        {"+password a+b", "+password #+#", 1},
        {"+joinServer 1.2.3.4 +password 'ab+cd'", "+joinServer 1.2.3.4 +password #+#", 1},
        // Parts run up to the next known option, across empty fields and unknown ones.
        {"+password a+b++ c d +menu 1+port 7 +e", "+password #+#++ # +#+port 7 +e", 3},
        {"+playerPassword x+y+playerName R+z", "+playerPassword #+#+playerName R+z", 1},
        // A bare password name: what follows it may be the password the browser meant.
        {"+password +cd +joinServer 1", "+password +# +joinServer 1", 1},
        // A prefix of a known name is known: the password ends there.
        {"+password a+portal", "+password #+portal", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const MaskedInput masked = mask_input(c.input, '#');
        EXPECT_EQ(masked.text, c.masked) << c.input;
        EXPECT_EQ(masked.hidden, c.masked != c.input) << c.input;
        EXPECT_EQ(masked.split_parts, c.split_parts) << c.input;
        EXPECT_LE(masked.text.size(), c.input.size()) << c.input;
    }
}

TEST(PlaceholderTest, IsAByteNoTextHoldsAndNoBlankOrPlus) {
    EXPECT_EQ(placeholder_for(""), '\x01');
    EXPECT_EQ(placeholder_for("a\x01\x02"), '\x03');
    std::string every;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != 0x1F) every += static_cast<char>(byte);
    }
    EXPECT_EQ(placeholder_for(every), '\x1F');
    EXPECT_EQ(placeholder_for(every + '\x1F'), '\0');
    // Only a control byte: one stays a character of its own when the text is read whole
    // through a double-byte code page, where 0x40 and up may be a second byte.
    std::string controls;
    for (int byte = 1; byte < 0x20; ++byte) controls += static_cast<char>(byte);
    EXPECT_EQ(placeholder_for(controls), '\0');
}

}  // namespace
}  // namespace korvel::explain

namespace korvel::explain {
namespace {

// Folder names beyond ASCII, read whole through the system's code page: on Linux (UTF-8) valid
// UTF-8 is shown as it is and any other byte as \xNN; in code page 932 each double-byte
// character is one character, also where its second byte is an ASCII sign.
TEST(TextBeyondAsciiTest, IsShownAsTheSystemWritesIt) {
    const testing::Cp932CodePage cp932;
    struct Case {
        std::string folder;
        const tools::CodePage* code_page;  // null: this system's (UTF-8)
        std::string shown;
    };
    const Case cases[] = {
        {"C:\\Spi\xC3\xA9l\\", nullptr, "C:\\Spi\xC3\xA9l\\"},
        {"C:\\\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\\", nullptr, "C:\\\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\\"},
        {"C:\\Spi\xE9l\\", nullptr, "C:\\Spi\\xE9l\\"},
        {"C:\\\xC3\\", nullptr, "C:\\\\xC3\\"},                      // cut short
        {"C:\\\xC0\xAF\\", nullptr, "C:\\\\xC0\\xAF\\"},             // overlong
        {"C:\\\xED\xA0\x80\\", nullptr, "C:\\\\xED\\xA0\\x80\\"},    // a surrogate
        {"C:\\\xF0\x9F\x8E\xAE\\", nullptr, "C:\\\xF0\x9F\x8E\xAE\\"},  // beyond U+FFFF
        {"C:\\\x83\x51\x81\x5B\x83\x80 \x83\x74\x83\x48\x83\x8B\x83\x5F\\", &cp932, "C:\\ゲーム フォルダ\\"},
        {"C:\\\x89\xE6\x96\xCA\x83\x5C\\", &cp932, "C:\\画面ソ\\"},  // 0x5C, the backslash, as a second byte
        {"C:\\\xB1\\", &cp932, "C:\\ｱ\\"},
        {"C:\\tab\there\x7F\\", &cp932, "C:\\tab\\x09here\\x7F\\"},
        {"C:\\tab\there\\", nullptr, "C:\\tab\\x09here\\"},
    };
    for (const Case& c : cases) {
        testing::FakePlatform reality;
        Scenario scenario;
        scenario.launcher_path = c.folder + "korvel.exe";
        const Explanation e = explain(reality, Machine::Windows, scenario, [](const std::string&) { return true; });
        ReportOptions options;
        options.code_page = c.code_page;
        const std::string text = report(e, options);
        EXPECT_NE(text.find("  path               " + c.shown + "korvel.exe\n"), std::string::npos) << text;
    }
}

// The byte that stands for the secrets is written as the mask only where a secret can be:
// elsewhere (a window's title) it is the byte it is.
TEST(SecretsTest, ThePlaceholderIsMaskedOnlyInTheMaskedTexts) {
    testing::FakePlatform reality;
    reality.files[kIni] = kAutomatic;
    reality.windows.push_back({0x0A01, "bf2 (\x01)", 0x14CF0000, {0, 0, 640, 480}, true});
    Scenario scenario;
    scenario.launcher_path = kFolder + "korvel.exe";
    scenario.input = "+joinServer 1 +password x";
    const Explanation e = explain(reality, Machine::Windows, scenario, [](const std::string&) { return true; });
    const std::string text = report(e, ReportOptions());
    EXPECT_NE(text.find("  input              \"+joinServer 1 +password ***\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("window 0x00000A01 \"bf2 (\\x01)\" has no"), std::string::npos) << text;
}

// The report, then the shared hold of the console: the question and the wait only in a
// console window of its own that the player sees (every other start is in
// tests/tools_shared/console_hold_test.cpp).
TEST(ShowReportTest, WaitsForEnterOnlyInAConsoleWindowOfItsOwn) {
    struct Case {
        std::uintptr_t window;
        bool visible;
        std::uint32_t processes;
        bool output_console;
        bool waits;
    };
    const Case cases[] = {
        {0x0C01, true, 1, true, true},    // a browser started it: the window would close at once
        {0x0C01, true, 2, true, false},   // a command prompt shares its console
        {0x0C01, true, 1, false, false},  // redirected to a file or pipe: never waits
        {0, false, 1, true, false},       // CREATE_NO_WINDOW: nobody could answer
        {0x0C01, false, 1, true, false},  // a terminal under Wine: the window is never shown
    };
    for (const Case& c : cases) {
        testing::FakeConsole system;
        system.window = c.window;
        system.visible = c.visible;
        system.processes = c.processes;
        system.output_console = c.output_console;
        EXPECT_TRUE(show_report(system, "report \xE2\x86\x92\n", "Press Enter to close this window.\n"));
        // UTF-8 inside: the console's wide call on the console, the bytes on a file or pipe.
        const std::string call = c.output_console ? "WriteConsoleW(out): " : "WriteFile(out): ";
        std::vector<std::string> expected = {call + "report \xE2\x86\x92\n"};
        if (c.waits) expected.push_back(call + "\nPress Enter to close this window.\n");
        EXPECT_EQ(system.written, expected);
        EXPECT_EQ(std::count(system.calls.begin(), system.calls.end(), "ReadConsoleA"), c.waits ? 1 : 0);
    }
}

// The report in Japanese: its opening, headings and notes from the Japanese texts of its message table, the values
// as they are.
TEST(JapaneseReportTest, SpeaksFromTheJapaneseCatalog) {
    FakePlatform reality;
    ReportCase c = named("Japanese", "[USER_INFO]\nUSER_NAME=Big Rookie\n[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n");
    const Explanation e = explain_case(c, reality);
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    ReportOptions options;
    options.messages = &japanese;
    const std::vector<std::string> lines = korvel::testing::text_lines(report(e, options));
    for (const std::string& line : std::vector<std::string>{
             "korvel-explain: korvel.exe が何をするかと、その理由。ゲームの起動、クリック、キー入力、書き込みはいっさいしません。",
             "設定",
             "ゲームに渡すオプション",
             // The value at the same console column as in English (の is two columns wide).
             "    [USER_INFO] の USER_NAME       \"Big Rookie\"",
             "  +port              16567",
             "  +playerPassword    （書かない）",
             "korvel がすること: ゲームを起動する",
             "  注意               SEQ_INTERVAL がないか空なので、0 として扱います。korvel は各クリックの前にマウスポインターを置いて "
             "50 ミリ秒待つだけなので、たいていのゲームでは次のページがまだ開いておらず、クリックが前のページに当たります。"
             "[QUICK_JOIN] に SEQ_INTERVAL=500 と書いてください（おすすめの出発点です。それでもクリックが早すぎるときは"
             "値を大きくします）",
             "  注意               保存した USER_NAME \"Big Rookie\" には空白か '+' が含まれます。korvel はこれを引用符なしで"
             "書くので、ゲームはこれを分けて読みます: +playerName は \"Big\" になり、\"Rookie\" は別の引数として渡ります"
             "（'+' で始まるものは別のオプションになります）。このような値は korvel.ini に保存できません。キーを空にして"
             "ブラウザーに送らせるか、ゲームの中でログインしてください",
         }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

// Every fact of the system's (the folder, korvel.ini's keys, sections and values, the login, the
// command line, a window's title) is read whole through the code page, in both languages; the
// message table's words around them never are (through code page 932 "の" would not survive).
TEST(SystemTextTest, FactsAreReadWholeThroughTheCodePageAndTheCatalogNever) {
    const testing::Cp932CodePage cp932;
    const std::string folder = "C:\\\x83\x51\x81\x5B\x83\x80 \x83\x74\x83\x48\x83\x8B\x83\x5F\\";  // ゲーム フォルダ
    const std::string name = "\x83\x51\x81\x5B\x83\x7D\x81\x5B\x91\xBE\x98\x59";                    // ゲーマー太郎
    const std::string section = "\x89\xE6\x96\xCA\x83\x5C";                                        // 画面ソ
    FakePlatform reality;
    ReportCase c = named("Cp932", "[USER_INFO]\nUSER_NAME=" + name + "\n[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=0\n" +
                                      "SEQ_NAME=" + section + "\n");
    c.launcher = folder + "korvel.exe";
    c.windows.push_back({0x0A07, "BF2 (" + section + ")", 0x14CF0000, {0, 0, 640, 480}, true});
    const Explanation e = explain_case(c, reality);
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    struct Case {
        const tools::Messages* words;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {&tools::english(),
         {"  path               C:\\ゲーム フォルダ\\korvel.exe", "  file               C:\\ゲーム フォルダ\\korvel.ini",
          "    USER_NAME in [USER_INFO]       \"ゲーマー太郎\"", "    SEQ_NAME in [QUICK_JOIN]       \"画面ソ\"",
          "    SEQ00_X in [画面ソ]            \"\"", "  login              USER_NAME \"ゲーマー太郎\", USER_PASSWORD \"\"",
          "  +playerName        ゲーマー太郎"}},
        {&japanese,
         {"  パス               C:\\ゲーム フォルダ\\korvel.exe", "    [USER_INFO] の USER_NAME       \"ゲーマー太郎\"",
          "    [QUICK_JOIN] の SEQ_NAME       \"画面ソ\"", "  +playerName        ゲーマー太郎"}},
    };
    for (const Case& each : cases) {
        ReportOptions options;
        options.code_page = &cp932;
        options.messages = each.words;
        const std::string text = report(e, options);
        const std::vector<std::string> lines = korvel::testing::text_lines(text);
        for (const std::string& line : each.lines) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\nin\n" << text;
        }
        EXPECT_NE(text.find("\"BF2 (画面ソ)\""), std::string::npos) << text;
        EXPECT_NE(text.find("[画面ソ]"), std::string::npos) << text;
        EXPECT_NE(text.find("\"C:\\ゲーム フォルダ\\BF2.exe\" +restart 1"), std::string::npos) << text;
        // None of the broken forms of a first byte read alone, its second as ASCII.
        for (const char* broken : {"・Q", "・[", "・}", "・Y", "・t", "・H", "・_", "・\\"}) {
            EXPECT_EQ(text.find(broken), std::string::npos) << broken << " in\n" << text;
        }
        EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << text;  // nor U+FFFD
    }
}

TEST(JapaneseUsageTest, HelpAndErrorsInJapanese) {
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    const std::string help = usage(false, &japanese);
    EXPECT_EQ(help.rfind("使い方: korvel-explain [オプション...]", 0), 0u) << help;
    EXPECT_NE(help.find("  --lang "), std::string::npos) << help;
    const ParsedArguments parsed = parse_arguments({"--exe", "a\\b.exe"}, {kUtf8MultiplicationSign}, &japanese);
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.error, "--exe にはフォルダーを含まないファイル名を指定してください: a\\b.exe");
    // In English every text is as before.
    EXPECT_EQ(usage(false), usage(false, &tools::english()));
}

// The help speaks to players: no system call's flag names (CREATE_NO_WINDOW and the like), in
// either language, on Windows or Linux.
TEST(UsageTest, HelpNamesNoProcessFlags) {
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    for (const bool host : {false, true}) {
        for (const std::string& help : {usage(host), usage(host, &japanese)}) {
            for (const char* flag : {"CREATE_", "DETACHED_PROCESS", "STARTF_", "SW_"}) {
                EXPECT_EQ(help.find(flag), std::string::npos) << flag << " in\n" << help;
            }
        }
    }
}

}  // namespace
}  // namespace korvel::explain
