// The message tables of the tools, row by row: each id says its own row's texts, and the
// Japanese texts are Japanese, the English ones plain ASCII. (That every row has both texts
// with the same placeholders is checked while the tables compile: planted_tables/.)
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "calibrate/messages.h"
#include "explain/messages.h"
#include "rehearse/messages.h"
#include "tools_shared/console_text.h"
#include "tools_shared/console_wrap.h"

namespace korvel::tools {
namespace {

struct Row {
    const char* table;
    const char* id;
    const char* english;
    const char* japanese;
    std::string said_in_english;
    std::string said_in_japanese;
};

// Every row of the rehearsal's table (korvel-explain --rehearse), beside what its id says in
// each language.
std::vector<Row> rehearsal_rows() {
    const Messages en(Language::English);
    const Messages ja(Language::Japanese);
    std::vector<Row> rows;
#define KORVEL_MESSAGE(id, english, japanese) \
    rows.push_back({"rehearse", #id, english, japanese, en(rehearse::Message::id), ja(rehearse::Message::id)});
#include "rehearse/message_table.inc"
#undef KORVEL_MESSAGE
    return rows;
}

// Every row of the four tables, beside what its id says in each language.
std::vector<Row> all_rows() {
    const Messages en(Language::English);
    const Messages ja(Language::Japanese);
    std::vector<Row> rows;
#define KORVEL_MESSAGE(id, english, japanese) \
    rows.push_back({"tools_shared", #id, english, japanese, en(Message::id), ja(Message::id)});
#include "tools_shared/message_table.inc"
#undef KORVEL_MESSAGE
#define KORVEL_MESSAGE(id, english, japanese) \
    rows.push_back({"explain", #id, english, japanese, en(explain::Message::id), ja(explain::Message::id)});
#include "explain/message_table.inc"
#undef KORVEL_MESSAGE
#define KORVEL_MESSAGE(id, english, japanese) \
    rows.push_back({"calibrate", #id, english, japanese, en(calibrate::Message::id), ja(calibrate::Message::id)});
#include "calibrate/message_table.inc"
#undef KORVEL_MESSAGE
    for (Row& row : rehearsal_rows()) rows.push_back(row);
    return rows;
}

TEST(MessageTables, EachIdSaysItsOwnRow) {
    // Said without values, a text comes back as written, placeholders and all.
    for (const Row& row : all_rows()) {
        EXPECT_EQ(row.said_in_english, row.english) << row.id;
        EXPECT_EQ(row.said_in_japanese, row.japanese) << row.id;
    }
}

// Whether a text holds a character of the Japanese scripts (hiragana, katakana, the CJK
// ideographs, the full-width punctuation), in UTF-8.
bool has_japanese(const char* text) {
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(text); *at != 0; ++at) {
        if (*at == 0xE3 || (*at >= 0xE4 && *at <= 0xE9) || *at == 0xEF) return true;
    }
    return false;
}

// Japanese puts no blank after 、 or 。, not even before a word of the Latin alphabet.
TEST(MessageTables, EveryJapaneseTextWithWordsIsInJapanese) {
    // Texts that are only placeholders and signs stay as they are.
    const char* const kSameInBoth[] = {"usage_picture_label"};
    for (const Row& row : all_rows()) {
        bool same = false;
        for (const char* id : kSameInBoth) same = same || std::strcmp(id, row.id) == 0;
        if (!same) EXPECT_TRUE(has_japanese(row.japanese)) << row.id;
        const std::string text = row.japanese;
        for (const char* mark : {"\xE3\x80\x81 ", "\xE3\x80\x82 "}) {  // 、 。
            const std::size_t at = text.find(mark);
            EXPECT_EQ(at, std::string::npos) << row.id << ": a blank after " << std::string(mark, 3) << " in \""
                                             << text.substr(at == std::string::npos ? 0 : at > 30 ? at - 30 : 0, 60) << "\"";
        }
    }
}

TEST(MessageTables, EnglishTextsAreAscii) {
    for (const Row& row : all_rows()) {
        for (const char* at = row.english; *at != 0; ++at) EXPECT_LT(static_cast<unsigned char>(*at), 0x80) << row.id;
    }
}

// The text's lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// Whether a line stops in the middle of a sentence: on a letter, a digit, a comma or a Japanese
// character that is no closing mark.
bool stops_mid_sentence(const std::string& line) {
    if (line.empty()) return false;
    const unsigned char last = static_cast<unsigned char>(line.back());
    if (last < 0x80) return std::isalnum(last) != 0 || last == ',';
    std::size_t at = line.size();
    while (at > 0 && (static_cast<unsigned char>(line[at - 1]) & 0xC0) == 0x80) --at;
    const std::string character = line.substr(at - 1);
    for (const char* closing : {"\xE3\x80\x82", "\xEF\xBC\x9A", "\xEF\xBC\x89", "\xE3\x80\x8D"}) {
        if (character == closing) return false;  // 。 ： ） 」
    }
    return true;
}

// The console breaks each line of a text on its own and never joins two, so a paragraph is one
// line of its text: broken beforehand, it would come out with a stub of a few words after each
// of its lines on a console narrower than the table's lines.
TEST(MessageTables, AParagraphIsOneLineOfItsText) {
    for (const Row& row : all_rows()) {
        for (const char* text : {row.english, row.japanese}) {
            const std::vector<std::string> lines = lines_of(text);
            for (std::size_t i = 1; i < lines.size(); ++i) {
                const std::string& before = lines[i - 1];
                const std::string& line = lines[i];
                const std::size_t indent = leading_blanks(line);
                if (line.find_first_not_of(' ') == std::string::npos || before.find_first_not_of(' ') == std::string::npos ||
                    list_mark_end(line, indent) != 0 || line[indent] == '{' || before.back() == '}' ||
                    (indent == 2 && line.find("  ", 3) != std::string::npos) ||  // the next option's line
                    (before.compare(0, 4, "  --") == 0 && before.find("  ", 3) == std::string::npos)) {  // an
                    continue;  // option's name alone on its line, its words on the next
                }
                EXPECT_FALSE(indent >= leading_blanks(before) && stops_mid_sentence(before))
                    << row.id << ": a paragraph broken after \"" << before << "\"";
            }
        }
    }
}

// korvel-explain's rows hold their sentences and the section writers their layout: no row
// begins with a line break or a blank (a heading's blank line, a list mark or an indent), and
// none ends with a blank line.
TEST(MessageTables, KorvelExplainRowsCarryNoLayout) {
    struct Exception {
        const char* id;
        const char* why;
    };
    const Exception kExceptions[] = {
        // --help: the option list keeps its aligned columns in its rows, each option's words
        // beside its name; written apart they would be harder to read and to translate.
        {"usage_options", "the option list's aligned columns"},
        {"usage_picture", "the option list's aligned columns"},
        {"usage_rehearse", "the option list's aligned columns"},
        {"usage_dir", "the option list's aligned columns"},
        {"usage_dir_own", "the option list's aligned columns"},
        {"usage_tail", "the option list's aligned columns"},
    };
    struct ExplainRow {
        const char* id;
        const char* texts[2];
    };
    const ExplainRow kRows[] = {
#define KORVEL_MESSAGE(id, english, japanese) {#id, {english, japanese}},
#include "explain/message_table.inc"
#undef KORVEL_MESSAGE
    };
    std::size_t excepted = 0;
    for (const ExplainRow& row : kRows) {
        bool exception = false;
        for (const Exception& allowed : kExceptions) exception = exception || std::strcmp(allowed.id, row.id) == 0;
        if (exception) {
            ++excepted;
            continue;
        }
        for (const char* text : row.texts) {
            const std::string said = text;
            EXPECT_FALSE(said[0] == '\n' || said[0] == ' ') << row.id << ": begins with layout: \"" << said.substr(0, 40) << "\"";
            EXPECT_FALSE(said.size() >= 2 && said.compare(said.size() - 2, 2, "\n\n") == 0)
                << row.id << ": ends with a blank line";
        }
    }
    // Every exception names a row of the table (a row gone or renamed leaves the list).
    EXPECT_EQ(excepted, std::size(kExceptions));
}

// A row of the rehearsal's table holds its sentence, or its lines, and nothing of the layout
// around it: the section writers put the blank lines between sections, the line ends, the
// indents and the list marks (rehearse/rehearsal_text.cpp, rehearse/machine.cpp). So no text
// begins with a line end or a blank, and none ends with a blank line.
TEST(MessageTables, TheRehearsalsRowsHoldNoLayout) {
    for (const Row& row : rehearsal_rows()) {
        for (const std::string text : {row.english, row.japanese}) {
            EXPECT_FALSE(text.front() == '\n' || text.front() == ' ') << row.id << ": \"" << text << "\"";
            EXPECT_FALSE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) << row.id;
        }
    }
}

// A row holds its sentences and lines, never the layout around them: the blank line before a
// section, the indent or list mark of an item and the blank line after a heading are written by
// the code that writes the section, in one place for each rule. So no row of the tables held
// to it begins with a line end or a blank, and none ends with a blank line or a blank (the
// start of a sentence another row would finish).
TEST(MessageTables, ARowHoldsNoLayoutAroundItsLines) {
    const char* const kTablesHeld[] = {"calibrate", "tools_shared"};
    for (const Row& row : all_rows()) {
        bool held = false;
        for (const char* table : kTablesHeld) held = held || std::strcmp(table, row.table) == 0;
        if (!held) continue;
        for (const std::string text : {row.english, row.japanese}) {
            EXPECT_TRUE(text.empty() || (text[0] != '\n' && text[0] != ' ')) << row.table << "/" << row.id
                                                                              << ": begins with layout";
            EXPECT_FALSE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0)
                << row.table << "/" << row.id << ": ends with a blank line";
            // The one row said between two items of a list (the characters the JIS tables
            // mistype) is the list's separator, and English puts a blank after its comma.
            if (std::strcmp(row.id, "jis_separator") == 0) continue;
            EXPECT_FALSE(!text.empty() && text.back() == ' ') << row.table << "/" << row.id << ": ends with a blank";
        }
    }
}

}  // namespace
}  // namespace korvel::tools
