#include "quickjoin/finder.h"

#include <gtest/gtest.h>

#include "common/printable.h"

#include <string>
#include <tuple>
#include <vector>

#include "platform/fake_platform.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using Calls = std::vector<std::string>;

constexpr const char* kGamePath = "C:\\Games\\Game\\BF2.exe";
constexpr FileIdentity kGameIdentity = {0x1D00, 0, 0x42};  // the fake's default game file

// The finder as korvel runs it: the game file korvel would start asked first, then the windows.
bool find(FakePlatform& platform, WindowHandle& game_window, SkippedWindowListener* listener = nullptr,
          const char* game_path = kGamePath) {
    GameFile game(platform, game_path);
    return find_game_window(platform, game, game_window, listener);
}

// The calls that ask which file a path names, when it opens as the nth file handle.
Calls identity_calls(const std::string& path, int nth) {
    char handle[16];
    std::snprintf(handle, sizeof handle, "0x%02X", static_cast<unsigned>(FakePlatform::kFirstFileHandle + nth - 1));
    return {"CreateFileA(" + path + ", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, 0, NULL)",
            std::string("GetFileInformationByHandle(") + handle + ")", std::string("CloseHandle(") + handle + ")"};
}

// The calls that ask who owns a window, for a window of the fake's default owner.
Calls owner_calls(WindowHandle window, std::uint32_t size = 1024) {
    char process[16];
    char handle[16];
    std::snprintf(process, sizeof process, "0x%02X", static_cast<unsigned>(0x2000 + window));
    std::snprintf(handle, sizeof handle, "0x%02X", static_cast<unsigned>(0x3000 + 0x2000 + window));
    char window_text[16];
    std::snprintf(window_text, sizeof window_text, "0x%02X", static_cast<unsigned>(window));
    return {std::string("GetWindowThreadProcessId(") + window_text + ", &process_id)",
            std::string("OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ") + process + ")",
            std::string("QueryFullProcessImageNameA(") + handle + ", 0, " + std::to_string(size) + ")",
            std::string("CloseHandle(") + handle + ")"};
}

Calls joined(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Remembers what the finder told about the windows it passed over.
struct SkippedRecord final : SkippedWindowListener {
    void window_skipped(WindowHandle window, const char* title, const char* owner_image, bool game_named) override {
        skipped.emplace_back(window, title,
                             owner_image ? std::string(owner_image) + (game_named ? " (game's name)" : "") : "(cannot be asked)");
    }
    std::vector<std::tuple<WindowHandle, std::string, std::string>> skipped;
};

struct TitleCase {
    const char* title;
    bool matches;
    friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << testing::printable(c.title); }
};

class FinderTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(FinderTitleTest, MatchesTitlesContainingTheGameMark) {
    FakePlatform platform;
    platform.windows.push_back({0x51, GetParam().title, 0, {}, true});
    WindowHandle game_window = kNoWindow;
    EXPECT_EQ(find(platform, game_window), GetParam().matches);
    EXPECT_EQ(game_window, GetParam().matches ? 0x51u : kNoWindow);
    // Only a window with the mark is asked for its owner.
    EXPECT_EQ(platform.count("GetWindowThreadProcessId"), GetParam().matches ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinderTitleTest,
                         ::testing::Values(TitleCase{"BF2 (stand-in 0.0.1, build 7)", true}, TitleCase{"xBF2 (", true},
                                           TitleCase{"The game - BF2 (JP)", true}, TitleCase{"BF2", false},
                                           TitleCase{"bf2 (stand-in 0.0.1)", false}, TitleCase{"BF2(", false},
                                           TitleCase{"BF2  (", false}, TitleCase{"", false}));

struct OwnerCase {
    const char* name;
    const char* image_path;  // the executable of the window's process
    const char* game_path;   // the game korvel would start
    bool image_opens;        // CreateFileA opens the image; otherwise the paths are compared
    bool owned_by_game;
    friend void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }
};

class FinderOwnerTest : public ::testing::TestWithParam<OwnerCase> {};

// The files of the scene: the game in its folder under several names that the system resolves
// to it, the prefixed game beside it, and programs of the game's name elsewhere.
void add_files(FakePlatform& platform) {
    const FileIdentity other_folder = {0x1D00, 0, 0x99};
    const FileIdentity other_drive = {0x2E00, 0, 0x42};  // the same index on another volume
    const FileIdentity prefixed = {0x1D00, 0, 0x43};
    platform.file_identities = {{"C:\\Games\\Game\\BF2.exe", kGameIdentity},
                                {"C:\\GAMES~1\\GAME\\BF2.EXE", kGameIdentity},
                                {"\\\\?\\C:\\Games\\Game\\BF2.exe", kGameIdentity},
                                {"Z:\\home\\player\\.wine\\drive_c\\Games\\Game\\BF2.exe", kGameIdentity},
                                {"C:\\Games\\Game\\link-to-BF2.exe", kGameIdentity},
                                {"D:\\Elsewhere\\BF2.exe", other_folder},
                                {"E:\\Games\\Game\\BF2.exe", other_drive},
                                {"C:\\Games\\Game\\xBF2.exe", prefixed}};
    platform.long_paths = {{u"C:\\GAMES~1\\GAME\\BF2.EXE", u"C:\\Games\\Game\\BF2.exe"}};
    // Two katakana of code page 932 whose second bytes differ only as 'Q' and 'q' do.
    platform.ansi_characters = {{"\x83\x51", u'\u30B2'}, {"\x83\x71", u'\u30D2'}};
}

TEST_P(FinderOwnerTest, OnlyAWindowOfTheGameFileItselfIsTheGameWindow) {
    const OwnerCase& c = GetParam();
    FakePlatform platform;
    add_files(platform);
    platform.windows = {{0x51, "BF2 (stand-in 0.0.1)", 0, {}, true}};
    platform.windows[0].image_path = c.image_path;
    // The second file opened is the image; the game's own open came first.
    if (!c.image_opens) platform.fail_call("CreateFileA", 2);
    WindowHandle game_window = kNoWindow;
    SkippedRecord record;
    EXPECT_EQ(find(platform, game_window, &record, c.game_path), c.owned_by_game);
    EXPECT_EQ(game_window, c.owned_by_game ? 0x51u : kNoWindow);
    EXPECT_TRUE(platform.open_process_handles().empty());
    EXPECT_TRUE(platform.open_file_handles().empty());
    EXPECT_EQ(record.skipped.size(), c.owned_by_game ? 0u : 1u);
    // The paths are compared only when a window's file cannot be asked.
    if (c.image_opens) EXPECT_EQ(platform.count("GetFullPathNameW"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinderOwnerTest,
    ::testing::Values(
        // Asked which file it is: any name of the game file is the game.
        OwnerCase{"SamePath", "C:\\Games\\Game\\BF2.exe", kGamePath, true, true},
        OwnerCase{"LetterCase", "C:\\GAMES\\GAME\\bf2.EXE", kGamePath, true, true},
        OwnerCase{"ShortNames", "C:\\GAMES~1\\GAME\\BF2.EXE", kGamePath, true, true},
        OwnerCase{"LongPathPrefix", "\\\\?\\C:\\Games\\Game\\BF2.exe", kGamePath, true, true},
        OwnerCase{"AnotherDriveForTheSameFolder", "Z:\\home\\player\\.wine\\drive_c\\Games\\Game\\BF2.exe",
                  kGamePath, true, true},
        OwnerCase{"ALinkToIt", "C:\\Games\\Game\\link-to-BF2.exe", kGamePath, true, true},
        OwnerCase{"PrefixedGame", "C:\\Games\\Game\\xBF2.exe", "C:\\Games\\Game\\xBF2.exe", true, true},
        // The game's name is not enough.
        OwnerCase{"AnotherFolder", "D:\\Elsewhere\\BF2.exe", kGamePath, true, false},
        OwnerCase{"AnotherDrivesFileWithTheSameIndex", "E:\\Games\\Game\\BF2.exe", kGamePath, true, false},
        OwnerCase{"PlainGameBesideAPrefixedLauncher", "C:\\Games\\Game\\BF2.exe", "C:\\Games\\Game\\xBF2.exe",
                  true, false},
        OwnerCase{"PrefixedGameBesideAPlainLauncher", "C:\\Games\\Game\\xBF2.exe", kGamePath, true, false},
        OwnerCase{"AFileThatIsNotListed", "C:\\Windows\\notepad.exe", kGamePath, false, false},
        // Where the window's file cannot be opened, its path is compared as whole text.
        OwnerCase{"UnopenedSamePath", "C:\\Games\\Game\\BF2.exe", kGamePath, false, true},
        OwnerCase{"UnopenedLetterCase", "c:\\games\\GAME\\bf2.exe", kGamePath, false, true},
        OwnerCase{"UnopenedShortNames", "C:\\GAMES~1\\GAME\\BF2.EXE", kGamePath, false, true},
        OwnerCase{"UnopenedLongPathPrefix", "\\\\?\\C:\\Games\\Game\\BF2.exe", kGamePath, false, true},
        OwnerCase{"UnopenedAnotherFolder", "D:\\Elsewhere\\BF2.exe", kGamePath, false, false},
        OwnerCase{"UnopenedPrefixedGame", "C:\\Games\\Game\\xBF2.exe", kGamePath, false, false},
        OwnerCase{"UnopenedMoreAfterTheName", "C:\\Games\\Game\\BF2.exe ", kGamePath, false, false},
        OwnerCase{"UnopenedFolderOnly", "C:\\Games\\Game\\", kGamePath, false, false},
        OwnerCase{"UnopenedEmpty", "", kGamePath, false, false},
        // A '?' stands for a character the ANSI code page lacks: any of them.
        OwnerCase{"UnopenedCharacterOutsideTheCodePage", "C:\\Games\\?\\BF2.exe", "C:\\Games\\?\\BF2.exe", false,
                  false},
        // As bytes compared without case, 0x83 0x51 and 0x83 0x71 would be one character.
        OwnerCase{"UnopenedDoubleByteFolders", "C:\\\x83\x71\\BF2.exe", "C:\\\x83\x51\\BF2.exe", false, false},
        OwnerCase{"UnopenedSameDoubleByteFolder", "C:\\\x83\x51\\BF2.exe", "C:\\\x83\x51\\BF2.exe", false, true},
        OwnerCase{"UnopenedNoTextOfTheCodePage", "C:\\\xFF\\BF2.exe", "C:\\\xFF\\BF2.exe", false, false}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

// Which file the game is is asked once, before any window; a window's file once per window.
TEST(FinderTest, TheGameFileIsAskedOnceAndEachWindowsFileOnce) {
    FakePlatform platform;
    platform.file_identities["D:\\Elsewhere\\BF2.exe"] = {0x1D00, 0, 0x99};
    platform.windows = {{0x2, "BF2 (elsewhere)", 0, {}, true}, {0x3, "BF2 (game)", 0, {}, true}};
    platform.windows[0].image_path = "D:\\Elsewhere\\BF2.exe";
    WindowHandle game_window = kNoWindow;
    SkippedRecord record;
    EXPECT_TRUE(find(platform, game_window, &record));
    EXPECT_EQ(game_window, 0x3u);
    EXPECT_EQ(platform.calls,
              joined({identity_calls(kGamePath, 1), {"EnumWindows()", "GetWindowTextA(0x02, 1024)"}, owner_calls(0x2),
                      identity_calls("D:\\Elsewhere\\BF2.exe", 2),
                      {"MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, D:\\Elsewhere\\BF2.exe, -1, 1024)",
                       "CompareStringOrdinal(BF2.exe, -1, BF2.exe, -1, TRUE)", "GetWindowTextA(0x03, 1024)"},
                      owner_calls(0x3), identity_calls(kGamePath, 3)}));
    // The impostor is passed over as a program of the game's name.
    EXPECT_EQ(record.skipped, (std::vector<std::tuple<WindowHandle, std::string, std::string>>{
                                  {0x2, "BF2 (elsewhere)", "D:\\Elsewhere\\BF2.exe (game's name)"}}));
}

// A failed question about the game's own file leaves the paths to tell.
TEST(FinderTest, TheGameFileThatCannotBeAskedIsComparedByItsPath) {
    for (const char* failing : {"CreateFileA", "GetFileInformationByHandle"}) {
        FakePlatform platform;
        platform.windows = {{0x2, "BF2 (", 0, {}, true}};
        platform.fail_call(failing, 1);
        WindowHandle game_window = kNoWindow;
        EXPECT_TRUE(find(platform, game_window)) << failing;
        EXPECT_EQ(platform.count("CompareStringOrdinal"), 1) << failing;
        EXPECT_TRUE(platform.open_file_handles().empty()) << failing;
    }
}

TEST(FinderTest, TheFirstWindowOfTheGameWinsAndEndsTheEnumeration) {
    FakePlatform platform;
    platform.windows = {{0x1, "Browser", 0, {}, true},
                        {0x2, "Clan notes - BF2 (join page) - Browser", 0, {}, true},
                        {0x3, "BF2 (first)", 0, {}, true},
                        {0x4, "BF2 (second)", 0, {}, true}};
    platform.windows[1].image_path = "C:\\Program Files\\Browser\\browser.exe";
    WindowHandle game_window = kNoWindow;
    SkippedRecord record;
    EXPECT_TRUE(find(platform, game_window, &record));
    EXPECT_EQ(game_window, 0x3u);
    const std::string browser = "C:\\Program Files\\Browser\\browser.exe";
    EXPECT_EQ(platform.calls,
              joined({identity_calls(kGamePath, 1),
                      {"EnumWindows()", "GetWindowTextA(0x01, 1024)", "GetWindowTextA(0x02, 1024)"}, owner_calls(0x2),
                      // The browser's file is not one the fake opens: the paths are compared.
                      {"CreateFileA(" + browser +
                           ", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, 0, NULL)",
                       "MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, " + std::string(kGamePath) + ", -1, 1024)",
                       "GetFullPathNameW(" + std::string(kGamePath) + ", 1024)",
                       "GetLongPathNameW(" + std::string(kGamePath) + ", 1024)",
                       "MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, " + browser + ", -1, 1024)",
                       "GetFullPathNameW(" + browser + ", 1024)", "GetLongPathNameW(" + browser + ", 1024)",
                       "CompareStringOrdinal(" + browser + ", -1, " + kGamePath + ", -1, TRUE)",
                       "MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, " + browser + ", -1, 1024)",
                       "CompareStringOrdinal(ser.exe, -1, BF2.exe, -1, TRUE)", "GetWindowTextA(0x03, 1024)"},
                      owner_calls(0x3), identity_calls(kGamePath, 2)}));
    EXPECT_EQ(record.skipped, (std::vector<std::tuple<WindowHandle, std::string, std::string>>{
                                  {0x2, "Clan notes - BF2 (join page) - Browser", browser}}));
}

TEST(FinderTest, WithoutAWindowOfTheGameNothingIsFound) {
    FakePlatform platform;
    platform.windows = {{0x2, "BF2 (notes)", 0, {}, true}, {0x3, "BF2 (page)", 0, {}, true}};
    platform.windows[0].image_path = "C:\\Windows\\notepad.exe";
    platform.windows[1].image_path = "C:\\Program Files\\Browser\\browser.exe";
    WindowHandle game_window = 0x77;
    EXPECT_FALSE(find(platform, game_window));
    EXPECT_EQ(game_window, 0x77u);  // left as it was
    EXPECT_EQ(platform.count("CloseHandle"), 3);  // two processes and the game file
    EXPECT_TRUE(platform.open_process_handles().empty());
}

struct UnaskableCase {
    const char* name;
    const char* failing_call;  // failed on its first use; null: the path does not fit
    Calls asked;               // the owner calls made for the first window
    friend void PrintTo(const UnaskableCase& c, std::ostream* os) { *os << c.name; }
};

class FinderUnaskableOwnerTest : public ::testing::TestWithParam<UnaskableCase> {};

// A window whose owner cannot be asked is passed over; the next window of the game is taken,
// and every process opened is closed again.
TEST_P(FinderUnaskableOwnerTest, IsNotTheGameWindow) {
    const UnaskableCase& c = GetParam();
    FakePlatform platform;
    platform.windows = {{0x2, "BF2 (unaskable)", 0, {}, true}, {0x3, "BF2 (game)", 0, {}, true}};
    if (c.failing_call) {
        platform.fail_call(c.failing_call, 1);
    } else {
        platform.windows[0].image_path = "C:\\" + std::string(1013, 'g') + "\\BF2.exe";  // 1024 characters
    }
    WindowHandle game_window = kNoWindow;
    SkippedRecord record;
    EXPECT_TRUE(find(platform, game_window, &record));
    EXPECT_EQ(game_window, 0x3u);
    EXPECT_EQ(platform.calls, joined({identity_calls(kGamePath, 1), {"EnumWindows()", "GetWindowTextA(0x02, 1024)"},
                                      c.asked, {"GetWindowTextA(0x03, 1024)"}, owner_calls(0x3),
                                      identity_calls(kGamePath, 2)}));
    EXPECT_TRUE(platform.open_process_handles().empty());
    EXPECT_EQ(record.skipped, (std::vector<std::tuple<WindowHandle, std::string, std::string>>{
                                  {0x2, "BF2 (unaskable)", "(cannot be asked)"}}));
}

const Calls kAllOwnerCalls = owner_calls(0x2);

INSTANTIATE_TEST_SUITE_P(
    Cases, FinderUnaskableOwnerTest,
    ::testing::Values(UnaskableCase{"NoProcessId", "GetWindowThreadProcessId", {kAllOwnerCalls[0]}},
                      UnaskableCase{"NotOpened", "OpenProcess", {kAllOwnerCalls[0], kAllOwnerCalls[1]}},
                      UnaskableCase{"PathNotRead", "QueryFullProcessImageNameA", kAllOwnerCalls},
                      UnaskableCase{"PathDoesNotFit", nullptr, kAllOwnerCalls}));

TEST(FinderTest, TheLongestPathThatFitsIsRead) {
    FakePlatform platform;
    platform.windows = {{0x2, "BF2 (", 0, {}, true}};
    platform.windows[0].image_path = "C:\\" + std::string(1012, 'g') + "\\BF2.exe";  // 1023 characters
    platform.file_identities[platform.windows[0].image_path] = {0x1D00, 0, 0x77};
    WindowHandle game_window = kNoWindow;
    EXPECT_TRUE(find(platform, game_window, nullptr, platform.windows[0].image_path.c_str()));
}

TEST(FinderTest, AFailedCloseHandleDoesNotUndoTheAnswer) {
    FakePlatform platform;
    platform.windows = {{0x2, "BF2 (", 0, {}, true}};
    platform.fail_call("CloseHandle", 1);  // the game file's
    platform.fail_call("CloseHandle", 2);  // the window's process
    platform.fail_call("CloseHandle", 3);  // the window's file
    WindowHandle game_window = kNoWindow;
    EXPECT_TRUE(find(platform, game_window));
    EXPECT_EQ(game_window, 0x2u);
}

TEST(FinderTest, TitleIsReadCutTo1023CharactersAndAFailedReadIsNoTitle) {
    FakePlatform platform;
    platform.windows = {{0x1, std::string(1019, 'x') + "BF2 (", 0, {}, true},  // the mark ends past 1023
                        {0x2, "BF2 (stale)", 0, {}, true},
                        {0x3, std::string(1018, 'x') + "BF2 (", 0, {}, true}};
    platform.fail_call("GetWindowTextA", 2);  // buffer filled with unset bytes
    WindowHandle game_window = kNoWindow;
    EXPECT_TRUE(find(platform, game_window));
    EXPECT_EQ(game_window, 0x3u);
}

TEST(FinderTest, NoWindowsOrAFailedEnumerationFindNothing) {
    FakePlatform platform;
    WindowHandle game_window = kNoWindow;
    EXPECT_FALSE(find(platform, game_window));
    platform.windows = {{0x2, "BF2 (", 0, {}, true}};
    platform.fail_call("EnumWindows", 2);
    EXPECT_FALSE(find(platform, game_window));
    EXPECT_EQ(game_window, kNoWindow);
}

struct GameFileCase {
    const char* launcher_folder;
    const char* game_file;
    friend void PrintTo(const GameFileCase& c, std::ostream* os) { *os << testing::printable(c.launcher_folder); }
};

class GameFileNameTest : public ::testing::TestWithParam<GameFileCase> {};

TEST_P(GameFileNameTest, IsTheLaunchersPrefixBeforeTheGamesName) {
    char buffer[1024] = "stale";
    EXPECT_TRUE(game_file_name(GetParam().launcher_folder, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, GetParam().game_file);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameFileNameTest,
                         ::testing::Values(GameFileCase{"C:\\Games\\Game\\", "BF2.exe"},
                                           GameFileCase{"C:\\Games\\Game\\x", "xBF2.exe"},
                                           GameFileCase{"Z:/games/game/my ", "my BF2.exe"},
                                           GameFileCase{"x", "xBF2.exe"}, GameFileCase{"", "BF2.exe"}));

TEST(GameFileNameTest, ANameThatDoesNotFitIsNone) {
    char buffer[8] = "stale";
    EXPECT_TRUE(game_file_name("C:\\", buffer, sizeof buffer));  // 7 characters fit in 8
    EXPECT_STREQ(buffer, "BF2.exe");
    EXPECT_FALSE(game_file_name("C:\\x", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    const std::string long_prefix = "C:\\" + std::string(1020, 'x');
    char path[1024];
    EXPECT_FALSE(game_file_name(long_prefix.c_str(), path, sizeof path));
    EXPECT_STREQ(path, "");
}

const char* const kProbe = "SendMessageTimeoutA(0x07, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000)";
const char* const kRaise = "SetWindowPos(0x07, HWND_TOP, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS)";

TEST(BringToFrontTest, AlreadyInFrontReturnsWithoutSleeping) {
    FakePlatform platform;
    platform.windows = {{0x7, "BF2 (", 0, {}, true}};
    platform.foreground = 0x7;
    EXPECT_TRUE(bring_to_front(platform, 0x7));
    EXPECT_EQ(platform.calls, (Calls{kProbe, "ShowWindowAsync(0x07, SW_RESTORE)", "SetForegroundWindow(0x07)", kRaise, kProbe,
                                     "GetForegroundWindow()"}));
}

TEST(BringToFrontTest, WaitsHalfASecondAtATimeUntilTheWindowComesToTheFront) {
    FakePlatform platform;
    platform.windows = {{0x7, "BF2 (", 0, {}, true}};
    platform.grant_foreground = false;
    platform.after_call("Sleep", 3, [&] { platform.foreground = 0x7; });
    EXPECT_TRUE(bring_to_front(platform, 0x7));
    EXPECT_EQ(platform.calls, (Calls{kProbe, "ShowWindowAsync(0x07, SW_RESTORE)", "SetForegroundWindow(0x07)", kRaise, kProbe,
                                     "GetForegroundWindow()", "Sleep(500)", "GetForegroundWindow()", "Sleep(500)",
                                     "GetForegroundWindow()", "Sleep(500)", "GetForegroundWindow()"}));
}

TEST(BringToFrontTest, GivesUpAfterTenWaits) {
    FakePlatform platform;
    platform.windows = {{0x7, "BF2 (", 0, {}, true}};
    platform.grant_foreground = false;
    EXPECT_TRUE(bring_to_front(platform, 0x7));
    Calls expected = {kProbe, "ShowWindowAsync(0x07, SW_RESTORE)", "SetForegroundWindow(0x07)", kRaise, kProbe};
    for (int i = 0; i < 10; ++i) {
        expected.push_back("GetForegroundWindow()");
        expected.push_back("Sleep(500)");
    }
    EXPECT_EQ(platform.calls, expected);
}

struct SilentCase {
    const char* name;
    int answers;  // how many questions the window answers before it stops
    bool fail;    // the question itself fails instead
    Calls calls;
    friend void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }
};

class BringToFrontSilentTest : public ::testing::TestWithParam<SilentCase> {};

// A window that does not answer is neither restored nor raised, or, when it stops answering
// after the restore was asked for, not waited for; the caller is told to leave it alone.
TEST_P(BringToFrontSilentTest, AWindowThatDoesNotAnswerIsLeftAlone) {
    const SilentCase& c = GetParam();
    FakePlatform platform;
    platform.windows = {{0x7, "BF2 (", 0, {}, true}};
    platform.windows[0].answers = c.answers > 0;
    if (c.answers > 0) platform.after_call("SendMessageTimeoutA", c.answers, [&] { platform.windows[0].answers = false; });
    if (c.fail) {
        platform.windows[0].answers = true;
        platform.fail_call("SendMessageTimeoutA", c.answers + 1);
    }
    EXPECT_FALSE(bring_to_front(platform, 0x7));
    EXPECT_EQ(platform.calls, c.calls);
    EXPECT_EQ(platform.foreground, c.answers > 0 ? 0x7u : kNoWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BringToFrontSilentTest,
    ::testing::Values(SilentCase{"NeverAnswers", 0, false, {kProbe}},
                      SilentCase{"QuestionFails", 0, true, {kProbe}},
                      SilentCase{"StopsAfterTheFirstAnswer", 1, false,
                                 {kProbe, "ShowWindowAsync(0x07, SW_RESTORE)", "SetForegroundWindow(0x07)", kRaise, kProbe}},
                      SilentCase{"SecondQuestionFails", 1, true,
                                 {kProbe, "ShowWindowAsync(0x07, SW_RESTORE)", "SetForegroundWindow(0x07)", kRaise, kProbe}}));

// Coming to the front does not raise a window under Wine: the raise puts it above the window
// that lay over it (the browser), and the point is then the game's; the window does not move
// above an always-on-top window, and does not become one.
TEST(BringToFrontTest, RaisesTheWindowAboveOthersButNotAboveAlwaysOnTopOnes) {
    constexpr std::uint32_t kVisible = 0x10CF0000;
    FakePlatform platform;
    platform.foreground_raises = false;
    platform.windows = {{0x5, "Overlay", kVisible, {0, 0, 50, 50}, true}, {0x6, "Browser", kVisible, {0, 0, 400, 400}, true},
                        {0x7, "BF2 (", kVisible, {0, 0, 800, 600}, true}};
    platform.windows[0].topmost = true;
    platform.windows[0].image_path = platform.windows[1].image_path = "C:\\Tools\\other.exe";
    EXPECT_EQ(platform.window_from_point(100, 100), 0x6u);
    EXPECT_TRUE(bring_to_front(platform, 0x7));
    EXPECT_EQ(platform.window_from_point(100, 100), 0x7u);
    EXPECT_EQ(platform.window_from_point(10, 10), 0x5u);
    std::vector<WindowHandle> order;
    for (const auto& window : platform.windows) order.push_back(window.handle);
    EXPECT_EQ(order, (std::vector<WindowHandle>{0x5, 0x7, 0x6}));
    EXPECT_FALSE(platform.find_window(0x7)->topmost);
}

TEST(BringToFrontTest, AClosedWindowDoesNotAnswer) {
    FakePlatform platform;
    platform.windows = {{0x7, "BF2 (", 0, {}, true}};
    platform.close_window(0x7);
    EXPECT_FALSE(bring_to_front(platform, 0x7));
    EXPECT_EQ(platform.calls, (Calls{kProbe}));
}

}  // namespace
}  // namespace korvel
