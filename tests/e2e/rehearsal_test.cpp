// korvel-explain --rehearse under Wine, on Xvfb alone and with openbox: the real program opens
// its practice window in a second process of itself, runs korvel's own quick join on it, and
// says what arrived. In each case:
//
//   - with KEY_LAYOUT=AUTO on the test display's US keyboard, and the stand-in game running
//     where the practice window opens, every press and character arrives as meant (exit 0),
//     and the stand-in game gets no press and no key;
//   - with KEY_LAYOUT=JIS on that keyboard, '@' arrives as '`' and the verdict says to set
//     KEY_LAYOUT=AUTO (exit 3), in English and in Japanese;
//   - with an always-on-top window of another program over the whole screen, the join stops
//     before its first press (exit 3), and neither that window nor the game gets a press or a key;
//   - the password given in the game options appears nowhere in the output;
//   - with another program forging records or posting input to the practice window, and with
//     either process killed mid-join (RehearsalIntrusionTest), the game gets nothing and
//     nothing of the rehearsal is left behind.
//
// A case runs in the desktop its name begins with (wine-run.sh puts the program in the desktop
// KORVEL_WINE_DESKTOP names; CMakeLists.txt registers each desktop's cases with it). The cases
// drive the pointer and the keyboard, so they run one at a time in a seat of that desktop.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/page_picture.h"
#include "console_program.h"
#include "rehearse/machine.h"
#include "rehearse/practice_protocol.h"
#include "game_window.h"
#include "player_input.h"
#include "process_run.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

constexpr const char* kPassword = "Pa55-w0rd";

struct RehearsalCase {
    std::string name;
    std::string desktop;  // KORVEL_WINE_DESKTOP: plain or openbox
    const char* key_layout;
    bool game;            // the stand-in game runs where the practice window opens
    bool overlay;         // an always-on-top window of another program over the whole screen
    const char* language;
    unsigned long exit_code;
    std::vector<std::string> said;  // parts of the output
};

void PrintTo(const RehearsalCase& c, std::ostream* out) { *out << c.name; }

std::vector<RehearsalCase> rehearsal_cases() {
    std::vector<RehearsalCase> cases;
    for (const auto& [prefix, desktop] : {std::make_pair("Plain_", "plain"), std::make_pair("Openbox_", "openbox")}) {
        const std::string name = prefix;
        cases.push_back({name + "ArrivesAsMeantAndTheGameGetsNothing", desktop, "AUTO", true, false, "en", 0,
                         {"Practice window: 800 x 600 at (100, 80)",
                          "Typed into the password field (the probe): every character arrived as meant (",
                          "Verdict: every press and every character arrived as meant."}});
        cases.push_back({name + "JisTablesOnTheUsKeyboard", desktop, "JIS", false, false, "en", 3,
                         {"'@' arrived as '`'", "set KEY_LAYOUT=AUTO",
                          "Verdict: something did not arrive as meant (exit code 3)."}});
        cases.push_back({name + "JisTablesOnTheUsKeyboardInJapanese", desktop, "JIS", false, false, "ja", 3,
                         {"「@」→「`」", "KEY_LAYOUT=AUTO にしてください",
                          "判定: 意図どおりに届かなかったものがあります（終了コード 3）。"}});
        cases.push_back({name + "AlwaysOnTopWindowOverTheWholeScreen", desktop, "AUTO", true, true, "en", 3,
                         {"The join stopped at step 0: a window of another program lies over the point",
                          "Verdict: something did not arrive as meant (exit code 3)."}});
    }
    return cases;
}

std::string desktop_variable() {
    char value[64];
    const DWORD length = GetEnvironmentVariableA("KORVEL_WINE_DESKTOP", value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// The presses and keys a window got in its own window procedure.
std::string presses_and_keys(const std::vector<RecordedEvent>& events) {
    std::string got;
    for (const std::string& text : texts(only(events, {"hit", "keydown", "keyup"}))) got += "  " + text + "\n";
    return got;
}

std::string hex_layout(HKL layout) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(layout)));
    return text;
}

// The lines of the block of what this machine does, as this test finds its machine by the same
// calls: Wine's version and the Windows it reports, the primary monitor's dots per inch, this
// thread's keyboard layout (the test display's US keyboard, which the JIS tables do not fit),
// the game window's input method, Caps Lock as Wine reads it, and what the profile writer does
// to a scratch file of its own.
std::vector<std::string> machine_lines(HWND game_window, bool follow_layout) {
    std::vector<std::string> lines;
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    using WineGetVersion = const char*(CDECL*)();
    using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto wine = reinterpret_cast<WineGetVersion>(GetProcAddress(ntdll, "wine_get_version"));
    const auto version = reinterpret_cast<RtlGetVersion>(GetProcAddress(ntdll, "RtlGetVersion"));
    OSVERSIONINFOW reported{};
    reported.dwOSVersionInfoSize = sizeof reported;
    if (wine == nullptr || version == nullptr || version(&reported) != 0) return {"(no Wine here)"};
    lines.push_back(std::string("  Windows: Wine ") + wine() + ", which reports Windows " +
                    std::to_string(reported.dwMajorVersion) + "." + std::to_string(reported.dwMinorVersion) + "." +
                    std::to_string(reported.dwBuildNumber) + " (RtlGetVersion)\n");
    using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    const HMODULE shcore = LoadLibraryA("shcore.dll");
    const auto dpi_for = reinterpret_cast<GetDpiForMonitor>(GetProcAddress(shcore, "GetDpiForMonitor"));
    UINT dpi = 0;
    UINT down = 0;
    if (dpi_for != nullptr && dpi_for(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), 0, &dpi, &down) == S_OK) {
        lines.push_back("  scale of the game window's monitor: " + std::to_string(dpi * 100 / 96) + " % (" +
                        std::to_string(dpi) + " dots per inch)\n");
    }
    FreeLibrary(shcore);
    // With KEY_LAYOUT=AUTO korvel types by the layout, and what the JIS tables would mistype is
    // not told.
    lines.push_back("  keyboard layout: " + hex_layout(GetKeyboardLayout(0)) +
                    (follow_layout ? "; korvel types by it (KEY_LAYOUT=AUTO), not by the JIS tables\n"
                                   : "; the JIS tables do not fit it: "));
    if (game_window != nullptr) {
        using ImmGetDefaultIMEWnd = HWND(WINAPI*)(HWND);
        const HMODULE imm32 = LoadLibraryA("imm32.dll");
        const auto ime_of = reinterpret_cast<ImmGetDefaultIMEWnd>(GetProcAddress(imm32, "ImmGetDefaultIMEWnd"));
        const HWND ime = ime_of != nullptr ? ime_of(game_window) : nullptr;
        DWORD_PTR open = 0;
        const bool asked = ime != nullptr && SendMessageTimeoutA(ime, 0x0283, 0x0005, 0, SMTO_ABORTIFHUNG, 1000, &open);
        FreeLibrary(imm32);
        lines.push_back(std::string("  input method (IME): game window ") +
                        (!asked ? "cannot be told" : open ? "on" : "off") + "; practice window ");
        // This test started the stand-in game, with its own rights.
        lines.push_back("  rights: the game runs with korvel-explain's rights or fewer, so the clicks and keys reach it\n");
        lines.push_back(IsZoomed(game_window) ? "  game window: maximised; korvel restores it first"
                                              : "  game window: not maximised, as the practice window\n");
    }
    lines.push_back("  Caps Lock: off, as read (Wine reads Caps Lock as off whatever its light shows)\n");
    // The profile writer on a scratch file of this test's own.
    char folder[MAX_PATH];
    char scratch[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "kvt", 0, scratch);
    write_file(scratch, rehearse::kProfileScratch);
    WritePrivateProfileStringA("QUICK_JOIN", "SEQ_INTERVAL", "600", scratch);
    const bool kept = read_file(scratch) == rehearse::kProfileScratchKept;
    DeleteFileA(scratch);
    lines.push_back(std::string("  the system's profile writer (tried on a scratch file in the temp folder): ") +
                    (kept ? "keeps the other lines as they were" : "changes the other lines too"));
    return lines;
}

class RehearsalTest : public ::testing::TestWithParam<RehearsalCase> {};

TEST_P(RehearsalTest, SaysWhatArrivedAndNothingReachesAnotherWindow) {
    const RehearsalCase& c = GetParam();
    ASSERT_EQ(desktop_variable(), c.desktop) << "this case runs in the " << c.desktop
                                             << " desktop: run it with KORVEL_WINE_DESKTOP=" << c.desktop
                                             << " (CTest does)";
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", std::string("[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"
                                                                "SEQ_INTERVAL=20\r\nKEY_LAYOUT=") +
                                                        c.key_layout + "\r\n"));
    GameWindow game;
    if (c.game) {
        GameWindowOptions options;  // captioned, 800 x 600 at (100, 80)
        options.keyboard_hook = false;  // the keys the game window itself gets, no others
        ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", options, 20000))
            << game.record();
    }
    OtherWindow overlay;
    if (c.overlay) {
        const std::string other = scene.root() + "overlay.exe";
        ASSERT_TRUE(copy_file(windows_path(KORVEL_E2E_STAND_IN_OTHER), other));
        OtherWindowOptions options;
        options.title = "stand-in overlay";
        options.topmost = true;
        options.width = GetSystemMetrics(SM_CXSCREEN);
        options.height = GetSystemMetrics(SM_CYSCREEN);
        ASSERT_TRUE(overlay.start(other, scene.root() + "overlay.txt", options, 20000)) << overlay.record();
    }

    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    // The text unbroken, each sentence on one line (COLUMNS=0, which the program inherits).
    SetEnvironmentVariableA("COLUMNS", "0");
    ConsoleProgram explain;
    const bool started = (explain.start("\"" + explain_program() + "\" --rehearse --lang " + c.language + " --dir \"" + folder +
                                  "\" --picture \"" + scene.root() + "rehearsal.html\" -- +joinServer 10.0.0.5 +port 16567 +password " + kPassword,
                              scene.root() + "out.txt", scene.root() + "err.txt"));
    SetEnvironmentVariableA("COLUMNS", nullptr);
    ASSERT_TRUE(started);
    const unsigned long exit_code = explain.finish(120000);
    const std::string output = explain.output();
    EXPECT_EQ(exit_code, c.exit_code) << output << explain.errors();
    for (const std::string& text : c.said) EXPECT_NE(output.find(text), std::string::npos) << text << "\n" << output;
    EXPECT_EQ(output.find(kPassword), std::string::npos) << output;
    // What this machine does, line by line as this test finds it (in English).
    if (std::string(c.language) == "en") {
        std::vector<std::string> lines = machine_lines(c.game ? reinterpret_cast<HWND>(game.ready().window) : nullptr,
                                                       std::string(c.key_layout) == "AUTO");
        lines.push_back(c.overlay ? "  bringing to the front: the practice window was in front afterwards, but on top "
                                    "at only 0 of the 8 points: another window stays above it there\n"
                                  : "  bringing to the front: worked; the practice window was in front afterwards and "
                                    "on top at all 8 points\n");
        for (const std::string& line : lines) EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    }
    EXPECT_EQ(explain.errors(), "");
    // The page: a drawn frame of the practice window at the game window's size, each press
    // where korvel pressed when all arrived, none when the join stopped before its first.
    const std::string page = read_file(scene.root() + "rehearsal.html");
    const std::vector<korvel::testing::PagePress> presses = korvel::testing::page_presses(page);
    if (c.overlay) {
        EXPECT_TRUE(presses.empty()) << page;
    } else {
        ASSERT_EQ(presses.size(), 8u) << page;
        for (const korvel::testing::PagePress& press : presses) {
            EXPECT_EQ(press.pressed_x, press.x) << "step " << press.step;
            EXPECT_EQ(press.pressed_y, press.y) << "step " << press.step;
        }
    }
    if (c.game) {
        RECT rect{};
        ASSERT_TRUE(GetWindowRect(reinterpret_cast<HWND>(game.ready().window), &rect));
        const korvel::testing::PagePicture picture = korvel::testing::page_picture(page);
        EXPECT_EQ(picture.width, rect.right - rect.left);
        EXPECT_EQ(picture.height, rect.bottom - rect.top);
    }
    EXPECT_EQ(page.find(kPassword), std::string::npos);
    // The practice window is gone with the rehearsal.
    EXPECT_EQ(FindWindowA(nullptr, "korvel-explain practice window"), nullptr);

    if (c.overlay) {
        ASSERT_TRUE(overlay.close(10000)) << overlay.record();
        EXPECT_EQ(presses_and_keys(overlay.events()), "") << "the overlay got a press or a key";
    }
    if (c.game) {
        ASSERT_TRUE(game.close(10000)) << game.record();
        EXPECT_EQ(presses_and_keys(game.events()), "") << "the game got a press or a key\n" << output;
        // The presses went on (the mouse hook sees every one on the screen): eight, or none
        // where the join stopped before its first.
        EXPECT_EQ(only(game.events(), {"press"}).size(), c.exit_code == 0 ? 8u : 0u) << game.record();
    }
}

// With quick join off there is no join to rehearse: korvel-explain says so and what to set,
// shows no practice window, gives no verdict, and ends with its own exit code, 4. It shows no
// window at all, so it runs beside other cases.
TEST(RehearsalQuickJoinOff, SaysThereIsNoJoinToRehearseAndEndsWithFour) {
    for (const auto& [language, said] : {std::make_pair("en", "there is no join to rehearse"),
                                         std::make_pair("ja", "練習するジョインがありません")}) {
        Scene scene;
        ASSERT_TRUE(scene.install_launcher("korvel.exe"));
        ASSERT_TRUE(scene.write_game_file("korvel.ini", "[QUICK_JOIN]\r\nQUICK_JOIN=0\r\nSEQ_AUTO_CALC=1\r\n"));
        const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
        SetEnvironmentVariableA("COLUMNS", "0");
        ConsoleProgram explain;
        const bool started = explain.start("\"" + explain_program() + "\" --rehearse --lang " + language + " --dir \"" +
                                               folder + "\" -- +joinServer 10.0.0.5 +port 16567",
                                           scene.root() + "out.txt", scene.root() + "err.txt");
        SetEnvironmentVariableA("COLUMNS", nullptr);
        ASSERT_TRUE(started);
        EXPECT_EQ(explain.finish(60000), 4u) << explain.output() << explain.errors();
        const std::string output = explain.output();
        EXPECT_NE(output.find(said), std::string::npos) << output;
        EXPECT_NE(output.find("QUICK_JOIN=1"), std::string::npos) << output;
        for (const char* absent : {"ran on a practice window", "Verdict", "判定", "実行しました"}) {
            EXPECT_EQ(output.find(absent), std::string::npos) << absent << "\n" << output;
        }
        EXPECT_EQ(FindWindowA(nullptr, "korvel-explain practice window"), nullptr);
    }
}

// A rehearsal with another program at work, and rehearsals cut short:
//   - a forger that appends "shown <game window>" to every file that appears in the temp
//     folder (the road the practice window's records once took) gets nothing through: the
//     join runs on the practice window, and the game gets no press and no key;
//   - the same forger posting a press and characters to the practice window as well: the game
//     still gets nothing (what the practice window records may change: the verdict is told);
//   - korvel-explain killed mid-join: its practice window's process ends by itself;
//   - the practice window's process killed mid-join: korvel-explain ends by itself with exit
//     code 3 and says its records stopped coming;
// and in each, no file is left behind in the temp folder and no process of the rehearsal is
// left running.
enum class Intrusion { ForgedFiles, ForgedFilesAndPosts, KorvelExplainKilled, PracticeProcessKilled };

struct IntrusionCase {
    std::string name;
    std::string desktop;
    Intrusion intrusion;
};

void PrintTo(const IntrusionCase& c, std::ostream* out) { *out << c.name; }

std::vector<IntrusionCase> intrusion_cases() {
    std::vector<IntrusionCase> cases;
    for (const auto& [prefix, desktop] : {std::make_pair("Plain_", "plain"), std::make_pair("Openbox_", "openbox")}) {
        const std::string name = prefix;
        cases.push_back({name + "ForgedRecordsInTheTempFolderReachNothing", desktop, Intrusion::ForgedFiles});
        cases.push_back({name + "PostedPressesAndCharactersReachOnlyThePracticeWindow", desktop,
                         Intrusion::ForgedFilesAndPosts});
        cases.push_back({name + "KorvelExplainKilledMidJoinLeavesNothing", desktop, Intrusion::KorvelExplainKilled});
        cases.push_back({name + "PracticeProcessKilledMidJoinLeavesNothing", desktop,
                         Intrusion::PracticeProcessKilled});
    }
    return cases;
}

// The names of the files in the temp folder.
std::vector<std::string> temp_files() {
    char folder[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    std::vector<std::string> names;
    if (length == 0 || length >= sizeof folder) return names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((std::string(folder) + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::string lines_of(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += "  " + name + "\n";
    return text;
}

// Waits up to timeout_ms for the practice window to be the foreground window (the driver has
// brought it to the front: the join is under way); null when it never is.
HWND practice_window_in_front(unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        const HWND window = FindWindowA(nullptr, "korvel-explain practice window");
        if (window != nullptr && GetForegroundWindow() == window) return window;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

class RehearsalIntrusionTest : public ::testing::TestWithParam<IntrusionCase> {};

TEST_P(RehearsalIntrusionTest, TheGameGetsNothingAndNothingIsLeftBehind) {
    const IntrusionCase& c = GetParam();
    ASSERT_EQ(desktop_variable(), c.desktop) << "run it with KORVEL_WINE_DESKTOP=" << c.desktop << " (CTest does)";
    const bool forged = c.intrusion == Intrusion::ForgedFiles || c.intrusion == Intrusion::ForgedFilesAndPosts;
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    // A slow join where it is cut short, so that it is surely under way at the kill.
    ASSERT_TRUE(scene.write_game_file("korvel.ini", std::string("[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"
                                                                "KEY_LAYOUT=AUTO\r\nSEQ_INTERVAL=") +
                                                        (forged ? "20" : "400") + "\r\n"));
    GameWindow game;
    GameWindowOptions game_options;  // captioned, 800 x 600 at (100, 80)
    game_options.keyboard_hook = false;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", game_options, 20000))
        << game.record();
    const std::vector<std::string> files_before = temp_files();
    OtherWindow forger;
    if (forged) {
        const std::string other = scene.root() + "forger.exe";
        ASSERT_TRUE(copy_file(windows_path(KORVEL_E2E_STAND_IN_OTHER), other));
        OtherWindowOptions options;
        options.title = "stand-in forger";
        options.left = GetSystemMetrics(SM_CXSCREEN) - 60;  // in a corner, away from every point
        options.top = GetSystemMetrics(SM_CYSCREEN) - 60;
        options.width = 40;
        options.height = 40;
        char window[32];
        std::snprintf(window, sizeof window, "%llX", static_cast<unsigned long long>(game.ready().window));
        options.forge = std::string(window) + (c.intrusion == Intrusion::ForgedFilesAndPosts ? ",post" : "");
        ASSERT_TRUE(forger.start(other, scene.root() + "forger.txt", options, 20000)) << forger.record();
    }

    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    SetEnvironmentVariableA("COLUMNS", "0");
    ConsoleProgram explain;
    const bool started = explain.start("\"" + explain_program() + "\" --rehearse --lang en --dir \"" + folder +
                                           "\" -- +joinServer 10.0.0.5 +port 16567 +password " + kPassword,
                                       scene.root() + "out.txt", scene.root() + "err.txt");
    SetEnvironmentVariableA("COLUMNS", nullptr);
    ASSERT_TRUE(started);

    HANDLE practice = nullptr;
    if (!forged) {
        const HWND window = practice_window_in_front(30000);
        ASSERT_NE(window, nullptr) << explain.output();
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        practice = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, process);
        ASSERT_NE(practice, nullptr);
        // Under way: the game's mouse hook has seen the join's first press (on the practice window).
        const ULONGLONG deadline = GetTickCount64() + 20000;
        while (only(game.events(), {"press"}).empty() && GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        ASSERT_FALSE(only(game.events(), {"press"}).empty()) << explain.output() << game.record();
    }
    if (c.intrusion == Intrusion::KorvelExplainKilled) {
        explain.kill();
        EXPECT_EQ(WaitForSingleObject(practice, 10000), WAIT_OBJECT_0) << "the practice process ended by itself";
    } else if (c.intrusion == Intrusion::PracticeProcessKilled) {
        ASSERT_TRUE(TerminateProcess(practice, 99));
        EXPECT_EQ(WaitForSingleObject(practice, 10000), WAIT_OBJECT_0);
        EXPECT_EQ(explain.finish(60000), 3ul) << explain.output();
        for (const char* said : {"The practice window's records stopped coming before the join was over",
                                 "Verdict: something did not arrive as meant (exit code 3)."}) {
            EXPECT_NE(explain.output().find(said), std::string::npos) << said << "\n" << explain.output();
        }
        std::printf("korvel-explain's output:\n%s", explain.output().c_str());
    } else {
        const unsigned long exit_code = explain.finish(120000);
        const std::string output = explain.output();
        // The join ran on the practice window; nothing forged was taken for the window.
        EXPECT_NE(output.find("Practice window: 800 x 600 at (100, 80)"), std::string::npos) << output;
        EXPECT_EQ(output.find("The window the practice window's process told of"), std::string::npos) << output;
        if (c.intrusion == Intrusion::ForgedFiles) {
            EXPECT_EQ(exit_code, 0ul) << output;
        } else {
            EXPECT_TRUE(exit_code == 0 || exit_code == 3) << exit_code << "\n" << output;
        }
        std::printf("the forger's record:\n%s", forger.record().c_str());
        ASSERT_TRUE(forger.close(10000)) << forger.record();
        EXPECT_EQ(presses_and_keys(forger.events()), "");
    }
    if (practice != nullptr) CloseHandle(practice);
    EXPECT_EQ(FindWindowA(nullptr, "korvel-explain practice window"), nullptr) << "no practice window is left";
    EXPECT_FALSE(explain.still_running_after(10000));
    EXPECT_EQ(lines_of(temp_files()), lines_of(files_before)) << "the temp folder is as it was";
    ASSERT_TRUE(game.close(10000)) << game.record();
    EXPECT_EQ(presses_and_keys(game.events()), "") << "the game got a press or a key\n" << explain.output();
}

INSTANTIATE_TEST_SUITE_P(Rehearsal, RehearsalIntrusionTest, ::testing::ValuesIn(intrusion_cases()),
                         [](const ::testing::TestParamInfo<IntrusionCase>& info) { return info.param.name; });

// The practice window's process by itself, as the rehearsal starts it: its window has the place
// and size asked for and is not the foreground window, its title has no game mark, it
// comes up when another process raises it, and its own window procedure records each press
// at its client point and each character; WM_CLOSE ends the process with 0.
TEST(PracticeWindow, LiesBehindAndRecordsEachPressAndCharacterInItsOwnProcedure) {
    Scene scene;
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    GameWindowOptions options;
    options.keyboard_hook = false;
    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", options, 20000))
        << game.record();
    const ReadyWindow& ready = game.ready();
    // The records' pipe, its write end inherited by the practice window's process alone.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, &inheritable, rehearse::kPracticePipeBuffer));
    ASSERT_TRUE(SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0));
    std::string command_line = "\"" + explain_program() + "\" " +
                               rehearse::practice_arguments(
                                   {static_cast<std::int32_t>(ready.rect.left), static_cast<std::int32_t>(ready.rect.top),
                                    static_cast<std::int32_t>(ready.rect.right - ready.rect.left),
                                    static_cast<std::int32_t>(ready.rect.bottom - ready.rect.top), ready.style},
                                   GetCurrentProcessId(),
                                   static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(write_end)));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION practice{};
    ASSERT_TRUE(CreateProcessA(nullptr, &command_line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &practice));
    CloseHandle(practice.hThread);
    CloseHandle(write_end);
    std::string records;
    std::vector<PracticeEvent> events;
    const auto wait_for = [&](std::size_t count) {
        const ULONGLONG deadline = GetTickCount64() + 20000;
        do {
            DWORD available = 0;
            if (PeekNamedPipe(read_end, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
                std::string buffer(available, '\0');
                DWORD read = 0;
                if (ReadFile(read_end, &buffer[0], available, &read, nullptr)) records.append(buffer, 0, read);
            }
            events = rehearse::events_of(records);
            if (events.size() >= count) return true;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        } while (GetTickCount64() < deadline);
        return false;
    };
    ASSERT_TRUE(wait_for(1)) << records;
    ASSERT_EQ(events[0].kind, PracticeEvent::Kind::Shown);
    const HWND window = reinterpret_cast<HWND>(events[0].window);
    char title[128] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "korvel-explain practice window");
    EXPECT_EQ(std::string(title).find("BF2 ("), std::string::npos);
    RECT rect;
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, ready.rect.left);
    EXPECT_EQ(rect.top, ready.rect.top);
    EXPECT_EQ(rect.right, ready.rect.right);
    EXPECT_EQ(rect.bottom, ready.rect.bottom);
    // Shown without activation: it is not the foreground window. It is put at the bottom of the
    // Z order (HWND_BOTTOM), but under Wine it lies above the game window all the same (measured
    // on Xvfb alone): the test says which.
    POINT client = {50, 60};
    ASSERT_TRUE(ClientToScreen(window, &client));
    EXPECT_NE(GetForegroundWindow(), window);
    std::printf("at its middle before the raise: the %s window\n",
                GetAncestor(WindowFromPoint(client), GA_ROOT) == window ? "practice" : "game");

    // Raised from here, as korvel-explain raises it: to the front and the top.
    ShowWindowAsync(window, SW_RESTORE);
    SetForegroundWindow(window);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
    const ULONGLONG raised_by = GetTickCount64() + 5000;
    while ((GetForegroundWindow() != window || WindowFromPoint(client) != window) && GetTickCount64() < raised_by) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    ASSERT_EQ(GetForegroundWindow(), window);
    ASSERT_EQ(WindowFromPoint(client), window);
    player_press(client.x, client.y);
    for (const BYTE key : {BYTE{'K'}, BYTE{'7'}, BYTE{VK_BACK}}) {
        keybd_event(key, static_cast<BYTE>(MapVirtualKeyA(key, 0)), 0, 0);
        keybd_event(key, static_cast<BYTE>(MapVirtualKeyA(key, 0)), KEYEVENTF_KEYUP, 0);
    }
    ASSERT_TRUE(wait_for(5)) << records;
    EXPECT_EQ(events[1].kind, PracticeEvent::Kind::Press);
    EXPECT_EQ(events[1].x, 50);
    EXPECT_EQ(events[1].y, 60);
    EXPECT_EQ(events[1].screen_x, client.x);
    EXPECT_EQ(events[1].screen_y, client.y);
    EXPECT_EQ(events[2].code, static_cast<std::uint32_t>('k'));
    EXPECT_EQ(events[3].code, static_cast<std::uint32_t>('7'));
    EXPECT_EQ(events[4].code, 8u);
    EXPECT_EQ(events.size(), 5u) << records;
    // The window's own process: the one started here.
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    EXPECT_EQ(owner, practice.dwProcessId);

    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(practice.hProcess, 10000), WAIT_OBJECT_0);
    DWORD exit_code = 1;
    GetExitCodeProcess(practice.hProcess, &exit_code);
    EXPECT_EQ(exit_code, 0u);
    CloseHandle(practice.hProcess);
    // With the process gone, so is the pipe: no write end is left open anywhere.
    DWORD available = 0;
    EXPECT_FALSE(PeekNamedPipe(read_end, nullptr, 0, nullptr, &available, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BROKEN_PIPE));
    CloseHandle(read_end);
    ASSERT_TRUE(game.close(10000)) << game.record();
    EXPECT_EQ(presses_and_keys(game.events()), "") << "the game got a press or a key";
}

INSTANTIATE_TEST_SUITE_P(Rehearsal, RehearsalTest, ::testing::ValuesIn(rehearsal_cases()),
                         [](const ::testing::TestParamInfo<RehearsalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvel::e2e
