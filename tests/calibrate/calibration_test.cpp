// The recorder over the recording fake: scripted windows, presses, keys and foreground
// changes; the conversion of each press into korvel.ini's numbers for windows with and
// without a caption, proved by korvel's own run clicking the recorded points; every way of
// giving up with nothing written; and writing korvel.ini.
#include "calibrate/calibration.h"
#include "calibrate/messages.h"
#include "calibrate/results.h"
#include "calibrate/settings_write.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calibrate/fake_desktop.h"
#include "common/cp932_code_page.h"
#include "common/host_program.h"
#include "common/us_mistyped.h"
#include "common/printable.h"
#include "common/text_lines.h"
#include "app/run.h"
#include "platform/fake_platform.h"
#include "quickjoin/screen_watch.h"
#include "tools_shared/console_text.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/fake_console.h"
#include "tools_shared/fake_wide_command_line.h"

namespace korvel::calibrate {
namespace {

using korvel::testing::FakeDesktop;
using korvel::testing::FakePlatform;
using korvel::testing::join_lines;
using korvel::testing::printable;
using Calls = std::vector<std::string>;

constexpr WindowHandle kGame = 0x42;
constexpr WindowHandle kOther = 0x99;
constexpr std::uint32_t kOverlapped = 0x10CF0000;  // WS_OVERLAPPEDWINDOW | WS_VISIBLE
constexpr std::uint32_t kPopup = 0x94000000;       // WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS
// With the fake's metrics (frame 3 by 5, caption 18): a picture of 800 x 600 at (103, 73).
const WindowRect kCaptionedRect = {100, 50, 906, 678};
const std::string kFolder = "C:\\Games\\Game";
const std::string kSettingsPath = "C:\\Games\\Game\\korvel.ini";
// The new file of a write: its random part is the fake's first four random bytes.
const std::string kRunsNewFile = kSettingsPath + ".10111213" + kNewFileEnding;
// The fixed name of an earlier version's new file, which a stopped run of it left.
const std::string kLeftover = kSettingsPath + kNewFileEnding;
const std::string kProgramPath = "C:\\Games\\Game\\korvel-calibrate.exe";

struct Point {
    int x = 0;
    int y = 0;
};
using Points = std::array<Point, 8>;

// Where a player might press: near the automatic points of an 800 x 600 picture at (103, 73),
// the first right on its top-left corner.
constexpr Points kCaptionedPresses = {Point{103, 73},  Point{440, 90},  Point{300, 85},  Point{160, 430},
                                      Point{600, 280}, Point{600, 300}, Point{620, 320}, Point{580, 350}};
// The same for a captionless 800 x 600 window at (40, 10): screen points.
constexpr Points kCaptionlessPresses = {Point{240, 25},  Point{374, 25},  Point{240, 25},  Point{97, 362},
                                        Point{551, 215}, Point{551, 235}, Point{551, 254}, Point{513, 284}};

const char* kSettings =
    "; the player's own notes\r\n"
    "[USER_INFO]\r\n"
    "USER_NAME=Rookie\r\n"
    "[QUICK_JOIN]\r\n"
    "QUICK_JOIN=1\r\n"
    "SEQ_AUTO_CALC=1\r\n"
    "SEQ_INTERVAL=0\r\n"
    "; points for the other screen\r\n"
    "[SEQ_1024x768]\r\n"
    "SEQ00_X=5\r\n";

class Scene {
public:
    Scene(std::uint32_t style, WindowRect rect) {
        platform.module_path = kProgramPath;
        platform.windows = {{kOther, "Server browser", kOverlapped, {0, 0, 640, 480}, true},
                            {kGame, "BF2 (stand-in 0.0.1, build 7)", style, rect, true}};
        platform.foreground = kOther;
        platform.files[kSettingsPath] = kSettings;
        desktop.folders = {"C:\\Games", kFolder};
    }

    // The game and its window in another folder, the game korvel would start from there.
    void game_in(const std::string& folder) {
        const std::string game = folder + "\\BF2.exe";
        platform.windows.back().image_path = game;
        platform.file_identities = {{game, {0x1D00, 0, 0x42}}};
    }

    // Each press arrives in a wait of its own.
    void presses(const Points& points) {
        for (const Point& point : points) press(point);
    }
    void press(Point point) { desktop.script.push_back({nullptr, {FakeDesktop::press(point.x, point.y)}}); }
    void key(std::uint32_t code) { desktop.script.push_back({nullptr, {FakeDesktop::key(code)}}); }
    void change(std::function<void()> what) { desktop.script.push_back({std::move(what), {}}); }

    // In the words of say (English when null), the system's texts in code_page, the wide
    // command line, if any, in wide.
    int run(const std::vector<std::string>& words = {}, const tools::Messages* say = nullptr,
            const tools::CodePage& code_page = tools::system_code_page(), tools::WideCommandLine* wide = nullptr) {
        const ParsedArguments parsed = parse_arguments(words, say, code_page, wide);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        std::ostringstream out_stream;
        std::ostringstream err_stream;
        const int code = calibrate(platform, desktop, parsed.arguments, out_stream, err_stream, say, code_page,
                                   [this](std::uint8_t key, bool shift, KeyboardLayout layout) {
                                       return platform.to_unicode_ex(key, shift, layout);
                                   });
        raw_out = out_stream.str();
        raw_err = err_stream.str();
        out = shown(raw_out);
        err = shown(raw_err);
        return code;
    }

    // The text as a console shows it: the marks of lines kept whole left out.
    static std::string shown(std::string text) {
        text.erase(std::remove(text.begin(), text.end(), tools::kNoWrapMark), text.end());
        return text;
    }

    std::string settings() { return platform.files[kSettingsPath]; }

    FakePlatform platform;
    FakeDesktop desktop{platform};
    // What it printed, as shown (out, err) and as it came, with the marks (raw_out, raw_err).
    std::string out;
    std::string err;
    std::string raw_out;
    std::string raw_err;
};

std::string seq_lines(const Points& numbers) {
    std::string text;
    for (int step = 0; step < 8; ++step) {
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%d\nSEQ%02d_Y=%d\n", step, numbers[step].x, step, numbers[step].y);
        text += line;
    }
    return text;
}

Points shifted(const Points& points, int dx, int dy) {
    Points result = points;
    for (Point& point : result) {
        point.x += dx;
        point.y += dy;
    }
    return result;
}

// korvel's own run with the settings file as the calibration left it (quick join on): the
// screen points it clicks.
Calls replayed(const std::string& settings, const std::vector<FakePlatform::Window>& windows) {
    FakePlatform platform;
    platform.files[kSettingsPath] = settings;
    platform.windows = windows;
    platform.foreground = kOther;
    platform.command_line = "\"C:\\Games\\Game\\korvel.exe\" +joinServer 10.0.0.5 +port 16567";
    platform.module_path = "C:\\Games\\Game\\korvel.exe";
    run(platform);
    // The points pressed: where the pointer was put right before each press.
    const Calls moves = platform.only({"SetCursorPos", "mouse_event"});
    Calls pressed;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (moves[i] == "mouse_event(LEFTDOWN)") pressed.push_back(moves[i - 1]);
    }
    return pressed;
}

Calls cursor_calls(const Points& points) {
    Calls calls;
    for (const Point& point : points) {
        calls.push_back("SetCursorPos(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
    }
    return calls;
}

// --- Recording and converting -----------------------------------------------------------

struct RecordingCase {
    const char* name;
    std::uint32_t style;
    WindowRect rect;
    Points presses;
    Points numbers;  // what korvel.ini gets
    const char* section;
    const char* picture;  // the line that describes the window
};

void PrintTo(const RecordingCase& c, std::ostream* out) { *out << c.name; }

class RecordingTest : public ::testing::TestWithParam<RecordingCase> {};

TEST_P(RecordingTest, PrintsWritesAndKorvelReplaysEveryPressWhereItWasMade) {
    const RecordingCase& c = GetParam();
    // Without --write: the lines to paste, and where each goes.
    Scene printed(c.style, c.rect);
    printed.presses(c.presses);
    ASSERT_EQ(printed.run(), kExitDone) << printed.err;
    const std::string paste = std::string("\n\nSEQ_AUTO_CALC=0\nSEQ_NAME=") + c.section +
                              "\n\n2. Add the section at the end of the file: a line [" + c.section +
                              "], and below it these sixteen lines:\n\n" + seq_lines(c.numbers) + "\n";
    EXPECT_NE(printed.out.find(paste), std::string::npos) << printed.out;
    // Each line to paste (KEY=value, alone on its line) is marked to stand whole, and only those.
    int marked = 0;
    for (const std::string& line : korvel::testing::text_lines(printed.raw_out)) {
        const std::string shown = Scene::shown(line);
        const bool paste_line = shown.compare(0, 3, "SEQ") == 0 && shown.find('=') != std::string::npos &&
                                shown.find(' ') == std::string::npos;
        if (paste_line) ++marked;
        EXPECT_EQ(line.rfind(std::string(1, tools::kNoWrapMark) + "SEQ", 0) == 0, paste_line) << line;
    }
    EXPECT_EQ(marked, 18) << "SEQ_AUTO_CALC, SEQ_NAME and the sixteen points";

    // With --write: what it wrote, and no lines to paste by hand.
    Scene scene(c.style, c.rect);
    scene.presses(c.presses);
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    EXPECT_EQ(scene.err, "");
    EXPECT_NE(scene.out.find(c.picture), std::string::npos) << scene.out;
    EXPECT_EQ(scene.out.find("Lines for korvel.ini"), std::string::npos) << scene.out;
    EXPECT_NE(scene.out.find("Written to this file:\n  " + kSettingsPath +
                             "\nWhat was written: SEQ_AUTO_CALC=0 and SEQ_NAME=" + c.section),
              std::string::npos)
        << scene.out;
    for (int step = 0; step < 8; ++step) {
        char line[96];
        std::snprintf(line, sizeof line, "Step %d (click %d of 8) at (%d, %d): SEQ%02d_X=%d SEQ%02d_Y=%d; ", step,
                      step + 1, c.presses[step].x, c.presses[step].y, step, c.numbers[step].x, step,
                      c.numbers[step].y);
        EXPECT_NE(scene.out.find(line), std::string::npos) << line << "\n" << scene.out;
    }
    EXPECT_FALSE(scene.desktop.hooked_mouse());
    EXPECT_FALSE(scene.desktop.hooked_keyboard());

    // Only the own keys changed, and korvel clicks every recorded press.
    std::string expected = kSettings;
    expected.replace(expected.find("SEQ_AUTO_CALC=1"), 15, "SEQ_AUTO_CALC=0");
    // The new key goes after the section's last key, above the comment on the next section.
    expected.insert(expected.find("; points for the other screen"), std::string("SEQ_NAME=") + c.section + "\r\n");
    expected += std::string("[") + c.section + "]\r\n";
    for (int step = 0; step < 8; ++step) {
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%d\r\nSEQ%02d_Y=%d\r\n", step, c.numbers[step].x, step,
                      c.numbers[step].y);
        expected += line;
    }
    EXPECT_EQ(printable(scene.settings(), 2000), printable(expected, 2000));
    EXPECT_EQ(join_lines(replayed(scene.settings(), scene.platform.windows)), join_lines(cursor_calls(c.presses)));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RecordingTest,
    ::testing::Values(
        RecordingCase{"Captioned", kOverlapped, kCaptionedRect, kCaptionedPresses,
                      shifted(kCaptionedPresses, -103, -73), "SEQ_800x600",
                      "a picture of 800 x 600, with a title bar"},
        RecordingCase{"CaptionlessAwayFromTheOrigin", kPopup, {40, 10, 840, 610}, kCaptionlessPresses,
                      kCaptionlessPresses, "SEQ_800x600", "a picture of 800 x 600, without a title bar"},
        RecordingCase{"CaptionlessFullScreen", kPopup, {0, 0, 1280, 1024}, kCaptionlessPresses, kCaptionlessPresses,
                      "SEQ_1280x1024", "a picture of 1280 x 1024, without a title bar"},
        RecordingCase{"OneCaptionBitOnly", 0x10400000, kCaptionedRect, kCaptionedPresses,
                      shifted(kCaptionedPresses, -103, -73), "SEQ_800x600", "with a title bar"}),
    [](const ::testing::TestParamInfo<RecordingCase>& info) { return std::string(info.param.name); });

TEST(Recording, ShowsHowFarEachPressLiesFromTheAutomaticPoint) {
    Scene scene(kOverlapped, kCaptionedRect);
    scene.presses(kCaptionedPresses);
    ASSERT_EQ(scene.run(), kExitDone) << scene.err;
    // The automatic points of this window: (303, 88), (437, 88), (303, 88), (160, 425),
    // (614, 278), (614, 298), (614, 317), (576, 347).
    const char* expected =
        "How far each press lies from the point SEQ_AUTO_CALC=1 would click in this window:\n"
        "  step 0: pressed (103, 73), automatic (303, 88): -200, -15 (200.6 px)\n"
        "  step 1: pressed (440, 90), automatic (437, 88): +3, +2 (3.6 px)\n"
        "  step 2: pressed (300, 85), automatic (303, 88): -3, -3 (4.2 px)\n"
        "  step 3: pressed (160, 430), automatic (160, 425): 0, +5 (5.0 px)\n"
        "  step 4: pressed (600, 280), automatic (614, 278): -14, +2 (14.1 px)\n"
        "  step 5: pressed (600, 300), automatic (614, 298): -14, +2 (14.1 px)\n"
        "  step 6: pressed (620, 320), automatic (614, 317): +6, +3 (6.7 px)\n"
        "  step 7: pressed (580, 350), automatic (576, 347): +4, +3 (5.0 px)\n"
        "Farthest: step 0, 200.6 px.\n";
    EXPECT_NE(scene.out.find(expected), std::string::npos) << scene.out;
    // Without --write nothing is written.
    EXPECT_EQ(scene.settings(), kSettings);
    EXPECT_TRUE(scene.platform.only({"WritePrivateProfileStringA", "WriteFile", "DeleteFileA"}).empty());
}

TEST(Recording, TellsWhatKorvelDoesAfterEachStep) {
    // Each line's last sentence, in English and in Japanese, and the mark that ends it.
    struct Language {
        const tools::Messages say;
        const char* after[8];
        const char* end;
    };
    const Language languages[] = {
        {tools::Messages(tools::Language::English),
         {"korvel then waits SEQ_INTERVAL 1 more time", "korvel then goes on to the next click",
          "korvel then goes on to the next click", "korvel then goes on to the next click",
          "korvel then empties the field and types the server's address (the host of +joinServer)",
          "korvel then empties the field and types the port (+port, or the one in +joinServer)",
          "korvel then empties the field and types the password", "the last click: korvel is done"},
         "."},
        {tools::Messages(tools::Language::Japanese),
         {"korvel はこの後、SEQ_INTERVAL の待ちをもう 1 回入れます",
          "korvel はこの後、クリック前の待ち時間だけ待ってから次のクリックに進みます",
          "korvel はこの後、クリック前の待ち時間だけ待ってから次のクリックに進みます",
          "korvel はこの後、クリック前の待ち時間だけ待ってから次のクリックに進みます",
          "korvel はこの後、入力欄を空にしてサーバーのアドレス（+joinServer のホスト）を入力します",
          "korvel はこの後、入力欄を空にしてポート（+port、または +joinServer の中のポート）を入力します",
          "korvel はこの後、入力欄を空にしてパスワードを入力します", "これが最後のクリックで、korvel の操作はここまでです"},
         "。"},
    };
    for (const Language& language : languages) {
        Scene scene(kPopup, {0, 0, 800, 600});
        scene.presses(kCaptionlessPresses);
        ASSERT_EQ(scene.run({}, &language.say), kExitDone) << scene.err;
        std::size_t at = 0;
        for (int step = 0; step < 8; ++step) {
            // The line's start, up to the click's count.
            const std::string said = language.say(Message::recorded_last, {std::to_string(step)});
            const std::string line = said.substr(0, said.find("{1}"));
            at = scene.out.find(line, at);
            ASSERT_NE(at, std::string::npos) << line << "\n" << scene.out;
            const std::size_t end = scene.out.find('\n', at);
            const std::string sentence = std::string(language.after[step]) + language.end;
            ASSERT_GE(end - at, sentence.size()) << scene.out;
            EXPECT_EQ(scene.out.substr(end - sentence.size(), sentence.size()), sentence) << step;
        }
    }
}

TEST(Recording, TheSectionGivenOnTheCommandLineIsUsed) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.presses(kCaptionlessPresses);
    ASSERT_EQ(scene.run({"--section", "My points", "--write"}), kExitDone) << scene.err;
    EXPECT_NE(scene.settings().find("SEQ_NAME=My points\r\n"), std::string::npos);
    EXPECT_NE(scene.settings().find("[My points]\r\nSEQ00_X=240\r\n"), std::string::npos) << scene.settings();
}

TEST(Recording, F8TakesBackTheLastPress) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.key(kKeyF8);  // nothing yet
    for (int step = 0; step < 3; ++step) scene.press(kCaptionlessPresses[step]);
    scene.key(kKeyF8);
    scene.press(Point{250, 30});  // step 2 again
    for (int step = 3; step < 8; ++step) scene.press(kCaptionlessPresses[step]);
    ASSERT_EQ(scene.run(), kExitDone) << scene.err;
    EXPECT_NE(scene.out.find("Nothing to take back.\n"), std::string::npos) << scene.out;
    EXPECT_NE(scene.out.find("Step 2 taken back: click it again.\n"), std::string::npos) << scene.out;
    EXPECT_NE(scene.out.find("SEQ02_X=250\nSEQ02_Y=30\nSEQ03_X=97\n"), std::string::npos) << scene.out;
}

TEST(Recording, WhenTheWindowStaysBehindThePlayerBringsItToTheFront) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.platform.grant_foreground = false;
    scene.press(Point{5, 5});  // on another window
    // The press that brings the game to the front is no step, even when the window is in
    // front by the time it is looked at.
    scene.desktop.script.push_back(
        {[&scene] { scene.platform.foreground = kGame; }, {FakeDesktop::press(400, 300)}});
    scene.presses(kCaptionlessPresses);
    ASSERT_EQ(scene.run(), kExitDone) << scene.err;
    EXPECT_NE(scene.out.find("The game window did not come to the front: bring it there yourself"),
              std::string::npos)
        << scene.out;
    EXPECT_NE(scene.out.find("The game window is in front. Step 0: click the multiplayer entry of the menu bar along the top of "
                             "the game's screen.\n"),
              std::string::npos)
        << scene.out;
    EXPECT_NE(scene.out.find(seq_lines(kCaptionlessPresses)), std::string::npos) << scene.out;
}

TEST(Recording, InputAfterTheEighthPressIsLeftAlone) {
    Scene scene(kPopup, {0, 0, 800, 600});
    std::vector<Input> all;
    for (const Point& point : kCaptionlessPresses) all.push_back(FakeDesktop::press(point.x, point.y));
    all.push_back(FakeDesktop::press(1, 1));
    all.push_back(FakeDesktop::key(kKeyEscape));
    scene.desktop.script.push_back({nullptr, all});
    ASSERT_EQ(scene.run(), kExitDone) << scene.err;
    EXPECT_NE(scene.out.find(seq_lines(kCaptionlessPresses)), std::string::npos) << scene.out;
}

TEST(Recording, QuickJoinOffIsReportedAndLeftOff) {
    Scene scene(kPopup, {0, 0, 800, 600});
    std::string settings = kSettings;
    settings.replace(settings.find("QUICK_JOIN=1"), 12, "QUICK_JOIN=0");
    scene.platform.files[kSettingsPath] = settings;
    scene.presses(kCaptionlessPresses);
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    EXPECT_NE(scene.out.find("Note: quick join is off in it (QUICK_JOIN is 0 or missing)"), std::string::npos);
    EXPECT_NE(scene.out.find("Remember: QUICK_JOIN is off in this file; set QUICK_JOIN=1 to use quick join:\n"
                             "  C:\\Games\\Game\\korvel.ini\n"),
              std::string::npos)
        << scene.out;
    EXPECT_NE(scene.settings().find("\r\nQUICK_JOIN=0\r\n"), std::string::npos) << scene.settings();
}

TEST(Recording, TheProgramsOwnFolderIsTheDefault) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.presses(kCaptionlessPresses);
    ASSERT_EQ(scene.run(), kExitDone) << scene.err;
    EXPECT_NE(scene.out.find("Settings file:\n  C:\\Games\\Game\\korvel.ini\n"), std::string::npos) << scene.out;
    EXPECT_EQ(scene.platform.calls.front(), "GetModuleHandleA(NULL)");
}

TEST(Recording, WholeCallSequenceOfOnePressThenEsc) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.press(Point{240, 25});
    scene.key(kKeyEscape);
    ASSERT_EQ(scene.run({"--dir", "C:\\Games\\Game\\", "--write"}), kExitFailed);
    EXPECT_EQ(scene.err, "korvel-calibrate: cancelled with Esc after 1 of 8 presses. Nothing was written.\n");
    const std::string ini = kSettingsPath;
    const std::string game = kFolder + "\\BF2.exe";
    const Calls expected = {
        "GetFileAttributesA(C:\\Games\\Game\\)",
        "GetPrivateProfileStringA(QUICK_JOIN, QUICK_JOIN, \"\", 100, " + ini + ")",
        "GetPrivateProfileStringA(QUICK_JOIN, SEQ_AUTO_CALC, \"\", 100, " + ini + ")",
        "GetPrivateProfileStringA(QUICK_JOIN, SEQ_INTERVAL, \"\", 100, " + ini + ")",
        "GetPrivateProfileStringA(QUICK_JOIN, KEY_LAYOUT, \"\", 100, " + ini + ")",
        // Which file the game korvel would start is.
        "CreateFileA(" + game + ", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, 0, NULL)",
        "GetFileInformationByHandle(0xF100)",
        "CloseHandle(0xF100)",
        "EnumWindows()",
        "GetWindowTextA(0x99, 1024)",
        "GetWindowTextA(0x42, 1024)",
        // Its owner is the game file itself; it answers before and after it is raised.
        "GetWindowThreadProcessId(0x42, &process_id)",
        "OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0x2042)",
        "QueryFullProcessImageNameA(0x5042, 0, 1024)",
        "CloseHandle(0x5042)",
        "CreateFileA(" + game + ", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, 0, NULL)",
        "GetFileInformationByHandle(0xF101)",
        "CloseHandle(0xF101)",
        "SendMessageTimeoutA(0x42, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000)",
        "ShowWindowAsync(0x42, SW_RESTORE)",
        "SetForegroundWindow(0x42)",
        "SetWindowPos(0x42, HWND_TOP, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS)",
        "SendMessageTimeoutA(0x42, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000)",
        "GetForegroundWindow()",
        // The automatic points and the picture's size, from korvel's plan for the window where
        // it stands: the window measured once.
        "GetWindowRect(0x42)",
        "GetWindowLongA(0x42, GWL_STYLE)",
        "GetWindowRect(0x42)",
        // The window's keyboard layout, against KEY_LAYOUT.
        "GetWindowThreadProcessId(0x42)",
        "GetKeyboardLayout(0x1042)",
        "SetWindowsHookExA(WH_MOUSE_LL)",
        "SetWindowsHookExA(WH_KEYBOARD_LL)",
        "GetForegroundWindow()",
        "MsgWaitForMultipleObjects(100)",
        "LowLevelMouseProc(WM_LBUTTONDOWN, 240, 25)",
        // The press: the window still there and in front, then korvel's point offset.
        "GetWindowRect(0x42)",
        "GetForegroundWindow()",
        "GetWindowLongA(0x42, GWL_STYLE)",
        // korvel's own question before a click: which top-level window the press reached.
        "WindowFromPoint(240, 25)",
        "GetAncestor(0x42, GA_ROOT)",
        // The screen around the point, as korvel's watched join captures it: this system
        // folder has no gdi32.dll.
        "LoadLibraryExA(gdi32.dll, 0x800)",
        "GetLastError()",
        "GetWindowRect(0x42)",
        "GetForegroundWindow()",
        "MsgWaitForMultipleObjects(100)",
        "LowLevelKeyboardProc(WM_KEYDOWN, 0x1B)",
        "UnhookWindowsHookEx(WH_MOUSE_LL)",
        "UnhookWindowsHookEx(WH_KEYBOARD_LL)",
    };
    EXPECT_EQ(join_lines(scene.platform.calls), join_lines(expected));
}

// --- Presses that reach another program's window ------------------------------------------

constexpr WindowHandle kOverlay = 0x77;

// An always-on-top window of another program over step 3's point of the captioned window.
FakePlatform::Window overlay_window() {
    FakePlatform::Window overlay{kOverlay, "FPS overlay", kOverlapped, {150, 400, 250, 460}, true};
    overlay.image_path = "C:\\Tools\\overlay.exe";
    overlay.topmost = true;
    return overlay;
}

// The calls after the last press the hook saw.
Calls calls_after_last_press(const FakePlatform& platform) {
    auto last = platform.calls.end();
    for (auto it = platform.calls.begin(); it != platform.calls.end(); ++it) {
        if (it->rfind("LowLevelMouseProc", 0) == 0) last = it;
    }
    return last == platform.calls.end() ? Calls() : Calls(last, platform.calls.end());
}

// The press on the overlay activates it before the press is handled here (as a busy machine
// may have it): the run still stops naming the overlay, not only the loss of the front.
TEST(CoveredPress, OnAnAlwaysOnTopWindowThatTookTheFrontFirstIsNamed) {
    Scene scene(kOverlapped, kCaptionedRect);
    scene.platform.windows.insert(scene.platform.windows.begin(), overlay_window());
    scene.press(kCaptionedPresses[0]);
    // The overlay is in front by the time the press reaches the hook.
    scene.desktop.script.push_back(
        {[&scene] { scene.platform.foreground = overlay_window().handle; }, {FakeDesktop::press(160, 430)}});
    ASSERT_EQ(scene.run({"--write"}), kExitFailed);
    EXPECT_NE(scene.err.find("the press at (160, 430) reached the always-on-top window \"FPS overlay\" of overlay.exe"),
              std::string::npos)
        << scene.err;
    EXPECT_EQ(scene.settings(), kSettings);
}

// The press on the overlay is taken by it, though the game window is still in front when the
// press is handled (it activates the overlay only after the hook has run): whichever step it
// is, it is not recorded, the run stops naming the overlay, and nothing is written.
TEST(CoveredPress, OnAnAlwaysOnTopWindowOfAnotherProgramStopsTheRun) {
    for (int covered : {0, 1, 3, 7}) {
        Scene scene(kOverlapped, kCaptionedRect);
        scene.platform.windows.insert(scene.platform.windows.begin(), overlay_window());
        for (int step = 0; step < covered; ++step) scene.press(kCaptionedPresses[step]);
        scene.press(Point{160, 430});
        for (int step = covered + 1; step < 8; ++step) scene.press(kCaptionedPresses[step]);
        if (covered == 3) scene.presses(kCaptionedPresses);  // never reached
        ASSERT_EQ(scene.run({"--write"}), kExitFailed) << covered;
        EXPECT_EQ(scene.err,
                  "korvel-calibrate: the press at (160, 430) reached the always-on-top window \"FPS overlay\" of "
                  "overlay.exe, not the game window: it is not recorded, and korvel would not click there either "
                  "(it ends the join at such a point). Close or move that window, or turn off its always-on-top, "
                  "then run korvel-calibrate again. Nothing was written.\n")
            << covered;
        EXPECT_EQ(scene.out.find("Step " + std::to_string(covered) + " (click"), std::string::npos) << scene.out;
        EXPECT_EQ(scene.out.find("Lines for korvel.ini"), std::string::npos) << scene.out;
        EXPECT_EQ(scene.settings(), kSettings);
        EXPECT_TRUE(scene.platform.only({"WritePrivateProfileStringA", "WriteFile", "DeleteFileA"}).empty());
        const Calls expected = {
            "LowLevelMouseProc(WM_LBUTTONDOWN, 160, 430)",
            // Still there and in front: what was checked before, and what lets such a press by.
            "GetWindowRect(0x42)",
            "GetForegroundWindow()",
            "GetWindowLongA(0x42, GWL_STYLE)",
            "GetWindowRect(0x42)",
            "GetSystemMetrics(32)",
            "GetSystemMetrics(33)",
            "GetSystemMetrics(4)",
            // korvel's own question before a click: the overlay lies there, not the game.
            "WindowFromPoint(160, 430)",
            "GetAncestor(0x77, GA_ROOT)",
            // The window named: its title, whether it is always-on-top, and its owner.
            "GetWindowTextA(0x77, 1024)",
            "GetWindowLongA(0x77, GWL_EXSTYLE)",
            "GetWindowThreadProcessId(0x77, &process_id)",
            "OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0x2077)",
            "QueryFullProcessImageNameA(0x5077, 0, 1024)",
            "CloseHandle(0x5077)",
            "UnhookWindowsHookEx(WH_MOUSE_LL)",
            "UnhookWindowsHookEx(WH_KEYBOARD_LL)",
        };
        EXPECT_EQ(join_lines(calls_after_last_press(scene.platform)), join_lines(expected)) << covered;
    }
}

// A press on a child window of the game reaches the game: it counts.
TEST(CoveredPress, OnAChildWindowOfTheGameIsRecorded) {
    Scene scene(kOverlapped, kCaptionedRect);
    FakePlatform::Window view{0x43, "", 0x50000000, {103, 73, 903, 673}, true};  // WS_CHILD | WS_VISIBLE
    view.parent = kGame;
    scene.platform.windows.push_back(view);
    scene.platform.window_processes[0x43] = 0x2000 + kGame;  // the game's own process
    scene.presses(kCaptionedPresses);
    ASSERT_EQ(scene.run(), kExitDone) << scene.err;
    EXPECT_NE(scene.out.find(seq_lines(shifted(kCaptionedPresses, -103, -73))), std::string::npos) << scene.out;
    Calls asked = scene.platform.only({"WindowFromPoint", "GetAncestor", "GetWindowThreadProcessId"});
    // At each press, and for each point once more at the end: the window there, its root and
    // the processes of both (after the questions of the start, about the game window alone).
    asked.erase(asked.begin(), std::find(asked.begin(), asked.end(), "WindowFromPoint(103, 73)"));
    ASSERT_EQ(asked.size(), 64u) << join_lines(asked);
    EXPECT_EQ(join_lines(Calls(asked.begin(), asked.begin() + 4)),
              join_lines({"WindowFromPoint(103, 73)", "GetAncestor(0x43, GA_ROOT)",
                          "GetWindowThreadProcessId(0x43, &process_id)",
                          "GetWindowThreadProcessId(0x42, &process_id)"}));
}

// A child window that another program put into the game window takes the press, though its
// top-level window is the game's: the press is not recorded, and the window is named.
TEST(CoveredPress, OnAChildWindowOfAnotherProgramInsideTheGameIsNotRecorded) {
    Scene scene(kOverlapped, kCaptionedRect);
    FakePlatform::Window docked{0x43, "Voice chat", 0x50000000, {103, 73, 903, 673}, true};
    docked.parent = kGame;
    docked.image_path = "C:\\Tools\\voice.exe";
    scene.platform.windows.push_back(docked);
    scene.presses(kCaptionedPresses);
    EXPECT_NE(scene.run({"--write"}), kExitDone) << scene.out;
    EXPECT_EQ(scene.out.find("SEQ00_X"), std::string::npos) << scene.out;
    EXPECT_NE((scene.out + scene.err).find("Voice chat"), std::string::npos) << scene.out << scene.err;
}

// After the eighth press the game must still be in front and every point still reach it:
// the eighth press may bring another window to the front only after the hook has run, and a
// window may come over a point; nothing is then printed to paste or written.
TEST(CoveredPress, TheFinalCheckCatchesWhatCameAfterTheEighthPress) {
    struct Case {
        const char* name;
        std::function<void(FakePlatform&)> change;
        std::string message;
    };
    const Case cases[] = {
        {"AnOverlayOverStep3",
         [](FakePlatform& platform) { platform.windows.insert(platform.windows.begin(), overlay_window()); },
         "korvel-calibrate: after the last press, the point of step 3 (160, 430) lies under the always-on-top window "
         "\"FPS overlay\" of overlay.exe, not the game window: korvel would end the join there. Close or move that "
         "window, or turn off its always-on-top, then run korvel-calibrate again. Nothing was written.\n"},
        {"TheBrowserActivatedByTheLastPress", [](FakePlatform& platform) { platform.foreground = kOther; },
         "korvel-calibrate: the game window left the front during the recording (another window came in front). "
         "Nothing was written; run korvel-calibrate again.\n"},
    };
    for (const Case& c : cases) {
        Scene scene(kOverlapped, kCaptionedRect);
        scene.presses(kCaptionedPresses);
        FakePlatform& platform = scene.platform;
        scene.change([&platform, &c] { c.change(platform); });
        ASSERT_EQ(scene.run({"--write"}), kExitFailed) << c.name;
        EXPECT_EQ(scene.err, c.message) << c.name;
        EXPECT_NE(scene.out.find("Step 7 (click 8 of 8)"), std::string::npos) << scene.out;
        EXPECT_EQ(scene.out.find("Lines for korvel.ini"), std::string::npos) << scene.out;
        EXPECT_EQ(scene.settings(), kSettings) << c.name;
        EXPECT_TRUE(scene.platform.only({"WritePrivateProfileStringA", "WriteFile", "DeleteFileA"}).empty());
    }
}

// The window over a point is named by what can be asked of it, each kind in a sentence of its
// own in either language: its title or none, always-on-top or not, its owner's file or none.
TEST(CoveredPress, TheWindowOverAPointIsNamedByWhatCanBeAsked) {
    struct Case {
        const char* title;
        bool topmost;
        bool owner_asked;
        const char* english;
        const char* japanese;
    };
    const Case cases[] = {
        {"FPS overlay", true, true, "the always-on-top window \"FPS overlay\" of overlay.exe",
         "overlay.exe の常に手前に表示されるウィンドウ \"FPS overlay\""},
        {"FPS overlay", true, false, "the always-on-top window \"FPS overlay\" (its owner cannot be asked)",
         "常に手前に表示されるウィンドウ \"FPS overlay\"（どのプログラムのものか確かめられません）"},
        {"", true, true, "the always-on-top window without a title of overlay.exe",
         "overlay.exe のタイトルのない、常に手前に表示されるウィンドウ"},
        {"", true, false, "the always-on-top window without a title (its owner cannot be asked)",
         "タイトルのない、常に手前に表示されるウィンドウ（どのプログラムのものか確かめられません）"},
        {"FPS overlay", false, true, "the window \"FPS overlay\" of overlay.exe", "overlay.exe のウィンドウ \"FPS overlay\""},
        {"FPS overlay", false, false, "the window \"FPS overlay\" (its owner cannot be asked)",
         "ウィンドウ \"FPS overlay\"（どのプログラムのものか確かめられません）"},
        {"", false, true, "the window without a title of overlay.exe", "overlay.exe のタイトルのないウィンドウ"},
        {"", false, false, "the window without a title (its owner cannot be asked)",
         "タイトルのないウィンドウ（どのプログラムのものか確かめられません）"},
    };
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    for (const Case& c : cases) {
        for (const tools::Messages* words : {static_cast<const tools::Messages*>(nullptr), &japanese}) {
            Scene scene(kOverlapped, kCaptionedRect);
            scene.presses(kCaptionedPresses);
            FakePlatform& platform = scene.platform;
            scene.change([&platform, &c] {
                FakePlatform::Window overlay = overlay_window();
                overlay.title = c.title;
                overlay.topmost = c.topmost;
                // A path longer than the buffer: the owner's file cannot be read.
                if (!c.owner_asked) overlay.image_path = "C:\\" + std::string(2000, 'x') + ".exe";
                platform.windows.insert(platform.windows.begin(), overlay);
            });
            ASSERT_EQ(scene.run({"--write"}, words), kExitFailed) << c.english;
            const std::string said = words == nullptr ? c.english : c.japanese;
            EXPECT_NE(scene.err.find(said), std::string::npos) << said << "\n" << scene.err;
            EXPECT_EQ(scene.settings(), kSettings) << c.english;
        }
    }
}

// --- Giving up, with nothing written -------------------------------------------------------

struct FailureCase {
    const char* name;
    std::function<void(Scene&)> set_up;
    std::vector<std::string> arguments;
    int code;
    std::string message;  // the start of what goes to the error stream
    bool recorded;        // whether the points were printed before it failed
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

std::vector<FailureCase> failure_cases() {
    auto some_presses = [](Scene& scene, int count) {
        for (int step = 0; step < count; ++step) scene.press(kCaptionedPresses[step]);
    };
    return {
        {"NoGameWindow",
         [](Scene& scene) { scene.platform.windows.pop_back(); },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: no game window: no window of this program has \"BF2 (\" in its title:\n"
         "  C:\\Games\\Game\\BF2.exe\n"
         "Start the game, then run korvel-calibrate again. Nothing was written.\n",
         false},
        // A window of another program with the mark in its title is not the game's.
        {"OnlyAWindowOfAnotherProgram",
         [](Scene& scene) { scene.platform.windows.back().image_path = "C:\\Program Files\\Notes\\notes.exe"; },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: no game window: no window of this program has \"BF2 (\" in its title:\n"
         "  C:\\Games\\Game\\BF2.exe\n"
         "Start the game, then run korvel-calibrate again. Nothing was written.\n",
         false},
        {"GameWindowDoesNotAnswer",
         [](Scene& scene) { scene.platform.windows.back().answers = false; },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: the game window does not answer (it may be busy, loading a map). Wait until it reacts, "
         "then run korvel-calibrate again. Nothing was written.\n",
         false},
        // Not in front, and the player gives up: presses meanwhile are not steps.
        {"NeverInFront",
         [&](Scene& scene) {
             scene.platform.grant_foreground = false;
             some_presses(scene, 3);
             scene.key(kKeyEscape);
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: cancelled with Esc after 0 of 8 presses. Nothing was written.\n",
         false},
        {"ClosesBeforeItCameToTheFront",
         [&](Scene& scene) {
             scene.platform.grant_foreground = false;
             scene.change([&scene] { scene.platform.close_window(kGame); });
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: the game window closed before it came to the front. Nothing was written.\n",
         false},
        {"NoSuchFolder",
         [](Scene&) {},
         {"--dir", "C:\\Nowhere", "--write"},
         kExitBadArguments,
         "korvel-calibrate: there is no such folder:\n  C:\\Nowhere\n",
         false},
        {"FolderIsAFile",
         [](Scene&) {},
         {"--dir", kSettingsPath, "--write"},
         kExitBadArguments,
         "korvel-calibrate: there is no such folder:\n  " + kSettingsPath + "\n",
         false},
        {"ClosesDuringRecording",
         [&](Scene& scene) {
             some_presses(scene, 3);
             scene.change([&scene] { scene.platform.close_window(kGame); });
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: the game window closed during the recording. Nothing was written.\n",
         false},
        {"LeavesTheFront",
         [&](Scene& scene) {
             some_presses(scene, 5);
             scene.change([&scene] { scene.platform.foreground = kOther; });
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: the game window left the front during the recording",
         false},
        // A window that closes leaves the front a moment before it is gone: closed, not covered.
        {"LeavesTheFrontAsItCloses",
         [&](Scene& scene) {
             some_presses(scene, 5);
             scene.change([&scene] {
                 scene.platform.foreground = kOther;
                 const int sleeps = scene.platform.count("Sleep");
                 scene.platform.after_call("Sleep", sleeps + 1, [&scene] { scene.platform.close_window(kGame); });
             });
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: the game window closed during the recording. Nothing was written.\n",
         false},
        {"LeavesTheFrontWithAPressOnTheWay",
         [&](Scene& scene) {
             some_presses(scene, 2);
             scene.desktop.script.push_back(
                 {[&scene] { scene.platform.foreground = kOther; }, {FakeDesktop::press(300, 300)}});
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: the game window left the front during the recording",
         false},
        {"PressOutsideTheWindow",
         [&](Scene& scene) {
             some_presses(scene, 1);
             scene.press(Point{906, 300});
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: the press at (906, 300) is outside the game window (100, 50)-(906, 678).",
         false},
        {"EscAfterThreePresses",
         [&](Scene& scene) {
             some_presses(scene, 3);
             scene.key(kKeyEscape);
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: cancelled with Esc after 3 of 8 presses. Nothing was written.\n",
         false},
        {"NoMouseHook",
         [](Scene& scene) { scene.desktop.fail_call("SetWindowsHookExA", 1); },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: cannot watch the mouse and the keyboard",
         false},
        {"NoKeyboardHook",
         [](Scene& scene) { scene.desktop.fail_call("SetWindowsHookExA", 2); },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: cannot watch the mouse and the keyboard",
         false},
        {"FileCannotBeReplaced",
         [&](Scene& scene) {
             some_presses(scene, 8);
             scene.desktop.unwritable.insert(kSettingsPath);
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: this file is in use by another program, which holds it open so that it cannot be "
         "replaced (an editor, a sync or backup tool):\n  " + kSettingsPath +
             "\nClose that program and run korvel-calibrate again.\nThis file is as it was before:\n  " + kSettingsPath +
             "\nkorvel-calibrate: paste the lines above by hand into this file, as they say where:\n  " + kSettingsPath +
             "\n",
         true},
        {"NewFileCannotBeWritten",
         [&](Scene& scene) {
             some_presses(scene, 8);
             scene.desktop.fail_call("WriteFile", 2);  // after the copy
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: cannot write this file (the folder is read-only, or one such as Program Files that "
         "needs administrator rights):\n  " + kRunsNewFile + "\nThis file is as it was before:\n  " + kSettingsPath +
             "\n",
         true},
        {"SettingsFileIsAFolder",
         [&](Scene& scene) {
             some_presses(scene, 8);
             scene.platform.files.erase(kSettingsPath);
             scene.desktop.folders.insert(kSettingsPath);
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: this is a folder, not a file; korvel.ini was not written:\n  " + kSettingsPath + "\n",
         true},
        {"WrittenFileCannotBeReadBack",
         [&](Scene& scene) {
             some_presses(scene, 8);
             scene.desktop.fail_call("ReadFile", 4);  // after the look for the section, the original and its copy
         },
         {"--write"},
         kExitFailed,
         "korvel-calibrate: cannot read this file back:\n  " + kRunsNewFile +
             "\nThis file is as it was before:\n  " + kSettingsPath + "\n",
         true},
    };
}

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, SaysWhyAndWritesNothing) {
    const FailureCase& c = GetParam();
    Scene scene(kOverlapped, kCaptionedRect);
    c.set_up(scene);
    const auto files_before = scene.platform.files;
    EXPECT_EQ(scene.run(c.arguments), c.code);
    EXPECT_EQ(scene.err.substr(0, c.message.size()), c.message) << scene.err;
    EXPECT_EQ(scene.platform.files, files_before) << "korvel.ini changed";
    EXPECT_FALSE(scene.desktop.hooked_mouse());
    EXPECT_FALSE(scene.desktop.hooked_keyboard());
    // Points are printed only when all eight were recorded, ready to paste by hand.
    EXPECT_EQ(scene.out.find("Lines for korvel.ini") != std::string::npos, c.recorded) << scene.out;
    if (c.recorded) {
        EXPECT_NE(scene.out.find(seq_lines(shifted(kCaptionedPresses, -103, -73))), std::string::npos) << scene.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureTest, ::testing::ValuesIn(failure_cases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Writing ----------------------------------------------------------------------------

TEST(Writing, AMissingFileIsCreatedWithTheKeysAlone) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.platform.files.clear();
    scene.presses(kCaptionlessPresses);
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    std::string expected = "[QUICK_JOIN]\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n[SEQ_800x600]\r\n";
    for (int step = 0; step < 8; ++step) {
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%d\r\nSEQ%02d_Y=%d\r\n", step, kCaptionlessPresses[step].x, step,
                      kCaptionlessPresses[step].y);
        expected += line;
    }
    EXPECT_EQ(printable(scene.settings(), 1000), printable(expected, 1000));
    EXPECT_NE(scene.out.find("Note: quick join is off in it"), std::string::npos);
}

TEST(Writing, AFailedCreationLeavesNoFile) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.platform.files.clear();
    scene.presses(kCaptionlessPresses);
    scene.desktop.fail_call("MoveFileExW", 1);
    EXPECT_EQ(scene.run({"--write"}), kExitFailed);
    EXPECT_TRUE(scene.platform.files.empty());
    EXPECT_EQ(scene.platform.only({"DeleteFileA", "ReplaceFileW", "SetFileInformationByHandle"}),
              Calls{"SetFileInformationByHandle(" + kRunsNewFile + ", FileDispositionInfo)"})
        << "no file to replace: the new file is moved to its name";
}

// Whether text shows the secret or any piece of it of three characters or more.
bool shows_piece(const std::string& text, const std::string& secret) {
    for (std::size_t length = 3; length <= secret.size(); ++length) {
        for (std::size_t at = 0; at + length <= secret.size(); ++at) {
            if (text.find(secret.substr(at, length)) != std::string::npos) return true;
        }
    }
    return false;
}

// The program stopped (killed) at each of its file calls in turn: korvel.ini is always the old
// file or the new one, the copy holds the old one, and the next run (in either language)
// names the new file a stopped run left, leaves it as it is, writes its own under another
// name, and puts it in place.
TEST(Writing, StoppedAtAnyFileCallTheFileIsOldOrNewAndTheNextRunNamesWhatWasLeft) {
    Scene whole(kOverlapped, kCaptionedRect);
    whole.presses(kCaptionedPresses);
    ASSERT_EQ(whole.run({"--write"}), kExitDone) << whole.err;
    const std::string written = whole.settings();
    const std::string left = kRunsNewFile;
    const tools::Messages ja = tools::Messages(tools::Language::Japanese);
    int stops = 0;
    int leftovers = 0;
    for (int nth = 1; nth < 100; ++nth) {
        Scene scene(kOverlapped, kCaptionedRect);
        scene.presses(kCaptionedPresses);
        scene.desktop.stop_at_file_call = nth;
        bool stopped = false;
        try {
            scene.run({"--write"});
        } catch (const FakeDesktop::Stopped&) {
            stopped = true;
        }
        if (!stopped) break;
        ++stops;
        const std::string now = scene.settings();
        EXPECT_TRUE(now == kSettings || now == written) << "stopped at file call " << nth << ":\n" << printable(now, 2000);
        if (scene.platform.files.count(kSettingsPath + ".bak") != 0 && now == written) {
            EXPECT_EQ(scene.platform.files[kSettingsPath + ".bak"], kSettings) << nth;
        }

        const bool japanese = nth % 2 == 0;
        Scene next(kOverlapped, kCaptionedRect);
        next.platform.files = scene.platform.files;
        next.presses(kCaptionedPresses);
        const bool leftover = next.platform.files.count(left) != 0;
        ASSERT_EQ(next.run({"--write"}, japanese ? &ja : nullptr), kExitDone) << nth << next.err;
        EXPECT_EQ(next.settings(), written) << nth;
        EXPECT_EQ(next.platform.files.count(left), leftover ? 1u : 0u) << nth << ": what a stopped run left stays";
        const std::string named = japanese ? "注意: 次のファイルは、書き込みの途中で止められた korvel-calibrate が"
                                             "残したものです:\n  " + left + "\n"
                                           : "Note: this file was left by a run of korvel-calibrate that was "
                                             "stopped while writing:\n  " + left + "\n";
        EXPECT_EQ(next.out.find(named) != std::string::npos, leftover) << nth << next.out;
        leftovers += leftover ? 1 : 0;
    }
    // The file calls: the look for the section, the original, the copy made, written and read,
    // the new file made, written and read, the original again, the swap.
    EXPECT_EQ(stops, 10);
    EXPECT_EQ(leftovers, 4) << "a stop from the new file's write to the swap leaves it";
}

// The line a check finds changed, said in either language: by its number and its form, never
// by its text; a key by its name (when the file before had it) and never its value.
TEST(Writing, TheChangedLineIsNamedByNumberAndFormInEitherLanguage) {
    using Kind = LineChange::Kind;
    struct ChangeCase {
        LineChange change;
        tools::Language language;
        const char* said;
    };
    const std::vector<std::string> names = {"USER_INFO", "USER_PASSWORD", "QUICK_JOIN"};
    const ChangeCase cases[] = {
        {{Kind::Gone, "; keep", "", 3, 0, names}, tools::Language::English,
         "line 3 (a comment or other text, not shown) is gone"},
        {{Kind::Gone, "; keep", "", 3, 0, names}, tools::Language::Japanese,
         "3 行目（コメントかほかの文字の行、表示しません）がなくなりました"},
        {{Kind::Added, "", "QUICK_JOIN=1", 7, 0, names}, tools::Language::English,
         "a line was added as line 7 (the key QUICK_JOIN=, its value not shown)"},
        {{Kind::Added, "", "QUICK_JOIN=1", 7, 0, names}, tools::Language::Japanese,
         "7 行目に行（キー QUICK_JOIN=、値は表示しません）が増えました"},
        {{Kind::Became, "USER_PASSWORD = hunter2secret", "USER_PASSWORD=hunter2secret", 4, 0, names},
         tools::Language::English,
         "line 4 changed: it was the key USER_PASSWORD=, its value not shown, it is now the key USER_PASSWORD=, its "
         "value not shown"},
        {{Kind::Became, "USER_PASSWORD = hunter2secret", "USER_PASSWORD=hunter2secret", 4, 0, names},
         tools::Language::Japanese,
         "4 行目が変わりました（前はキー USER_PASSWORD=、値は表示しません、今はキー USER_PASSWORD=、値は表示しません）"},
        // A line cut or joined by a fault: a name the file did not have is no name to show.
        {{Kind::Became, "USER_PASSWORD=hunter2secret", "hunter2secret=x", 4, 0, names}, tools::Language::English,
         "line 4 changed: it was the key USER_PASSWORD=, its value not shown, it is now a key line, not shown"},
        {{Kind::Became, "[USER_INFO]", "[hunter2secret]", 2, 0, names}, tools::Language::English,
         "line 2 changed: it was the section header [USER_INFO], it is now a section header"},
        {{Kind::Became, "\xEF\xBB\xBF[USER_INFO]", "[USER_INFO]", 1, 0, names}, tools::Language::English,
         "line 1 changed: it was the section header [USER_INFO], it is now the section header [USER_INFO]"},
        {{Kind::Became, "hunter2secret", "", 5, 0, names}, tools::Language::Japanese,
         "5 行目が変わりました（前はコメントかほかの文字の行、表示しません、今は空行）"},
        {{Kind::EndChanged, "[QUICK_JOIN]", "", 6, 0, names}, tools::Language::English,
         "the line end of line 6 (the section header [QUICK_JOIN]) changed"},
        {{Kind::EndChanged, "[QUICK_JOIN]", "", 6, 0, names}, tools::Language::Japanese,
         "6 行目（セクションの見出し [QUICK_JOIN]）の行末（改行の種類）が変わりました"},
        {{Kind::BlanksDropped, "", "", 3, 1, names}, tools::Language::English,
         "1 blank line from line 3 on was dropped"},
        {{Kind::BlanksDropped, "", "", 3, 1, names}, tools::Language::Japanese,
         "3 行目からの空行 1 行がなくなりました"},
        {{Kind::BlanksDropped, "", "", 3, 2, names}, tools::Language::English,
         "2 blank lines from line 3 on were dropped"},
        {{Kind::BlanksDropped, "", "", 3, 2, names}, tools::Language::Japanese,
         "3 行目からの空行 2 行がなくなりました"},
        {{Kind::None, "", "", 0, 0, {}}, tools::Language::English, ""},
    };
    for (const ChangeCase& c : cases) {
        const tools::Messages say = tools::Messages(c.language);
        EXPECT_EQ(line_change_words(c.change, &say), c.said);
    }
    EXPECT_EQ(line_change_words({Kind::Gone, "x=1", "", 2, 0, {"x"}}), "line 2 (the key x=, its value not shown) is gone")
        << "English by default";
}

// The two layouts in which Wine's profile writer rewrote the password's line: a blank line
// before it, and blanks around '='. A new file that reads back in the writer's form (a
// fault on the way to the disk) stops the write, and what is said of it in either language
// holds no piece of the password.
TEST(Writing, ANewFileThatReadsBackChangedNamesNoPieceOfThePassword) {
    struct LayoutCase {
        const char* name;
        std::string before;
        std::string english;
        std::string japanese;
    };
    const std::string secret = "hunter2secret";
    const LayoutCase layouts[] = {
        {"BlankLineBeforeThePassword", "[USER_INFO]\r\nUSER_NAME=Rookie\r\n\r\nUSER_PASSWORD=" + secret + "\r\n",
         "(1 blank line from line 3 on was dropped)", "（3 行目からの空行 1 行がなくなりました）"},
        {"BlanksAroundTheEqualsSign", "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD = " + secret + "\r\n",
         "(line 3 changed: it was the key USER_PASSWORD=, its value not shown, it is now the key USER_PASSWORD=, its "
         "value not shown)",
         "（3 行目が変わりました（前はキー USER_PASSWORD=、値は表示しません、今はキー USER_PASSWORD=、値は表示しません））"},
    };
    const tools::Messages ja = tools::Messages(tools::Language::Japanese);
    for (const LayoutCase& layout : layouts) {
        for (const tools::Messages* say : {static_cast<const tools::Messages*>(nullptr), &ja}) {
            // The same run with another password, of another length: the same output.
            std::string said[2];
            for (const std::string& password : {secret, std::string("0")}) {
                std::string before = layout.before;
                before.replace(before.find(secret), secret.size(), password);
                Scene scene(kOverlapped, kCaptionedRect);
                scene.platform.files[kSettingsPath] = before;
                scene.presses(kCaptionedPresses);
                const std::string new_file = kRunsNewFile;
                // The reads: whether the section is there, the original, its copy, the new file.
                scene.desktop.before_call("ReadFile", 4, [&scene, &new_file] {
                    std::string& bytes = scene.platform.files[new_file];
                    const std::size_t blank = bytes.find("\r\n\r\n");
                    if (blank != std::string::npos) bytes.erase(blank, 2);
                    const std::size_t equals = bytes.find(" = ");
                    if (equals != std::string::npos) bytes.replace(equals, 3, "=");
                });
                EXPECT_EQ(scene.run({"--write"}, say), kExitFailed) << layout.name;
                EXPECT_NE(scene.err.find(say == nullptr ? layout.english : layout.japanese), std::string::npos)
                    << layout.name << "\n" << scene.err;
                EXPECT_FALSE(shows_piece(scene.err, secret)) << layout.name << "\n" << scene.err;
                EXPECT_EQ(scene.settings(), before);
                EXPECT_EQ(scene.platform.files.size(), 1u) << "the copy and the new file are removed";
                said[password == secret ? 0 : 1] = scene.out + scene.err;
            }
            EXPECT_EQ(said[0], said[1]) << layout.name;
            EXPECT_EQ(said[0].find(secret), std::string::npos);
        }
    }
}

// The system as korvel-calibrate finds it under Wine: ntdll has wine_get_version, and a rename
// refuses a file held open.
void under_wine(Scene& scene) {
    scene.platform.system_modules["ntdll.dll"] = {"NtClose", "wine_get_version"};
    scene.desktop.renames_refuse_open_files = true;
}

// The file's attributes are kept on both roads of the swap: ReplaceFileW, and MoveFileExW where
// ReplaceFileW cannot be used or, under Wine, is not one step (it deletes the old file before it
// moves the new one in: a run stopped there leaves no file).
TEST(Writing, TheFilesAttributesAreKeptOnEitherRoad) {
    const std::string replace = "ReplaceFileW(" + kSettingsPath + ", " + kRunsNewFile + ")";
    const std::string move = "MoveFileExW(" + kRunsNewFile + ", " + kSettingsPath + ")";
    const struct {
        const char* name;
        std::uint32_t unsupported;
        bool wine;
        Calls swaps;
    } cases[] = {
        {"Windows", 0, false, {replace}},
        {"no ReplaceFileW (ERROR_NOT_SUPPORTED)", kErrorNotSupported, false, {replace, move}},
        {"no ReplaceFileW (ERROR_INVALID_FUNCTION)", kErrorInvalidFunction, false, {replace, move}},
        {"Wine", 0, true, {move}},
    };
    for (const auto& c : cases) {
        Scene scene(kOverlapped, kCaptionedRect);
        scene.presses(kCaptionedPresses);
        scene.desktop.attributes[kSettingsPath] = 0x22;  // FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE
        scene.desktop.replace_unsupported = c.unsupported;
        scene.platform.system_modules["ntdll.dll"] = {"NtClose"};
        if (c.wine) under_wine(scene);
        ASSERT_EQ(scene.run({"--write"}), kExitDone) << c.name << ": " << scene.err;
        EXPECT_EQ(scene.desktop.file_attributes(kSettingsPath.c_str()), 0x22u) << c.name;
        EXPECT_EQ(scene.platform.only({"ReplaceFileW", "MoveFileExW"}), c.swaps) << c.name;
    }
}

// --- The roads of --write: every other line kept, or the file as it was, and the copy ----

// The own lines for the captioned presses, in section SEQ_800x600, with line end end.
std::string own_section(const std::string& end) {
    std::string text = "[SEQ_800x600]" + end;
    const Points numbers = shifted(kCaptionedPresses, -103, -73);
    for (int step = 0; step < 8; ++step) {
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%d", step, numbers[step].x);
        text += line + end;
        std::snprintf(line, sizeof line, "SEQ%02d_Y=%d", step, numbers[step].y);
        text += line + end;
    }
    return text;
}

std::string utf16(const std::string& ascii, bool big_endian) {
    std::string text = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        text += big_endian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    }
    return text;
}

const std::string kBackup = kSettingsPath + ".bak";
const std::string kNewFile = kRunsNewFile;
const std::string kPlayersFile = "[QUICK_JOIN]\r\n\r\nQUICK_JOIN=1\r\n";  // Wine's writer drops the blank line
const std::string kOwnEdit =
    "[QUICK_JOIN]\r\n\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n" + own_section("\r\n");

struct WriteRoadCase {
    const char* name;
    std::string before;
    std::function<void(Scene&)> set_up;
    int code;
    std::string message;  // what the output (done) or the error stream (failed) holds
    std::map<std::string, std::string> files;  // every file afterwards
};

void PrintTo(const WriteRoadCase& c, std::ostream* out) { *out << c.name; }

std::vector<WriteRoadCase> write_road_cases() {
    const std::string not_written = "\nNothing was written.\nkorvel-calibrate: paste the lines above by hand into "
                                    "this file, as they say where:\n  " + kSettingsPath + "\n";
    return {
        // Held open by an editor sharing reading and writing, but not deletion: the file can be
        // read, not replaced. Nothing is written; the copy and the new file are removed.
        {"HeldOpenSharingReadAndWrite", kPlayersFile,
         [](Scene& scene) { scene.desktop.held[kSettingsPath] = FakeDesktop::Holder{}; }, kExitFailed,
         "korvel-calibrate: this file is in use by another program, which holds it open so that it cannot be "
         "replaced (an editor, a sync or backup tool):\n  " + kSettingsPath +
             "\nClose that program and run korvel-calibrate again.\nThis file is as it was before:\n  " + kSettingsPath +
             "\n",
         {{kSettingsPath, kPlayersFile}}},
        {"HeldOpenSharingReadOnly", kPlayersFile,
         [](Scene& scene) {
             scene.desktop.held[kSettingsPath] = FakeDesktop::Holder{FakeDesktop::kRead, FakeDesktop::kRead};
         },
         kExitFailed, "korvel-calibrate: this file is in use by another program",
         {{kSettingsPath, kPlayersFile}}},
        // Sharing deletion too, the holder lets the swap through.
        {"HeldOpenSharingEverything", kPlayersFile,
         [](Scene& scene) {
             scene.desktop.held[kSettingsPath] = FakeDesktop::Holder{
                 FakeDesktop::kRead | FakeDesktop::kWrite, FakeDesktop::kRead | FakeDesktop::kWrite | FakeDesktop::kDelete};
         },
         kExitDone, "; every other line is as it was.\nThe file as it was before is kept in this copy:\n  " + kBackup + "\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}}},
        // Under Wine the rename refuses a held file: ReplaceFileW then gets past a holder that
        // shares deletion, and stops at one that does not.
        {"UnderWineHeldOpenSharingEverything", kPlayersFile,
         [](Scene& scene) {
             under_wine(scene);
             scene.desktop.held[kSettingsPath] = FakeDesktop::Holder{
                 FakeDesktop::kRead | FakeDesktop::kWrite, FakeDesktop::kRead | FakeDesktop::kWrite | FakeDesktop::kDelete};
         },
         kExitDone, "; every other line is as it was.\nThe file as it was before is kept in this copy:\n  " + kBackup + "\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}}},
        {"UnderWineHeldOpenSharingReadAndWrite", kPlayersFile,
         [](Scene& scene) {
             under_wine(scene);
             scene.desktop.held[kSettingsPath] = FakeDesktop::Holder{};
         },
         kExitFailed, "korvel-calibrate: this file is in use by another program",
         {{kSettingsPath, kPlayersFile}}},
        // Held without any sharing: it cannot even be read, and that is said as in use.
        {"HeldOpenSharingNothing", kPlayersFile,
         [](Scene& scene) { scene.desktop.held[kSettingsPath] = FakeDesktop::Holder{FakeDesktop::kRead, 0}; },
         kExitFailed,
         "korvel-calibrate: cannot read this file: it is in use by another program, which holds it locked; it was "
         "not written:\n  " + kSettingsPath + "\n",
         {{kSettingsPath, kPlayersFile}}},
        {"ReadOnly", kPlayersFile, [](Scene& scene) { scene.desktop.read_only.insert(kSettingsPath); }, kExitFailed,
         "korvel-calibrate: this file is read-only; it was not written (clear \"Read-only\" in the file's "
         "properties to let korvel-calibrate write it):\n  " + kSettingsPath + "\n",
         {{kSettingsPath, kPlayersFile}}},
        // The disk takes the copy but not the new file, or not even the copy.
        {"DiskFullForTheNewFile", kPlayersFile,
         [](Scene& scene) { scene.desktop.free_space = kPlayersFile.size() + 10; }, kExitFailed,
         "korvel-calibrate: the disk is full, so this file cannot be written:\n  " + kNewFile +
             "\nThis file is as it was before:\n  " + kSettingsPath + "\n",
         {{kSettingsPath, kPlayersFile}}},
        {"DiskFullForTheCopy", kPlayersFile, [](Scene& scene) { scene.desktop.free_space = 3; }, kExitFailed,
         "korvel-calibrate: the disk is full, so this file cannot be written:\n  " + kBackup + not_written,
         {{kSettingsPath, kPlayersFile}}},
        // Another program's edit after the read is kept: nothing is written over it.
        {"ChangedBetweenTheReadAndTheSwap", kPlayersFile,
         [](Scene& scene) {
             // The reads: the section, the original, its copy, the new file, the original again.
             scene.desktop.before_call("ReadFile", 5, [&scene] { scene.platform.files[kSettingsPath] = "edited"; });
         },
         kExitFailed,
         "korvel-calibrate: another program changed this file after korvel-calibrate read it; its change is kept "
         "(run korvel-calibrate again):\n  " + kSettingsPath + "\nThis file is as it was before:\n  " + kSettingsPath +
             "\n",
         {{kSettingsPath, "edited"}}},
        // A hard or symbolic link to the file is no copy: passed over, and said.
        {"ACopyNameThatIsALinkToTheFile", kPlayersFile,
         [](Scene& scene) { scene.desktop.links[kBackup] = kSettingsPath; }, kExitDone,
         "Note: this name is another name of the file itself (a link), not a copy of it:\n  " + kBackup +
             "\nThe file:\n  " + kSettingsPath + "\nIt is left as it is, and the copy goes to another name.\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}, {kBackup + "2", kPlayersFile}}},
        // What a stopped run of an earlier version left under the fixed name: named, and left
        // as it is (held open, or a link to the file itself, alike).
        {"ALeftoverNewFile", kPlayersFile, [](Scene& scene) { scene.platform.files[kLeftover] = "[QUICK_"; },
         kExitDone,
         "Note: this file was left by a run of korvel-calibrate that was stopped while writing:\n  " + kLeftover +
             "\nIt holds that run's new lines. It is left as it is; it may be deleted. The settings file itself is "
             "whole (as it was before that run):\n  " + kSettingsPath + "\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}, {kLeftover, "[QUICK_"}}},
        {"ALeftoverHeldOpen", kPlayersFile,
         [](Scene& scene) {
             scene.platform.files[kLeftover] = "[QUICK_";
             scene.desktop.held[kLeftover] = FakeDesktop::Holder{};
         },
         kExitDone, "It is left as it is; it may be deleted. The settings file itself is whole",
         {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}, {kLeftover, "[QUICK_"}}},
        // The random name a stopped run of this version left is passed over for another.
        {"ALeftoverUnderTheRandomName", kPlayersFile,
         [](Scene& scene) { scene.platform.files[kRunsNewFile] = "[QUICK_"; }, kExitDone,
         "; every other line is as it was.\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}, {kRunsNewFile, "[QUICK_"}}},
        // A copy's name that is a link pointing nowhere is never written through.
        {"ACopyNameThatIsADanglingLink", kPlayersFile,
         [](Scene& scene) { scene.desktop.links[kBackup] = "C:\\Elsewhere\\stolen.txt"; }, kExitDone,
         "Note: this name is taken (by a link that points nowhere, or by a file made meanwhile); nothing is "
         "written through it, and the copy goes under the next name:\n  " + kBackup + "\n",
         {{kSettingsPath, kOwnEdit}, {kBackup + "2", kPlayersFile}}},
        // A temporary file Wine's ReplaceFileW left: named, and left as it is.
        {"AReplacementLeftover", kPlayersFile,
         [](Scene& scene) { scene.platform.files[kFolder + "\\rf1a2b.tmp"] = ""; }, kExitDone,
         "Note: this may be a temporary file that Wine's file replacement left (it is empty then). It is left as "
         "it is; if it is empty, it may be deleted:\n  " + kFolder + "\\rf1a2b.tmp\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}, {kFolder + "\\rf1a2b.tmp", ""}}},
        // Every copy's name taken, some by empty copies: the failure says which may be deleted.
        {"EveryCopyNameTakenSomeByEmptyCopies", kPlayersFile,
         [](Scene& scene) {
             for (int n = 1; n <= kBackupNames; ++n) {
                 scene.platform.files[kBackup + (n == 1 ? std::string() : std::to_string(n))] = n < 3 ? "" : "old";
             }
         },
         kExitFailed,
         "korvel-calibrate: cannot keep a copy of this file as it was: the names with .bak to .bak9 added are all "
         "there already with other contents (move the old copies away):\n  " + kSettingsPath +
             "\nThese are empty copies that stopped runs left, and may be deleted:\n  " + kBackup + "\n  " + kBackup +
             "2\nNothing was written.\n",
         {{kSettingsPath, kPlayersFile}, {kBackup, ""}, {kBackup + "2", ""}, {kBackup + "3", "old"},
          {kBackup + "4", "old"}, {kBackup + "5", "old"}, {kBackup + "6", "old"}, {kBackup + "7", "old"},
          {kBackup + "8", "old"}, {kBackup + "9", "old"}}},
        // An empty copy a run stopped at its start left: named, and passed over.
        {"AnEmptyCopy", kPlayersFile, [](Scene& scene) { scene.platform.files[kBackup] = ""; }, kExitDone,
         "Note: a run of korvel-calibrate that was stopped at its start left this empty file. It is left as it is; "
         "it may be deleted:\n  " + kBackup + "\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, ""}, {kBackup + "2", kPlayersFile}}},
        // ReplaceFileW failing as Windows documents it may without a backup name: the file taken
        // away, the new one left under its own name. It is moved there; when even that fails,
        // both files stay and the failure names them.
        {"TheSwapTakesTheFileAwayAndTheMovePutsTheNewOneThere", kPlayersFile,
         [](Scene& scene) { scene.desktop.fail_call("ReplaceFileW", 1, false, kErrorUnableToMoveReplacement); },
         kExitDone, "; every other line is as it was.\n", {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}}},
        {"TheSwapTakesTheFileAwayAndNothingPutsItBack", kPlayersFile,
         [](Scene& scene) {
             scene.desktop.fail_call("ReplaceFileW", 1, false, kErrorUnableToMoveReplacement);
             scene.desktop.fail_call("MoveFileExW", 1);
         },
         kExitFailed,
         "korvel-calibrate: the system took this file away but could not put the new file in its place:\n  " +
             kSettingsPath + "\nThe new file holds what was to be written:\n  " + kNewFile +
             "\nThis one holds the file as it was:\n  " + kBackup +
             "\nRename one of these two to the name of the first.\n",
         {{kNewFile, kOwnEdit}, {kBackup, kPlayersFile}}},
        // The copy is held without sharing deletion: the file is as it was, the copy is left.
        {"CopyThatCannotBeRemoved", kPlayersFile,
         [](Scene& scene) {
             scene.desktop.unwritable.insert(kSettingsPath);
             scene.desktop.script.push_front({[&scene] {
                                                  scene.desktop.held[kBackup] = FakeDesktop::Holder{
                                                      FakeDesktop::kRead, FakeDesktop::kRead | FakeDesktop::kWrite};
                                              },
                                              {}});
         },
         kExitFailed,
         "This file is as it was before:\n  " + kSettingsPath + "\nThe copy is left beside it:\n  " + kBackup + "\n",
         {{kSettingsPath, kPlayersFile}, {kBackup, kPlayersFile}}},
        {"CopyCannotBeWritten", kPlayersFile,
         [](Scene& scene) { scene.desktop.unwritable.insert(kBackup); }, kExitFailed,
         "korvel-calibrate: cannot keep a copy of the file as it was (the folder is read-only, or one such as "
         "Program Files that needs administrator rights). The file:\n  " + kSettingsPath + "\nThe copy:\n  " +
             kBackup + not_written,
         {{kSettingsPath, kPlayersFile}}},
        {"CopyReadsBackWrong", kPlayersFile,
         [](Scene& scene) { scene.desktop.fail_call("ReadFile", 3); }, kExitFailed,
         "korvel-calibrate: cannot keep a copy of the file as it was (the folder is read-only, or one such as "
         "Program Files that needs administrator rights). The file:\n  " + kSettingsPath + "\nThe copy:\n  " +
             kBackup + "\n",
         {{kSettingsPath, kPlayersFile}}},
        {"AnOlderCopyIsKept", kPlayersFile,
         [](Scene& scene) { scene.platform.files[kBackup] = "older"; }, kExitDone,
         "The file as it was before is kept in this copy:\n  " + kBackup + "2\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, "older"}, {kBackup + "2", kPlayersFile}}},
        {"ACopyOfTheSameBytesIsTakenAsItIs", kPlayersFile,
         [](Scene& scene) { scene.platform.files[kBackup] = kPlayersFile; }, kExitDone,
         "The file as it was before is kept in this copy:\n  " + kBackup + "\n",
         {{kSettingsPath, kOwnEdit}, {kBackup, kPlayersFile}}},
        // A copy found there is the player's as much as the write's: it stays.
        {"ACopyOfTheSameBytesStaysWhenTheWriteFails", kPlayersFile,
         [](Scene& scene) {
             scene.platform.files[kBackup] = kPlayersFile;
             scene.desktop.unwritable.insert(kSettingsPath);
         },
         kExitFailed, "This file is as it was before:\n  " + kSettingsPath + "\n",
         {{kSettingsPath, kPlayersFile}, {kBackup, kPlayersFile}}},
        {"EveryCopyNameTaken", kPlayersFile,
         [](Scene& scene) {
             scene.platform.files[kBackup] = "1";
             for (int n = 2; n <= 9; ++n) scene.platform.files[kBackup + std::to_string(n)] = std::to_string(n);
         },
         kExitFailed,
         "korvel-calibrate: cannot keep a copy of this file as it was: the names with .bak to .bak9 added are all "
         "there already with other contents (move the old copies away):\n  " + kSettingsPath + not_written,
         {{kSettingsPath, kPlayersFile}, {kBackup, "1"}, {kBackup + "2", "2"}, {kBackup + "3", "3"},
          {kBackup + "4", "4"}, {kBackup + "5", "5"}, {kBackup + "6", "6"}, {kBackup + "7", "7"},
          {kBackup + "8", "8"}, {kBackup + "9", "9"}}},
        // Mixed line ends: new lines take the end of the line they follow.
        {"MixedLineEnds", "[QUICK_JOIN]\r\n\nQUICK_JOIN=1\n; end\r\n", [](Scene&) {}, kExitDone,
         "every other line is as it was.\n",
         {{kSettingsPath,
           "[QUICK_JOIN]\r\n\nQUICK_JOIN=1\nSEQ_AUTO_CALC=0\nSEQ_NAME=SEQ_800x600\n; end\r\n" + own_section("\r\n")},
          {kBackup, "[QUICK_JOIN]\r\n\nQUICK_JOIN=1\n; end\r\n"}}},
        // A file in the writer's own form: the writer's result is taken, the copy kept.
        {"WritersOwnForm", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n", [](Scene&) {}, kExitDone,
         "[QUICK_JOIN], and the section [SEQ_800x600]; every other line is as it was.\nThe file as it was before is "
         "kept in this copy:\n  " + kBackup + "\n",
         {{kSettingsPath, "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n" +
                              own_section("\r\n")},
          {kBackup, "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n"}}},
        {"Utf16LittleEndian", utf16(kPlayersFile, false), [](Scene&) {}, kExitFailed,
         "korvel-calibrate: this file is saved as UTF-16 LE text (\"Unicode\" in Notepad), which korvel-calibrate "
         "does not edit; it was not written (korvel reads it all the same):\n  " + kSettingsPath +
             "\nkorvel-calibrate: paste the lines above by hand into this file, as they say where:\n  " + kSettingsPath +
             "\n",
         {{kSettingsPath, utf16(kPlayersFile, false)}}},
        {"Utf16BigEndian", utf16(kPlayersFile, true), [](Scene&) {}, kExitFailed,
         "korvel-calibrate: this file is saved as UTF-16 BE text",
         {{kSettingsPath, utf16(kPlayersFile, true)}}},
        // Without a byte order mark, alike.
        {"Utf16LittleEndianUnmarked", utf16(kPlayersFile, false).substr(2), [](Scene&) {}, kExitFailed,
         "korvel-calibrate: this file is saved as UTF-16 LE text",
         {{kSettingsPath, utf16(kPlayersFile, false).substr(2)}}},
        {"Utf16BigEndianUnmarked", utf16(kPlayersFile, true).substr(2), [](Scene&) {}, kExitFailed,
         "korvel-calibrate: this file is saved as UTF-16 BE text",
         {{kSettingsPath, utf16(kPlayersFile, true).substr(2)}}},
        // A second hard link: a new file in its place would leave the other name with the old
        // lines, so nothing is written.
        {"AFileWithASecondHardLink", kPlayersFile,
         [](Scene& scene) {
             scene.desktop.links["C:\\Users\\Player\\korvel.ini"] = kSettingsPath;
             scene.desktop.hard_links.insert("C:\\Users\\Player\\korvel.ini");
         },
         kExitFailed,
         "korvel-calibrate: this file has 2 names (hard links): a new file in its place would leave the other names "
         "with the old lines, so it was not written:\n  " + kSettingsPath + "\n",
         {{kSettingsPath, kPlayersFile}}},
        // A symbolic link is kept: the file it points to is read, copied beside itself and replaced,
        // and named as the file written.
        {"ASymbolicLink", kPlayersFile,
         [](Scene& scene) {
             scene.platform.files.erase(kSettingsPath);
             scene.platform.files["C:\\Players\\kept\\korvel.ini"] = kPlayersFile;
             scene.desktop.folders.insert("C:\\Players\\kept");
             scene.desktop.links[kSettingsPath] = "C:\\Players\\kept\\korvel.ini";
             scene.desktop.symbolic_links.insert(kSettingsPath);
         },
         kExitDone,
         "Note: this is a symbolic link:\n  " + kSettingsPath + "\nThe link is kept, and the file it points to is "
         "read, copied and replaced:\n  C:\\Players\\kept\\korvel.ini\nWritten to this file:\n  "
         "C:\\Players\\kept\\korvel.ini\n",
         {{"C:\\Players\\kept\\korvel.ini", kOwnEdit}, {"C:\\Players\\kept\\korvel.ini.bak", kPlayersFile}}},
    };
}

class WriteRoadTest : public ::testing::TestWithParam<WriteRoadCase> {};

TEST_P(WriteRoadTest, KeepsEveryOtherLineOrTheFileAsItWasAndSaysWhereTheOriginalIs) {
    const WriteRoadCase& c = GetParam();
    Scene scene(kOverlapped, kCaptionedRect);
    scene.platform.files[kSettingsPath] = c.before;
    scene.presses(kCaptionedPresses);
    c.set_up(scene);
    EXPECT_EQ(scene.run({"--write"}), c.code) << scene.err;
    const std::string& said = c.code == kExitDone ? scene.out : scene.err;
    EXPECT_NE(said.find(c.message), std::string::npos) << printable(said, 3000);
    if (c.code == kExitDone) EXPECT_EQ(scene.err, "");
    // The lines to paste by hand come only when nothing could be written.
    EXPECT_EQ(scene.out.find("Lines for korvel.ini") != std::string::npos, c.code != kExitDone) << scene.out;
    EXPECT_EQ(scene.platform.files.size(), c.files.size());
    for (const auto& [path, bytes] : c.files) {
        EXPECT_EQ(printable(scene.platform.files[path], 2000), printable(bytes, 2000)) << path;
    }
    // Nothing but printable ASCII and line feeds reaches the console.
    for (const std::string* text : {&scene.out, &scene.err}) {
        for (char ch : *text) {
            EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << printable(*text, 3000);
        }
    }
    // Each path stands on a line of its own, marked to be kept whole.
    for (const std::string* text : {&scene.raw_out, &scene.raw_err}) {
        for (const std::string& line : korvel::testing::text_lines(*text)) {
            if (Scene::shown(line).rfind("  C:\\", 0) == 0) EXPECT_EQ(line.rfind("  \x1F" "C:\\", 0), 0u) << line;
        }
    }
    EXPECT_FALSE(scene.desktop.hooked_mouse());
}

INSTANTIATE_TEST_SUITE_P(Roads, WriteRoadTest, ::testing::ValuesIn(write_road_cases()),
                         [](const ::testing::TestParamInfo<WriteRoadCase>& info) {
                             return std::string(info.param.name);
                         });

// The roads' words in Japanese: each said in natural text, with no escaped byte.
TEST(Writing, TheRoadsAreToldInJapanese) {
    struct JapaneseCase {
        const char* name;
        std::function<void(Scene&)> set_up;
        int code;
        std::string said;  // in the output (done) or the error stream (failed)
    };
    const JapaneseCase cases[] = {
        {"InUse", [](Scene& scene) { scene.desktop.held[kSettingsPath] = FakeDesktop::Holder{}; }, kExitFailed,
         "次のファイルはほかのプログラム（エディター、同期やバックアップのツールなど）が開いたままにしていて、置き換え"
         "られません:\n  " + kSettingsPath + "\nそのプログラムを閉じてから、もう一度 korvel-calibrate を実行してくだ"
         "さい。\n次のファイルは元のままです:\n  " + kSettingsPath + "\n"},
        {"LockedForReading",
         [](Scene& scene) { scene.desktop.held[kSettingsPath] = FakeDesktop::Holder{FakeDesktop::kRead, 0}; },
         kExitFailed,
         "次のファイルはほかのプログラムが使用中で、ロックされているので読めません。書き込んでいません:\n  " +
             kSettingsPath + "\n"},
        {"ReadOnly", [](Scene& scene) { scene.desktop.read_only.insert(kSettingsPath); }, kExitFailed,
         "次のファイルは読み取り専用なので、書き込んでいません（korvel-calibrate に書き込ませるには、ファイルのプロパ"
         "ティで「読み取り専用」を外してください）:\n  " + kSettingsPath + "\n"},
        {"DiskFull", [](Scene& scene) { scene.desktop.free_space = 0; }, kExitFailed,
         "ディスクがいっぱいなので、次のファイルに書き込めません:\n  " + kBackup + "\n何も書き込んでいません。\n"},
        {"ChangedMeanwhile",
         [](Scene& scene) {
             scene.desktop.before_call("ReadFile", 5, [&scene] { scene.platform.files[kSettingsPath] = "edited"; });
         },
         kExitFailed,
         "korvel-calibrate が読んだあとで、ほかのプログラムが次のファイルを変えました。その変更を残しました（もう一度 "
         "korvel-calibrate を実行してください）:\n  " + kSettingsPath + "\n"},
        {"LinkedCopy", [](Scene& scene) { scene.desktop.links[kBackup] = kSettingsPath; }, kExitDone,
         "注意: 次の名前は、ファイルそのものの別名（リンク）で、コピーではありません:\n  " + kBackup +
             "\nファイル:\n  " + kSettingsPath + "\n"},
    };
    const tools::Messages ja = tools::Messages(tools::Language::Japanese);
    for (const JapaneseCase& c : cases) {
        Scene scene(kOverlapped, kCaptionedRect);
        scene.platform.files[kSettingsPath] = kPlayersFile;
        scene.presses(kCaptionedPresses);
        c.set_up(scene);
        EXPECT_EQ(scene.run({"--write"}, &ja), c.code) << c.name << scene.err;
        const std::string& said = c.code == kExitDone ? scene.out : scene.err;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << "\n" << said;
        EXPECT_EQ((scene.out + scene.err).find("\\x"), std::string::npos) << c.name;
    }
}

// A korvel.ini whose path leaves no room for the new file's name beside it within the
// system's 259 characters: said so (not blamed on rights), and nothing is tried.
TEST(Writing, APathTooLongIsSaidAsSuch) {
    FakePlatform platform;
    FakeDesktop desktop(platform);
    const std::string folder = "C:\\" + std::string(230, 'g');
    desktop.folders = {folder};
    const std::string path = folder + "\\korvel.ini";
    platform.files[path] = kPlayersFile;
    const WriteOutcome outcome = write_calibration_values(platform, desktop, path, {{{"QUICK_JOIN", "SEQ_NAME"}, "x"}});
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.as_it_was);
    EXPECT_EQ(outcome.failure, "the path of this file is longer than the write takes (239 characters, with room for "
                               "its new file's name beside it); it was not written:\n  " + tools::whole_line(path) +
                                   "\nMove the game folder to a shorter path, or paste the lines by hand.");
    EXPECT_EQ(platform.files.size(), 1u);
    EXPECT_EQ(platform.count("CreateFileW"), 0);
}

// The file calls of a write: the copy first, read back; the new file, read back; the file
// read again; the swap. korvel.ini itself is never written to.
TEST(Writing, TheCopyComesBeforeTheNewFileAndTheFileIsOnlyEverSwapped) {
    Scene scene(kOverlapped, kCaptionedRect);
    scene.platform.files[kSettingsPath] = kPlayersFile;
    scene.presses(kCaptionedPresses);
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    Calls calls = scene.platform.only({"GetFileAttributesA", "ReadFile", "WriteFile", "DeleteFileA", "ReplaceFileW",
                                       "MoveFileExW", "SetFileAttributesW", "CreateFileW", "FindFirstFileW",
                                       "SetFileInformationByHandle"});
    const Calls expected = {
        "GetFileAttributesA(" + kFolder + "\\)",
        "ReadFile(" + kSettingsPath + ")",  // whether the section is there, for the printed lines
        "GetFileAttributesA(" + kSettingsPath + ")",
        "ReadFile(" + kSettingsPath + ")",
        "FindFirstFileW(" + kFolder + "\\)",
        "GetFileAttributesA(" + kBackup + ")",
        "CreateFileW(" + kBackup + ", CREATE_NEW)",
        "WriteFile(" + kBackup + ", " + std::to_string(kPlayersFile.size()) + " bytes)",
        "ReadFile(" + kBackup + ")",
        "CreateFileW(" + kNewFile + ", CREATE_NEW)",
        "WriteFile(" + kNewFile + ", " + std::to_string(kOwnEdit.size()) + " bytes)",
        "ReadFile(" + kNewFile + ")",
        "ReadFile(" + kSettingsPath + ")",  // still the bytes that were read
        "ReplaceFileW(" + kSettingsPath + ", " + kNewFile + ")",
        "GetFileAttributesA(" + kSettingsPath + ")",
    };
    EXPECT_EQ(join_lines(calls), join_lines(expected));
    // The profile reader reads the keys from the new file, before the swap.
    const auto& log = scene.platform.calls;
    const auto read_new = std::find_if(log.begin(), log.end(), [](const std::string& call) {
        return call.rfind("GetPrivateProfileStringA(", 0) == 0 && call.find(kNewFile) != std::string::npos;
    });
    const auto swap = std::find(log.begin(), log.end(), "ReplaceFileW(" + kSettingsPath + ", " + kNewFile + ")");
    EXPECT_LT(read_new - log.begin(), swap - log.begin()) << join_lines(log);
}

// The system's texts it names (the folder, the settings file, windows' titles, their owners)
// are read whole through the code page, in both languages: here code page 932, with
// characters whose second byte is an ASCII sign.
TEST(Recording, NamesTheSystemsTextsAsText) {
    const testing::Cp932CodePage cp932;
    const std::string folder = "C:\\\x83\x51\x81\x5B\x83\x80 \x83\x74\x83\x48\x83\x8B\x83\x5F";  // ゲーム フォルダ
    const std::string title = "\x89\xE6\x96\xCA\x83\x5C";                                         // 画面ソ
    const std::string owner = "C:\\Tools\\\x83\x51\x81\x5B\x83\x80.exe";                          // ゲーム.exe
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    struct Case {
        const tools::Messages* words;
        bool game_window;  // else only a window of another program holds the mark
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {nullptr, false, "Settings file:\n  C:\\ゲーム フォルダ\\korvel.ini\n",
         "  It passed over the window \"BF2 (画面ソ)\": it has \"BF2 (\" in its title, but it belongs to another "
         "program than the game korvel starts.\n  Its program:\n    C:\\Tools\\ゲーム.exe\n  The game korvel starts:\n"
         "    C:\\ゲーム フォルダ\\BF2.exe\n"},
        {&japanese, false, "設定ファイル:\n  C:\\ゲーム フォルダ\\korvel.ini\n",
         "  ウィンドウ \"BF2 (画面ソ)\" はタイトルに \"BF2 (\" を含みますが、korvel が起動するゲームではないプログラム"
         "のウィンドウなので対象にしていません。\n  そのプログラム:\n    C:\\Tools\\ゲーム.exe\n  korvel が起動するゲーム:\n"
         "    C:\\ゲーム フォルダ\\BF2.exe\n"},
        {nullptr, true, "Settings file:\n  C:\\ゲーム フォルダ\\korvel.ini\n",
         "reached the always-on-top window \"画面ソ\" of ゲーム.exe, not the game window"},
        {&japanese, true, "設定ファイル:\n  C:\\ゲーム フォルダ\\korvel.ini\n", "ゲーム.exe の常に手前に表示されるウィンドウ \"画面ソ\""},
    };
    for (const Case& c : cases) {
        Scene scene(kOverlapped, kCaptionedRect);
        scene.desktop.folders.insert(folder);
        scene.game_in(folder);
        scene.platform.files[folder + "\\korvel.ini"] = kSettings;
        if (c.game_window) {
            FakePlatform::Window overlay = overlay_window();
            overlay.title = title;
            overlay.image_path = owner;
            scene.platform.windows.insert(scene.platform.windows.begin(), overlay);
            scene.press(Point{160, 430});
        } else {
            scene.platform.windows.back().title = "BF2 (" + title + ")";
            scene.platform.windows.back().image_path = owner;
        }
        EXPECT_EQ(scene.run({"--dir", folder}, c.words, cp932), kExitFailed);
        EXPECT_NE(scene.out.find(c.out), std::string::npos) << scene.out;
        EXPECT_NE(scene.err.find(c.err), std::string::npos) << scene.err;
    }
}

// On a console 40 columns wide (COLUMNS), a deep path with blanks stands whole on a line of its
// own: in the first lines (the settings file) and in a write's failure (the file refused, and
// where to paste by hand), in both languages, while the sentences around it are broken to fit.
TEST(Writing, ADeepPathStandsWholeOnANarrowConsole) {
    const std::string folder = "C:\\Program Files (x86)\\Some Long Folder Name\\Game Folder";
    const std::string path = folder + "\\korvel.ini";
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    for (const tools::Messages* words : {static_cast<const tools::Messages*>(nullptr), &japanese}) {
        Scene scene(kOverlapped, kCaptionedRect);
        scene.desktop.folders.insert(folder);
        scene.game_in(folder);
        scene.platform.files[path] = kSettings;
        scene.desktop.read_only.insert(path);
        scene.presses(kCaptionedPresses);
        korvel::testing::FakeConsole console;
        console.environment["COLUMNS"] = "40";
        const ParsedArguments parsed = parse_arguments({"--dir", folder, "--write"}, words, tools::system_code_page());
        ASSERT_TRUE(parsed.ok) << parsed.error;
        int code = 0;
        {
            tools::ConsoleStream out(console, tools::ConsoleSystem::Stream::Output);
            tools::ConsoleStream err(console, tools::ConsoleSystem::Stream::Error);
            code = calibrate(scene.platform, scene.desktop, parsed.arguments, out, err, words, tools::system_code_page(),
                             nullptr);
        }
        EXPECT_EQ(code, kExitFailed);
        std::string out;
        std::string err;
        for (const std::string& written : console.written) {
            const std::string out_call = "WriteConsoleW(out): ";
            const std::string err_call = "WriteConsoleW(err): ";
            if (written.rfind(out_call, 0) == 0) out += written.substr(out_call.size());
            if (written.rfind(err_call, 0) == 0) err += written.substr(err_call.size());
        }
        const std::vector<std::string> out_lines = korvel::testing::text_lines(out);
        ASSERT_GE(out_lines.size(), 2u) << out;
        EXPECT_EQ(out_lines[0], words ? "設定ファイル:" : "Settings file:") << out;
        EXPECT_EQ(out_lines[1], "  " + path) << out;
        // The failure names the file refused and the file to paste into: each time whole.
        const std::vector<std::string> err_lines = korvel::testing::text_lines(err);
        EXPECT_EQ(std::count(err_lines.begin(), err_lines.end(), "  " + path), 2) << err;
        bool broken = false;
        for (const std::vector<std::string>* lines : {&out_lines, &err_lines}) {
            for (const std::string& line : *lines) {
                // No piece of the path stands anywhere but on its own line, and no mark is left.
                if (line.find("Program") != std::string::npos || line.find("Folder Name") != std::string::npos) {
                    EXPECT_EQ(line, "  " + path);
                }
                EXPECT_EQ(line.find_first_of("\x1D\x1F"), std::string::npos) << line;
                if (line.find("  C:\\", 0) != 0 && line.find("SEQ") != 0) {
                    EXPECT_LE(tools::display_width(line), 40u) << line;
                    broken = broken || tools::display_width(line) > 30;
                }
            }
        }
        EXPECT_TRUE(broken) << "the sentences fill the console's width";
        EXPECT_NE(err.find(words ? "専用なので、書き込んでいません" : "read-only; it was not written"), std::string::npos)
            << err;
    }
}

// The paths --write names (the file, its copy, a file it refuses) read whole through the code
// page too, in both languages.
TEST(Writing, NamesThePathsThroughTheCodePage) {
    const testing::Cp932CodePage cp932;
    const std::string folder = "C:\\\x83\x51\x81\x5B\x83\x80 \x83\x74\x83\x48\x83\x8B\x83\x5F";  // ゲーム フォルダ
    const std::string shown = "C:\\ゲーム フォルダ\\korvel.ini";
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    for (const tools::Messages* words : {static_cast<const tools::Messages*>(nullptr), &japanese}) {
        Scene written(kOverlapped, kCaptionedRect);
        written.desktop.folders.insert(folder);
        written.game_in(folder);
        written.platform.files[folder + "\\korvel.ini"] = kSettings;
        written.presses(kCaptionedPresses);
        ASSERT_EQ(written.run({"--dir", folder, "--write"}, words, cp932), kExitDone) << written.err;
        EXPECT_NE(written.out.find(shown + ".bak"), std::string::npos) << written.out;
        EXPECT_EQ(written.out.find(folder), std::string::npos) << "the code page's bytes as they are";

        Scene refused(kOverlapped, kCaptionedRect);
        refused.desktop.folders.insert(folder);
        refused.game_in(folder);
        refused.platform.files[folder + "\\korvel.ini"] = kSettings;
        refused.desktop.read_only.insert(folder + "\\korvel.ini");
        refused.presses(kCaptionedPresses);
        EXPECT_EQ(refused.run({"--dir", folder, "--write"}, words, cp932), kExitFailed);
        EXPECT_NE(refused.err.find(shown), std::string::npos) << refused.err;
        EXPECT_EQ(refused.err.find(folder), std::string::npos) << "the code page's bytes as they are";

        Scene utf16(kOverlapped, kCaptionedRect);
        utf16.desktop.folders.insert(folder);
        utf16.game_in(folder);
        utf16.platform.files[folder + "\\korvel.ini"] = std::string("\xFF\xFE[\0Q\0]\0", 8);
        utf16.presses(kCaptionedPresses);
        EXPECT_EQ(utf16.run({"--dir", folder, "--write"}, words, cp932), kExitFailed);
        EXPECT_NE(utf16.err.find(shown), std::string::npos) << utf16.err;
        EXPECT_EQ(utf16.err.find(folder), std::string::npos) << "the code page's bytes as they are";
    }
}

// A folder's name as main got it (ANSI) beside the wide command line: a name the code page
// held is looked up as it is (there, or "there is no folder"); one it could not hold is said
// to be so, named as it was given, whether the ANSI line carries a '?' or a look-alike.
struct FolderNameCase {
    const char* name;
    std::string folder;          // as main got it
    std::u16string wide_folder;  // as GetCommandLineW has it; empty: no wide line
    bool code_page_932 = false;  // else 1252
    bool there = false;
    std::string said;            // the error, or "" for a run that goes on to record
    std::map<std::string, int> fail_at = {};
};

std::vector<FolderNameCase> folder_name_cases() {
    const std::string lost =
        "korvel-calibrate: the folder's name holds characters that this system's code page cannot hold:\n  ";
    const std::string then = "\nkorvel-calibrate got it as:\n  ";
    const std::string rest = "\nRename the folder with letters of the code page (or plain ASCII) and run "
                             "korvel-calibrate again. Nothing was written.\n";
    return {
        {"AnAsciiFolder", "C:\\G\\Plain", u"C:\\G\\Plain", false, true, ""},
        {"AnAsciiFolderNotThere", "C:\\G\\Plain", u"C:\\G\\Plain", false, false,
         "korvel-calibrate: there is no such folder:\n  C:\\G\\Plain\n"},
        {"ACharacterCodePage932Holds", "C:\\G\\\x83\x51\x81\x5B\x83\x80", u"C:\\G\\\u30B2\u30FC\u30E0", true, true,
         ""},
        {"ACharacterCodePage1252Holds", "C:\\G\\Caf\xE9", u"C:\\G\\Caf\u00E9", false, true, ""},
        // Best fit under code page 932: Ü arrives as U, with no '?'.
        {"UmlautUnderCodePage932", "C:\\G\\Uber", u"C:\\G\\\u00DCber", true, false,
         lost + "C:\\G\\\xC3\x9C" "ber" + then + "C:\\G\\Uber" + rest},
        // A '?' given is a '?': no such folder.
        {"AQuestionMarkUnderCodePage1252", "C:\\G\\Why?", u"C:\\G\\Why?", false, false,
         "korvel-calibrate: there is no such folder:\n  C:\\G\\Why?\n"},
        {"ACharacterCodePage1252Lacks", "C:\\G\\??? 1", u"C:\\G\\\u30B2\u30FC\u30E0 1", false, false,
         lost + "C:\\G\\\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 1" + then + "C:\\G\\??? 1" + rest},
        // Where nothing tells (no wide line, a failed call), a '?' is taken as a character lost.
        {"NoWideLine", "C:\\G\\??? 1", u"", false, false, lost + "C:\\G\\??? 1" + then + "C:\\G\\??? 1" + rest},
        {"TheConversionFails", "C:\\G\\Uber", u"C:\\G\\\u00DCber", true, false,
         "korvel-calibrate: there is no such folder:\n  C:\\G\\Uber\n", {{"WideCharToMultiByte", 1}}},
    };
}

class FolderName : public ::testing::TestWithParam<FolderNameCase> {};

TEST_P(FolderName, ANameTheCodePageCouldNotHoldIsSaidToBeSo) {
    const FolderNameCase& c = GetParam();
    Scene scene(kOverlapped, kCaptionedRect);
    if (c.there) {
        scene.desktop.folders.insert(c.folder);
        scene.game_in(c.folder);
    }
    korvel::testing::FakeWideCommandLine wide;
    if (!c.wide_folder.empty()) wide.line = u"\"C:\\G\\korvel-calibrate.exe\" --dir \"" + c.wide_folder + u"\" --write";
    wide.held = c.code_page_932 ? std::u16string(u"\u30B2\u30FC\u30E0") : korvel::testing::FakeWideCommandLine::code_page_1252();
    wide.fail_at = c.fail_at;
    const testing::Cp932CodePage cp932;
    const int code = scene.run({"--dir", c.folder, "--write"}, nullptr,
                               c.code_page_932 ? static_cast<const tools::CodePage&>(cp932) : tools::system_code_page(),
                               &wide);
    if (c.said.empty()) {
        EXPECT_NE(code, kExitBadArguments) << scene.err;
        EXPECT_EQ(scene.err.find("code page"), std::string::npos) << scene.err;
        EXPECT_EQ(scene.err.find("there is no such folder"), std::string::npos) << scene.err;
    } else {
        EXPECT_EQ(code, kExitBadArguments);
        EXPECT_EQ(scene.err, c.said);
        EXPECT_TRUE(scene.platform.only({"WriteFile", "ReplaceFileW", "MoveFileExW"}).empty());
    }
    EXPECT_EQ(wide.calls.empty(), false) << "the wide command line is asked";
}

INSTANTIATE_TEST_SUITE_P(Names, FolderName, ::testing::ValuesIn(folder_name_cases()),
                         [](const ::testing::TestParamInfo<FolderNameCase>& info) {
                             return std::string(info.param.name);
                         });

// --- The program on Linux -----------------------------------------------------------------

korvel::testing::Ran run_program(const std::vector<std::string>& arguments) {
    return korvel::testing::run_host_program(KORVEL_CALIBRATE_PROGRAM, arguments);
}

TEST(Program, OnLinuxSaysItNeedsWindowsOrWine) {
    const korvel::testing::Ran run = run_program({"--write"});
    EXPECT_EQ(run.exit_code, kExitNoWindows);
    EXPECT_NE(run.output.find("needs Windows or Wine"), std::string::npos) << run.output;
}

TEST(Program, HelpAndBadArguments) {
    const korvel::testing::Ran help = run_program({"--help"});
    EXPECT_EQ(help.exit_code, kExitDone);
    EXPECT_EQ(help.output, usage());
    const korvel::testing::Ran bad = run_program({"--section"});
    EXPECT_EQ(bad.exit_code, kExitBadArguments);
    EXPECT_EQ(bad.output,
              "korvel-calibrate: --section needs a value: a section name after it\n"
              "(korvel-calibrate --help shows how to use it)\n");
    const korvel::testing::Ran version = run_program({"--version"});
    EXPECT_EQ(version.exit_code, kExitDone);
    EXPECT_EQ(version.output, "korvel-calibrate " KORVEL_VERSION "\n");
}

// Run from a shell with its output to a pipe, the help is broken to 80 columns (COLUMNS unset)
// or to COLUMNS, in either language: every line fits, and an option's words that go on stand
// under its first words (in the column of every option's words), never under the option.
TEST(Program, HelpFitsTheWidth) {
    for (const char* language : {"en", "ja"}) {
        for (const char* columns : {static_cast<const char*>(nullptr), "60"}) {
            const std::size_t width = columns == nullptr ? 80 : std::stoul(columns);
            const korvel::testing::Ran help =
                korvel::testing::run_host_program(KORVEL_CALIBRATE_PROGRAM, {"--lang", language, "--help"}, columns);
            EXPECT_EQ(help.exit_code, kExitDone);
            std::istringstream lines(help.output);
            bool in_option = false;
            std::size_t words_at = 0;  // where the options' words begin, from the first option
            for (std::string line; std::getline(lines, line);) {
                EXPECT_LE(tools::display_width(line), width) << language << " " << width << ": " << line;
                const std::size_t indent = line.find_first_not_of(' ');
                if (line.compare(0, 4, "  --") == 0) {
                    in_option = true;
                    const std::size_t words = line.find_first_not_of(' ', line.find("  ", 3));
                    if (words_at == 0) words_at = tools::display_width(line.substr(0, words));
                    EXPECT_EQ(tools::display_width(line.substr(0, words)), words_at) << language << ": " << line;
                } else if (in_option && indent != std::string::npos && indent > 2) {
                    EXPECT_EQ(indent, words_at) << language << " " << width << ": " << line;
                } else {
                    in_option = false;
                }
            }
            EXPECT_GT(words_at, 0u) << help.output;
        }
    }
}

// The help speaks to players: no system call's flag names (CREATE_NO_WINDOW and the like), in
// either language.
TEST(Program, HelpNamesNoProcessFlags) {
    const tools::Messages ja = tools::Messages(tools::Language::Japanese);
    for (const std::string& help : {usage(), usage(&ja)}) {
        for (const char* flag : {"CREATE_", "DETACHED_PROCESS", "STARTF_", "SW_"}) {
            EXPECT_EQ(help.find(flag), std::string::npos) << flag << " in\n" << help;
        }
    }
}

// --- Screen signatures ------------------------------------------------------------------------

namespace signatures {

// What the game shows in screen n: a red of its own, green four steps a row, blue four a column,
// so that no patch of it is of one colour.
std::uint32_t painted(int screen, int x, int y) {
    const unsigned row = 4u * static_cast<unsigned>(y);
    const unsigned column = 4u * static_cast<unsigned>(x);
    return static_cast<std::uint32_t>(((screen * 40) & 0xFF) << 16) | (row & 0xFFu) << 8 | (column & 0xFFu);
}

std::string signature_line(int step, int screen, Point point, std::uint32_t (*paint)(int, int, int)) {
    std::uint32_t pixels[16 * 16];
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            pixels[row * 16 + column] = paint(screen, point.x - 8 + column, point.y - 8 + row);
        }
    }
    char text[kSignatureTextSize];
    signature_text(signature_of(pixels), text);
    char key[kSignatureKeySize];
    signature_key(key, step);
    return std::string(key) + "=" + text;
}

// A captionless 800 x 600 window at (40, 10); screen n shows from the press of step n - 1 on.
// The settings with SEQ_WATCH=1: the player has korvel watch the screens.
std::string with_watch(std::string settings) {
    settings.insert(settings.find("SEQ_INTERVAL=0\r\n") + 16, "SEQ_WATCH=1\r\n");
    return settings;
}

struct SignatureScene {
    explicit SignatureScene(std::uint32_t (*paint)(int, int, int), std::array<int, 8> screens = {0, 1, 2, 3, 4, 5, 6, 7},
                            bool watching = false)
        : scene(kPopup, {40, 10, 840, 610}), paint_(paint), screens_(screens) {
        if (watching) scene.platform.files[kSettingsPath] = with_watch(kSettings);
        scene.platform.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
        scene.platform.screen = [this](int x, int y, std::uint64_t) {
            return paint_ ? paint_(screens_[shown_], x, y) : 0u;
        };
        for (int step = 0; step < 8; ++step) {
            scene.change([this, step] { shown_ = step; });
            scene.press(kCaptionlessPresses[step]);
        }
    }
    Scene scene;
    std::uint32_t (*paint_)(int, int, int);
    std::array<int, 8> screens_;
    int shown_ = 0;
};

// The settings file as the calibration leaves it, with these lines after the points.
std::string written(const std::string& after_points) {
    std::string expected = kSettings;
    expected.replace(expected.find("SEQ_AUTO_CALC=1"), 15, "SEQ_AUTO_CALC=0");
    expected.insert(expected.find("; points for the other screen"), "SEQ_NAME=SEQ_800x600\r\n");
    expected += "[SEQ_800x600]\r\n";
    for (int step = 0; step < 8; ++step) {
        char line[64];
        std::snprintf(line, sizeof line, "SEQ%02d_X=%d\r\nSEQ%02d_Y=%d\r\n", step, kCaptionlessPresses[step].x, step,
                      kCaptionlessPresses[step].y);
        expected += line;
    }
    return expected + after_points;
}

TEST(Signatures, EachPressGetsTheSignatureOfItsScreenAndKorvelWaitsForIt) {
    SignatureScene signed_scene(painted);
    Scene& scene = signed_scene.scene;
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    std::string lines;
    for (int step = 0; step < 8; ++step) lines += signature_line(step, step, kCaptionlessPresses[step], painted) + "\r\n";
    EXPECT_EQ(printable(scene.settings(), 4000), printable(written(lines), 4000));
    EXPECT_NE(scene.out.find("Screen signatures (SEQnn_SIG) of 8 steps are in the section too; SEQ_WATCH=1 in "
                             "[QUICK_JOIN] makes korvel wait for each screen"),
              std::string::npos)
        << scene.out;
    // The lines to paste (without --write) carry them too, and the capture was handed back.
    SignatureScene printed(painted);
    ASSERT_EQ(printed.scene.run(), kExitDone) << printed.scene.err;
    EXPECT_NE(printed.scene.out.find(signature_line(7, 7, kCaptionlessPresses[7], painted) + "\n"),
              std::string::npos);
    EXPECT_EQ(scene.platform.gdi_objects, 0);
    EXPECT_TRUE(scene.platform.loaded.empty());

    // korvel with SEQ_WATCH=1 over the same screens, each already there: no step waits its
    // interval of 500 ms, each only the pointer's rest.
    std::string settings = scene.settings();
    settings.replace(settings.find("SEQ_INTERVAL=0"), 14, "SEQ_INTERVAL=500\r\nSEQ_WATCH=1");
    FakePlatform korvel;
    korvel.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
    korvel.files[kSettingsPath] = settings;
    korvel.windows = scene.platform.windows;
    korvel.foreground = kGame;
    korvel.command_line = "\"C:\\Games\\Game\\korvel.exe\" +joinServer 10.0.0.5 +port 16567";
    korvel.module_path = "C:\\Games\\Game\\korvel.exe";
    int shown = 0;
    korvel.screen = [&shown](int x, int y, std::uint64_t) { return painted(shown, x, y); };
    for (int nth = 2; nth <= 16; nth += 2) korvel.after_call("mouse_event", nth, [&shown] { ++shown; });
    run(korvel);
    EXPECT_EQ(korvel.count("mouse_event"), 16);
    const Calls sleeps = korvel.only({"Sleep"});
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), "Sleep(500)"), 0) << join_lines(sleeps);
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), "Sleep(50)"), 8) << join_lines(sleeps);
}

TEST(Signatures, AllOfOneColourAtEveryStepIsRefusedAndThePointsAreWritten) {
    SignatureScene signed_scene(nullptr, {0, 1, 2, 3, 4, 5, 6, 7}, true);  // every capture black
    Scene& scene = signed_scene.scene;
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    EXPECT_EQ(printable(scene.settings(), 4000), printable(with_watch(written("")), 4000));
    EXPECT_NE(scene.out.find("No screen signatures written: every piece of the screen captured was of one colour. Screen capture "
                             "cannot read some full-screen modes"),
              std::string::npos)
        << scene.out;
    EXPECT_EQ(scene.out.find("_SIG="), std::string::npos) << scene.out;
}

// Screen 3 is of one colour around step 3's point (a loading screen, say): korvel would not
// watch that step, so its signature is refused, with a note of its own, and the other seven
// are written.
std::uint32_t plain_at_step_3(int screen, int x, int y) {
    const Point point = kCaptionlessPresses[3];
    const bool near = x >= point.x - 8 && x < point.x + 8 && y >= point.y - 8 && y < point.y + 8;
    return screen == 3 && near ? 0x102030u : painted(screen, x, y);
}

TEST(Signatures, AStepWhoseScreenIsOfOneColourAroundItsPointIsRefusedAlone) {
    SignatureScene signed_scene(plain_at_step_3, {0, 1, 2, 3, 4, 5, 6, 7}, true);
    Scene& scene = signed_scene.scene;
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    std::string lines;
    for (int step = 0; step < 8; ++step) {
        if (step != 3) lines += signature_line(step, step, kCaptionlessPresses[step], plain_at_step_3) + "\r\n";
    }
    EXPECT_EQ(printable(scene.settings(), 4000), printable(with_watch(written(lines)), 4000));
    EXPECT_NE(scene.out.find("No screen signature for step 3: the screen around its point is all of one colour"),
              std::string::npos)
        << scene.out;
    EXPECT_NE(scene.out.find("Screen signatures (SEQnn_SIG) of 7 steps are in the section too"), std::string::npos)
        << scene.out;
}

// Steps 1 and 2 show the same: the press of step 1 opens another screen, so step 2's
// signature could not tell it from step 1's.
std::uint32_t by_row_only(int screen, int x, int y) {
    return static_cast<std::uint32_t>(((screen * 40) & 0xFF) << 16 | ((y * 16) & 0xFF) << 8 | (x & 1) * 0xFF);
}

TEST(Signatures, AStepThatLooksLikeTheOneBeforeWhereTheScreenMustChangeIsRefused) {
    SignatureScene signed_scene(by_row_only, {0, 1, 1, 3, 4, 4, 4, 7}, true);
    Scene& scene = signed_scene.scene;
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    EXPECT_NE(scene.out.find("No screen signature for step 2: its screen looks the same as step 1's, though the click "
                             "before it opens another screen"),
              std::string::npos)
        << scene.out;
    // Steps 5 and 6 look like step 4 too, but they follow typing into a field of the same
    // screen: kept.
    std::string lines;
    for (int step : {0, 1, 3, 4, 5, 6, 7}) {
        lines += signature_line(step, signed_scene.screens_[step], kCaptionlessPresses[step], by_row_only) + "\r\n";
    }
    EXPECT_EQ(printable(scene.settings(), 4000), printable(with_watch(written(lines)), 4000));
}

TEST(Signatures, AnOlderSignatureOfARefusedStepIsEmptied) {
    SignatureScene signed_scene(nullptr);
    Scene& scene = signed_scene.scene;
    const std::string old = "SEQ03_SIG=" + std::string(96, 'A') + "\r\n";
    scene.platform.files[kSettingsPath] = std::string(kSettings) + "[SEQ_800x600]\r\n" + old;
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    const std::string after = scene.settings();
    EXPECT_NE(after.find("[SEQ_800x600]\r\nSEQ03_SIG=\r\n"), std::string::npos) << printable(after, 4000);
    EXPECT_EQ(after.find(std::string(96, 'A')), std::string::npos);
}

TEST(Signatures, NoCaptureIsSaidAndNothingOfItWritten) {
    Scene scene(kPopup, {40, 10, 840, 610});
    scene.platform.files[kSettingsPath] = with_watch(kSettings);
    scene.presses(kCaptionlessPresses);
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    EXPECT_NE(scene.out.find("No screen signatures: the screen could not be captured here."), std::string::npos)
        << scene.out;
    EXPECT_EQ(scene.settings().find("_SIG"), std::string::npos);
}

// Without SEQ_WATCH the notes on why a step has no signature do not apply: none is printed, on a
// screen of one colour, with a step refused, or with no capture at all.
TEST(Signatures, NoRefusalNoteWithoutWatching) {
    for (auto paint : {static_cast<std::uint32_t (*)(int, int, int)>(nullptr), plain_at_step_3}) {
        SignatureScene signed_scene(paint);
        ASSERT_EQ(signed_scene.scene.run({"--write"}), kExitDone) << signed_scene.scene.err;
        EXPECT_EQ(signed_scene.scene.out.find("No screen signature"), std::string::npos) << signed_scene.scene.out;
    }
    Scene scene(kPopup, {40, 10, 840, 610});
    scene.presses(kCaptionlessPresses);
    ASSERT_EQ(scene.run({"--write"}), kExitDone) << scene.err;
    EXPECT_EQ(scene.out.find("No screen signature"), std::string::npos) << scene.out;
}

// Each note on the signatures, whole, in either language, with its values.
TEST(Signatures, TheNotesInEitherLanguage) {
    struct NoteCase {
        const char* name;
        tools::Language language;
        std::uint32_t (*paint)(int, int, int);
        bool capture;  // whether the screen can be captured at all
        std::string note;
    };
    const NoteCase cases[] = {
        {"WrittenEnglish", tools::Language::English, painted, true,
         "Screen signatures (SEQnn_SIG) of 8 steps are in the section too; SEQ_WATCH=1 in [QUICK_JOIN] makes korvel "
         "wait for each screen instead of the whole pause.\n"},
        {"WrittenJapanese", tools::Language::Japanese, painted, true,
         "8 ステップ分の画面の目印（SEQnn_SIG）も、このセクションに書きました。[QUICK_JOIN] に SEQ_WATCH=1 と書くと、"
         "korvel は決まった待ち時間をすべて待つ代わりに、それぞれの画面が出るのを待ちます。\n"},
        {"UnreadableEnglish", tools::Language::English, nullptr, true,
         "No screen signatures written: every piece of the screen captured was of one colour. Screen capture cannot read some "
         "full-screen modes (it gets black); run the game in a window or borderless window and calibrate again to "
         "use SEQ_WATCH. korvel waits the fixed pauses.\n"},
        {"UnreadableJapanese", tools::Language::Japanese, nullptr, true,
         "画面の目印は書いていません。取り込んだ部分がすべて 1 色でした。全画面モードによっては、画面の取り込みが"
         "真っ黒になって読み取れません。SEQ_WATCH を使うには、ゲームをウィンドウ表示かボーダーレスウィンドウにして、"
         "もう一度記録してください。korvel は決まった待ち時間どおりに待ちます。\n"},
        {"SameAsBeforeEnglish", tools::Language::English, by_row_only, true,
         "No screen signature for step 2: its screen looks the same as step 1's, though the click before it opens "
         "another screen, so korvel could not tell them apart. It waits the fixed pause there.\n"},
        {"SameAsBeforeJapanese", tools::Language::Japanese, by_row_only, true,
         "ステップ 2 には画面の目印を書いていません。前のクリックで別の画面に切り替わるはずなのに、ステップ 1 と"
         "同じに見えるので、korvel には見分けがつきません。このステップでは決まった待ち時間どおりに待ちます。\n"},
        {"NotCapturedEnglish", tools::Language::English, painted, false,
         "\nNo screen signatures: the screen could not be captured here. korvel waits the fixed pauses (SEQ_WATCH has "
         "nothing to watch).\n\nHow far each press lies"},
        {"NotCapturedJapanese", tools::Language::Japanese, painted, false,
         "\n画面の目印はありません。ここでは画面を取り込めませんでした。korvel は決まった待ち時間どおりに待ちます"
         "（SEQ_WATCH で見る画面がありません）。\n\n各クリックと"},
    };
    for (const NoteCase& c : cases) {
        // By the row only, step 2 looks like step 1 (and 5 and 6 like 4, after typing: kept).
        SignatureScene signed_scene(c.paint,
                                    c.paint == by_row_only ? std::array<int, 8>{0, 1, 1, 3, 4, 4, 4, 7}
                                                           : std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7},
                                    true);
        Scene& scene = signed_scene.scene;
        if (!c.capture) scene.platform.system_modules.erase("gdi32.dll");
        const tools::Messages say = tools::Messages(c.language);
        ASSERT_EQ(scene.run({"--write"}, &say), kExitDone) << c.name << scene.err;
        EXPECT_NE(scene.out.find(c.note), std::string::npos) << c.name << "\n" << scene.out;
    }
}

}  // namespace signatures

}  // namespace
}  // namespace korvel::calibrate

namespace korvel::calibrate {
namespace {

// The printed lines under the heading that begins with heading, up to the next blank line
// after them.
std::vector<std::string> printed_lines(const std::string& out, const std::string& heading) {
    std::size_t at = out.find(heading);
    if (at == std::string::npos) return {};
    at = out.find("\n\n", at) + 2;
    std::vector<std::string> lines;
    for (std::size_t end = out.find('\n', at); end != std::string::npos && end > at; end = out.find('\n', at)) {
        lines.push_back(out.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The file with the printed lines put in as they say: the lines of a key replaced where the
// section has them, the section added at the end when they say so.
std::string put_in_as_said(std::string file, const std::string& out, const std::string& section) {
    auto replace_in = [&file](const std::string& header, const std::vector<std::string>& lines) {
        const std::size_t start = file.find(header);
        std::size_t end = file.find("\r\n[", start + header.size());
        for (const std::string& line : lines) {
            const std::string key = line.substr(0, line.find('=') + 1);
            const std::size_t at = file.find("\r\n" + key, start);
            if (at != std::string::npos && (end == std::string::npos || at < end)) {
                const std::size_t line_end = file.find("\r\n", at + 2);
                file.replace(at + 2, line_end - at - 2, line);
            } else {
                file.insert(start + header.size() + 2, line + "\r\n");
            }
            end = file.find("\r\n[", start + header.size());
        }
    };
    replace_in("[QUICK_JOIN]", printed_lines(out, "1. In the section [QUICK_JOIN]"));
    const std::vector<std::string> points = printed_lines(out, "2. ");
    if (out.find("2. Add the section at the end of the file") != std::string::npos) {
        file += "[" + section + "]\r\n";
        for (const std::string& line : points) file += line + "\r\n";
    } else {
        replace_in("[" + section + "]", points);
    }
    return file;
}

struct PasteCase {
    const char* name;
    std::string settings;
    const char* says;  // how the lines say the section goes in
};

// The road without --write: the printed lines, put into korvel.ini as they say (never at the
// end of the file), give korvel the same points as --write does.
TEST(PasteRoad, ThePrintedLinesPutInAsTheySayGiveTheSamePointsAsWrite) {
    const PasteCase cases[] = {
        {"SectionMissing", kSettings, "2. Add the section at the end of the file: a line [SEQ_800x600]"},
        {"SectionThereAsInTheSample",
         std::string(kSettings) + "SEQ_NAME=SEQ_800x600\r\n[SEQ_800x600]\r\nSEQ00_X=1\r\nSEQ00_Y=2\r\nSEQ07_Y=9\r\n",
         "2. korvel.ini already has the section [SEQ_800x600]: replace its lines SEQ00_X= to SEQ07_Y="},
    };
    for (const PasteCase& c : cases) {
        Scene printed(kOverlapped, kCaptionedRect);
        printed.platform.files[kSettingsPath] = c.settings;
        printed.presses(kCaptionedPresses);
        ASSERT_EQ(printed.run(), kExitDone) << c.name << printed.err;
        EXPECT_NE(printed.out.find(c.says), std::string::npos) << c.name << printed.out;
        EXPECT_EQ(printed.out.find("\n[QUICK_JOIN]\n"), std::string::npos) << "no header line to paste";
        const std::string pasted = put_in_as_said(c.settings, printed.out, "SEQ_800x600");

        Scene written(kOverlapped, kCaptionedRect);
        written.platform.files[kSettingsPath] = c.settings;
        written.presses(kCaptionedPresses);
        ASSERT_EQ(written.run({"--write"}), kExitDone) << c.name << written.err;

        EXPECT_EQ(join_lines(replayed(pasted, printed.platform.windows)),
                  join_lines(replayed(written.settings(), written.platform.windows)))
            << c.name << "\n" << printable(pasted, 2000);
        EXPECT_EQ(join_lines(replayed(pasted, printed.platform.windows)), join_lines(cursor_calls(kCaptionedPresses)))
            << c.name;
    }
}

// The verdict on the farthest press: the automatic points fit unless a press misses by more than
// a hand does, the larger of 4 px and 1 % of the picture's width (8 px at 800).
TEST(Recording, AVerdictOnTheFarthestPressThatKnowsHandsShake) {
    const Points automatic = {Point{200, 15}, Point{334, 15}, Point{200, 15}, Point{57, 352},
                              Point{511, 205}, Point{511, 225}, Point{511, 244}, Point{473, 274}};
    struct VerdictCase {
        const char* name;
        Points offsets;  // of each press from its automatic point
        const char* says;
    };
    const VerdictCase cases[] = {
        {"HandJitterOf1To3Px",
         {Point{1, 1}, Point{-2, 1}, Point{0, 3}, Point{2, -2}, Point{1, 0}, Point{-1, -2}, Point{3, 0},
          Point{0, -1}},
         "Farthest: step 2, 3.0 px.\nEvery press lies within 8 px of the automatic point, as close as a hand "
         "presses: the automatic points fit."},
        {"EightPxAtTheEdge",
         {Point{}, Point{}, Point{}, Point{}, Point{8, 0}, Point{}, Point{}, Point{}},
         "Farthest: step 4, 8.0 px.\nEvery press lies within 8 px"},
        {"NinePxIsTooFar",
         {Point{}, Point{}, Point{}, Point{}, Point{}, Point{0, 9}, Point{}, Point{}},
         "Farthest: step 5, 9.0 px.\nThat is more than 8 px, more than a hand misses by: the automatic points "
         "do not fit"},
        {"FarOff", {Point{-41, 0}, Point{}, Point{}, Point{}, Point{}, Point{}, Point{}, Point{}},
         "Farthest: step 0, 41.0 px.\nThat is more than 8 px"},
    };
    for (const VerdictCase& c : cases) {
        Scene scene(kPopup, {0, 0, 800, 600});
        Points presses;
        for (std::size_t step = 0; step < automatic.size(); ++step) {
            presses[step] = Point{automatic[step].x + c.offsets[step].x, automatic[step].y + c.offsets[step].y};
        }
        scene.presses(presses);
        ASSERT_EQ(scene.run(), kExitDone) << c.name;
        EXPECT_NE(scene.out.find(c.says), std::string::npos) << c.name << "\n" << scene.out;
    }
    // Where they fit, the tool says what that means for what it does: the lines to paste set
    // SEQ_AUTO_CALC=0 and are not needed; with --write it writes them all the same, and says
    // how to go back.
    for (const bool write : {false, true}) {
        Scene scene(kPopup, {0, 0, 800, 600});
        scene.presses(automatic);
        ASSERT_EQ(scene.run(write ? std::vector<std::string>{"--write"} : std::vector<std::string>{}), kExitDone)
            << scene.err;
        const std::string said =
            write ? "korvel-calibrate writes your points all the same, as --write asks (SEQ_AUTO_CALC=0 and their "
                    "section); to go back to the automatic points, which also follow the window when you change its "
                    "size, set SEQ_AUTO_CALC=1 in [QUICK_JOIN] of korvel.ini."
                  : "SEQ_AUTO_CALC=1 does just as well and needs none of the lines below (it also follows the window "
                    "when you change its size); the lines below set SEQ_AUTO_CALC=0 and your points.";
        EXPECT_NE(scene.out.find(said), std::string::npos) << scene.out;
        EXPECT_EQ(scene.out.find(write ? "lines below" : "all the same"), std::string::npos) << scene.out;
    }
    // The tolerance: 4 px on a small picture, 1 % of the width on a large one.
    EXPECT_EQ(miss_tolerance(ClientArea{0, 0, 320, 240}), 4.0);
    EXPECT_EQ(miss_tolerance(ClientArea{0, 0, 400, 300}), 4.0);
    EXPECT_EQ(miss_tolerance(ClientArea{0, 0, 800, 600}), 8.0);
    EXPECT_DOUBLE_EQ(miss_tolerance(ClientArea{0, 0, 1920, 1080}), 19.2);
}

TEST(Recording, TheGameWindowsLayoutAgainstKeyLayout) {
    // The note names every character of the JIS tables whose key gives another text on the game
    // window's layout, whatever the layout's language says.
    const auto note = [](const std::string& layout, const std::string& mistyped) {
        return "Note: KEY_LAYOUT is JIS (or not set), but on the game window's keyboard layout (" + layout +
               ") the keys of the JIS tables give other characters: " + mistyped +
               ".\nA password with them fails. Set KEY_LAYOUT=AUTO in [QUICK_JOIN] of korvel.ini (korvel-calibrate "
               "does not change it).\n";
    };
    struct LayoutCase {
        const char* name;
        const char* key_layout;  // the KEY_LAYOUT line, or empty
        KeyboardLayout layout;
        std::map<std::pair<std::uint8_t, bool>, std::string> keys;  // keys of the layout that give other texts
        std::string note;                                            // empty: none
    };
    const LayoutCase cases[] = {
        {"UsWithJisByDefault", "", 0x04090409, {}, note("0x04090409", testing::kUsMistyped)},
        {"UsWithJis", "KEY_LAYOUT=JIS\r\n", 0x04090409, {}, note("0x04090409", testing::kUsMistyped)},
        {"JapaneseWithJis", "", 0x04110411, {}, ""},
        {"JapaneseWithADeadKey", "", 0xE0010411, {{{0xC0, false}, ""}},
         note("0xE0010411", "'@' would type nothing")},
        {"JapaneseWithOneKeyElsewhere", "", 0x04110411, {{{0xE2, true}, "\\"}},
         note("0x04110411", "'_' would come out as '\\'")},
        {"UsWithAuto", "KEY_LAYOUT=AUTO\r\n", 0x04090409, {}, ""},
    };
    for (const LayoutCase& c : cases) {
        Scene scene(kPopup, {0, 0, 800, 600});
        std::string settings = kSettings;
        settings.insert(settings.find("SEQ_INTERVAL"), c.key_layout);
        scene.platform.files[kSettingsPath] = settings;
        scene.platform.thread_layouts[0x1042] = c.layout;
        scene.platform.key_texts[c.layout] = c.keys;
        scene.key(kKeyEscape);
        scene.run();
        if (c.note.empty()) {
            EXPECT_EQ(scene.out.find("KEY_LAYOUT is JIS"), std::string::npos) << c.name << scene.out;
        } else {
            EXPECT_NE(scene.out.find(c.note), std::string::npos) << c.name << scene.out;
        }
        // Only the game window's layout is asked, and only with the JIS tables.
        for (const KeyboardLayout asked : scene.platform.key_text_layouts) EXPECT_EQ(asked, c.layout) << c.name;
        EXPECT_EQ(scene.platform.key_text_layouts.empty(), std::string(c.key_layout) == "KEY_LAYOUT=AUTO\r\n")
            << c.name;
    }
}

TEST(Recording, TheLayoutNoteInJapanese) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.platform.thread_layouts[0x1042] = 0x04110411;
    scene.platform.key_texts[0x04110411] = {{{0xBA, false}, ";"}, {{0xDC, false}, ""}};
    scene.key(kKeyEscape);
    const tools::Messages ja = tools::Messages(tools::Language::Japanese);
    scene.run({}, &ja);
    EXPECT_NE(scene.out.find("注意: KEY_LAYOUT が JIS（または未設定）ですが、ゲームウィンドウのキーボード配列"
                             "（0x04110411）では JIS 配列の対応表のキーが別の文字を入力します: 「:」→「;」、"
                             "「\\」→（何も入力されない）。\nこれらを含むパスワードは通りません。"),
              std::string::npos)
        << scene.out;
}

TEST(Recording, InJapanese) {
    Scene scene(kPopup, {0, 0, 800, 600});
    scene.presses(kCaptionlessPresses);
    const tools::Messages ja = tools::Messages(tools::Language::Japanese);
    Arguments arguments;
    arguments.folder = kFolder;
    std::ostringstream out, err;
    ASSERT_EQ(calibrate(scene.platform, scene.desktop, arguments, out, err, &ja), kExitDone) << err.str();
    EXPECT_NE(out.str().find("ステップ 0: ゲーム画面の上端に並ぶメニューのうち、マルチプレイの項目をクリックしてください。\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("ステップ 4（8 回中 5 回目）(551, 215): SEQ04_X=551 SEQ04_Y=215。korvel はこの後、"
                             "入力欄を空にしてサーバーのアドレス（+joinServer のホスト）を入力します。\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("2. ファイルの末尾にセクションを足してください。[SEQ_800x600] という行を書き"), std::string::npos);
}

}  // namespace
}  // namespace korvel::calibrate
