// Japanese text on a console window, on the recording fake: the font the console draws with is
// kept where it draws Japanese, replaced by an installed Japanese face only on a console of the
// tool's own (and put back at the end), and where neither can be, the English first line says
// how to read the rest. Nothing is asked of a console for English text, a file or a pipe, a
// Linux terminal under Wine (a console window never shown), or a console without a window.
#include "tools_shared/console_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools_shared/console_text.h"
#include "tools_shared/fake_console.h"

namespace korvel::tools {
namespace {

using testing::FakeConsole;
using Calls = std::vector<std::string>;

const std::u16string kOwnFace = u"DejaVu Sans Mono";  // the fake's font: Wine's pick on Debian
const std::string kLine =
    "This console's font has no Japanese: run again with --lang en for English.\n"
    "To read Japanese here, see \"Japanese in a console window\" in the guide.\n";

struct FontCase {
    const char* name;
    void (*setup)(FakeConsole&);
    Language language;
    JapaneseConsole state;
    std::u16string face_while_running;      // the console's face while the tool runs
    Calls font_sets;                        // every SetCurrentConsoleFontEx, the end's included
    const char* line_on;                    // the stream the English line went to; null: none
};

const FontCase kCases[] = {
    {"EnglishAsksNothing", [](FakeConsole&) {}, Language::English, JapaneseConsole::NotAsked, kOwnFace, {}, nullptr},
    {"RedirectedIsLeftToItsReader",
     [](FakeConsole& c) {
         c.output_console = false;
         c.error_console = false;
     },
     Language::Japanese, JapaneseConsole::NotAsked, kOwnFace, {}, nullptr},
    // Wine in a Linux terminal: a console whose window is never shown; the terminal's font draws.
    {"TerminalUnderWineIsLeftToTheTerminal", [](FakeConsole& c) { c.visible = false; }, Language::Japanese,
     JapaneseConsole::NotAsked, kOwnFace, {}, nullptr},
    {"NoWindowIsSeenByNobody", [](FakeConsole& c) { c.window = 0; }, Language::Japanese, JapaneseConsole::NotAsked,
     kOwnFace, {}, nullptr},
    {"AFontThatDrawsJapaneseStays",
     [](FakeConsole& c) {
         c.font.face = u"MS Gothic";
         c.japanese_faces = {u"MS Gothic", u"Noto Sans Mono CJK JP"};
     },
     Language::Japanese, JapaneseConsole::Drawn, u"MS Gothic", {}, nullptr},
    {"OwnConsoleGetsTheFirstJapaneseFace",
     [](FakeConsole& c) { c.japanese_faces = {u"VL Gothic", u"Noto Sans Mono CJK JP"}; }, Language::Japanese,
     JapaneseConsole::FontChosen, u"Noto Sans Mono CJK JP",
     {"SetCurrentConsoleFontEx(out): Noto Sans Mono CJK JP 0x16", "SetCurrentConsoleFontEx(out): DejaVu Sans Mono 8x16"},
     nullptr},
    {"OwnConsoleGetsALaterFaceWhenOnlyItIsInstalled", [](FakeConsole& c) { c.japanese_faces = {u"VL Gothic"}; },
     Language::Japanese, JapaneseConsole::FontChosen, u"VL Gothic",
     {"SetCurrentConsoleFontEx(out): VL Gothic 0x16", "SetCurrentConsoleFontEx(out): DejaVu Sans Mono 8x16"}, nullptr},
    {"OwnConsoleWithoutAJapaneseFontSaysSo", [](FakeConsole&) {}, Language::Japanese, JapaneseConsole::Unreadable,
     kOwnFace, {}, "out"},
    // The player's command prompt: its font is the player's.
    {"SharedConsoleKeepsThePlayersFont",
     [](FakeConsole& c) {
         c.processes = 2;
         c.japanese_faces = {u"Noto Sans Mono CJK JP"};
     },
     Language::Japanese, JapaneseConsole::Unreadable, kOwnFace, {}, "out"},
    {"AFaceRefusedIsNotTaken",
     [](FakeConsole& c) {
         c.japanese_faces = {u"Noto Sans Mono CJK JP"};
         c.set_font_refused = true;
     },
     Language::Japanese, JapaneseConsole::Unreadable, kOwnFace, {"SetCurrentConsoleFontEx(out): Noto Sans Mono CJK JP 0x16"},
     "out"},
    // A console that takes the call but draws with another face: the old font goes back at once.
    {"AFaceNotDrawnIsPutBackAtOnce",
     [](FakeConsole& c) {
         c.japanese_faces = {u"Noto Sans Mono CJK JP"};
         c.set_font_keeps_face = true;
     },
     Language::Japanese, JapaneseConsole::Unreadable, kOwnFace,
     {"SetCurrentConsoleFontEx(out): Noto Sans Mono CJK JP 0x16", "SetCurrentConsoleFontEx(out): DejaVu Sans Mono 8x16"},
     "out"},
    {"AFontThatCannotBeReadIsNotVouchedFor",
     [](FakeConsole& c) {
         c.font_unreadable = true;
         c.japanese_faces = {u"Noto Sans Mono CJK JP"};
     },
     Language::Japanese, JapaneseConsole::Unreadable, kOwnFace, {}, "out"},
    // Output to a file, errors on the console window: the errors are what the player reads there.
    {"OnlyTheErrorsOnTheConsole", [](FakeConsole& c) { c.output_console = false; }, Language::Japanese,
     JapaneseConsole::Unreadable, kOwnFace, {}, "err"},
};

Calls font_sets(const Calls& calls) {
    Calls sets;
    for (const std::string& call : calls) {
        if (call.rfind("SetCurrentConsoleFontEx", 0) == 0) sets.push_back(call);
    }
    return sets;
}

class JapaneseConsoleFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(JapaneseConsoleFont, ReadableOrSaidInEnglishFirst) {
    const FontCase& c = GetParam();
    FakeConsole console;
    c.setup(console);
    const FakeConsole::Font own = console.font;
    {
        const JapaneseText japanese(console, c.language);
        EXPECT_EQ(japanese.state(), c.state);
        EXPECT_EQ(FakeConsole::narrow(console.font.face), FakeConsole::narrow(c.face_while_running));
        if (c.line_on == nullptr) {
            EXPECT_TRUE(console.written.empty());
        } else {
            ASSERT_EQ(console.written.size(), 1u);
            EXPECT_EQ(console.written[0], std::string("WriteConsoleW(") + c.line_on + "): " + kLine);
        }
    }
    // At the end the console draws with its own font again.
    EXPECT_EQ(FakeConsole::narrow(console.font.face), FakeConsole::narrow(own.face));
    EXPECT_EQ(console.font.width, own.width);
    EXPECT_EQ(console.font.height, own.height);
    EXPECT_EQ(font_sets(console.calls), c.font_sets);
    if (c.state == JapaneseConsole::NotAsked) {
        for (const std::string& call : console.calls) {
            EXPECT_EQ(call.find("Font"), std::string::npos) << call;
            EXPECT_EQ(call.find("Glyph"), std::string::npos) << call;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ConsoleFont, JapaneseConsoleFont, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// The faces are tried in order, each checked for the Japanese sample before it is set.
TEST(JapaneseConsoleFaces, EachCheckedInOrderUntilOneIsInstalled) {
    FakeConsole console;
    console.japanese_faces = {u"MS Gothic"};
    const JapaneseText japanese(console, Language::Japanese);
    EXPECT_EQ(japanese.state(), JapaneseConsole::FontChosen);
    Calls glyphs;
    for (const std::string& call : console.calls) {
        if (call.rfind("GetGlyphIndicesW", 0) == 0) glyphs.push_back(call);
    }
    EXPECT_EQ(glyphs, (Calls{"GetGlyphIndicesW(DejaVu Sans Mono)", "GetGlyphIndicesW(Noto Sans Mono CJK JP)",
                             "GetGlyphIndicesW(IPAGothic)", "GetGlyphIndicesW(VL Gothic)", "GetGlyphIndicesW(MS Gothic)"}));
}

// The English line: each of its lines fits a new console's 80 columns less the last, and its
// first line alone says how to read the rest.
TEST(JapaneseConsoleLine, ItsFirstLineSaysHowToReadTheRest) {
    const std::string line = text_of(Message::console_no_japanese, Language::English);
    const std::string first = line.substr(0, line.find('\n'));
    EXPECT_NE(first.find("--lang en"), std::string::npos) << first;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = line.find('\n', at);
        EXPECT_LT(display_width(line.substr(at, end - at)), 80u) << line.substr(at, end - at);
        at = end == std::string::npos ? line.size() : end + 1;
    }
    for (const char c : line) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "the line is in English";
}

}  // namespace
}  // namespace korvel::tools
