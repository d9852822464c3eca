// How WritePrivateProfileStringA changes a profile file under Wine, as one table of cases.
//
// Every expected file here is what the real function wrote: the end-to-end test
// (tests/e2e/profile_write_test.cpp) writes each file, makes the one call under Wine and
// reads the file back; the unit test (tests/platform/profile_writer_test.cpp) holds the
// tests' model of the writer (tests/platform/profile_writer.h) to the same answers.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace korvel::testing {

struct ProfileWriteCase {
    const char* name;   // a test name: letters and digits
    bool exists;        // false: there is no file before the call
    std::string file;   // its bytes before
    const char* section;
    const char* key;
    const char* value;
    std::string expected;  // its bytes after
};

inline void PrintTo(const ProfileWriteCase& c, std::ostream* out) { *out << c.name; }

inline std::vector<ProfileWriteCase> profile_write_cases() {
    return {
        {"ChangedKeyKeepsAFileInTheWritersOwnForm", true,
         "; settings\r\n[USER_INFO]\r\nUSER_NAME=Rookie\r\n; a comment\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n"
         "SEQ_AUTO_CALC=1\r\n[Other]\r\nA=1\r\n",
         "QUICK_JOIN", "SEQ_AUTO_CALC", "0",
         "; settings\r\n[USER_INFO]\r\nUSER_NAME=Rookie\r\n; a comment\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n"
         "SEQ_AUTO_CALC=0\r\n[Other]\r\nA=1\r\n"},
        {"BlankLinesIndentsAndBlanksAroundEqualsGo", true,
         "; top\r\n\r\n[USER_INFO]\r\nUSER_NAME = Rookie  \r\n  ; indented\r\n\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n",
         "QUICK_JOIN", "QUICK_JOIN", "2",
         "; top\r\n[USER_INFO]\r\nUSER_NAME=Rookie\r\n; indented\r\n[QUICK_JOIN]\r\nQUICK_JOIN=2\r\n"},
        {"LineFeedsBecomeCrLf", true, "[A]\nx=1\n[B]\ny=2\n", "A", "x", "9", "[A]\r\nx=9\r\n[B]\r\ny=2\r\n"},
        {"NewKeyAtTheEndOfItsSection", true, "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nline without equals\r\n[Z]\r\nk=v\r\n",
         "quick_join", "SEQ_NAME", "SEQ_800x600",
         "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nline without equals\r\nSEQ_NAME=SEQ_800x600\r\n[Z]\r\nk=v\r\n"},
        {"NewSectionAtTheEndOfTheFile", true, "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n", "SEQ_800x600", "SEQ00_X", "200",
         "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n[SEQ_800x600]\r\nSEQ00_X=200\r\n"},
        {"MissingFileIsCreated", false, "", "SEQ_800x600", "SEQ00_X", "200", "[SEQ_800x600]\r\nSEQ00_X=200\r\n"},
        {"SameValueLeavesTheFileAlone", true, "[A]\n x = 1 \n\n", "A", "x", "1", "[A]\n x = 1 \n\n"},
        {"Utf8MarkStays", true, "\xEF\xBB\xBF[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n", "QUICK_JOIN", "SEQ_NAME", "N",
         "\xEF\xBB\xBF[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_NAME=N\r\n"},
        {"TextAfterAHeaderGoes", true, "[ B ] trailing\r\ny=2\r\n[Y] ]x\r\n", "B", "y", "3",
         "[B]\r\ny=3\r\n[Y]]\r\n"},
        {"KeysBeforeTheFirstHeaderStayWithoutOne", true, "k0=v0\r\n# hash\r\n[A]\r\nx=1\r\n", "A", "x", "2",
         "k0=v0\r\n# hash\r\n[A]\r\nx=2\r\n"},
        {"LastLineWithoutEndGetsOne", true, "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        {"FirstOfTwoSectionsOfANameIsWritten", true, "[A]\r\nx=1\r\n[B]\r\n[a]\r\nz=3\r\n", "A", "z", "4",
         "[A]\r\nx=1\r\nz=4\r\n[B]\r\n[a]\r\nz=3\r\n"},
    };
}

}  // namespace korvel::testing
