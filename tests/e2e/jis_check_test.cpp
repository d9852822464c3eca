// korvel-explain's keyboard check under Wine. With KEY_LAYOUT=JIS it asks the keyboard what each
// key of the JIS tables gives (ToUnicodeEx), and warns by that, whatever the layout id says:
// Wine's id follows the program's locale, not the keyboard (0x0411 with LANG=ja_JP.UTF-8 on the
// US keyboard of the test X server). The suites run in three groups: JisCheck under the fixed
// locale (code page 1252) and CodePage932JisCheck under ja_JP.UTF-8, both on the US X keyboard;
// JisKeyboard on a seat whose X keyboard wine-run.sh sets to Japanese (setxkbmap jp) while it
// runs.
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/us_mistyped.h"
#include "console_program.h"
#include "platform/model/us_keyboard.h"
#include "platform/tools/key_text.h"
#include "scene.h"
#include "x_keyboard.h"

namespace korvel::e2e {
namespace {

const std::string kSettings =
    "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=300\r\nKEY_LAYOUT=JIS\r\n";
// The password's characters are among the ones the US keyboard mistypes; the report names the
// tables' characters, never the password's.
const std::string kPassword = "p@ss:w=rd_";

// korvel-explain's report for a game window given with --window (its layout is the console's,
// which under Wine follows the locale as the game window's does), in English.
std::string explain_report() {
    Scene scene;
    EXPECT_TRUE(scene.install_launcher("korvel.exe"));
    EXPECT_TRUE(scene.write_game_file("korvel.ini", kSettings));
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    const std::string command = "\"" + explain_program() + "\" --lang en --window 800x600 --dir \"" + folder +
                                "\" -- +joinServer 10.0.0.5 +port 16567 +password " + kPassword;
    ConsoleProgram explain;
    EXPECT_TRUE(explain.start(command, scene.root() + "out.txt", scene.root() + "err.txt"));
    EXPECT_EQ(explain.finish(30000), 0u) << explain.errors();
    return explain.output() + explain.errors();
}

bool has_line(const std::string& text, const std::string& line) {
    return ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
}

// The warning on the US keyboard: the layout line as the locale has it, then the verdict of the
// keys and the characters named.
void expect_us_keyboard_warning(const std::string& layout_line) {
    const std::string report = explain_report();
    EXPECT_TRUE(has_line(report, layout_line)) << report;
    EXPECT_TRUE(has_line(report, "  JIS tables         do not fit this layout: 14 of their characters would come out "
                                 "wrong here"))
        << report;
    EXPECT_TRUE(has_line(report, std::string("  note               KEY_LAYOUT is JIS (or not set), but the keys of the "
                                             "JIS tables give other characters on this layout: ") +
                                     testing::kUsMistyped +
                                     " (a password with them fails). Set KEY_LAYOUT=AUTO in [QUICK_JOIN] of korvel.ini "
                                     "to type by the game window's layout"))
        << report;
    EXPECT_EQ(report.find(kPassword), std::string::npos) << report;
}

bool us_x_keyboard() { return VkKeyScanA('@') == 0x0132; }  // Shift+2

// ToUnicodeEx under Wine gives what the US keyboard model gives, for every key the JIS tables
// press (the digits, the punctuation keys and the key beside the left Shift) and the letters:
// the model korvel-explain assumes on Linux and the tests' fake imitates.
TEST(JisCheck, ToUnicodeExGivesTheUsKeyboardModelsText) {
    ASSERT_TRUE(us_x_keyboard()) << "the X keyboard is not US";
    const KeyboardLayout layout = static_cast<KeyboardLayout>(reinterpret_cast<ULONG_PTR>(GetKeyboardLayout(0)));
    std::string keys = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const unsigned char key : {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE, 0xE2}) {
        keys += static_cast<char>(key);
    }
    for (const char key : keys) {
        for (const bool shift : {false, true}) {
            const std::uint8_t code = static_cast<std::uint8_t>(key);
            const char model = windows_model::us_key_text(code, shift);
            EXPECT_EQ(to_unicode_ex(code, shift, layout), std::string(1, model))
                << "key 0x" << std::hex << unsigned(code) << (shift ? " with Shift" : "");
        }
    }
}

TEST(JisCheck, ExplainNamesTheMistypedCharactersOnTheUsKeyboard) {
    if (GetACP() == 932) GTEST_SKIP() << "the Japanese locale: CodePage932JisCheck";
    ASSERT_TRUE(us_x_keyboard()) << "the X keyboard is not US";
    expect_us_keyboard_warning("  keyboard layout    0x0409 (not Japanese), this console's: a window given with "
                               "--window has no layout of its own");
}

// Under ja_JP.UTF-8 the layout id says Japanese, yet the keys are the US keyboard's: it warns.
TEST(CodePage932JisCheck, ExplainNamesTheMistypedCharactersUnderAJapaneseLayoutId) {
    if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
    ASSERT_TRUE(us_x_keyboard()) << "the X keyboard is not US";
    expect_us_keyboard_warning("  keyboard layout    0x0411 (Japanese), this console's: a window given with "
                               "--window has no layout of its own");
}

// On a Japanese X keyboard every key of the JIS tables gives its character, though the layout
// id (LANG is not Japanese) says US: no warning.
TEST(JisKeyboard, ExplainFindsTheJisTablesFitAJapaneseKeyboard) {
    if (!japanese_x_keyboard()) GTEST_SKIP() << kNoJapaneseKeyboard;
    const std::string report = explain_report();
    EXPECT_TRUE(has_line(report, "  keyboard layout    0x0409 (not Japanese), this console's: a window given with "
                                 "--window has no layout of its own"))
        << report;
    EXPECT_TRUE(has_line(report, "  JIS tables         fit this layout: each of their keys gives its character here"))
        << report;
    EXPECT_EQ(report.find("KEY_LAYOUT is JIS (or not set)"), std::string::npos) << report;
}

}  // namespace
}  // namespace korvel::e2e
