// The tools' one text model: the system's text is read whole through the code page where it
// enters a message (here the code page 932 double and this system's own, UTF-8), and the
// command-line errors of both tools quote their arguments so, in both languages.
#include "tools_shared/system_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calibrate/arguments.h"
#include "calibrate/messages.h"
#include "common/cp932_code_page.h"
#include "common/printable.h"
#include "explain/arguments.h"
#include "explain/messages.h"

namespace korvel::tools {
namespace {

const testing::Cp932CodePage kCp932;

// ゲーム, フォルダ, ソ in code page 932: every second byte but ム's and ル's is ASCII.
const std::string kGame = "\x83\x51\x81\x5B\x83\x80";
const std::string kFolderWord = "\x83\x74\x83\x48\x83\x8B\x83\x5F";
const std::string kSo = "\x83\x5C";

TEST(SystemTextTest, IsReadWholeThroughTheCodePage) {
    struct Case {
        const CodePage* code_page;
        std::string text;
        std::string utf8;
    };
    const Case cases[] = {
        {&kCp932, kGame + " " + kFolderWord, "ゲーム フォルダ"},
        {&kCp932, "USER_NAME=\x83\x51\x81\x5B\x83\x7D\x81\x5B\x91\xBE\x98\x59", "USER_NAME=ゲーマー太郎"},
        {&kCp932, "[\x89\xE6\x96\xCA" + kSo + "]", "[画面ソ]"},
        {&kCp932, "C:\\" + kSo + "\\x", "C:\\ソ\\x"},
        {&kCp932, "\xB1", "ｱ"},
        {&kCp932, "a\x83", "a・"},               // a first byte without its second, as the code page reads it
        {&kCp932, "\t\x01\x1F\x7F", "\\x09\\x01\\x1F\\x7F"},  // control characters
        {&kCp932, "", ""},
        {&system_code_page(), "ゲーム フォルダ", "ゲーム フォルダ"},  // Linux: UTF-8
        {&system_code_page(), "Sp\xE9l", "Sp\\xE9l"},
        {&system_code_page(), "\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},
        {&system_code_page(), "\xED\xA0\x80\xC3", "\\xED\\xA0\\x80\\xC3"},
        {&system_code_page(), "a\tb", "a\\x09b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_of_system_text(*c.code_page, c.text), c.utf8) << testing::printable(c.text);
    }
}

// The masked texts of korvel-explain: the placeholder, a control byte, survives the whole
// reading as one character of its own and is written as the mask; no other byte is.
TEST(SystemTextTest, ThePlaceholderIsWrittenAsTheMask) {
    struct Case {
        std::string text;
        char placeholder;
        std::string utf8;
    };
    const Case cases[] = {
        {"+password \x01 +playerName " + kGame, '\x01', "+password *** +playerName ゲーム"},
        {kSo + "\x02" + kSo, '\x02', "ソ***ソ"},
        {"\x01\x02", '\x02', "\\x01***"},
        {kGame, '\0', "ゲーム"},
        {"Q[", 'Q', "Q["},  // a byte beyond the control bytes is never a placeholder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_of_system_text(kCp932, c.text, c.placeholder, "***"), c.utf8) << testing::printable(c.text);
    }
}

// Each error quotes the argument as the system's text, read whole: never the raw bytes.
TEST(SystemTextTest, ArgumentErrorsQuoteTheArgumentsAsText) {
    const Messages explain_ja = tools::Messages(Language::Japanese);
    const Messages calibrate_ja = tools::Messages(Language::Japanese);
    const std::string folder = "C:\\" + kGame;
    struct Case {
        const char* name;
        bool explain;  // korvel-explain's command line; else korvel-calibrate's
        const Messages* words;
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {"Blanks", true, &tools::english(), {"--dir", folder, kFolderWord},
         "--dir takes one value, and フォルダ follows C:\\ゲーム: a name with blanks goes in double quotes, such as "
         "--dir \"C:\\ゲーム フォルダ\""},
        {"BlanksJa", true, &explain_ja, {"--dir", folder, kFolderWord},
         "--dir に渡せる値は 1 つですが、C:\\ゲーム の後に フォルダ が続いています。空白を含む名前は二重引用符で囲んでください"
         "（例: --dir \"C:\\ゲーム フォルダ\"）"},
        {"Unknown", true, &tools::english(), {"--" + kGame},
         "unknown option --ゲーム (the game's options begin with '+', or go after --)"},
        {"UnknownJa", true, &explain_ja, {"--" + kGame},
         "--ゲーム というオプションはありません（ゲームのオプションは + で始めるか、-- の後に書きます）"},
        {"Language", false, &tools::english(), {"--lang", kGame},
         "--lang takes ja (Japanese) or en (English), not ゲーム"},
        {"Window", true, &tools::english(), {"--window", kGame},
         "--window needs WIDTHxHEIGHT[+X+Y][,caption], such as 800x600 or 800x600+100+50,caption: ゲーム"},
        {"ExeJa", true, &explain_ja, {"--exe", "a\\" + kSo + ".exe"},
         "--exe にはフォルダーを含まないファイル名を指定してください: a\\ソ.exe"},
        {"CalibrateUnknownJa", false, &calibrate_ja, {"--" + kSo}, "--ソ というオプションはありません"},
        {"EmptyDirJa", true, &explain_ja, {"--dir", ""}, "--dir にはフォルダーが必要です"},
        // A character beyond ASCII is refused for what it is, though its second byte is '['.
        {"SectionNotAscii", false, &tools::english(), {"--section", "SEQ_" + kGame},
         "--section SEQ_ゲーム: the section name is not all printable ASCII: only letters a to z, digits and ASCII "
         "signs can stand in it"},
        {"SectionNotAsciiJa", false, &calibrate_ja, {"--section", "SEQ_" + kGame},
         "--section SEQ_ゲーム: セクション名に ASCII 以外の文字が含まれています（使えるのは半角の英字・数字・記号だけです）"},
        {"SectionControl", false, &tools::english(), {"--section", "a\tb"},
         "--section a\\x09b: the section name is not all printable ASCII: only letters a to z, digits and ASCII "
         "signs can stand in it"},
    };
    for (const Case& c : cases) {
        const std::string error =
            c.explain ? explain::parse_arguments(c.arguments, {explain::kUtf8MultiplicationSign}, c.words, kCp932).error
                      : calibrate::parse_arguments(c.arguments, c.words, kCp932).error;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// A file name whose second byte is the backslash's is a file name, not a folder.
TEST(SystemTextTest, ExeNameIsReadAsText) {
    const explain::ParsedArguments parsed =
        explain::parse_arguments({"--exe", kSo + "korvel.exe"}, {explain::kUtf8MultiplicationSign}, nullptr, kCp932);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.arguments.launcher_name, kSo + "korvel.exe");  // the system's bytes, as they came
}

}  // namespace
}  // namespace korvel::tools
