#include "quickjoin/finder.h"

#include <gtest/gtest.h>

#include "common/printable.h"

#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using Calls = std::vector<std::string>;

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
    EXPECT_EQ(find_game_window(platform, game_window), GetParam().matches);
    EXPECT_EQ(game_window, GetParam().matches ? 0x51u : kNoWindow);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinderTitleTest,
                         ::testing::Values(TitleCase{"BF2 (v1.50, build 1)", true}, TitleCase{"xBF2 (", true},
                                           TitleCase{"The game - BF2 (JP)", true}, TitleCase{"BF2", false},
                                           TitleCase{"bf2 (v1.50)", false}, TitleCase{"BF2(", false},
                                           TitleCase{"BF2  (", false}, TitleCase{"", false}));

TEST(FinderTest, TheFirstMatchingWindowWinsAndEndsTheEnumeration) {
    FakePlatform platform;
    platform.windows = {{0x1, "Browser", 0, {}, true},
                        {0x2, "BF2 (first)", 0, {}, true},
                        {0x3, "BF2 (second)", 0, {}, true}};
    WindowHandle game_window = kNoWindow;
    EXPECT_TRUE(find_game_window(platform, game_window));
    EXPECT_EQ(game_window, 0x2u);
    EXPECT_EQ(platform.calls, (Calls{"EnumWindows()", "GetWindowTextA(0x01, 1024)", "GetWindowTextA(0x02, 1024)"}));
}

TEST(FinderTest, TitleIsReadCutTo1023CharactersAndAFailedReadIsNoTitle) {
    FakePlatform platform;
    platform.windows = {{0x1, std::string(1019, 'x') + "BF2 (", 0, {}, true},  // the mark ends past 1023
                        {0x2, "BF2 (stale)", 0, {}, true},
                        {0x3, std::string(1018, 'x') + "BF2 (", 0, {}, true}};
    platform.fail_call("GetWindowTextA", 2);  // buffer filled with unset bytes
    WindowHandle game_window = kNoWindow;
    EXPECT_TRUE(find_game_window(platform, game_window));
    EXPECT_EQ(game_window, 0x3u);
}

TEST(FinderTest, NoWindowsOrAFailedEnumerationFindNothing) {
    FakePlatform platform;
    WindowHandle game_window = kNoWindow;
    EXPECT_FALSE(find_game_window(platform, game_window));
    platform.windows = {{0x2, "BF2 (", 0, {}, true}};
    platform.fail_call("EnumWindows", 2);
    EXPECT_FALSE(find_game_window(platform, game_window));
    EXPECT_EQ(game_window, kNoWindow);
}

TEST(BringToFrontTest, AlreadyInFrontReturnsWithoutSleeping) {
    FakePlatform platform;
    platform.windows = {{0x7, "BF2 (", 0, {}, true}};
    platform.foreground = 0x7;
    bring_to_front(platform, 0x7);
    EXPECT_EQ(platform.calls, (Calls{"ShowWindow(0x07, SW_RESTORE)", "SetForegroundWindow(0x07)", "GetForegroundWindow()"}));
}

TEST(BringToFrontTest, WaitsHalfASecondAtATimeUntilTheWindowComesToTheFront) {
    FakePlatform platform;
    platform.windows = {{0x7, "BF2 (", 0, {}, true}};
    platform.grant_foreground = false;
    platform.after_call("Sleep", 3, [&] { platform.foreground = 0x7; });
    bring_to_front(platform, 0x7);
    EXPECT_EQ(platform.calls, (Calls{"ShowWindow(0x07, SW_RESTORE)", "SetForegroundWindow(0x07)",
                                     "GetForegroundWindow()", "Sleep(500)", "GetForegroundWindow()", "Sleep(500)",
                                     "GetForegroundWindow()", "Sleep(500)", "GetForegroundWindow()"}));
}

TEST(BringToFrontTest, GivesUpAfterTenWaits) {
    FakePlatform platform;
    platform.windows = {{0x7, "BF2 (", 0, {}, true}};
    platform.grant_foreground = false;
    bring_to_front(platform, 0x7);
    Calls expected = {"ShowWindow(0x07, SW_RESTORE)", "SetForegroundWindow(0x07)"};
    for (int i = 0; i < 10; ++i) {
        expected.push_back("GetForegroundWindow()");
        expected.push_back("Sleep(500)");
    }
    EXPECT_EQ(platform.calls, expected);
}

}  // namespace
}  // namespace korvel
