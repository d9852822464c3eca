// How GetPrivateProfileStringA reads a profile file, as one table of cases.
//
// Every expected value and length here was produced by the real function: the end-to-end
// test (tests/e2e/profile_test.cpp) writes each file and asks Windows' reader under Wine,
// with the ANSI code page 1252; the unit test (tests/platform/profile_rules_test.cpp) asks
// the recording fake, so the fake's profile reader is held to the real one. A case whose
// answer is not yet known is written with a guess, run on Wine, and corrected from its
// failure message.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace korvel::testing {

struct ProfileCase {
    const char* name;      // a test name: letters and digits
    std::string file;      // the file's bytes
    const char* section;
    const char* key;
    const char* default_value;
    std::uint32_t size;    // the buffer size passed
    std::string expected;  // the bytes before the terminator
    std::uint32_t expected_length;  // the value returned
};

// Test names and failure messages show a case by its name.
inline void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

namespace profile_files {

// The bytes of a string literal, embedded zero bytes included.
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// A file in UTF-16 with its byte order mark, little- or big-endian.
inline std::string utf16(const std::u16string& text, bool big_endian = false) {
    std::string file = big_endian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
    for (char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        file += big_endian ? high : low;
        file += big_endian ? low : high;
    }
    return file;
}

// A file in UTF-8 with its byte order mark.
inline std::string utf8(const std::string& text) { return "\xEF\xBB\xBF" + text; }

// A value of n characters: abcdefghij repeated.
inline std::string letters(std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 10);
    return text;
}

}  // namespace profile_files

inline const std::vector<ProfileCase>& profile_cases() {
    using namespace profile_files;
    static const std::vector<ProfileCase> cases = {
        // Names: section and key matched without regard to ASCII letter case only.
        {"CaseOfNames", "[Sec]\nKey=v\n", "sEC", "kEY", "", 100, "v", 1},
        {"CaseOfNonAsciiNamesMatters", "[S\xE9]\nk\xE9=v\n", "S\xC9", "k\xC9", "d", 100, "d", 1},
        {"NonAsciiNamesAsWritten", "[S\xE9]\nk\xE9=v\n", "S\xE9", "k\xE9", "d", 100, "v", 1},
        // White space around lines, names and values; inside brackets too.
        {"BlanksAroundEverything", "  [S]  \n  k  =  v w  \n", "S", "k", "", 100, "v w", 3},
        {"TabsAroundEverything", "\t[S]\t\n\tk\t=\tv\t\n", "S", "k", "", 100, "v", 1},
        {"BlanksInsideBrackets", "[ S ]\nk=v\n", "S", "k", "", 100, "v", 1},
        {"TabsInsideBrackets", "[\tS\t]\nk=v\n", "S", "k", "", 100, "v", 1},
        {"BlanksWithinNamesKept", "[ a  b ]\n a  b = v \n", "a  b", "a  b", "d", 100, "v", 1},
        {"BlanksWithinNamesMustMatch", "[ a  b ]\nk=v\n", "a b", "k", "d", 100, "d", 1},
        {"BlanksAroundTheQuery", "[S]\nk=v\n", " S ", "\tk ", "", 100, "v", 1},
        {"VerticalTabFormFeedAndCtrlZAreBlanks", "[S]\n\x1Ak=\x0Bv\x0C\x1A\n", "S", "k", "", 100, "v", 1},
        {"NoBreakSpaceIsNoBlank", "[S]\nk=\xA0v\xA0\n", "S", "k", "", 100, "\xA0v\xA0", 3},
        {"TabWithinValueKept", "[S]\nk=a\tb\n", "S", "k", "", 100, "a\tb", 3},
        {"BlanksOnlyValueIsEmpty", "[S]\nk=   \n", "S", "k", "d", 100, "", 0},
        {"EmptyValue", "[S]\nk=\n", "S", "k", "d", 100, "", 0},
        {"EqualsWithinValue", "[S]\nk=a=b\n", "S", "k", "", 100, "a=b", 3},
        // One pair of enclosing quotes, double or single, comes off.
        {"DoubleQuotes", "[S]\nk=\"v w\"\n", "S", "k", "", 100, "v w", 3},
        {"SingleQuotes", "[S]\nk='v w'\n", "S", "k", "", 100, "v w", 3},
        {"QuotesInsideBlanks", "[S]\nk = \" v \" \n", "S", "k", "", 100, " v ", 3},
        {"MismatchedQuotesStay", "[S]\nk=\"mis'\n", "S", "k", "", 100, "\"mis'", 5},
        {"SingleThenDoubleStay", "[S]\nk='v\"\n", "S", "k", "", 100, "'v\"", 3},
        {"DoubledQuotesLoseOnePair", "[S]\nk=\"\"inner\"\"\n", "S", "k", "", 100, "\"inner\"", 7},
        {"LoneQuoteStays", "[S]\nk=\"\n", "S", "k", "", 100, "\"", 1},
        {"EmptyQuotes", "[S]\nk=\"\"\n", "S", "k", "d", 100, "", 0},
        {"OpeningQuoteOnly", "[S]\nk=\"abc\n", "S", "k", "", 100, "\"abc", 4},
        {"ClosingQuoteOnly", "[S]\nk=abc\"\n", "S", "k", "", 100, "abc\"", 4},
        {"QuoteBeforeCommentStays", "[S]\nk=\"v\" ;c\n", "S", "k", "", 100, "\"v\" ;c", 6},
        // The buffer: at most size - 1 characters; a quoted value loses its last character
        // when its closing quote falls just outside.
        {"CutToBufferSize", "[S]\nk=abcdef\n", "S", "k", "", 4, "abc", 3},
        {"FitsBufferExactly", "[S]\nk=abcdef\n", "S", "k", "", 7, "abcdef", 6},
        {"OneTooLong", "[S]\nk=abcdef\n", "S", "k", "", 6, "abcde", 5},
        {"BufferOfOne", "[S]\nk=abc\n", "S", "k", "", 1, "", 0},
        {"QuotedCut", "[S]\nk=\"abcdef\"\n", "S", "k", "", 4, "abc", 3},
        {"QuotedOneTooLong", "[S]\nk=\"abcdef\"\n", "S", "k", "", 6, "abcde", 5},
        {"QuotedClosingQuoteOutside", "[S]\nk=\"abcdef\"\n", "S", "k", "", 7, "abcde", 5},
        {"QuotedClosingQuoteInside", "[S]\nk=\"abcdef\"\n", "S", "k", "", 8, "abcdef", 6},
        {"QuotedWithRoomToSpare", "[S]\nk=\"abcdef\"\n", "S", "k", "", 9, "abcdef", 6},
        {"QuotedBufferOfTwo", "[S]\nk=\"abc\"\n", "S", "k", "", 2, "a", 1},
        {"NinetyNineFitInHundred", "[S]\nk=" + letters(99) + "\n", "S", "k", "", 100, letters(99), 99},
        {"HundredCutToNinetyNine", "[S]\nk=" + letters(100) + "\n", "S", "k", "", 100, letters(99), 99},
        {"Quoted98InHundred", "[S]\nk=\"" + letters(98) + "\"\n", "S", "k", "", 100, letters(98), 98},
        {"Quoted99InHundredLosesOne", "[S]\nk=\"" + letters(99) + "\"\n", "S", "k", "", 100, letters(98), 98},
        {"Quoted100InHundred", "[S]\nk=\"" + letters(100) + "\"\n", "S", "k", "", 100, letters(99), 99},
        // Comments: a ';' line is an ordinary line (its key starts with ';'); within a value
        // a ';' is text.
        {"SemicolonWithinValue", "[S]\nk=v ;c\n", "S", "k", "", 100, "v ;c", 4},
        {"SemicolonLineHidesNoKey", "[S]\n;k=c\n", "S", "k", "d", 100, "d", 1},
        {"SemicolonLineIsAKey", "[S]\n  ;k=c\n", "S", ";k", "d", 100, "c", 1},
        {"HashLineIsAKey", "[S]\n#k=c\n", "S", "#k", "d", 100, "c", 1},
        // Duplicates: the first key of a name wins, and only the first section of a name is
        // searched.
        {"FirstOfDuplicateKeys", "[S]\nk=1\nk=2\n", "S", "k", "", 100, "1", 1},
        {"SecondSectionAddsNothing", "[S]\na=1\n[T]\nb=2\n[S]\nc=3\n", "S", "c", "d", 100, "d", 1},
        {"FirstSectionOfAName", "[S]\na=1\n[T]\nb=2\n[s]\na=3\n", "S", "a", "d", 100, "1", 1},
        {"MissingSection", "[T]\nk=v\n", "S", "k", "d", 100, "d", 1},
        {"KeyInAnotherSection", "[S]\nj=v\n[T]\nk=w\n", "S", "k", "d", 100, "d", 1},
        // Keys before any section belong to a section without a name, the first of that
        // name; so a section "[]" is never found.
        {"KeysBeforeAnySection", "k=v\n[S]\nj=w\n", "", "k", "d", 100, "v", 1},
        {"KeysBeforeAnySectionByBlankName", "k=v\n[S]\n", " ", "k", "d", 100, "v", 1},
        {"KeysBeforeAnySectionNotInNamed", "k=v\n[S]\nj=w\n", "S", "k", "d", 100, "d", 1},
        {"EmptyBracketsNeverFound", "[]\nk=v\n", "", "k", "d", 100, "d", 1},
        {"BlankBracketsNeverFound", "[ ]\nk=v\n", " ", "k", "d", 100, "d", 1},
        {"EmptyBracketsAfterKeys", "k=v\n[]\nk=w\n", "", "k", "d", 100, "v", 1},
        // Odd lines.
        {"LineWithoutEqualsGivesDefault", "[S]\nk\n", "S", "k", "d", 100, "d", 1},
        {"LineWithoutEqualsHidesLaterKey", "[S]\n k \nk=v\n", "S", "k", "d", 100, "d", 1},
        {"LineWithoutEqualsAfterKey", "[S]\nk=v\nk\n", "S", "k", "d", 100, "v", 1},
        {"EmptyKeyName", "[S]\n=v\n", "S", "", "d", 100, "v", 1},
        {"UnclosedBracketIsNoSection", "[S\nk=v\n", "S", "k", "d", 100, "d", 1},
        {"UnclosedBracketLineStaysInSection", "[S]\na=1\n[T\nb=2\n", "S", "b", "d", 100, "2", 1},
        {"TextAfterClosingBracket", "[S] x\nk=v\n", "S", "k", "d", 100, "v", 1},
        {"LastClosingBracketEndsName", "[S]]\nk=v\n", "S]", "k", "d", 100, "v", 1},
        {"ZeroByteEndsValue", bytes("[S]\nk=a\0b\nj=w\n"), "S", "k", "", 100, "a", 1},
        {"ZeroByteEndsKeyName", bytes("[S]\nk\0x=v\n"), "S", "k", "d", 100, "v", 1},
        {"EmptyFile", "", "S", "k", "d", 100, "d", 1},
        // Line ends: LF, CRLF, a lone CR, none at the end.
        {"CrLfLineEnds", "[S]\r\nk=v\r\nj=w\r\n", "S", "j", "", 100, "w", 1},
        {"CrLineEnds", "[S]\rk=v\rj=w\r", "S", "j", "", 100, "w", 1},
        {"CrWithinValueEndsLine", "[S]\nk=a\rb=c\n", "S", "k", "d", 100, "a", 1},
        {"CrWithinValueStartsLine", "[S]\nk=a\rb=c\n", "S", "b", "d", 100, "c", 1},
        {"MixedLineEnds", "[S]\rk=v\nj=w\r\ni=x", "S", "i", "d", 100, "x", 1},
        {"NoFinalLineEnd", "[S]\nk=v", "S", "k", "", 100, "v", 1},
        // Encodings: bytes without a byte order mark are the ANSI code page (1252) and come
        // back as they are; UTF-8 and UTF-16 with a mark come back in code page 1252, with
        // '?' for what it cannot show.
        {"BytesAboveAscii", "[S]\nk=\x80\x81\xA9\xE9\xFF\n", "S", "k", "", 100, "\x80\x81\xA9\xE9\xFF", 5},
        {"Utf8WithoutMarkIsAnsi", "[S]\nk=v\xC3\xA9\n", "S", "k", "", 100, "v\xC3\xA9", 3},
        {"Utf8WithMark", utf8("[S]\nk=v\xC3\xA9\xE2\x82\xAC\xD0\x81\n"), "s", "K", "", 100, "v\xE9\x80?", 4},
        {"Utf8WithMarkBadByte", utf8("[S]\nk=a\xFF" "b\n"), "S", "k", "", 100, "a?b", 3},
        {"Utf8MarkLaterIsText", "[S]\n\xEF\xBB\xBFk=v\n", "S", "k", "d", 100, "d", 1},
        {"Utf16LittleEndian", utf16(u"[S]\r\nk = \"v\u00E9\u20AC\u0401\" \r\n"), "s", "K", "", 100, "v\xE9\x80?", 4},
        {"Utf16BigEndian", utf16(u"[S]\nk=v\u00E9\n", true), "S", "k", "", 100, "v\xE9", 2},
        {"Utf16ControlsAndPairs", utf16(u"[S]\nk=\u0080\u0081\u2019\U0001F600x\n"), "S", "k", "", 100,
         "?\x81\x92??x", 6},
        {"Utf8LongAndBadSequences", utf8("[S]\nk=\xF0\x9F\x98\x80\xC0\xAF\xE2\x82x\n"), "S", "k", "", 100,
         "?????x", 6},
        {"Utf8MarkOnly", utf8(""), "S", "k", "d", 100, "d", 1},
        // The default: trailing blanks (not tabs) come off, and then enclosing quotes.
        {"DefaultTrailingBlanksOff", "[S]\n", "S", "k", "dflt  ", 100, "dflt", 4},
        {"DefaultLeadingBlanksStay", "[S]\n", "S", "k", "  dflt", 100, "  dflt", 6},
        {"DefaultTrailingTabStays", "[S]\n", "S", "k", "dflt\t", 100, "dflt\t", 5},
        {"DefaultOfBlanksKeepsOne", "[S]\n", "S", "k", "   ", 100, " ", 1},
        {"DefaultQuotesOff", "[S]\n", "S", "k", "\"dflt\"  ", 100, "dflt", 4},
        {"DefaultCut", "[S]\n", "S", "k", "abcdef", 4, "abc", 3},
    };
    return cases;
}

// What a reader with GetPrivateProfileStringA's arguments answered for one case. The
// buffer is bigger than the size passed and filled with '#' before the call, so that a write
// past the size shows.
struct ProfileAnswer {
    std::uint32_t length = 0;  // the value returned
    std::string value;         // the bytes before the first zero byte within the size
    bool terminated = false;   // a zero byte right after the value returned
    bool within_size = true;   // nothing written at or beyond the size passed
};

template <typename Read>
ProfileAnswer ask_profile(const ProfileCase& c, const char* path, Read read) {
    constexpr std::uint32_t kSlack = 16;
    std::vector<char> buffer(c.size + kSlack, '#');
    ProfileAnswer answer;
    answer.length = read(c.section, c.key, c.default_value, buffer.data(), c.size, path);
    std::size_t end = 0;
    while (end < c.size && buffer[end] != '\0') ++end;
    answer.value.assign(buffer.data(), end);
    answer.terminated = answer.length < c.size && buffer[answer.length] == '\0';
    for (std::uint32_t i = c.size; i < c.size + kSlack; ++i) {
        if (buffer[i] != '#') answer.within_size = false;
    }
    return answer;
}

}  // namespace korvel::testing
