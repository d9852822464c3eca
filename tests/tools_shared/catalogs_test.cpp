// Every pair of catalogs of the tools: the same keys in English and Japanese, the same
// placeholders in each message, no empty text, and Japanese that is Japanese.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calibrate/messages.h"
#include "explain/messages.h"
#include "tools_shared/shared_messages.h"

namespace korvel::tools {
namespace {

struct CatalogPair {
    const char* name;
    const Catalog* english;
    const Catalog* japanese;
};

const CatalogPair kPairs[] = {
    {"shared", &kSharedEnglish, &kSharedJapanese},
    {"korvel-calibrate", &calibrate::kEnglish, &calibrate::kJapanese},
    {"korvel-explain", &explain::kEnglish, &explain::kJapanese},
    {"korvel-explain's quick join", &explain::kQuickJoinEnglish, &explain::kQuickJoinJapanese},
    {"korvel-explain's rehearsal", &explain::kRehearseEnglish, &explain::kRehearseJapanese},
};

TEST(Catalogs, BothLanguagesHaveEveryKeyWithTheSamePlaceholders) {
    for (const CatalogPair& pair : kPairs) {
        EXPECT_EQ(catalog_differences(*pair.english, *pair.japanese), std::vector<std::string>{}) << pair.name;
    }
}

TEST(Catalogs, NoKeyIsInTwoCatalogsOfOneTool) {
    // A tool looks its own catalog up first, so a key of its own would hide a shared one.
    for (const Catalog* own : {&calibrate::kEnglish, &explain::kEnglish}) {
        for (std::size_t i = 0; i < own->count; ++i) {
            EXPECT_EQ(find_text(kSharedEnglish, own->messages[i].key), nullptr) << own->messages[i].key;
        }
    }
    // korvel-explain's quick-join and rehearsal words stand beside its own: a key in two would
    // be said from whichever is looked up first.
    for (const Catalog* beside : {&explain::kQuickJoinEnglish, &explain::kRehearseEnglish}) {
        for (std::size_t i = 0; i < beside->count; ++i) {
            const char* key = beside->messages[i].key;
            EXPECT_EQ(find_text(kSharedEnglish, key), nullptr) << key;
            EXPECT_EQ(find_text(explain::kEnglish, key), nullptr) << key;
            if (beside != &explain::kQuickJoinEnglish) EXPECT_EQ(find_text(explain::kQuickJoinEnglish, key), nullptr) << key;
        }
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

TEST(Catalogs, EveryJapaneseTextWithWordsIsInJapanese) {
    // Texts that are only placeholders, keys and signs stay as they are.
    const char* const kSameInBoth[] = {"section_bad"};
    for (const CatalogPair& pair : kPairs) {
        for (std::size_t i = 0; i < pair.japanese->count; ++i) {
            const Message& message = pair.japanese->messages[i];
            bool same = false;
            for (const char* key : kSameInBoth) same = same || std::strcmp(key, message.key) == 0;
            if (same) continue;
            EXPECT_TRUE(has_japanese(message.text)) << pair.name << ": " << message.key;
        }
    }
}

TEST(Catalogs, EnglishTextsAreAscii) {
    for (const CatalogPair& pair : kPairs) {
        for (std::size_t i = 0; i < pair.english->count; ++i) {
            for (const char* at = pair.english->messages[i].text; *at != 0; ++at) {
                EXPECT_LT(static_cast<unsigned char>(*at), 0x80) << pair.english->messages[i].key;
            }
        }
    }
}

// Every key the tools' code names is in the catalogs it is looked up in: a key that is not
// would print itself. The code's keys are its string literals of the form of a key (lower-case
// words joined by '.' or '_'), but for file names and the names of system functions.
TEST(Catalogs, EveryKeyTheCodeNamesIsInItsCatalogs) {
    struct Tool {
        const char* folder;
        std::vector<const Catalog*> catalogs;
    };
    const Tool tools[] = {
        {"src/explain", {&explain::kEnglish, &explain::kQuickJoinEnglish, &explain::kRehearseEnglish, &kSharedEnglish}},
        {"src/calibrate", {&calibrate::kEnglish, &kSharedEnglish}},
        {"src/tools_shared", {&kSharedEnglish}},
    };
    const std::regex literal("\"([a-z][a-z0-9_]*(\\.[a-z0-9_]+)*)\"");
    const std::regex not_a_key("(.*\\.(dll|ini|exe|bak|txt|html|md))|wine_get_version");
    int keys = 0;
    for (const Tool& tool : tools) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(KORVEL_SOURCE_DIR) + "/" + tool.folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".cpp" || name.find("messages") != std::string::npos) continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            const std::string source = text.str();
            for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator();
                 ++it) {
                const std::string key = (*it)[1].str();
                if (key.find_first_of("._") == std::string::npos || std::regex_match(key, not_a_key)) continue;
                bool found = false;
                for (const Catalog* catalog : tool.catalogs) found = found || find_text(*catalog, key.c_str()) != nullptr;
                EXPECT_TRUE(found) << tool.folder << "/" << name << " names \"" << key << "\", which no catalog has";
                ++keys;
            }
        }
    }
    EXPECT_GT(keys, 300);
}

}  // namespace
}  // namespace korvel::tools
