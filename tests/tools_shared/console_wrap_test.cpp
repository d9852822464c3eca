// The tools' text broken to the console's width: where English and Japanese lines break, how
// their continuation lines are indented, the markers the tools put in their lines, and over
// thousands of generated lines that every line fits and no character is lost.
#include "tools_shared/console_wrap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/printable.h"
#include "tools_shared/console_text.h"
#include "tools_shared/wrap_checks.h"

namespace korvel::tools {
namespace {

using testing::lines_of;
using testing::wrap_fault;

const std::string kColumn = "\x1D";  // the continuation column
const std::string kWhole = "\x1F";   // the line is never wrapped

struct Case {
    const char* name;
    std::size_t width;
    std::string text;
    std::string wrapped;
};

void expect_wrapped(const Case& c) {
    EXPECT_EQ(wrap_for_console(c.text, c.width), c.wrapped) << c.name << ": " << korvel::testing::printable(c.text, 200);
}

// English breaks at blanks, the blanks at the break dropped; words whole.
TEST(ConsoleWrapTest, EnglishBreaksAtBlanks) {
    const Case cases[] = {
        {"Words", 20, "the quick brown fox jumps over the lazy dog\n", "the quick brown fox\njumps over the lazy\ndog\n"},
        {"ExactlyTheWidth", 9, "aaaa bbbb cccc\n", "aaaa bbbb\ncccc\n"},
        {"BlanksAtTheBreakDropped", 10, "aaaa bbbb   cccc    \n", "aaaa bbbb\ncccc\n"},
        {"BlanksInsideKept", 30, "one  two   three four five six seven\n", "one  two   three four five six\nseven\n"},
        {"PunctuationStaysWithItsWord", 12, "keys (US), then 4.\n", "keys (US),\nthen 4.\n"},
        {"ALoneClosingMarkIsNotBrokenOff", 9, "see it (x )\n", "see it\n(x )\n"},
        {"NumberAndItsUnit", 21, "the pointer rests 500 ms on each point\n", "the pointer rests\n500 ms on each point\n"},
        {"SecondsAndPixels", 11, "it waits 2 s within 2 px\n", "it waits\n2 s within\n2 px\n"},
        {"AWordMayEndInAUnit", 12, "sessions 2 sessions\n", "sessions 2\nsessions\n"},
    };
    for (const Case& c : cases) expect_wrapped(c);
}

// Japanese breaks between any two characters but before a closing mark or small kana and
// after an opening mark.
TEST(ConsoleWrapTest, JapaneseBreaksBetweenCharactersByTheLineBreakingRules) {
    const Case cases[] = {
        {"Sentence", 30, "korvel は、サーバーブラウザーが開いたゲームのウィンドウに参加先を入力します。\n",
         "korvel は、サーバーブラウザー\nが開いたゲームのウィンドウに参\n加先を入力します。\n"},
        {"NotBeforeAComma", 10, "あいうえお、かきくけこ\n", "あいうえ\nお、かきく\nけこ\n"},
        {"NotBeforeAFullStop", 10, "あいうえお。かきくけこ\n", "あいうえ\nお。かきく\nけこ\n"},
        {"NotAfterAnOpeningBracket", 10, "あいうえ「かき」です\n", "あいうえ\n「かき」で\nす\n"},
        {"NotBeforeAProlongedSoundOrSmallKana", 6, "サーバーブラウザー\n", "サー\nバーブ\nラウ\nザー\n"},
        {"NotBeforeASmallTsu", 4, "クリック\n", "ク\nリッ\nク\n"},
        {"AsciiBrackets", 12, "あいうえお(かき)\n", "あいうえお\n(かき)\n"},
        {"FullWidthBrackets", 14, "設定の値（ミリ秒）です\n", "設定の値（ミリ\n秒）です\n"},
        {"MiddleDot", 10, "ゲーム・フォルダー\n", "ゲーム・\nフォルダー\n"},
        {"FullWidthQuestionAndExclamation", 8, "これは？そう！\n", "これは？\nそう！\n"},
    };
    for (const Case& c : cases) expect_wrapped(c);
}

// ASCII inside Japanese: a key name, a path, a number with its unit are words of their own.
TEST(ConsoleWrapTest, AsciiInsideJapaneseIsWhole) {
    const Case cases[] = {
        {"KeyName", 20, "間隔はSEQ_INTERVAL=500で決まります。\n", "間隔は\nSEQ_INTERVAL=500で決\nまります。\n"},
        {"NumberAndItsUnit", 20, "各クリックの前に 500 ミリ秒待ちます。\n", "各クリックの前に\n500 ミリ秒待ちます。\n"},
        {"Seconds", 10, "あいうえ 12 秒です\n", "あいうえ\n12 秒です\n"},
        {"WordsWithBlanks", 24, "korvel.ini の SEQ_AUTO_CALC=1 を書きます\n", "korvel.ini の\nSEQ_AUTO_CALC=1 を書きま\nす\n"},
        {"PixelsAndAFullStop", 16, "すべて 2 px 以内です。\n", "すべて 2 px 以内\nです。\n"},
        {"AJapaneseValueStaysWithItsKey", 16, "名前は SEQ_NAME=名前 です\n", "名前は\nSEQ_NAME=名前 で\nす\n"},
    };
    for (const Case& c : cases) expect_wrapped(c);
}

// A word wider than the room stands alone on its line, whole.
TEST(ConsoleWrapTest, AWordWiderThanTheLineStandsAlone) {
    const std::string path = "C:\\Games\\the_game\\a_very_long_folder_name\\BF2.exe";
    const Case cases[] = {
        {"English", 20, "Folder: " + path + " found\n", "Folder:\n" + path + "\nfound\n"},
        {"Japanese", 20, "フォルダー " + path + " にあります\n", "フォルダー\n" + path + "\nにあります\n"},
        {"JapaneseWithoutBlanks", 20, "ここ" + path + "です\n", "ここ\n" + path + "\nです\n"},
        {"Indented", 30, "    at " + path + "\n", "    at\n    " + path + "\n"},
        {"ItsOwnLine", 10, path + "\n", path + "\n"},
        {"AfterALabel", 30, "  Folder  " + kColumn + path + " is it\n", "  Folder  " + path + "\n          is it\n"},
        {"AfterAListMark", 30, "  - " + path + " is it\n", "  - " + path + "\n    is it\n"},
    };
    for (const Case& c : cases) expect_wrapped(c);
}

// Continuation lines: at the marked column, under a list item's text, else at the line's
// own indent; at the indent where the column would leave less than 20 columns.
TEST(ConsoleWrapTest, ContinuationLinesHang) {
    const Case cases[] = {
        {"AtTheMarkedColumn", 40,
         "  Folder      " + kColumn + "the folder of the game, where BF2.exe is and where korvel.ini is written\n",
         "  Folder      the folder of the game,\n"
         "              where BF2.exe is and where\n"
         "              korvel.ini is written\n"},
        {"AtTheMarkedColumnInJapanese", 38,
         "  フォルダー  " + kColumn + "ゲームのフォルダーです。BF2.exe と korvel.ini があります。\n",
         "  フォルダー  ゲームのフォルダーです。\n"
         "              BF2.exe と korvel.ini が\n"
         "              あります。\n"},
        {"ALabelTooWideFallsBackToTheIndent", 30,
         "  フォルダー  " + kColumn + "ゲームのフォルダーです。BF2.exe と korvel.ini があります。\n",
         "  フォルダー  ゲームのフォル\n"
         "  ダーです。BF2.exe と\n"
         "  korvel.ini があります。\n"},
        {"ExactlyTwentyColumnsLeft", 34, "  Folder      " + kColumn + "aaaa bbbb cccc dddd eeee\n",
         "  Folder      aaaa bbbb cccc dddd\n              eeee\n"},
        {"UnderADash", 30, "  - the folder of the game, where BF2.exe is\n",
         "  - the folder of the game,\n    where BF2.exe is\n"},
        {"UnderANumber", 30, "  12. the folder of the game, where BF2.exe is\n",
         "  12. the folder of the game,\n      where BF2.exe is\n"},
        {"UnderADashInJapanese", 27, "  - ゲームのフォルダーに korvel.ini を書きます。\n",
         "  - ゲームのフォルダーに\n    korvel.ini を書きます。\n"},
        {"AStepIsNoListItem", 30, "  step 4  the folder of the game, where BF2.exe is\n",
         "  step 4  the folder of the\n  game, where BF2.exe is\n"},
        {"AtTheLeadingIndent", 24, "    one two three four five six seven\n", "    one two three four\n    five six seven\n"},
        {"NoIndent", 24, "one two three four five six seven\n", "one two three four five\nsix seven\n"},
        {"TheMarkTakesNoColumn", 34, "  Folder      " + kColumn + "aaaa bbbb cccc ddd\n", "  Folder      aaaa bbbb cccc ddd\n"},
    };
    for (const Case& c : cases) expect_wrapped(c);
}

// The markers: a line marked whole is never wrapped; every marker byte leaves the output,
// whatever the width; width 0 wraps nothing.
// A block to paste: each of its lines stands whole at any width, its empty lines and line ends
// as they were.
TEST(ConsoleWrapTest, EveryLineOfABlockMarkedWholeStandsWhole) {
    const std::string block = "What this machine does (no secret in it: paste it into a question):\n"
                              "  keyboard layout: 0x04090409; korvel types by it (KEY_LAYOUT=AUTO), not by the JIS tables\n"
                              "\n"
                              "  Caps Lock: off, as read\r\n";
    for (const std::size_t width : {std::size_t{20}, std::size_t{80}, std::size_t{120}}) {
        EXPECT_EQ(wrap_for_console(whole_lines(block), width), block) << width;
    }
    EXPECT_EQ(whole_lines(""), "");
    EXPECT_EQ(whole_lines("a\n\nb"), kWhole + "a\n\n" + kWhole + "b");
}

// A note indented under the line before it: every line that holds anything, its own indent and
// marks kept behind the new one, its empty lines and line ends as they were.
TEST(ConsoleWrapTest, IndentedLinesIndentEachLineThatHoldsAnything) {
    EXPECT_EQ(indented_lines("", 2), "");
    EXPECT_EQ(indented_lines("Its program:\n  " + kWhole + "C:\\x.exe\n", 2),
              "  Its program:\n    " + kWhole + "C:\\x.exe\n");
    EXPECT_EQ(indented_lines("a\n\nb\r\nc", 4), "    a\n\n    b\r\n    c");
}

TEST(ConsoleWrapTest, MarkersAreObeyedAndRemoved) {
    const std::string long_value = "SEQ04_SIG=" + std::string(120, '7') + " and more words here";
    const Case cases[] = {
        {"KeptWhole", 20, kWhole + long_value + "\n", long_value + "\n"},
        {"KeptWholeAmongOthers", 20, "before the line to keep\n" + kWhole + long_value + "\nafter\n",
         "before the line to\nkeep\n" + long_value + "\nafter\n"},
        {"KeptWholeWhereverTheMarkStands", 21, "  file  " + kWhole + "C:\\Program Files (x86)\\Game Folder\\korvel.ini\n",
         "  file  C:\\Program Files (x86)\\Game Folder\\korvel.ini\n"},
        {"ColumnMarkInALineThatFits", 80, "  Folder  " + kColumn + "C:\\x\n", "  Folder  C:\\x\n"},
        {"EveryMarkerRemoved", 80, kColumn + "a" + kColumn + "b" + kWhole + "c\n" + kWhole + "d" + kColumn, "abc\nd"},
        {"WidthZero", 0, "  Folder  " + kColumn + long_value + "\n" + kWhole + "x\n", "  Folder  " + long_value + "\nx\n"},
        {"WidthZeroJapanese", 0, std::string(300, 'a') + "あいうえお\n", std::string(300, 'a') + "あいうえお\n"},
    };
    for (const Case& c : cases) expect_wrapped(c);
}

// Text that fits, and the line ends of text that does not.
TEST(ConsoleWrapTest, LineEndsAreKept) {
    const std::string fits =
        "korvel-explain\r\n\n  Folder      C:\\Games\\the_game\n\n\n  - ゲームのフォルダー\r\n\xE9\xFF bytes\nlast";
    const Case cases[] = {
        {"TextThatFitsIsUnchanged", 40, fits, fits},
        {"EmptyText", 20, "", ""},
        {"OnlyLineEnds", 1, "\n\r\n\n", "\n\r\n\n"},
        {"ALastLineWithoutItsEnd", 9, "aaaa bbbb cccc", "aaaa bbbb\ncccc"},
        {"CarriageReturns", 9, "aaaa bbbb cccc\r\nx\r\n", "aaaa bbbb\r\ncccc\r\nx\r\n"},
        {"EmptyLinesBetween", 9, "\naaaa bbbb cccc\n\n", "\naaaa bbbb\ncccc\n\n"},
        {"ACarriageReturnAlone", 9, "aaaa bbbb\r", "aaaa bbbb\r"},
        {"OnlyBlanks", 4, "          \n", "          \n"},
    };
    for (const Case& c : cases) expect_wrapped(c);
}

// Generated lines as the tools print them: English and Japanese words, key names, numbers
// with units, paths; labels with the column mark, list items, lines kept whole.
class LineMaker {
public:
    explicit LineMaker(unsigned seed) : random_(seed) {}

    struct Line {
        std::string text;  // without its '\n'
        std::string head;  // what begins its first line (its label or list mark)
        std::size_t width;
    };

    Line next() {
        Line line;
        line.width = pick(20, 120);
        if (pick(0, 19) == 0) {
            line.text = "\x1FSEQ" + std::to_string(pick(10, 99)) + "_SIG=" + ascii_word(100, 200);
            return line;
        }
        line.head = std::string(pick(0, 4), ' ');
        switch (pick(0, 3)) {
        case 0:
            line.head += "- ";
            break;
        case 1:
            line.head += std::to_string(pick(1, 12)) + ". ";
            break;
        case 2:
            line.head = padded_to_column(line.head + (pick(0, 1) ? ascii_word(3, 12) : japanese(2, 6)),
                                         pick(10, 30)) + kColumn;
            break;
        default:
            break;
        }
        line.text = line.head;
        bool last_ascii = false;
        const std::size_t words = pick(3, 40);
        for (std::size_t i = 0; i < words; ++i) {
            const bool ascii = pick(0, 1) == 0;
            std::string word;
            switch (pick(0, 19)) {
            case 0:
                word = ascii_word(25, 130);  // a path or a value
                break;
            case 1:
                word = std::to_string(pick(0, 5000)) + (pick(0, 1) ? " ms" : " ミリ秒");
                break;
            default:
                word = ascii ? ascii_word(1, 12) : japanese(1, 12);
                break;
            }
            if (i > 0 && ((ascii && last_ascii) || pick(0, 2) == 0)) text_blanks(line.text);
            line.text += word;
            last_ascii = ascii;
        }
        return line;
    }

private:
    std::size_t pick(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random_);
    }

    void text_blanks(std::string& text) { text.append(pick(0, 5) == 0 ? 2 : 1, ' '); }

    // Letters and digits at both ends, punctuation between.
    std::string ascii_word(std::size_t shortest, std::size_t longest) {
        const std::string ends = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        const std::string inside = ends + "_=.\\/:,()-";
        const std::size_t length = pick(shortest, longest);
        std::string word;
        for (std::size_t i = 0; i < length; ++i) {
            const std::string& from = i == 0 || i + 1 == length ? ends : inside;
            word += from[pick(0, from.size() - 1)];
        }
        return word;
    }

    // Kana and kanji, with now and then a mark, never two marks together.
    std::string japanese(std::size_t shortest, std::size_t longest) {
        static const std::vector<std::string> plain = {"ー", "ッ", "ャ", "ォ", "ゲ", "ム", "の", "フ", "ル",
                                                       "ダ", "設", "定", "は", "を", "ク", "リ", "秒", "間"};
        static const std::vector<std::string> closing = {"、", "。", "）", "」", "』", "！", "？", "・", "："};
        static const std::vector<std::string> opening = {"（", "「", "『", "【"};
        const std::size_t length = pick(shortest, longest);
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t kind = pick(0, 9);
            if (kind == 0 && i > 0) {
                text += closing[pick(0, closing.size() - 1)];
            } else if (kind == 1) {
                text += opening[pick(0, opening.size() - 1)];
            }
            // A word begins with what may begin a line (or an opening mark).
            text += plain[pick(text.empty() ? 4 : 0, plain.size() - 1)];
        }
        return text;
    }

    std::mt19937 random_;
};

// A line wider than the width holds a word that does not fit: after its head or indent, it
// is one piece without blanks holding a run of at least 20 ASCII characters.
bool is_a_lone_wide_word(std::string line, const std::string& head) {
    const std::string clean_head = testing::without_markers(head);
    if (!clean_head.empty() && line.compare(0, clean_head.size(), clean_head) == 0) line.erase(0, clean_head.size());
    line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
    if (line.find(' ') != std::string::npos) return false;
    std::size_t run = 0;
    for (char byte : line) {
        run = static_cast<unsigned char>(byte) < 0x80 ? run + 1 : 0;
        if (run >= 20) return true;
    }
    return false;
}

TEST(ConsoleWrapTest, EveryGeneratedLineFitsWithNothingLost) {
    LineMaker maker(20261226);
    std::string all;
    std::string all_wrapped;
    std::size_t broken = 0;
    for (int n = 0; n < 4000; ++n) {
        const LineMaker::Line line = maker.next();
        const std::string wrapped = wrap_for_console(line.text + "\n", line.width);
        const std::string context = "width " + std::to_string(line.width) + ": " + korvel::testing::printable(line.text, 400);
        ASSERT_EQ(wrapped.back(), '\n') << context;
        const std::string fault = wrap_fault(line.text, wrapped.substr(0, wrapped.size() - 1));
        ASSERT_EQ(fault, "") << context << "\n" << wrapped;
        const std::vector<std::string> parts = lines_of(wrapped.substr(0, wrapped.size() - 1));
        broken += parts.size() > 1;
        for (const std::string& part : parts) {
            if (line.text[0] == '\x1F' || display_width(part) <= line.width) continue;
            ASSERT_TRUE(is_a_lone_wide_word(part, line.head)) << context << "\n" << wrapped;
        }
        if (line.width == 80) {
            all += line.text + "\n";
            all_wrapped += wrapped;
        }
    }
    EXPECT_GT(broken, 2000u);  // the lines are wide enough to be broken, most of them
    EXPECT_EQ(wrap_for_console(all, 80), all_wrapped);  // each line is wrapped on its own
}

}  // namespace
}  // namespace korvel::tools
