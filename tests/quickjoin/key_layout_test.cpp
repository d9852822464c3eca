// Typing that follows the game window's keyboard layout (KEY_LAYOUT=AUTO), and the proof that
// without it the keys stay those of the JIS tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/printable.h"
#include "app/run.h"
#include "platform/fake_platform.h"
#include "quickjoin/typist.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using Calls = std::vector<std::string>;

constexpr WindowHandle kGame = 0x42;
constexpr KeyboardLayout kGerman = 0x04070407;

// The key events of a log, compact: "10v" for Shift down, "32^" for the 2 key up.
std::string key_events(const FakePlatform& platform) {
    std::string events;
    for (const std::string& call : platform.only({"keybd_event"})) {
        if (!events.empty()) events += ' ';
        events += call.substr(14, 2) + (call.find("KEYUP") != std::string::npos ? "^" : "v");
    }
    return events;
}

struct LayoutCase {
    const char* text;
    const char* keys;  // on the US layout
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << testing::printable(c.text); }
};

class FollowLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FollowLayoutTest, TypesEachCharacterWithTheLayoutsKeyAndShift) {
    FakePlatform platform;
    platform.windows = {{kGame, "BF2 (", 0, {}, true}};
    platform.foreground = kGame;
    type_text(platform, kGame, GetParam().text, TypingLayout{true, FakePlatform::kUsLayout});
    EXPECT_EQ(key_events(platform), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    UsLayout, FollowLayoutTest,
    ::testing::Values(LayoutCase{"@", "10v 32v 32^ 10^"},            // Shift+2, not the JIS 0xC0 key
                      LayoutCase{"\"", "10v DEv DE^ 10^"},           // Shift+quote key, not Shift+2
                      LayoutCase{"=", "BBv BB^"}, LayoutCase{"_", "10v BDv BD^ 10^"},
                      LayoutCase{"10.0.0.5", "31v 31^ 30v 30^ BEv BE^ 30v 30^ BEv BE^ 30v 30^ BEv BE^ 35v 35^"},
                      LayoutCase{"aZ", "41v 41^ 10v 5Av 5A^ 10^"},   // letters keep the Caps Lock rule
                      LayoutCase{"a b\t\x7f\xe9", "41v 41^ 42v 42^"}));  // as the tables: untyped bytes dropped

TEST(FollowLayoutSkipsTest, CharactersNeedingMoreThanShiftOrWithoutAKeyAreSkippedWithoutAPause) {
    FakePlatform platform;
    platform.windows = {{kGame, "BF2 (", 0, {}, true}};
    platform.foreground = kGame;
    // On a German layout '@' is AltGr+Q (Ctrl+Alt), '{' AltGr+7; '~' is listed as having no key.
    // A layout that answers a key which types no character (Backspace, Enter, Shift, Caps
    // Lock) for a character is not followed either.
    platform.layout_keys[kGerman] = {{'@', 0x0651}, {'{', 0x0637}, {'!', 0x0131}, {'#', 0x00BF},
                                     {'$', 0x0108}, {'%', 0x000D}, {'&', 0x0010}, {'(', 0x0114},
                                     {')', 0x00E2}};
    type_text(platform, kGame, "@!{#~$%&()", TypingLayout{true, kGerman});
    EXPECT_EQ(key_events(platform), "10v 31v 31^ 10^ BFv BF^ E2v E2^");
    EXPECT_EQ(platform.count("Sleep"), 3);
    EXPECT_EQ(platform.count("VkKeyScanExA"), 10);
    EXPECT_EQ(platform.count("GetKeyState"), 0);  // no letters, so Caps Lock is not asked
}

TEST(TypingLayoutTest, AutoAsksForTheGameWindowsThreadLayoutOnceAndJisAsksNothing) {
    FakePlatform platform;
    platform.windows = {{kGame, "BF2 (", 0, {}, true}};
    platform.window_threads[kGame] = 0x777;
    platform.thread_layouts[0x777] = kGerman;
    QuickJoinSettings settings;
    EXPECT_FALSE(typing_layout(platform, kGame, settings).follow_layout);
    EXPECT_TRUE(platform.calls.empty());

    settings.key_layout = kKeyLayoutAuto;
    const TypingLayout layout = typing_layout(platform, kGame, settings);
    EXPECT_TRUE(layout.follow_layout);
    EXPECT_EQ(layout.layout, kGerman);
    EXPECT_EQ(platform.calls, (Calls{"GetWindowThreadProcessId(0x42)", "GetKeyboardLayout(0x777)"}));
}

// Through the whole run: the keys sent for one input under each KEY_LAYOUT value.
std::string quick_join_keys(const std::string& key_layout_line, FakePlatform& platform) {
    platform.command_line = "\"C:\\Games\\Game\\korvel.exe\" +joinServer 1.2.3.4 +port 16567 +password \"@p_w=\"";
    platform.files["C:\\Games\\Game\\korvel.ini"] =
        "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n" + key_layout_line;
    platform.windows = {{kGame, "BF2 (stand-in 0.0.1)", 0x94000000, {0, 0, 800, 600}, true}};
    run(platform);
    return key_events(platform);
}

TEST(KeyLayoutRunTest, WithoutAutoTheKeysAreExactlyThoseOfTheJisTables) {
    FakePlatform absent;
    const std::string jis_keys = quick_join_keys("", absent);
    for (const char* line : {"KEY_LAYOUT=\n", "KEY_LAYOUT=JIS\n", "KEY_LAYOUT=qwerty\n"}) {
        SCOPED_TRACE(line);
        FakePlatform platform;
        EXPECT_EQ(quick_join_keys(line, platform), jis_keys);
        EXPECT_EQ(platform.count("VkKeyScanExA") + platform.count("GetKeyboardLayout"), 0);
    }
    // The password's "@" as the plain 0xC0 key, "_" as Shift+0xE2, "=" as Shift+0xBD.
    EXPECT_NE(jis_keys.find("C0v C0^ 50v 50^ 10v E2v E2^ 10^ 57v 57^ 10v BDv BD^ 10^"),
              std::string::npos);

    FakePlatform automatic;
    const std::string auto_keys = quick_join_keys("KEY_LAYOUT=AUTO\n", automatic);
    EXPECT_NE(auto_keys.find("10v 32v 32^ 10^ 50v 50^ 10v BDv BD^ 10^ 57v 57^ BBv BB^"),
              std::string::npos);
    EXPECT_EQ(automatic.count("GetKeyboardLayout"), 1);
}

}  // namespace
}  // namespace korvel
