// korvel-explain --rehearse on the fake: the practice window's records from scripted deliveries
// (a keyboard that is not JIS, a press that lands elsewhere, a window over the points, a raise
// Windows refuses, Caps Lock on where korvel reads it off), and the verdict for each.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// This test program's own copy of stb_image, which reads the page's PNG back.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define KORVEL_STB_IMAGE
#include "tools_shared/stb_headers.h"

#include "common/page_picture.h"
#include "common/text_lines.h"
#include "explain/messages.h"
#include "rehearse/machine.h"
#include "rehearse/messages.h"
#include "rehearse/practice_protocol.h"
#include "rehearse/rehearsal.h"
#include "rehearse/rehearsal_text.h"
#include "rehearse/verdict.h"
#include "tools_shared/page_frame.h"
#include "tools_shared/point_text.h"
#include "game/identity.h"
#include "platform/fake_platform.h"
#include "platform/tools/utf8.h"
#include "rehearsal_scene.h"
#include "report_test_support.h"

namespace korvel::rehearse {
namespace {


std::string typed_text(const FakePlatform& platform) {
    std::string all;
    for (const std::string& call : platform.calls) all += call + "\n";
    return all;
}

class RehearsalTest : public ::testing::TestWithParam<RehearsalCase> {};

TEST_P(RehearsalTest, TheVerdictSaysWhatArrived) {
    const RehearsalCase& c = GetParam();
    FakePlatform platform;
    FakePractice practice(platform);
    const Rehearsed r = rehearse_on_fake(platform, practice, c);
    EXPECT_EQ(r.rehearsal.start, Rehearsal::Start::Ran) << typed_text(platform);
    EXPECT_EQ(r.verdict.as_meant, c.as_meant) << r.text;
    // The program's exit code is the verdict's: 0 as meant, 3 otherwise.
    EXPECT_EQ(rehearsal_exit_code(r.verdict, r.rehearsal.start), c.as_meant ? 0 : 3) << r.text;
    EXPECT_NE(r.text.find(c.as_meant ? "Verdict: every press and every character arrived as meant."
                                     : "Verdict: something did not arrive as meant (exit code 3)."),
              std::string::npos)
        << r.text;
    for (const std::string& said : c.said) EXPECT_NE(r.text.find(said), std::string::npos) << said << "\n" << r.text;
    // Nothing of the password: not in the section, not in the practice process's command line.
    EXPECT_EQ(r.text.find(kPassword), std::string::npos);
    ASSERT_EQ(practice.started.size(), 1u);
    EXPECT_EQ(practice.started[0].find(kPassword), std::string::npos);
    // Nothing reached another window, and the practice window was closed, its process and
    // pipe let go, and no file made.
    EXPECT_EQ(practice.presses_elsewhere, 0) << typed_text(platform);
    EXPECT_EQ(practice.keys_elsewhere, 0);
    EXPECT_TRUE(practice.closed);
    EXPECT_TRUE(practice.ended);
    EXPECT_EQ(practice.process_handles_open, 0);
    EXPECT_EQ(practice.pipe_ends_open, 0);
    EXPECT_TRUE(practice.deleted.empty());
}

const std::string kPoints = "SEQ_AUTO_CALC=1\nSEQ_INTERVAL=300\n";

INSTANTIATE_TEST_SUITE_P(
    Deliveries, RehearsalTest,
    ::testing::Values(
        RehearsalCase{"Clean",
                      kPoints,
                      kJapaneseLayout,
                      false,
                      {},
                      false,
                      true,
                      true,
                      {"Practice window: 800 x 600 at (100, 50)", "probe text of the 94 characters",
                       "Step 0 (", "): the press arrived at its point (",
                       "  Typed into the server's address: every character arrived as meant (8 characters).",
                       "  Typed into the port: every character arrived as meant (5 characters).",
                       "  Typed into the password field (the probe): every character arrived as meant (94 characters).",
                       "Step 7 ("}},
        RehearsalCase{"JisTablesOnAUsKeyboard",
                      kPoints,
                      FakePlatform::kUsLayout,
                      false,
                      {},
                      false,
                      true,
                      false,
                      {"  Typed into the server's address: every character arrived as meant",
                       "did not arrive as meant: ",
                       "'@' arrived as '`'",
                       "KEY_LAYOUT=JIS (or no KEY_LAYOUT) types for a Japanese (JIS) keyboard, and this keyboard is "
                       "not one: set KEY_LAYOUT=AUTO"}},
        RehearsalCase{"KeyLayoutAutoOnAUsKeyboard",
                      kPoints + "KEY_LAYOUT=AUTO\n",
                      FakePlatform::kUsLayout,
                      false,
                      {},
                      false,
                      true,
                      true,
                      {"every character arrived as meant (94 characters)"}},
        RehearsalCase{"PressElsewhere",
                      kPoints,
                      kJapaneseLayout,
                      false,
                      {{2, {6, -4}}},
                      false,
                      true,
                      false,
                      {"Step 1 (", "Step 2 (", "): the press arrived elsewhere, at (", "off its point (302, 87) by (+6, -4) pixels."}},
        RehearsalCase{"CoveredPoints",
                      kPoints,
                      kJapaneseLayout,
                      false,
                      {},
                      true,
                      true,
                      false,
                      {"The join stopped at step 0: a window of another program lies over the point ("}},
        RehearsalCase{"RefusedRaise",
                      kPoints,
                      kJapaneseLayout,
                      false,
                      {},
                      false,
                      false,
                      false,
                      {"The join stopped at step 0: the practice window was not in front."}},
        RehearsalCase{"CapsLockOnWhereKorvelReadsItOff",
                      kPoints,
                      kJapaneseLayout,
                      true,
                      {},
                      false,
                      true,
                      false,
                      {"'a' arrived as 'A'", "'Z' arrived as 'z'", "Letters arrived in the other case"}}),
    [](const ::testing::TestParamInfo<RehearsalCase>& info) { return std::string(info.param.name); });

// A key held down (or another program typing) puts characters between the ones korvel sends:
// every field is told once, with what to do, not each of its characters as arrived wrong.
TEST(Rehearsal, AKeyHeldDownIsToldOnceAField) {
    FakePlatform platform;
    FakePractice practice(platform);
    practice.held_character = 'q';
    const RehearsalCase c{"HeldKey", kPoints, kJapaneseLayout, false, {}, false, true, false, {}};
    const Rehearsed r = rehearse_on_fake(platform, practice, c);
    EXPECT_FALSE(r.verdict.as_meant);
    EXPECT_NE(r.text.find("  Typed into the server's address: the 8 characters korvel typed arrived in their order, "
                          "and 8 more between them: a key held down, or another program typing. Leave the keyboard "
                          "alone during the join."),
              std::string::npos)
        << r.text;
    EXPECT_NE(r.text.find("  Typed into the password field (the probe): the 94 characters korvel typed arrived in "
                          "their order, and 94 more between them"),
              std::string::npos)
        << r.text;
    EXPECT_EQ(r.text.find("arrived as"), std::string::npos) << r.text;
    EXPECT_EQ(r.text.find("did not arrive as meant: "), std::string::npos) << r.text;
}

// A field's characters are counted in the row's own plural: one character is one, in English;
// Japanese counts the same either way.
TEST(Rehearsal, AFieldOfOneCharacterIsToldInTheSingular) {
    struct CountCase {
        std::size_t meant;
        std::size_t extra;
        bool wrong;
        const char* english;
        const char* japanese;
    };
    const CountCase cases[] = {
        {1, 0, false, "  Typed into the port: every character arrived as meant (1 character).\n",
         "  ポートへの入力: すべての文字が意図どおりに届きました（1 文字）。\n"},
        {2, 0, false, "  Typed into the port: every character arrived as meant (2 characters).\n",
         "  ポートへの入力: すべての文字が意図どおりに届きました（2 文字）。\n"},
        {1, 0, true, "  Typed into the port: 1 of 1 character did not arrive as meant: '5' did not arrive.\n",
         "  ポートへの入力: 1 文字のうち 1 文字が意図どおりに届きませんでした。「→」の左が korvel の入力した文字、"
         "右が届いた文字です:\n    「5」が届かなかった。\n"},
        {2, 1, true, "  Typed into the port: 1 more character arrived than korvel typed.\n",
         "  ポートへの入力: korvel が入力したより 1 文字多く届きました。\n"},
        {1, 2, false,
         "  Typed into the port: the 1 character korvel typed arrived in its order, and 2 more between them: a key "
         "held down, or another program typing. Leave the keyboard alone during the join.\n",
         "  ポートへの入力: korvel が入力した 1 文字は順に届きましたが、その間にさらに 2 文字届きました。"},
        {3, 3, false, "  Typed into the port: the 3 characters korvel typed arrived in their order, and 3 more",
         "  ポートへの入力: korvel が入力した 3 文字は順に届きましたが、その間にさらに 3 文字届きました。"},
    };
    const tools::Messages japanese(tools::Language::Japanese);
    for (const CountCase& c : cases) {
        Rehearsal rehearsal;
        RehearsedStep step;
        step.typed_slot = kSlotPort;
        step.meant = std::string(c.meant, '5');
        rehearsal.steps.push_back(step);
        StepVerdict judged;
        judged.typed = true;
        judged.typed_slot = kSlotPort;
        judged.extra = c.extra;
        if (c.wrong) judged.wrong.push_back({'5', std::nullopt});
        const std::string english = step_verdict_text(rehearsal, judged, tools::english());
        const std::string said = step_verdict_text(rehearsal, judged, japanese);
        EXPECT_NE(english.find(c.english), std::string::npos) << english;
        EXPECT_NE(said.find(c.japanese), std::string::npos) << said;
    }
}

TEST(Rehearsal, ThePressElsewhereIsToldWhereItLanded) {
    const RehearsalCase c{"", kPoints, kJapaneseLayout, false, {{0, {6, -4}}}, false, true, false, {}};
    FakePlatform platform;
    FakePractice practice(platform);
    const Rehearsed r = rehearse_on_fake(platform, practice, c);
    ASSERT_FALSE(r.verdict.steps.empty());
    const StepVerdict& first = r.verdict.steps[0];
    EXPECT_EQ(first.press, StepVerdict::Press::Elsewhere);
    EXPECT_EQ(first.dx, 6);
    EXPECT_EQ(first.dy, -4);
    EXPECT_EQ(first.x, r.rehearsal.steps[0].x + 6 - 100 - 4);
    EXPECT_EQ(first.y, r.rehearsal.steps[0].y - 4 - 50 - 4 - 19);
    EXPECT_EQ(r.verdict.steps[1].press, StepVerdict::Press::AtPoint);
}

// The page of a rehearsal (--picture): each step's point and where its press arrived, the
// frame of the practice window at its size, nothing outside the page and nothing of the
// password, in both languages. The first press lands 6 px right of and 4 px above its point;
// an always-on-top window over the screen stops the join before its first press.
TEST(RehearsalPage, EachStepsPointBesideWhereItsPressArrived) {
    for (tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
        const RehearsalCase c{"", kPoints, kJapaneseLayout, false, {{0, {6, -4}}}, false, true, false, {}};
        FakePlatform platform;
        FakePractice practice(platform);
        const Rehearsed r = rehearse_on_fake(platform, practice, c, language);
        const tools::Messages say(language);
        const std::string page = rehearsal_page(r.rehearsal, r.verdict, say);
        std::vector<testing::PagePress> expected;
        for (const RehearsedStep& step : r.rehearsal.steps) {
            const long dx = step.step == 0 ? 6 : 0;
            const long dy = step.step == 0 ? -4 : 0;
            expected.push_back({step.step, step.x, step.y, step.x + dx, step.y + dy});
        }
        ASSERT_EQ(expected.size(), 8u);
        EXPECT_EQ(testing::page_presses(page), expected);
        const testing::PagePicture picture = testing::page_picture(page);
        EXPECT_EQ(picture.width, 800);
        EXPECT_EQ(picture.height, 600);
        EXPECT_NE(page.find(tools::html_escaped(say(Message::rehearse_page_drawn))), std::string::npos);
        EXPECT_NE(page.find(say(Message::rehearse_verdict_wrong).substr(0, 12)), std::string::npos);
        EXPECT_EQ(page.find(kPassword), std::string::npos);
        for (const char* outside : {"http:", "https:", "src=\"file", "href=\"/", "<script", "<link"}) {
            EXPECT_EQ(page.find(outside), std::string::npos) << outside;
        }
        // The lines of a step's text run on as one paragraph: after an English sentence one
        // blank, after a Japanese one none.
        for (const char* gap : {"\xE3\x80\x82 ", "\xE3\x80\x81 ", "  "}) {  // 。 、
            EXPECT_EQ(page.find(gap), std::string::npos) << "\"" << gap << "\" in\n" << page;
        }
        std::string field = say(Message::rehearse_field_as_meant, {say(Message::rehearse_field_address), "8"});
        field = field.substr(field.find_first_not_of(' '), field.find('\n') - field.find_first_not_of(' '));
        const std::string end = language == tools::Language::Japanese ? "\xE3\x80\x82" : ". ";  // 。
        EXPECT_NE(page.find(end + tools::html_escaped(field) + "</li>"), std::string::npos) << field << " in\n" << page;
        // Steps 0 and 2 press one point, said under the picture; their presses arrived apart.
        const std::string steps = say(tools::Message::picture_steps_two, {"0", "2"});
        const RehearsedStep& zero = r.rehearsal.steps[0];
        EXPECT_NE(page.find("<li>" + say(tools::Message::picture_same_point,
                                         {steps, tools::point_text(zero.x, zero.y)}) + "</li>"),
                  std::string::npos);
        EXPECT_EQ(page.find(say(tools::Message::picture_same_press, {steps, tools::point_text(zero.x, zero.y)})),
                  std::string::npos);
    }
    // Every press arrived at its point: steps 0 and 2's presses are one point too.
    {
        const RehearsalCase c{"", kPoints, kJapaneseLayout, false, {}, false, true, true, {}};
        FakePlatform platform;
        FakePractice practice(platform);
        const Rehearsed r = rehearse_on_fake(platform, practice, c, tools::Language::Japanese);
        const tools::Messages say(tools::Language::Japanese);
        const std::string page = rehearsal_page(r.rehearsal, r.verdict, say);
        const RehearsedStep& zero = r.rehearsal.steps[0];
        EXPECT_NE(page.find("<li>" + say(tools::Message::picture_same_press,
                                         {"0 と 2", tools::point_text(zero.x, zero.y)}) + "</li>"),
                  std::string::npos)
            << page.substr(page.find("</svg>\n</div>"));
    }
    // Stopped before the first press: the step's point alone, with no press.
    const RehearsalCase covered{"", kPoints, kJapaneseLayout, false, {}, true, true, false, {}};
    FakePlatform platform;
    FakePractice practice(platform);
    const Rehearsed r = rehearse_on_fake(platform, practice, covered);
    const std::string page = rehearsal_page(r.rehearsal, r.verdict, tools::english());
    EXPECT_TRUE(testing::page_presses(page).empty()) << page;
    EXPECT_NE(page.find("data-step=\"0\" data-x=\"" + std::to_string(r.rehearsal.steps[0].x) + "\""), std::string::npos)
        << page;
}

TEST(Rehearsal, JapaneseNamesTheCharacterAndWhatToChange) {
    const RehearsalCase c{"", kPoints, FakePlatform::kUsLayout, false, {}, false, true, false, {}};
    FakePlatform platform;
    FakePractice practice(platform);
    const Rehearsed r = rehearse_on_fake(platform, practice, c, tools::Language::Japanese);
    EXPECT_NE(r.text.find("「@」→「`」"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("KEY_LAYOUT=AUTO にしてください"), std::string::npos) << r.text;
    EXPECT_NE(r.text.find("判定: 意図どおりに届かなかったものがあります（終了コード 3）。"), std::string::npos);
}

TEST(Rehearsal, TheProbeIsEveryCharacterTheTypistSends) {
    FakePlatform platform;
    std::string printable;
    for (char character = '!'; character <= '~'; ++character) printable += character;
    EXPECT_EQ(probe_text(platform, TypingLayout{}), printable) << "the JIS tables have a key for each";
    // Following the US layout, the same; a layout that answers nothing leaves only the letters.
    EXPECT_EQ(probe_text(platform, TypingLayout{true, FakePlatform::kUsLayout}), printable);
    EXPECT_EQ(probe_text(platform, TypingLayout{true, 0x04070407}),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

TEST(Rehearsal, NothingRunsWhenQuickJoinIsOffOrThePracticeWindowDoesNotShow) {
    FakePlatform platform;
    FakePractice practice(platform);
    const Rehearsal off = rehearse(platform, practice, QuickJoinSettings{}, OptionTable{}, PracticeShape{});
    EXPECT_EQ(off.start, Rehearsal::Start::QuickJoinOff);
    EXPECT_TRUE(practice.started.empty());
    const std::string said = rehearsal_text(off, judge(off), tools::english());
    EXPECT_NE(said.find("there is no join to rehearse"), std::string::npos) << said;
    EXPECT_NE(said.find("set QUICK_JOIN=1 there (any value but 0 or empty turns quick join on)"), std::string::npos)
        << said;
    // One thing said: nothing ran, so there is neither a join that ran nor a verdict.
    EXPECT_EQ(said.find("ran on a practice window"), std::string::npos) << said;
    EXPECT_EQ(said.find("Verdict"), std::string::npos) << said;
    EXPECT_FALSE(judge(off).as_meant);
    // Quick join off has a code of its own: 4, not the 3 of a join that went wrong.
    EXPECT_EQ(rehearsal_exit_code(judge(off), off.start), 4);

    QuickJoinSettings on;
    on.enabled = 1;
    on.automatic_points = 1;
    for (const bool starts : {false, true}) {
        FakePlatform scene;
        FakePractice no_window(scene);
        no_window.starts = starts;
        no_window.shows = false;
        const Rehearsal none = rehearse(scene, no_window, on, OptionTable{}, PracticeShape{});
        EXPECT_EQ(none.start, Rehearsal::Start::NoPracticeWindow) << starts;
        EXPECT_FALSE(judge(none).as_meant);
        EXPECT_EQ(rehearsal_exit_code(judge(none), none.start), 3) << starts;
        EXPECT_EQ(scene.count("mouse_event") + scene.count("keybd_event"), 0);
        EXPECT_EQ(no_window.pipe_ends_open, 0);
    }
}

// The exit code --help lists for --rehearse, from the verdict and how the rehearsal began: each
// way it can begin, with a verdict as meant and one that is not.
TEST(Rehearsal, TheExitCodeIsTheVerdictsAndHowItBegan) {
    struct ExitCase {
        Rehearsal::Start start;
        bool as_meant;
        int code;
    };
    const ExitCase cases[] = {
        {Rehearsal::Start::Ran, true, 0},
        {Rehearsal::Start::Ran, false, 3},
        {Rehearsal::Start::QuickJoinOff, false, 4},
        {Rehearsal::Start::QuickJoinOff, true, 4},
        {Rehearsal::Start::NoPracticeWindow, false, 3},
        {Rehearsal::Start::NotOwnWindow, false, 3},
    };
    for (const ExitCase& c : cases) {
        Verdict verdict;
        verdict.as_meant = c.as_meant;
        EXPECT_EQ(rehearsal_exit_code(verdict, c.start), c.code)
            << static_cast<int>(c.start) << " " << c.as_meant;
    }
}

// The block of what this machine does: each line from the calls that tell it, on a Windows that
// does everything right and on a Wine whose raise and keyboard do not.
TEST(Rehearsal, TheMachineBlockSaysWhatTheSystemDoes) {
    struct Machine {
        RehearsalCase scene;
        std::string wine;
        std::uint32_t dpi;
        bool profile_keeps;
        std::int16_t caps_lock;
        bool maximised;  // the game window
        std::vector<std::string> lines;
    };
    const Machine machines[] = {
        {{"", kPoints, kJapaneseLayout, false, {}, false, true, true, {}},
         "",
         120,
         true,
         1,
         false,
         {"What this machine does (no secret in it: paste it into a question):",
          "  Windows: version 10.0.19045 (RtlGetVersion)",
          "  scale of the game window's monitor: 125 % (120 dots per inch)",
          "  keyboard layout: 0x04110411; the JIS tables fit it (every key they press gives its character)",
          "  input method (IME): game window off; practice window on",
          "  rights: the game runs with korvel-explain's rights or fewer, so the clicks and keys reach it",
          "  game window: not maximised, as the practice window",
          "  Caps Lock: on, as read\n",
          "  bringing to the front: worked; the practice window was in front afterwards and on top at all 8 points",
          "  the system's profile writer (tried on a scratch file in the temp folder): keeps the other lines as they "
          "were"}},
        {{"", kPoints, FakePlatform::kUsLayout, false, {}, false, false, false, {}},
         "8.0",
         0,
         false,
         0,
         true,
         {"  Windows: Wine 8.0, which reports Windows 10.0.19045 (RtlGetVersion)",
          "  scale of the game window's monitor: cannot be told (GetDpiForMonitor needs Windows 8.1 or later)",
          "  keyboard layout: 0x04090409; the JIS tables do not fit it: '\"' would come out as '@'",
          "  rights: the game runs with higher rights (as administrator): Windows drops the clicks and keys",
          "  game window: maximised; korvel restores it first (ShowWindowAsync SW_RESTORE",
          "  Caps Lock: off, as read (Wine reads Caps Lock as off whatever its light shows)\n",
          "  bringing to the front: did not work; the practice window was not in front afterwards, and lay at 8 of "
          "the 8 points",
          "  the system's profile writer (tried on a scratch file in the temp folder): changes the other lines too"}},
        {{"", kPoints, kJapaneseLayout, false, {}, true, true, false, {}},
         "",
         96,
         true,
         0,
         false,
         {"  bringing to the front: the practice window was in front afterwards, but on top at only 0 of the 8 "
          "points: another window stays above it there"}},
        // Typing by the layout, the JIS tables' mistakes are not korvel's: not told.
        {{"", kPoints + "KEY_LAYOUT=AUTO\n", FakePlatform::kUsLayout, false, {}, false, true, true, {}},
         "",
         96,
         true,
         0,
         false,
         {"  keyboard layout: 0x04090409; korvel types by it (KEY_LAYOUT=AUTO), not by the JIS tables"}},
    };
    const tools::Messages japanese(tools::Language::Japanese);
    for (const Machine& machine : machines) {
        FakePlatform platform;
        FakePractice practice(platform);
        practice.wine = machine.wine;
        practice.dpi = machine.dpi;
        practice.profile_writer_keeps_lines = machine.profile_keeps;
        practice.ime = {{kGameWindow, 0}, {kPracticeWindow, 1}};
        const Rehearsed r = rehearse_on_fake(platform, practice, machine.scene);
        platform.key_states[kKeyCapsLock] = machine.caps_lock;
        if (machine.maximised) {
            for (FakePlatform::Window& window : platform.windows) {
                if (window.handle == kGameWindow) window.style |= kMaximizedStyle;
            }
        }
        const KeyTextCall key_text = [&platform](std::uint8_t key, bool shift, KeyboardLayout layout) {
            return platform.to_unicode_ex(key, shift, layout);
        };
        MachineFacts facts = machine_facts(platform, practice, r.rehearsal, kGameWindow, key_text);
        facts.game_rights = machine.wine.empty() ? Rights::Same : Rights::Higher;
        const std::string text = machine_text(facts, tools::english());
        for (const std::string& line : machine.lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        // One fact a line, each beginning with its label, in both languages.
        for (const tools::Messages* say : {&tools::english(), &japanese}) {
            const std::vector<std::string> lines = korvel::testing::text_lines(machine_text(facts, *say));
            ASSERT_GT(lines.size(), 6u);
            for (std::size_t i = 1; i < lines.size(); ++i) {
                EXPECT_TRUE(lines[i].compare(0, 2, "  ") == 0 && lines[i][2] != ' ' &&
                            lines[i].find(": ") != std::string::npos)
                    << lines[i];
            }
        }
        if (r.rehearsal.follow_layout) EXPECT_EQ(text.find("JIS tables do not fit"), std::string::npos) << text;
        // The profile writer wrote only its own scratch file, and that is gone again.
        ASSERT_EQ(practice.profile_writes.size(), 1u);
        EXPECT_EQ(practice.profile_writes[0].find("korvel.ini"), std::string::npos);
        EXPECT_EQ(practice.deleted.size(), 1u) << "the scratch file";
        std::string left;
        EXPECT_FALSE(practice.read_file(practice.profile_writes[0].c_str(), left));
    }
}

// The machine block's IME line in both languages, for every pair of states (the game window's
// four, with none running, by the practice window's three): each window's state, or, where
// both windows tell the same, the state said once.
TEST(Rehearsal, TheMachineBlocksImeLineSaysEachWindowsStateOrBothAtOnce) {
    struct ImeCase {
        std::optional<int> game;
        int practice;
        const char* english;
        const char* japanese;
    };
    const ImeCase cases[] = {
        {0, 1, "  input method (IME): game window off; practice window on\n",
         "  IME: ゲームウィンドウはオフ、練習用ウィンドウはオン\n"},
        {-1, -1, "  input method (IME): game window cannot be told; practice window cannot be told\n",
         "  IME: ゲームウィンドウ・練習用ウィンドウとも、オンかどうか確認できません\n"},
        {1, 1, "  input method (IME): game window on; practice window on\n",
         "  IME: ゲームウィンドウ・練習用ウィンドウとも、オン\n"},
        {std::nullopt, 0, "  input method (IME): game window not running; practice window off\n",
         "  IME: ゲームウィンドウは起動していません、練習用ウィンドウはオフ\n"},
        {0, 0, "  input method (IME): game window off; practice window off\n",
         "  IME: ゲームウィンドウ・練習用ウィンドウとも、オフ\n"},
        {1, 0, "  input method (IME): game window on; practice window off\n",
         "  IME: ゲームウィンドウはオン、練習用ウィンドウはオフ\n"},
        {1, -1, "  input method (IME): game window on; practice window cannot be told\n",
         "  IME: ゲームウィンドウはオン、練習用ウィンドウはオンかどうか確認できません\n"},
        {0, -1, "  input method (IME): game window off; practice window cannot be told\n",
         "  IME: ゲームウィンドウはオフ、練習用ウィンドウはオンかどうか確認できません\n"},
        {-1, 1, "  input method (IME): game window cannot be told; practice window on\n",
         "  IME: ゲームウィンドウはオンかどうか確認できません、練習用ウィンドウはオン\n"},
        {-1, 0, "  input method (IME): game window cannot be told; practice window off\n",
         "  IME: ゲームウィンドウはオンかどうか確認できません、練習用ウィンドウはオフ\n"},
        {std::nullopt, 1, "  input method (IME): game window not running; practice window on\n",
         "  IME: ゲームウィンドウは起動していません、練習用ウィンドウはオン\n"},
        {std::nullopt, -1, "  input method (IME): game window not running; practice window cannot be told\n",
         "  IME: ゲームウィンドウは起動していません、練習用ウィンドウはオンかどうか確認できません\n"},
    };
    const tools::Messages japanese(tools::Language::Japanese);
    for (const ImeCase& c : cases) {
        MachineFacts facts;
        facts.game_ime = c.game;
        facts.practice_ime = c.practice;
        EXPECT_NE(machine_text(facts, tools::english()).find(c.english), std::string::npos) << machine_text(facts, tools::english());
        EXPECT_NE(machine_text(facts, japanese).find(c.japanese), std::string::npos) << machine_text(facts, japanese);
    }
}

// The practice window's process: the arguments the rehearsal gives it, the window it asks for,
// and every event written to the pipe's write end it was given, as the first process reads it.
class ScriptedWindow final : public PracticeDesktop {
public:
    std::vector<PracticeEvent> script;
    PracticeShape shape;
    std::u16string title;
    std::uint32_t parent = 0;
    std::map<std::uint64_t, std::string> pipes;  // what was written, by write end

    bool new_temp_file(std::string&) override { return false; }
    bool create_records_pipe(std::uint32_t, std::uint64_t&) override { return false; }
    bool keep_read_end_from_children() override { return false; }
    std::uint32_t start_own_process(const std::string&) override { return 0; }
    bool close_records_write_end() override { return false; }
    bool records_available(std::uint32_t&) override { return false; }
    bool read_records(std::uint32_t, std::string&) override { return false; }
    void close_records_pipe() override {}
    bool wait_for_own_process(std::uint32_t) override { return true; }
    void end_own_process() override {}
    bool close_window(WindowHandle) override { return false; }
    bool read_file(const char*, std::string&) override { return false; }
    bool delete_file(const char*) override { return false; }
    std::uint32_t process_id() override { return 0; }
    bool windows_version(std::uint32_t&, std::uint32_t&, std::uint32_t&) override { return false; }
    std::string wine_version() override { return std::string(); }
    std::uint32_t monitor_dpi(WindowHandle) override { return 0; }
    int ime_open_status(WindowHandle) override { return -1; }
    bool write_file(const char*, const std::string&) override { return false; }
    bool write_profile_string(const char*, const char*, const char*, const char*) override { return false; }
    bool write_records(std::uint64_t write_end, const std::string& bytes) override {
        pipes[write_end] += bytes;
        return true;
    }
    bool run_practice_window(const PracticeShape& given, const std::u16string& given_title,
                             std::uint32_t parent_process, PracticeVisitor visitor, void* context) override {
        shape = given;
        title = given_title;
        parent = parent_process;
        for (const PracticeEvent& event : script) visitor(event, context);
        return true;
    }
};

std::vector<std::string> words_of(const std::string& arguments) {
    std::vector<std::string> words;
    std::istringstream in(arguments);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(PracticeWindow, RecordsEveryEventForTheRehearsal) {
    ScriptedWindow window;
    PracticeEvent shown;
    shown.window = 0x1234;
    PracticeEvent press;
    press.kind = PracticeEvent::Kind::Press;
    press.x = 12;
    press.y = -3;
    press.screen_x = 112;
    press.screen_y = 47;
    PracticeEvent character;
    character.kind = PracticeEvent::Kind::Character;
    character.code = 0x3042;  // a character an input method makes
    window.script = {shown, press, character};
    PracticeShape shape{-8, 20, 1024, 768, 0x14CF0000};
    const std::uint64_t write_end = 0x1F8;
    EXPECT_EQ(practice_main(window, words_of(practice_arguments(shape, 77, write_end))), 0);
    EXPECT_EQ(window.shape.x, -8);
    EXPECT_EQ(window.shape.y, 20);
    EXPECT_EQ(window.shape.width, 1024);
    EXPECT_EQ(window.shape.height, 768);
    EXPECT_EQ(window.shape.style, 0x14CF0000u);
    EXPECT_EQ(window.parent, 77u);
    // Its title never carries the game's mark, so korvel never takes it for the game.
    EXPECT_EQ(window.title.find(tools::utf16_of(kGameWindowTitleMark)), std::u16string::npos);
    ASSERT_EQ(window.pipes.size(), 1u) << "every record goes to the write end given";
    const std::vector<PracticeEvent> read = events_of(window.pipes[write_end]);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].window, 0x1234u);
    EXPECT_EQ(read[1].kind, PracticeEvent::Kind::Press);
    EXPECT_EQ(read[1].x, 12);
    EXPECT_EQ(read[1].y, -3);
    EXPECT_EQ(read[1].screen_x, 112);
    EXPECT_EQ(read[1].screen_y, 47);
    EXPECT_EQ(read[2].code, 0x3042u);
    // A line cut short at the end (still being written) is not read.
    EXPECT_EQ(events_of(window.pipes[write_end] + "press 1 2").size(), 3u);
}

TEST(PracticeWindow, RefusesArgumentsItCannotUse) {
    ScriptedWindow window;
    const std::vector<std::vector<std::string>> bad = {
        {kPracticeOption},
        {kPracticeOption, "0", "0", "800", "600", "0", "1"},
        {kPracticeOption, "0", "0", "-800", "600", "0", "1", "500"},
        {kPracticeOption, "x", "0", "800", "600", "0", "1", "500"},
        {"--other", "0", "0", "800", "600", "0", "1", "500"},
        {kPracticeOption, "0", "0", "800", "600", "0", "1", "C:\\Temp\\kvr1.tmp"},
        {kPracticeOption, "0", "0", "800", "600", "0", "1", "-5"},
    };
    for (const std::vector<std::string>& words : bad) EXPECT_EQ(practice_main(window, words), 2) << words.size();
    EXPECT_TRUE(window.pipes.empty());
}

}  // namespace
}  // namespace korvel::rehearse

namespace korvel::rehearse {
namespace {

// The index in the platform's log of the first (or last) call that begins with name; -1: none.
int first_call(const FakePlatform& platform, const std::string& name) {
    for (std::size_t at = 0; at < platform.calls.size(); ++at) {
        if (platform.calls[at].rfind(name, 0) == 0) return static_cast<int>(at);
    }
    return -1;
}
int last_call(const FakePlatform& platform, const std::string& name) {
    for (std::size_t at = platform.calls.size(); at-- > 0;) {
        if (platform.calls[at].rfind(name, 0) == 0) return static_cast<int>(at);
    }
    return -1;
}

int input_calls(const FakePlatform& platform) {
    return platform.count("SetCursorPos") + platform.count("mouse_event") + platform.count("keybd_event");
}

const std::string kRehearsalPoints = "SEQ_AUTO_CALC=1\nSEQ_INTERVAL=300\n";

// The records come through the pipe: made with the read end kept from the child, the write end
// given to the child alone and this process's copy closed before the first read, drained while
// the driver runs, and the practice process's handle held until the driver is done.
TEST(RehearsalPipe, OnlyThePracticeProcessWritesAndItIsDrainedWhileTheDriverRuns) {
    const RehearsalCase c{"", kRehearsalPoints, kJapaneseLayout, false, {}, false, true, true, {}};
    FakePlatform platform;
    FakePractice practice(platform);
    const Rehearsed r = rehearse_on_fake(platform, practice, c);
    ASSERT_TRUE(r.verdict.as_meant) << r.text;
    EXPECT_EQ(r.rehearsal.practice_process, kPracticeProcess);
    EXPECT_EQ(platform.calls[static_cast<std::size_t>(first_call(platform, "CreatePipe"))], "CreatePipe(65536)");
    const int made = first_call(platform, "CreatePipe(");
    const int kept = first_call(platform, "SetHandleInformation(read end, HANDLE_FLAG_INHERIT, 0)");
    const int started = first_call(platform, "CreateProcessA(");
    const int closed = first_call(platform, "CloseHandle(write end)");
    const int first_peek = first_call(platform, "PeekNamedPipe(");
    const int first_input = first_call(platform, "SetCursorPos(");
    const int last_input = std::max(last_call(platform, "mouse_event("), last_call(platform, "keybd_event("));
    const int terminated = first_call(platform, "TerminateProcess(");
    const int pipe_closed = first_call(platform, "CloseHandle(records' pipe)");
    EXPECT_TRUE(made >= 0 && made < kept && kept < started && started < closed && closed < first_peek &&
                first_peek < first_input && first_input < last_input && last_input < terminated &&
                terminated < pipe_closed)
        << testing::join_lines(platform.calls);
    EXPECT_FALSE(practice.read_end_inherited);
    EXPECT_TRUE(practice.write_end_inherited);
    EXPECT_NE(practice.started[0].find(" " + std::to_string(kWriteEnd)), std::string::npos) << practice.started[0];
    // Drained between the first press and the last key, never near full.
    int reads_while_driving = 0;
    for (int at = first_input; at < last_input; ++at) {
        if (platform.calls[static_cast<std::size_t>(at)].rfind("ReadFile(", 0) == 0) ++reads_while_driving;
    }
    EXPECT_GE(reads_while_driving, 6) << "after steps 0 to 6, at least";
    EXPECT_LT(practice.most_unread, kPracticePipeBuffer / 4);
    EXPECT_EQ(practice.process_handles_open, 0);
    EXPECT_EQ(practice.pipe_ends_open, 0);
}

// A window told of that is not the practice window: nothing is pressed or typed, the window
// gets nothing (not even WM_CLOSE), the rehearsal ends with exit code 3 and says why.
struct RefusedCase {
    const char* name;
    WindowHandle told;
    Rehearsal::Refusal refusal;
    const char* english;
    const char* japanese;
};

TEST(RehearsalRefusal, AWindowThatIsNotThePracticeWindowGetsNothing) {
    const RefusedCase cases[] = {
        {"the game's window", kGameWindow, Rehearsal::Refusal::GameWindow,
         "The window the practice window's process told of is a game window (its title carries the game's mark "
         "\"BF2 (\"), not korvel-explain's practice window: nothing was pressed or typed.\n",
         "練習用ウィンドウのプロセスが知らせてきたウィンドウはゲームのウィンドウです（タイトルにゲームの目印「BF2 (」があり"
         "ます）。korvel-explain の練習用ウィンドウではないので、クリックも入力もしていません。\n"},
        {"a window of another process", 0x0E01, Rehearsal::Refusal::OtherProcess,
         "The window the practice window's process told of belongs to another process, not to the one "
         "korvel-explain started itself: nothing was pressed or typed.\n",
         "練習用ウィンドウのプロセスが知らせてきたウィンドウは、korvel-explain 自身が起動したプロセスのものではなく、"
         "ほかのプロセスのものです。クリックも入力もしていません。\n"},
        {"a window of another title", 0x0E02, Rehearsal::Refusal::OtherTitle,
         "The window the practice window's process told of does not have the practice window's title, "
         "\"korvel-explain practice window\": nothing was pressed or typed.\n",
         "練習用ウィンドウのプロセスが知らせてきたウィンドウには、練習用ウィンドウのタイトル「korvel-explain practice "
         "window」がありません。クリックも入力もしていません。\n"},
    };
    for (const RefusedCase& refused : cases) {
        for (const tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
            FakePlatform platform;
            // A window of another program titled as the practice window, and one of the practice
            // process itself with another title.
            platform.windows.push_back({0x0E01, "korvel-explain practice window", kPopup, {0, 0, 400, 300}, true});
            platform.windows.push_back({0x0E02, "Notepad", kPopup, {0, 0, 400, 300}, true});
            platform.window_processes[0x0E02] = kPracticeProcess;
            FakePractice practice(platform);
            practice.told_window = refused.told;
            const RehearsalCase c{"", kRehearsalPoints, kJapaneseLayout, false, {}, false, true, false, {}};
            const Rehearsed r = rehearse_on_fake(platform, practice, c, language);
            SCOPED_TRACE(refused.name);
            EXPECT_EQ(r.rehearsal.start, Rehearsal::Start::NotOwnWindow);
            EXPECT_EQ(r.rehearsal.refusal, refused.refusal);
            EXPECT_EQ(r.rehearsal.window, kNoWindow);
            EXPECT_EQ(input_calls(platform), 0) << testing::join_lines(platform.calls);
            EXPECT_EQ(platform.count("SetForegroundWindow"), 0);
            EXPECT_EQ(first_call(platform, "PostMessageA("), -1) << "the window told of is sent nothing";
            EXPECT_FALSE(r.verdict.as_meant);
            const bool english = language == tools::Language::English;
            EXPECT_NE(r.text.find(english ? refused.english : refused.japanese), std::string::npos) << r.text;
            EXPECT_NE(r.text.find(english ? "Verdict: something did not arrive as meant (exit code 3)."
                                          : "判定: 意図どおりに届かなかったものがあります（終了コード 3）。"),
                      std::string::npos)
                << r.text;
            EXPECT_EQ(practice.process_handles_open, 0);
            EXPECT_EQ(practice.pipe_ends_open, 0);
            EXPECT_TRUE(practice.ended);
        }
    }
}

// A call of the pipe or the process that fails on its nth use: before the window is known
// nothing is pressed or typed at all; later the join goes on only on the practice window, its
// verdict is not "as meant" and says the records stopped coming. Either way the process and the
// pipe are let go.
TEST(RehearsalPipe, AFailingCallEndsTheRehearsalCleanly) {
    struct Fault {
        const char* call;
        int nth;
        bool before_the_window;
    };
    const Fault faults[] = {
        {"CreatePipe", 1, true},     {"SetHandleInformation", 1, true}, {"CreateProcessA", 1, true},
        {"CloseHandle", 1, true},    {"PeekNamedPipe", 1, true},        {"ReadFile", 1, true},
        {"PeekNamedPipe", 3, false}, {"ReadFile", 2, false},            {"ReadFile", 6, false},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::string(fault.call) + " failing on its use " + std::to_string(fault.nth));
        FakePlatform platform;
        FakePractice practice(platform);
        practice.fail_call(fault.call, fault.nth);
        const RehearsalCase c{"", kRehearsalPoints, kJapaneseLayout, false, {}, false, true, false, {}};
        const Rehearsed r = rehearse_on_fake(platform, practice, c);
        EXPECT_FALSE(r.verdict.as_meant) << r.text;
        EXPECT_NE(r.text.find("Verdict: something did not arrive as meant (exit code 3)."), std::string::npos);
        if (fault.before_the_window) {
            EXPECT_EQ(r.rehearsal.start, Rehearsal::Start::NoPracticeWindow);
            EXPECT_EQ(input_calls(platform), 0) << testing::join_lines(platform.calls);
            EXPECT_NE(r.text.find("The practice window could not be shown"), std::string::npos) << r.text;
        } else {
            EXPECT_EQ(r.rehearsal.start, Rehearsal::Start::Ran);
            EXPECT_TRUE(r.rehearsal.records_ended);
            EXPECT_NE(r.text.find("The practice window's records stopped coming before the join was over"),
                      std::string::npos)
                << r.text;
        }
        if (std::string(fault.call) == "SetHandleInformation" || std::string(fault.call) == "CreatePipe") {
            EXPECT_EQ(first_call(platform, "CreateProcessA("), -1) << "no child may get the read end";
        }
        EXPECT_EQ(practice.presses_elsewhere, 0);
        EXPECT_EQ(practice.keys_elsewhere, 0);
        EXPECT_EQ(practice.process_handles_open, 0);
        EXPECT_EQ(practice.pipe_ends_open, 0);
    }
}

}  // namespace
}  // namespace korvel::rehearse
