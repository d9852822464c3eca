#include "quickjoin/typist.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "common/printable.h"
#include "platform/fake_platform.h"
#include "quickjoin/key_calls.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using testing::join_lines;
using testing::expect_backspace;
using testing::expect_key_event;
using testing::expect_typed_key;
using testing::hex;
using Calls = std::vector<std::string>;

constexpr WindowHandle kGame = 0x42;
constexpr WindowHandle kOther = 0x99;

// The game window, in front: its thread (the fake's 0x1042) has the focus on it.
void put_game_in_front(FakePlatform& platform) {
    platform.windows.push_back(FakePlatform::Window{kGame, "BF2 (game)", 0x10CF0000, {0, 0, 800, 600}, true});
    platform.foreground = kGame;
}

// A byte with no key: tested like a letter, then dropped without a pause.
// A character without a key: the test before it, and nothing sent (Caps Lock is read for
// letters only).
void expect_skipped(Calls& calls) { testing::expect_key_test(calls); }


// The key events alone, compact: "10v" for Shift down, "41^" for the A key up.
std::string key_events(const FakePlatform& platform) {
    std::string events;
    for (const std::string& call : platform.only({"keybd_event"})) {
        if (!events.empty()) events += ' ';
        events += call.substr(call.find("0x") + 2, 2);
        events += call.find("KEYUP") != std::string::npos ? '^' : 'v';
    }
    return events;
}

// Every printable character with its JIS key and whether Shift goes with it, with Caps Lock
// off and with it on.
constexpr bool S = true;
constexpr bool N = false;
struct KeyCase {
    char ch;
    unsigned key;
    bool shift_caps_off;
    bool shift_caps_on;
};
const KeyCase kPrintable[] = {
    {'!', 0x31, S, S}, {'"', 0x32, S, S}, {'#', 0x33, S, S}, {'$', 0x34, S, S}, {'%', 0x35, S, S},
    {'&', 0x36, S, S}, {'\'', 0x37, S, S}, {'(', 0x38, S, S}, {')', 0x39, S, S}, {'*', 0xBA, S, S},
    {'+', 0xBB, S, S}, {',', 0xBC, N, N}, {'-', 0xBD, N, N}, {'.', 0xBE, N, N}, {'/', 0xBF, N, N},
    {'0', 0x30, N, N}, {'1', 0x31, N, N}, {'2', 0x32, N, N}, {'3', 0x33, N, N}, {'4', 0x34, N, N},
    {'5', 0x35, N, N}, {'6', 0x36, N, N}, {'7', 0x37, N, N}, {'8', 0x38, N, N}, {'9', 0x39, N, N},
    {':', 0xBA, N, N}, {';', 0xBB, N, N}, {'<', 0xBC, S, S}, {'=', 0xBD, S, S}, {'>', 0xBE, S, S},
    {'?', 0xBF, S, S}, {'@', 0xC0, N, N}, {'A', 0x41, S, N}, {'B', 0x42, S, N}, {'C', 0x43, S, N},
    {'D', 0x44, S, N}, {'E', 0x45, S, N}, {'F', 0x46, S, N}, {'G', 0x47, S, N}, {'H', 0x48, S, N},
    {'I', 0x49, S, N}, {'J', 0x4A, S, N}, {'K', 0x4B, S, N}, {'L', 0x4C, S, N}, {'M', 0x4D, S, N},
    {'N', 0x4E, S, N}, {'O', 0x4F, S, N}, {'P', 0x50, S, N}, {'Q', 0x51, S, N}, {'R', 0x52, S, N},
    {'S', 0x53, S, N}, {'T', 0x54, S, N}, {'U', 0x55, S, N}, {'V', 0x56, S, N}, {'W', 0x57, S, N},
    {'X', 0x58, S, N}, {'Y', 0x59, S, N}, {'Z', 0x5A, S, N}, {'[', 0xDB, N, N}, {'\\', 0xDC, N, N},
    {']', 0xDD, N, N}, {'^', 0xDE, N, N}, {'_', 0xE2, S, S}, {'`', 0xC0, S, S}, {'a', 0x41, N, S},
    {'b', 0x42, N, S}, {'c', 0x43, N, S}, {'d', 0x44, N, S}, {'e', 0x45, N, S}, {'f', 0x46, N, S},
    {'g', 0x47, N, S}, {'h', 0x48, N, S}, {'i', 0x49, N, S}, {'j', 0x4A, N, S}, {'k', 0x4B, N, S},
    {'l', 0x4C, N, S}, {'m', 0x4D, N, S}, {'n', 0x4E, N, S}, {'o', 0x4F, N, S}, {'p', 0x50, N, S},
    {'q', 0x51, N, S}, {'r', 0x52, N, S}, {'s', 0x53, N, S}, {'t', 0x54, N, S}, {'u', 0x55, N, S},
    {'v', 0x56, N, S}, {'w', 0x57, N, S}, {'x', 0x58, N, S}, {'y', 0x59, N, S}, {'z', 0x5A, N, S},
    {'{', 0xDB, S, S}, {'|', 0xDC, S, S}, {'}', 0xDD, S, S}, {'~', 0xDE, S, S},
};
static_assert(sizeof kPrintable / sizeof kPrintable[0] == 0x7E - 0x21 + 1, "one row per printable character");

struct CapsCase {
    const char* name;
    std::int16_t state;  // GetKeyState(VK_CAPITAL)
    bool on;
};
const CapsCase kCapsStates[] = {
    {"off", 0x0000, false},
    {"toggled on", 0x0001, true},
    {"held down", static_cast<std::int16_t>(0xFF80), true},
    {"held down and toggled on", static_cast<std::int16_t>(0xFF81), true},
    {"high bit alone", static_cast<std::int16_t>(0x8000), true},
};

class TypistTest : public ::testing::Test {
protected:
    TypistTest() { put_game_in_front(platform); }
    FakePlatform platform;
};

TEST_F(TypistTest, EveryPrintableCharacterIsTypedOnItsJisKey) {
    for (const CapsCase& caps : kCapsStates) {
        for (const KeyCase& row : kPrintable) {
            SCOPED_TRACE(std::string("Caps Lock ") + caps.name + ", character " + row.ch);
            FakePlatform typing;
            put_game_in_front(typing);
            typing.key_states[0x14] = caps.state;
            const char text[] = {row.ch, '\0'};
            type_text(typing, kGame, text);
            Calls expected;
            testing::expect_typing_begins(expected);
            expect_typed_key(expected, row.key, caps.on ? row.shift_caps_on : row.shift_caps_off,
                             std::isalpha(static_cast<unsigned char>(row.ch)) != 0);
            EXPECT_EQ(join_lines(typing.calls), join_lines(expected));
        }
    }
}

TEST_F(TypistTest, ThePrintableRangeTypedAsOneText) {
    for (const CapsCase& caps : kCapsStates) {
        SCOPED_TRACE(std::string("Caps Lock ") + caps.name);
        FakePlatform typing;
        put_game_in_front(typing);
        typing.key_states[0x14] = caps.state;
        std::string text;
        Calls expected;
        testing::expect_typing_begins(expected);
        for (const KeyCase& row : kPrintable) {
            text += row.ch;
            expect_typed_key(expected, row.key, caps.on ? row.shift_caps_on : row.shift_caps_off,
                             std::isalpha(static_cast<unsigned char>(row.ch)) != 0);
        }
        type_text(typing, kGame, text.c_str());
        EXPECT_EQ(join_lines(typing.calls), join_lines(expected));
    }
}

struct TextCase {
    const char* text;
    std::int16_t caps_lock;
    const char* keys;
    friend void PrintTo(const TextCase& c, std::ostream* os) {
        *os << testing::printable(c.text) << " caps " << c.caps_lock;
    }
};

class TypedKeysTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TypedKeysTest, SendsTheseKeyEvents) {
    FakePlatform platform;
    put_game_in_front(platform);
    platform.key_states[0x14] = GetParam().caps_lock;
    type_text(platform, kGame, GetParam().text);
    EXPECT_EQ(key_events(platform), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedKeysTest,
    ::testing::Values(
        TextCase{"10.0.0.5", 0, "31v 31^ 30v 30^ BEv BE^ 30v 30^ BEv BE^ 30v 30^ BEv BE^ 35v 35^"},
        TextCase{"Ab", 0, "10v 41v 41^ 10^ 42v 42^"}, TextCase{"Ab", 1, "41v 41^ 10v 42v 42^ 10^"},
        TextCase{"Ab", -128, "41v 41^ 10v 42v 42^ 10^"}, TextCase{"a b", 0, "41v 41^ 42v 42^"},
        TextCase{"\"@_", 1, "10v 32v 32^ 10^ C0v C0^ 10v E2v E2^ 10^"},
        TextCase{"16567", 0, "31v 31^ 36v 36^ 35v 35^ 36v 36^ 37v 37^"},
        TextCase{"", 0, ""}));

TEST_F(TypistTest, BytesWithoutAKeySendNothingAndTakeNoPause) {
    const char text[] = "a\tb\x7F\x80\xFF\x01 \rc";
    type_text(platform, kGame, text);
    Calls expected;
    testing::expect_typing_begins(expected);
    expect_typed_key(expected, 0x41, false, true);
    expect_skipped(expected);  // tab
    expect_typed_key(expected, 0x42, false, true);
    for (int i = 0; i < 6; ++i) expect_skipped(expected);  // 0x7F 0x80 0xFF 0x01 blank CR
    expect_typed_key(expected, 0x43, false, true);
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

TEST_F(TypistTest, AnEmptyTextMakesNoCall) {
    type_text(platform, kGame, "");
    EXPECT_TRUE(platform.calls.empty());
}

TEST_F(TypistTest, CapsLockIsReadAfreshForEveryLetter) {
    // Caps Lock goes on between the first and the second letter, and off again after the
    // third; the digit in between does not look at it.
    platform.after_call("GetKeyState", 1, [&] { platform.key_states[0x14] = 1; });
    platform.after_call("GetKeyState", 3, [&] { platform.key_states[0x14] = 0; });
    type_text(platform, kGame, "a1aaa");
    EXPECT_EQ(key_events(platform), "41v 41^ 31v 31^ 10v 41v 41^ 10^ 10v 41v 41^ 10^ 41v 41^");
    EXPECT_EQ(platform.count("GetKeyState"), 4);
}

TEST_F(TypistTest, StopsAtTheFirstCharacterFoundOutOfFront) {
    // The foreground moves away in the pause after the second character.
    platform.after_call("Sleep", 2, [&] { platform.foreground = kOther; });
    type_text(platform, kGame, "ab.cd");
    Calls expected;
    testing::expect_typing_begins(expected);
    expect_typed_key(expected, 0x41, false, true);
    expect_typed_key(expected, 0x42, false, true);
    expected.push_back("GetForegroundWindow()");  // and no key after it
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

TEST_F(TypistTest, ACharacterBegunInFrontIsFinishedWithItsKeysReleased) {
    // Lost while Shift and the key are down: both still come up, then nothing more is sent.
    platform.after_call("keybd_event", 2, [&] { platform.foreground = kOther; });
    type_text(platform, kGame, "Ab");
    EXPECT_EQ(key_events(platform), "10v 41v 41^ 10^");
    EXPECT_EQ(platform.calls.back(), "GetForegroundWindow()");
    EXPECT_EQ(platform.count("GetForegroundWindow"), 2);
}

TEST_F(TypistTest, NothingIsSentWhenTheGameIsNotInFront) {
    platform.foreground = kOther;
    type_text(platform, kGame, "10.0.0.5");
    EXPECT_EQ(platform.calls, (Calls{testing::kGameThreadQuestion, "GetForegroundWindow()"}));
}

TEST_F(TypistTest, TheTextIsPlannedWholeBeforeTheFirstKey) {
    // The text is cut short after its first character has been typed: the keys were planned
    // from the whole text before, and all three are sent.
    char text[] = "abc";
    platform.after_call("Sleep", 1, [&] { text[1] = '\0'; });
    type_text(platform, kGame, text);
    Calls expected;
    testing::expect_typing_begins(expected);
    expect_typed_key(expected, 0x41, false, true);
    expect_typed_key(expected, 0x42, false, true);
    expect_typed_key(expected, 0x43, false, true);
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

TEST_F(TypistTest, TheScanCodeIsWhateverTheMappingGivesForEachEvent) {
    // The second lookup fails and gives 0; the events around it keep their own codes.
    platform.fail_call("MapVirtualKeyA", 2);
    type_text(platform, kGame, "A");
    EXPECT_EQ(join_lines(platform.only({"keybd_event"})),
              join_lines({"keybd_event(0x10, 0x2A, 0)", "keybd_event(0x41, 0x00, 0)", "keybd_event(0x41, 0x1E, KEYUP)",
                          "keybd_event(0x10, 0x2A, KEYUP)"}));
}

TEST_F(TypistTest, ClearFieldSendsThirtyBackspaces) {
    clear_field(platform, kGame);
    Calls expected;
    testing::expect_typing_begins(expected);
    for (int i = 0; i < 30; ++i) expect_backspace(expected);
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

TEST_F(TypistTest, ClearFieldStopsWhenTheGameLeavesTheFront) {
    platform.after_call("Sleep", 5, [&] { platform.foreground = kOther; });
    clear_field(platform, kGame);
    Calls expected;
    testing::expect_typing_begins(expected);
    for (int i = 0; i < 5; ++i) expect_backspace(expected);
    expected.push_back("GetForegroundWindow()");
    EXPECT_EQ(join_lines(platform.calls), join_lines(expected));
}

TEST_F(TypistTest, ClearFieldSendsNothingWhenTheGameIsNotInFront) {
    platform.foreground = kOther;
    clear_field(platform, kGame);
    EXPECT_EQ(platform.calls, (Calls{testing::kGameThreadQuestion, "GetForegroundWindow()"}));
}

// --- The keyboard focus ----------------------------------------------------------------

namespace focus {

constexpr WindowHandle kGameChild = 0x4301;    // a child window the game drew itself
constexpr WindowHandle kDockedChild = 0x4302;  // a child window another program put in
constexpr std::uint32_t kGameThread = 0x1042;  // the fake's thread of the game window

struct FocusCase {
    const char* name;
    GuiThreadInfo info;          // what GetGUIThreadInfo tells of the game window's thread
    bool fails;                  // the call fails instead
    bool typed;                  // the text is typed
    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }
};

class FocusTest : public ::testing::TestWithParam<FocusCase> {};

// Before each key, the focus of the game window's thread must lie in the game: on the game
// window, or on a child window of the game's own process. No focus at all counts only while
// the game window is that thread's active window; a failed question counts as elsewhere.
TEST_P(FocusTest, KeysGoOnlyWhereTheFocusIsTheGames) {
    const FocusCase& c = GetParam();
    for (const bool clearing : {false, true}) {
        SCOPED_TRACE(clearing ? "clearing" : "typing");
        FakePlatform platform;
        put_game_in_front(platform);
        FakePlatform::Window own{kGameChild, "", 0x50000000, {0, 0, 800, 600}, true};
        own.parent = kGame;
        platform.windows.push_back(own);
        platform.window_processes[kGameChild] = 0x2000 + kGame;
        FakePlatform::Window docked{kDockedChild, "Voice chat", 0x50000000, {0, 0, 100, 100}, true};
        docked.parent = kGame;
        platform.windows.push_back(docked);
        platform.windows.push_back(FakePlatform::Window{kOther, "Notes", 0x10CF0000, {0, 0, 100, 100}, true});
        platform.gui_threads[kGameThread] = c.info;
        if (c.fails) platform.fail_call("GetGUIThreadInfo", 1, true);
        const bool done = clearing ? clear_field(platform, kGame) : type_text(platform, kGame, "ab");
        EXPECT_EQ(done, c.typed);
        EXPECT_EQ(platform.count("keybd_event"), c.typed ? (clearing ? 60 : 4) : 0);
        EXPECT_EQ(platform.only({"GetGUIThreadInfo"}).front(), "GetGUIThreadInfo(0x1042)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusTest,
    ::testing::Values(FocusCase{"OnTheGameWindow", {kGame, kGame}, false, true},
                      FocusCase{"OnAChildWindowOfTheGamesOwn", {kGameChild, kGame}, false, true},
                      FocusCase{"NoneWhileTheGameIsActive", {kNoWindow, kGame}, false, true},
                      FocusCase{"OnAChildWindowOfAnotherProgramInsideTheGame", {kDockedChild, kGame}, false, false},
                      FocusCase{"OnAWindowOfAnotherProgram", {kOther, kGame}, false, false},
                      FocusCase{"NoneWhileAnotherWindowIsActive", {kNoWindow, kOther}, false, false},
                      FocusCase{"NoneAndNothingActive", {kNoWindow, kNoWindow}, false, false},
                      FocusCase{"TheQuestionFails", {kGame, kGame}, true, false}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(TypistTest, AFocusTakenAfterTheFirstCharacterStopsTheText) {
    // Another program's child window inside the game window takes the focus (SetFocus) in the
    // pause after the first character; the game stays in front.
    FakePlatform::Window docked{focus::kDockedChild, "Voice chat", 0x50000000, {0, 0, 100, 100}, true};
    docked.parent = kGame;
    platform.windows.push_back(docked);
    platform.after_call("Sleep", 1, [&] { platform.gui_threads[focus::kGameThread] = {focus::kDockedChild, kGame}; });
    EXPECT_FALSE(type_text(platform, kGame, "secret"));
    EXPECT_EQ(key_events(platform), "53v 53^");
    // The processes of the focus window and the game window tell them apart; nothing after.
    EXPECT_EQ(platform.calls.back(), "GetWindowThreadProcessId(0x42, &process_id)");
}

}  // namespace focus

}  // namespace
}  // namespace korvel
