// The message tables of the tools, row by row: each id says its own row's texts, and the
// Japanese texts are Japanese, the English ones plain ASCII. (That every row has both texts
// with the same placeholders is checked while the tables compile: planted_tables/.)
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calibrate/messages.h"
#include "explain/messages.h"

namespace korvel::tools {
namespace {

struct Row {
    const char* id;
    const char* english;
    const char* japanese;
    std::string said_in_english;
    std::string said_in_japanese;
};

// Every row of the three tables, beside what its id says in each language.
std::vector<Row> all_rows() {
    const Messages en(Language::English);
    const Messages ja(Language::Japanese);
    std::vector<Row> rows;
#define KORVEL_MESSAGE(id, english, japanese) \
    rows.push_back({#id, english, japanese, en(Message::id), ja(Message::id)});
#include "tools_shared/message_table.inc"
#undef KORVEL_MESSAGE
#define KORVEL_MESSAGE(id, english, japanese) \
    rows.push_back({#id, english, japanese, en(explain::Message::id), ja(explain::Message::id)});
#include "explain/message_table.inc"
#undef KORVEL_MESSAGE
#define KORVEL_MESSAGE(id, english, japanese) \
    rows.push_back({#id, english, japanese, en(calibrate::Message::id), ja(calibrate::Message::id)});
#include "calibrate/message_table.inc"
#undef KORVEL_MESSAGE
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

TEST(MessageTables, EveryJapaneseTextWithWordsIsInJapanese) {
    // Texts that are only placeholders and signs stay as they are.
    const char* const kSameInBoth[] = {"section_bad", "usage_picture_label"};
    for (const Row& row : all_rows()) {
        bool same = false;
        for (const char* id : kSameInBoth) same = same || std::strcmp(id, row.id) == 0;
        if (!same) EXPECT_TRUE(has_japanese(row.japanese)) << row.id;
    }
}

TEST(MessageTables, EnglishTextsAreAscii) {
    for (const Row& row : all_rows()) {
        for (const char* at = row.english; *at != 0; ++at) EXPECT_LT(static_cast<unsigned char>(*at), 0x80) << row.id;
    }
}

}  // namespace
}  // namespace korvel::tools
