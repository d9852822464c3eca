// The words of korvel-explain and korvel-calibrate in the player's language. Every text a tool
// prints is a message of a catalog: one catalog per language, each with the same keys, the
// text written as a speaker of that language writes it. A text holds placeholders {0} to {9},
// filled in when it is said; each language puts them where its sentence needs them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvel::tools {

enum class Language { English, Japanese };

// One message: its key, the same in every catalog, and its text in one language (UTF-8).
struct Message {
    const char* key;
    const char* text;
};

// The messages of one language.
struct Catalog {
    const Message* messages;
    std::size_t count;
};

template <std::size_t N>
constexpr Catalog catalog_of(const Message (&messages)[N]) {
    return Catalog{messages, N};
}

// A message not yet said in any language: its key and the values of its placeholders.
struct Text {
    const char* key = nullptr;
    std::vector<std::string> values;
};

// The text with each placeholder {n} replaced by values[n]; a placeholder without a value,
// and every other brace, stay as they are.
std::string fill(const std::string& text, const std::vector<std::string>& values);

// The numbers of the placeholders in a text, each once, in increasing order.
std::vector<int> placeholders(const char* text);

// The text of key in catalog; null when the catalog has no such key.
const char* find_text(const Catalog& catalog, const char* key);

// What is wrong between two catalogs of the same messages, one line each: a key given twice
// or missing from either, an empty text, placeholders that differ. Empty when they agree.
std::vector<std::string> catalog_differences(const Catalog& first, const Catalog& second);

// The messages of a tool in the chosen language. Several catalogs may stand together (a tool's
// own and the one both tools share); a key is looked up in each in turn. A key that no catalog
// of the language has is said in English, and a key no catalog has at all is said as itself.
class Messages {
public:
    Messages(Language language, std::initializer_list<Catalog> english, std::initializer_list<Catalog> japanese);

    Language language() const { return language_; }
    std::string operator()(const char* key, const std::vector<std::string>& values = {}) const;
    std::string operator()(const Text& text) const { return (*this)(text.key, text.values); }

private:
    const char* text_of(const std::vector<Catalog>& catalogs, const char* key) const;

    Language language_;
    std::vector<Catalog> english_;
    std::vector<Catalog> japanese_;
};

// What the language is chosen from.
struct LanguageFacts {
    std::string option;              // --lang as given: "ja", "en" or empty
    std::uint16_t ui_language = 0;   // Windows: GetUserDefaultUILanguage; 0 elsewhere
    std::string lc_all;              // Linux: the locale's variables, as set; empty elsewhere
    std::string lc_messages;
    std::string lang;
};

// --lang when given; otherwise Japanese when the user's language is: on Windows the user's
// default UI language has the primary language LANG_JAPANESE (0x11); on Linux the first set of
// LC_ALL, LC_MESSAGES and LANG begins with "ja". English otherwise.
Language choose_language(const LanguageFacts& facts);

}  // namespace korvel::tools
