// The report korvel-explain prints, for a table of runs: each case sets up a game folder on
// the recording fake (used as the machine's reality) and names lines the report must hold
// whole, and texts it must not hold anywhere (the secrets, when they are masked).
#include "explain/report.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "explain/explanation.h"
#include "explain/files.h"
#include "explain/host_reality.h"
#include "platform/fake_platform.h"
#include "quickjoin/click_points.h"
#include "scratch_folder.h"

namespace korvel::explain {
namespace {

using testing::FakePlatform;

const std::string kFolder = "C:\\Games\\Game\\";
const std::string kIni = kFolder + "korvel.ini";
const std::string kRookie = "[USER_INFO]\nUSER_NAME=Rookie\n";
const std::string kJoin = "+joinServer 10.0.0.5 +port 16567";
const std::string kAutomatic = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\nSEQ_INTERVAL=300\n";
const std::string kConfigured =
    "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_INTERVAL=0\nSEQ_NAME= MINE \n"
    "[MINE]\nSEQ00_X=10\nSEQ00_Y=20\nSEQ01_X=30\nSEQ01_Y=40\nSEQ02_X=50\nSEQ02_Y=60\nSEQ03_X=70\nSEQ03_Y=80\n"
    "SEQ04_X=400\nSEQ04_Y=300\nSEQ05_X=400\nSEQ05_Y=330\nSEQ06_X=400\nSEQ06_Y=360\nSEQ07_X=-5\nSEQ07_Y=9\n";

struct ReportCase {
    std::string name;
    std::string launcher = kFolder + "korvel.exe";
    std::string input = kJoin;
    std::string ini;  // empty: no settings file
    std::optional<GivenWindow> window;
    bool caps_lock = false;
    bool show_secrets = false;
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
        "  read  [USER_INFO] USER_NAME          \"Rookie\"",
        "  login              USER_NAME \"Rookie\", USER_PASSWORD \"\"",
        "  quick join         off",
        "  0  +restart         1",
        "  3  +port            16567",
        "  6  +playerPassword  (unset)",
        "  extra arguments    +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie",
        "  game command line  \"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie",
        "Road: start the game",
        "  - the launcher's path ends in korvel.exe: it runs",
        "  - the input (32 of at most 1023 characters) is rewritten into the game command line",
        "  - quick join is off: QUICK_JOIN in [QUICK_JOIN] is absent or empty",
        "  - korvel starts the game with the game command line (CreateProcessA) and exits at once",
    }));
    cases.back().absent = {"Quick-join sequence", "Passwords", "note"};

    cases.push_back(named("NoSettingsFileAndNoGame").with({
        "  file               C:\\Games\\Game\\korvel.ini (not found: no stored login, quick join off)",
        "  - there is no settings file: no stored login, quick join off",
        "  - quick join is off: there is no settings file",
        "  game command line  \"C:\\Games\\Game\\BF2.exe\" +joinServer 10.0.0.5 +port 16567",
        "  - note: there is no C:\\Games\\Game\\BF2.exe: starting it would fail, and korvel would not say so",
    }));
    cases.back().game_there = false;

    cases.push_back(named("NameDoesNotEndInKorvelExe", kRookie).with({
        "  path               C:\\Games\\Game\\korvel (1).exe",
        "Road: nothing (wrong file name)",
        "  - the launcher's path does not end in korvel.exe (in any letter case): it does nothing and exits, "
        "without reading settings or starting the game",
    }));
    cases.back().launcher = kFolder + "korvel (1).exe";
    cases.back().absent = {"Settings", "Option table", "game command line", "Rookie"};

    cases.push_back(named("PrefixedNameReadsItsOwnSettings", "").with({
        "  file               C:\\Games\\Game\\xkorvel.ini (not found: no stored login, quick join off)",
        "  game command line  \"C:\\Games\\Game\\xBF2.exe\" +joinServer 10.0.0.5 +port 16567",
    }));
    cases.back().launcher = kFolder + "xkorvel.exe";

    cases.push_back(named("InputTooLong", kRookie).with({
        "Road: nothing (input refused)",
        "  - the input has 1024 characters, more than the 1023 korvel takes: it refuses it whole (rather than "
        "pass on a part) and starts nothing, quick join or not",
    }));
    cases.back().input = "+menu " + std::string(1018, 'x');
    cases.back().absent = {"Option table", "game command line"};

    cases.push_back(named("LongestInputIsTaken").with({
        "  - the input (1023 of at most 1023 characters) is rewritten into the game command line",
        "Road: start the game",
    }));
    cases.back().input = "+menu " + std::string(1017, 'x');

    cases.push_back(named("QuickJoinValueNotANumber", "[QUICK_JOIN]\nQUICK_JOIN=yes\n").with({
        "  read  [QUICK_JOIN] QUICK_JOIN        \"yes\"",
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
        "Road: start the game",
    }));

    // Windows with the mark that are not the game's: another program's, and one whose owner
    // cannot be asked (its path does not fit).
    FakePlatform::Window notes{0x0A02, "Clan notes - BF2 (join page) - Browser", 0x14CF0000, {0, 0, 640, 480}, true};
    notes.image_path = "C:\\Program Files\\Browser\\browser.exe";
    FakePlatform::Window unaskable{0x0A03, "BF2 (v1.50)", 0x14CF0000, {0, 0, 640, 480}, true};
    unaskable.image_path = "C:\\" + std::string(1100, 'p') + "\\BF2.exe";
    cases.push_back(named("QuickJoinSkipsWindowsThatAreNotTheGames", kAutomatic).with({
        "  - quick join is on, but no window of BF2.exe has \"BF2 (\" in its title (4 windows looked at)",
        "    window 0x00000A02 \"Clan notes - BF2 (join page) - Browser\" belongs to browser.exe, not BF2.exe, so "
        "it is not the game's: skipped",
        "    window 0x00000A03 \"BF2 (v1.50)\": its owner cannot be asked, so it is not the game's: skipped",
        "  - so korvel starts the game, as with quick join off",
        "Road: start the game",
    }));
    cases.back().windows = {notes, unaskable};

    FakePlatform::Window game{0x0A04, "BF2 (v1.50)", 0x14CF0000, {100, 50, 906, 678}, true};
    game.image_path = "C:\\Games\\Game\\BF2.exe";
    cases.push_back(named("QuickJoinPrefixedLauncherSkipsTheUnprefixedGame", kAutomatic).with({
        "  - quick join is on, but no window of xBF2.exe has \"BF2 (\" in its title (3 windows looked at)",
        "    window 0x00000A04 \"BF2 (v1.50)\" belongs to BF2.exe, not xBF2.exe, so it is not the game's: skipped",
    }));
    cases.back().launcher = kFolder + "xkorvel.exe";
    cases.back().windows = {game};

    cases.push_back(named("QuickJoinGameBehindAnotherProgramsWindow", kAutomatic).with({
        "    window 0x00000A02 \"Clan notes - BF2 (join page) - Browser\" belongs to browser.exe, not BF2.exe, so "
        "it is not the game's: skipped",
        "  - quick join is on and the game window is found: korvel drives it and does not start the game",
        "  window             0x00000A04 \"BF2 (v1.50)\"",
        "Road: quick join",
    }));
    cases.back().windows = {notes, game};

    FakePlatform::Window silent = game;
    silent.answers = false;
    cases.push_back(named("QuickJoinGameWindowDoesNotAnswer", kAutomatic).with({
        "Road: quick join",
        "  - quick join is on and the game window is found, but the game window did not answer within 5.0 s (it "
        "may be busy, loading a map): korvel clicks and types nothing, and does not start the game",
        "  clicks             0, about 0.0 s of pauses (300 ms before each click and once more after the first)",
    }));
    cases.back().windows = {silent};
    cases.back().absent = {"CreateProcessA) and exits", "step 0"};

    // Answers bringing it to the front and before steps 0 to 2, then no more.
    cases.push_back(named("QuickJoinGameWindowFallsSilentMidway", kAutomatic).with({
        "  - quick join is on and the game window is found: korvel drives it and does not start the game",
        "  - the game window stopped answering before step 3: korvel clicks and types nothing more",
        "  clicks             3, about 1.8 s of pauses (300 ms before each click and once more after the first)",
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
                            "Road: quick join",
                            "  - quick join is on and the game window is found: korvel drives it and does not start "
                            "the game",
                            "  window             0x00B20F00 \"BF2 (given with --window)\"",
                            "  style              0x14CF0000 (with a caption)",
                            "  rectangle          (100, 50) to (906, 678): 806 x 628",
                            "  metrics            SM_CXFRAME 3 SM_CYFRAME 5 SM_CYCAPTION 18 (this system's)",
                            "  client area        estimated 800 x 600 at (103, 73)",
                            "  clicks             8, about 5.6 s of pauses (300 ms before each click and once more "
                            "after the first)",
                            "  points             automatic: fractions of the estimated client area's width and "
                            "height, from its corner",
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
    cases.back().absent = {"CreateProcessA) and exits", "the sequence ends", "OUTSIDE"};

    cases.push_back(named("QuickJoinCaptionlessWindow", kAutomatic)
                        .with({
                            "  style              0x94000000 (without a caption)",
                            "  rectangle          (0, 0) to (800, 600): 800 x 600",
                            "  client area        estimated 800 x 600 at (0, 0)",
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

    // A captionless window elsewhere on the screen gets the same points, as if it stood at
    // the screen's corner: the upper ones miss it.
    cases.push_back(named("QuickJoinCaptionlessWindowAwayFromTheOrigin", kAutomatic)
                        .with({"  client area        estimated 800 x 600 at (0, 0) (a window without a caption is "
                               "taken as standing at the screen's corner)",
                               "  step 0  click (200, 15)      x 0.25, y 0.025; OUTSIDE the game window",
                               "  step 3  click (57, 352)      x 0.0725, y 0.588; OUTSIDE the game window",
                               "  step 7  click (473, 274)     x 0.5925, y 0.4583",
                               "  note               4 points lie outside the game window: a click there goes to "
                               "whatever is under it, which may take the front from the game, and korvel then stops"}));
    cases.back().window = GivenWindow{800, 600, 200, 100, false};

    cases.push_back(named("QuickJoinCaptionedWindowOnLinux", kAutomatic).with({
        "  metrics            SM_CXFRAME 4 SM_CYFRAME 4 SM_CYCAPTION 19 (Wine's defaults, assumed: Linux has no such "
        "metrics)",
    }));
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().machine = Machine::Host;

    cases.push_back(named("ConfiguredPointsCaptionedWindow", kConfigured).with({
        "  quick join         on; click points configured (SEQ_NAME); step interval 0 ms; keys by the JIS tables",
        "  read  [QUICK_JOIN] SEQ_NAME          \"MINE\"",
        "  configured points  (10, 20) (30, 40) (50, 60) (70, 80) (400, 300) (400, 330) (400, 360) (-5, 9)",
        "  points             configured in [MINE] plus the offset (103, 73) (the client area's corner)",
        "  step 0  click (113, 93)      (10, 20) + (103, 73)",
        "  step 4  click (503, 373)     (400, 300) + (103, 73); clear the field (30 x Backspace); type \"10.0.0.5\":",
        "  step 7  click (98, 82)       (-5, 9) + (103, 73); OUTSIDE the game window",
        "  clicks             8, about 2.9 s of pauses (0 ms before each click and once more after the first)",
    }));
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().absent = {"point keys are absent", "points lie"};

    cases.push_back(named("ConfiguredPointsCaptionlessWindowAreScreenPoints",
                          "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_NAME=MINE\n[MINE]\nSEQ00_X=10\nSEQ00_Y=20\nSEQ03_Y=x\n")
                        .with({
                            "  points             configured in [MINE] plus the offset (0, 0) (none: as the window "
                            "has no caption, they are screen coordinates)",
                            "  step 0  click (10, 20)       (10, 20) + (0, 0); OUTSIDE the game window",
                            "  step 1  click (0, 0)         (0, 0) + (0, 0); OUTSIDE the game window",
                            "  note               8 points lie outside the game window: a click there goes to "
                            "whatever is under it, which may take the front from the game, and korvel then stops",
                            "  note               14 of the 16 point keys are absent, empty or not a number in that "
                            "section, and read as 0",
                        }));
    cases.back().window = GivenWindow{800, 600, 300, 200, false};
    cases.back().absent = {"client area"};

    const std::string secrets = "[USER_INFO]\nUSER_NAME=Rookie\nUSER_PASSWORD=\"  hunter2 \"\n";
    const std::string password_input = kJoin + " +password \"se cret\" +playerPassword pw2";
    cases.push_back(named("PasswordsMasked", secrets + kAutomatic)
                        .with({
                            "Passwords are shown as '*' (--show-secrets shows them).",
                            "  input              \"+joinServer 10.0.0.5 +port 16567 +password ********* "
                            "+playerPassword ***\" (72 characters)",
                            "  read  [USER_INFO] USER_PASSWORD      \"**********\"",
                            "  login              USER_NAME \"Rookie\", USER_PASSWORD \"*******\"",
                            "  4  +password        *********",
                            "  6  +playerPassword  ***",
                            "  extra arguments    +restart 1 +joinServer 10.0.0.5 +port 16567 +password ********* "
                            "+playerName Rookie +playerPassword ***",
                            "  game command line  \"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port "
                            "16567 +password ********* +playerName Rookie +playerPassword ***",
                            "  step 6  click (614, 317)     x 0.64, y 0.4083; clear the field (30 x Backspace); type "
                            "the password \"*******\": 6 keys, 0 with Shift",
                            "            (its enclosing double quotes are not typed)",
                        }));
    cases.back().input = password_input;
    cases.back().window = GivenWindow{806, 628, 100, 50, true};
    cases.back().absent = {"se cret", "hunter2", "pw2", "0x53", "0x43"};

    cases.push_back(named("PasswordsShown", secrets + kAutomatic)
                        .with({
                            "Passwords are shown as they are (--show-secrets).",
                            "  read  [USER_INFO] USER_PASSWORD      \"  hunter2 \"",
                            "  login              USER_NAME \"Rookie\", USER_PASSWORD \"hunter2\"",
                            "  4  +password        \"se cret\"",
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
    return cases;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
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
        reality.windows.push_back({0x0A01, "bf2 (menu)", 0x14CF0000, {0, 0, 640, 480}, true});
        reality.windows.insert(reality.windows.end(), c.windows.begin(), c.windows.end());
    }
    if (c.scene) c.scene(reality);
    Scenario scenario;
    scenario.launcher_path = c.launcher;
    scenario.input = c.input;
    scenario.window = c.window;
    scenario.caps_lock = c.caps_lock;
    return explain(reality, Machine::Windows, scenario,
                   [files](const std::string& path) { return files.count(path) > 0; });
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
    ReportOptions options;
    options.show_secrets = c.show_secrets;
    const std::string text = report(explanation, options);
    const std::vector<std::string> lines = lines_of(text);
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
    EXPECT_EQ(e.total_pause, 9u * 300 + 8 * 100 + 95 * 20);
}

TEST(MaskInputTest, HidesEveryCharacterOfThePasswordValuesAndNothingElse) {
    const std::pair<std::string, std::string> cases[] = {
        {"+joinServer 10.0.0.5 +password secret", "+joinServer 10.0.0.5 +password ******"},
        {"+password  \"se cret\"  +port 1", "+password  *********  +port 1"},
        {"+playerPassword pw +playerName Rookie", "+playerPassword ** +playerName Rookie"},
        {"password first +passwordless x", "password ***** +password******"},
        {"+password +port 1", "+password +port 1"},
        {"+password", "+password"},
        {"+Password big +passwor d", "+Password big +passwor d"},
        {"+password a+b", "+password *+b"},
        {"", ""},
    };
    for (const auto& [input, masked] : cases) EXPECT_EQ(mask_input(input), masked) << input;
}

// The fraction names the report prints are those of the table the launcher computes with.
TEST(FractionLabelTest, NameTheLaunchersFractions) {
    FakePlatform platform;
    constexpr std::int32_t kSide = 100000;
    platform.windows.push_back({0x10, "BF2 (", 0, {0, 0, kSide, kSide}, true});
    QuickJoinSettings settings;
    settings.automatic_points = 1;
    ASSERT_TRUE(compute_automatic_points(platform, 0x10, settings));
    for (int step = 0; step < kStepCount; ++step) {
        EXPECT_NEAR(std::stod(kFractionLabels[step].x) * kSide, settings.point_x[step], 1.0) << step;
        EXPECT_NEAR(std::stod(kFractionLabels[step].y) * kSide, settings.point_y[step], 1.0) << step;
    }
}

}  // namespace
}  // namespace korvel::explain
