#include "launch/launcher_input.h"

#include <gtest/gtest.h>

#include "common/printable.h"

#include <string>

namespace korvel {
namespace {

struct InputCase {
    const char* command_line;
    const char* expected_input;
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << testing::printable(c.command_line); }
};

class LauncherInputTest : public ::testing::TestWithParam<InputCase> {};

TEST_P(LauncherInputTest, SkipsTheProgramNameAndTheBlanksAfterIt) {
    EXPECT_EQ(std::string(launcher_input(GetParam().command_line)), GetParam().expected_input);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherInputTest,
    ::testing::Values(
        InputCase{"\"C:\\Game Folder\\korvel.exe\" +port 1", "+port 1"},
        InputCase{"C:\\Games\\korvel.exe +port 1", "+port 1"},
        InputCase{"C:\\Games\\korvel.exe\t\t+port 1", "+port 1"},
        InputCase{"\"C:\\a\\korvel.exe\"", ""},
        InputCase{"\"C:\\a\\korvel.exe\" ", ""},
        InputCase{"korvel.exe", ""},
        InputCase{"", ""},
        // A quoted name ends at the next quote, even with no blank after it.
        InputCase{"\"C:\\a\\korvel.exe\"+port 1", "+port 1"},
        // An unquoted name is not ended by a quote inside it.
        InputCase{"C:\\a\"b c\"\\korvel.exe +x", "c\"\\korvel.exe +x"},
        // An unterminated quote takes the whole text as the name.
        InputCase{"\"C:\\a\\korvel.exe +port 1", ""},
        // Control characters count as blanks; the input's own blanks at the end stay.
        InputCase{"k.exe \x01\x1f +a ", "+a "},
        // Bytes above 0x7F are part of a name, not blanks.
        InputCase{"C:\\\xe3\x82\xb2\\korvel.exe +a", "+a"},
        InputCase{"\xa0k.exe +a", "+a"}));

}  // namespace
}  // namespace korvel
