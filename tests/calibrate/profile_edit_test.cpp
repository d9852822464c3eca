// Editing some keys of a profile file by their lines alone, and the check of a written
// korvel.ini: only the calibration's lines may change.
#include <gtest/gtest.h>

#include "calibrate/profile_edit.h"
#include "common/printable.h"

namespace korvel::calibrate {
namespace {

using korvel::testing::printable;

const std::vector<ProfileKey> kKeys = {{"QUICK_JOIN", "SEQ_AUTO_CALC"}, {"QUICK_JOIN", "SEQ_NAME"},
                                   {"SEQ_800x600", "SEQ00_X"}, {"SEQ_800x600", "SEQ00_Y"}};

struct KeptCase {
    const char* name;
    std::string before;
    std::string after;
    bool kept;
    LineChange change;  // the first change, when not kept
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

class KeptOtherLinesTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptOtherLinesTest, JudgesTheWrite) {
    const KeptCase& c = GetParam();
    LineChange change;
    EXPECT_EQ(kept_other_lines(c.before, c.after, kKeys, change), c.kept) << change.before << change.after;
    EXPECT_EQ(change.kind, c.change.kind);
    EXPECT_EQ(printable(change.before), printable(c.change.before));
    EXPECT_EQ(printable(change.after), printable(c.change.after));
    if (c.change.line != 0) EXPECT_EQ(change.line, c.change.line) << "the line's number";
    EXPECT_EQ(change.blank_lines, c.change.blank_lines);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, KeptOtherLinesTest,
    ::testing::Values(
        KeptCase{"ProfileValuesChangedAndAdded", "; c\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC = 1\r\n\r\n[X]\r\n",
                 "; c\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n\r\n[X]\r\n"
                 "[SEQ_800x600]\r\nSEQ00_X=1\r\nSEQ00_Y=2\r\n",
                 true, {}},
        KeptCase{"MissingFileCreated", "",
                 "[QUICK_JOIN]\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=N\r\n[SEQ_800x600]\r\nSEQ00_X=1\r\n", true, {}},
        KeptCase{"ProfileKeysInLetterCaseAndBlanksOfTheFile", "[ quick_join ]\r\nseq_auto_calc=1\r\n",
                 "[ quick_join ]\r\nSEQ_AUTO_CALC=0\r\n", true, {}},
        KeptCase{"BlankLineDropped", "[QUICK_JOIN]\r\n\r\nQUICK_JOIN=1\r\n", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n", false,
                 {LineChange::Kind::BlanksDropped, "", "", 2, 1, {}}},
        KeptCase{"BlankLinesDropped", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n\r\n \t\r\n[X]\r\n",
                 "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n[X]\r\n", false, {LineChange::Kind::BlanksDropped, "", "", 3, 2, {}}},
        KeptCase{"BlankLinesDroppedAtTheEnd", "[A]\r\nx=1\r\n\r\n\r\n", "[A]\r\nx=1\r\n", false,
                 {LineChange::Kind::BlanksDropped, "", "", 3, 2, {}}},
        KeptCase{"BlanksAroundAnotherKeysEquals", "[USER_INFO]\r\nUSER_NAME = a\r\n", "[USER_INFO]\r\nUSER_NAME=a\r\n",
                 false, {LineChange::Kind::Became, "USER_NAME = a", "USER_NAME=a", 2, 0, {}}},
        KeptCase{"LineEndsChanged", "[A]\nx=1\n", "[A]\r\nx=1\r\n", false, {LineChange::Kind::EndChanged, "[A]", ""}},
        KeptCase{"LastLineGainsAnEnd", "[QUICK_JOIN]\r\nQUICK_JOIN=1", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_NAME=N\r\n",
                 true, {}},
        KeptCase{"SameKeyInAnotherSectionIsNotOwn", "[SEQ_1024x768]\r\nSEQ00_X=5\r\n",
                 "[SEQ_1024x768]\r\nSEQ00_X=6\r\n", false, {LineChange::Kind::Became, "SEQ00_X=5", "SEQ00_X=6"}},
        KeptCase{"SecondSectionOfTheNameIsNotOwn", "[QUICK_JOIN]\r\n[QUICK_JOIN]\r\nSEQ_NAME=a\r\n",
                 "[QUICK_JOIN]\r\nSEQ_NAME=b\r\n[QUICK_JOIN]\r\nSEQ_NAME=b\r\n", false,
                 {LineChange::Kind::Became, "SEQ_NAME=a", "SEQ_NAME=b"}},
        KeptCase{"SecondLineOfAnProfileKeyIsNotOwn", "[QUICK_JOIN]\r\nSEQ_NAME=a\r\nSEQ_NAME=x\r\n",
                 "[QUICK_JOIN]\r\nSEQ_NAME=b\r\n", false, {LineChange::Kind::Gone, "SEQ_NAME=x", ""}},
        KeptCase{"CommentLostAfterAnProfileKey", "[QUICK_JOIN]\r\nSEQ_NAME=a\r\n; keep\r\n",
                 "[QUICK_JOIN]\r\nSEQ_NAME=b\r\n", false, {LineChange::Kind::Gone, "; keep", ""}},
        KeptCase{"LineAdded", "[A]\r\n", "[A]\r\nB=1\r\n", false, {LineChange::Kind::Added, "", "B=1", 2, 0, {}}},
        KeptCase{"BlankLineAddedBeforeANewSection", "[QUICK_JOIN]\r\nSEQ_NAME=a\r\n\r\n[X]\r\n",
                 "[QUICK_JOIN]\r\nSEQ_NAME=b\r\n\r\n[X]\r\n\r\n[SEQ_800x600]\r\nSEQ00_X=1\r\n", true, {}},
        KeptCase{"BlankLinesAddedAtTheEnd", "[A]\r\nx=1", "[A]\r\nx=1\r\n\r\n\r\n", true, {}},
        KeptCase{"BlankLineMovedIsStillOne", "[A]\r\n\r\nx=1\r\n", "[A]\r\nx=1\r\n\r\n", false,
                 {LineChange::Kind::BlanksDropped, "", "", 2, 1, {}}},
        KeptCase{"MarkKept", "\xEF\xBB\xBF[QUICK_JOIN]\r\nSEQ_NAME=a\r\n", "\xEF\xBB\xBF[QUICK_JOIN]\r\nSEQ_NAME=b\r\n",
                 true, {}},
        KeptCase{"MarkLost", "\xEF\xBB\xBF[QUICK_JOIN]\r\n", "[QUICK_JOIN]\r\n", false,
                 {LineChange::Kind::Became, "\xEF\xBB\xBF[QUICK_JOIN]", "[QUICK_JOIN]"}}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::calibrate

namespace korvel::calibrate {
namespace {

struct EditCase {
    const char* name;
    std::string before;
    std::string after;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

const std::vector<ProfileValue> kValues = {{{"QUICK_JOIN", "SEQ_AUTO_CALC"}, "0"},
                                       {{"QUICK_JOIN", "SEQ_NAME"}, "SEQ_800x600"},
                                       {{"SEQ_800x600", "SEQ00_X"}, "12"},
                                       {{"SEQ_800x600", "SEQ00_Y"}, "34"}};

class EditKeyLinesTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditKeyLinesTest, ChangesOnlyTheKeysLines) {
    const EditCase& c = GetParam();
    const std::string edited = edit_key_lines(c.before, kValues);
    EXPECT_EQ(printable(edited, 400), printable(c.after, 400));
    std::vector<ProfileKey> keys;
    for (const ProfileValue& wanted : kValues) keys.push_back(wanted.key);
    LineChange change;
    EXPECT_TRUE(kept_other_lines(c.before, edited, keys, change)) << change.before << change.after;
}

INSTANTIATE_TEST_SUITE_P(
    Files, EditKeyLinesTest,
    ::testing::Values(
        EditCase{
            "EmptyFile", "",
            "[QUICK_JOIN]\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n[SEQ_800x600]\r\nSEQ00_X=12\r\nSEQ00_Y=34\r\n"},
        EditCase{
            "ValuesReplacedWithTheBlanksBeforeThem",
            "[QUICK_JOIN]\r\nSEQ_AUTO_CALC = 1 ; old\r\nSEQ_NAME=\t x\r\n[SEQ_800x600]\r\nSEQ00_X =5\r\nSEQ00_Y=6\r\n",
            "[QUICK_JOIN]\r\nSEQ_AUTO_CALC = 0\r\nSEQ_NAME=\t SEQ_800x600\r\n[SEQ_800x600]\r\nSEQ00_X "
            "=12\r\nSEQ00_Y=34\r\n"},
        EditCase{"KeysAfterTheLastKeyLineOfTheirSection",
                 "[QUICK_JOIN]\n; comment\nQUICK_JOIN=1\n\n; about the next section\n[Other]\nA=1\n",
                 "[QUICK_JOIN]\n; comment\nQUICK_JOIN=1\nSEQ_AUTO_CALC=0\nSEQ_NAME=SEQ_800x600\n\n; about the next "
                 "section\n[Other]\nA=1\n[SEQ_800x600]\nSEQ00_X=12\nSEQ00_Y=34\n"},
        EditCase{"SectionWithoutKeys", "[QUICK_JOIN]\r\n\r\n[SEQ_800x600]\r\n",
                 "[QUICK_JOIN]\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n\r\n[SEQ_800x600]\r\nSEQ00_X=12\r\nSEQ00_"
                 "Y=34\r\n"},
        EditCase{"KeyLineWithoutEquals", "[QUICK_JOIN]\nSEQ_NAME\n[SEQ_800x600]\nSEQ00_X=1\nSEQ00_Y=2\n",
                 "[QUICK_JOIN]\nSEQ_NAME=SEQ_800x600\nSEQ_AUTO_CALC=0\n[SEQ_800x600]\nSEQ00_X=12\nSEQ00_Y=34\n"},
        EditCase{"LastLineWithoutEnd", "[QUICK_JOIN]\nQUICK_JOIN=1",
                 "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=0\nSEQ_NAME=SEQ_800x600\n[SEQ_800x600]\nSEQ00_X=12\nSEQ00_"
                 "Y=34\n"},
        EditCase{"LetterCaseAndBlanksOfTheFile", "[ quick_join ]\r\nseq_auto_calc=1\r\n[seq_800X600]\r\nseq00_x=1\r\n",
                 "[ quick_join "
                 "]\r\nseq_auto_calc=0\r\nSEQ_NAME=SEQ_800x600\r\n[seq_800X600]\r\nseq00_x=12\r\nSEQ00_Y=34\r\n"},
        EditCase{"OnlyTheFirstSectionOfAName", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n[QUICK_JOIN]\r\nSEQ_NAME=old\r\n",
                 "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n[QUICK_JOIN]\r\nSEQ_NAME="
                 "old\r\n"
                 "[SEQ_800x600]\r\nSEQ00_X=12\r\nSEQ00_Y=34\r\n"},
        EditCase{
            "Utf8MarkBeforeTheFirstHeader", "\xEF\xBB\xBF[QUICK_JOIN]\r\nSEQ_NAME=a\r\n",
            "\xEF\xBB\xBF[QUICK_JOIN]\r\nSEQ_NAME=SEQ_800x600\r\nSEQ_AUTO_CALC=0\r\n[SEQ_800x600]\r\nSEQ00_X=12\r\n"
            "SEQ00_Y=34\r\n"},
        // New lines take the line end of the line they follow, in a file of mixed line ends.
        EditCase{"MixedLineEndsNewLinesTakeTheirNeighbours",
                 "; first\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\n[SEQ_800x600]\rSEQ00_X=1\r\n; end\r",
                 "; first\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\nSEQ_AUTO_CALC=0\nSEQ_NAME=SEQ_800x600\n[SEQ_800x600]\rSEQ00_"
                 "X=12\r\nSEQ00_Y=34\r\n; end\r"},
        EditCase{"MixedLineEndsANewSectionTakesTheLastLinesEnd", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n; end\n",
                 "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n; "
                 "end\n[SEQ_800x600]\nSEQ00_X=12\nSEQ00_Y=34\n"},
        EditCase{"MixedLineEndsALastLineWithoutOneTakesTheLineBefore", "[QUICK_JOIN]\r\nA=1\rQUICK_JOIN=1",
                 "[QUICK_JOIN]\r\nA=1\rQUICK_JOIN=1\rSEQ_AUTO_CALC=0\rSEQ_NAME=SEQ_800x600\r[SEQ_800x600]\rSEQ00_X="
                 "12\rSEQ00_Y=34\r"},
        EditCase{"OneLineWithoutAnEndGetsCrLf", "[QUICK_JOIN]",
                 "[QUICK_JOIN]\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n[SEQ_800x600]\r\nSEQ00_X=12\r\nSEQ00_Y="
                 "34\r\n"},
        EditCase{
            "KeysBeforeTheFirstHeaderAreNotOwn", "SEQ_NAME=x\r\n[QUICK_JOIN]\r\n",
            "SEQ_NAME=x\r\n[QUICK_JOIN]\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=SEQ_800x600\r\n[SEQ_800x600]\r\nSEQ00_X=12\r\n"
            "SEQ00_Y=34\r\n"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::calibrate

namespace korvel::calibrate {
namespace {

TEST(Utf16Form, IsTheByteOrderMarkOfUtf16Only) {
    EXPECT_EQ(utf16_form(std::string("\xFF\xFE[\0A\0]\0", 8)), "UTF-16 LE");
    EXPECT_EQ(utf16_form(std::string("\xFE\xFF\0[\0A\0]", 8)), "UTF-16 BE");
    EXPECT_EQ(utf16_form("\xEF\xBB\xBF[A]"), "");
    EXPECT_EQ(utf16_form("[A]\r\n"), "");
    EXPECT_EQ(utf16_form("\xFF"), "");
    EXPECT_EQ(utf16_form(""), "");
}

TEST(ShownLine, CarriesPrintableAsciiOnly) {
    EXPECT_EQ(shown_line("USER_NAME = a"), "\"USER_NAME = a\"");
    EXPECT_EQ(shown_line(std::string("[\0Q\0", 4)), "\"[\\x00Q\\x00\"");
    EXPECT_EQ(shown_line("caf\xC3\xA9\t\x7F"), "\"caf\\xC3\\xA9\\x09\\x7F\"");
}

}  // namespace
}  // namespace korvel::calibrate
