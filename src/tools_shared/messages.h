// The words of korvel-explain and korvel-calibrate in the player's language. Every text a tool
// prints is a message of a table (message_table.inc: the one both tools share, and each tool's
// own), one row per message with its id and its text in each language, as a speaker of that
// language writes it. From the table the build makes an enum class of the message ids, so a
// message is named by its id, never by a string; a row without both texts does not compile,
// nor one whose languages have different placeholders {0} to {9}, filled in when it is said.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::tools {

enum class Language { English, Japanese };

// The messages both tools share.
enum class Message : std::uint16_t {
#define KORVEL_MESSAGE(id, english, japanese) id,
#include "tools_shared/message_table.inc"
#undef KORVEL_MESSAGE
};

// The text of a message in a language (UTF-8). Each table's ids have one, found by their
// namespace: this one, explain::text_of, calibrate::text_of.
const char* text_of(Message message, Language language);

// The text with each placeholder {n} replaced by values[n], and each choice {n#one|many} by one
// where values[n] is "1" and by many otherwise (a plural said in the row itself: "{0} {0#window|
// windows}"); a placeholder or choice without a value, and every other brace, stay as they are.
std::string fill(const std::string& text, const std::vector<std::string>& values);

// The numbers of the placeholders in a text, each once, in increasing order.
std::vector<int> placeholders(const char* text);

// The placeholder at text[at...] (text ends with its '\0'): "{", one or two digits, "}", or a
// choice on that placeholder, "{", the digits, "#", the text for one, "|", the text for many,
// "}" (neither holding a brace or a '|'). Its length, with its number in number; 0 when none
// begins there.
constexpr std::size_t placeholder_at(const char* text, std::size_t at, int& number) {
    if (text[at] != '{') return 0;
    std::size_t end = at + 1;
    number = 0;
    while (end < at + 3 && text[end] >= '0' && text[end] <= '9') {
        number = number * 10 + (text[end] - '0');
        ++end;
    }
    if (end == at + 1) return 0;
    if (text[end] == '}') return end + 1 - at;
    if (text[end] != '#') return 0;
    int bars = 0;
    for (++end; text[end] != '\0' && text[end] != '{'; ++end) {
        if (text[end] == '|') ++bars;
        if (text[end] == '}') return bars == 1 ? end + 1 - at : 0;
    }
    return 0;
}

// Whether every choice the text begins ("{n#") is whole: its two texts and its closing brace.
constexpr bool choices_whole(const char* text) {
    for (std::size_t at = 0; text[at] != '\0'; ++at) {
        std::size_t digits = at + 1;
        while (text[at] == '{' && text[digits] >= '0' && text[digits] <= '9') ++digits;
        int number = 0;
        if (text[at] == '{' && digits > at + 1 && text[digits] == '#' && placeholder_at(text, at, number) == 0) {
            return false;
        }
    }
    return true;
}

// The placeholders {0} to {63} of a text as bits (bit n for {n}), for the tables' checks
// while they compile: two texts agree when their sets are equal.
constexpr std::uint64_t placeholder_set(const char* text) {
    std::uint64_t set = 0;
    for (std::size_t at = 0; text[at] != '\0'; ++at) {
        int number = 0;
        if (placeholder_at(text, at, number) > 0 && number < 64) set |= std::uint64_t{1} << number;
    }
    return set;
}

// A message's texts, as a table's row gives them.
struct MessageTexts {
    const char* english;
    const char* japanese;
};

constexpr const char* text_in(const MessageTexts& texts, Language language) {
    return language == Language::Japanese ? texts.japanese : texts.english;
}

// Whether a row of a table is whole: both texts said, with the same placeholders (a choice on
// a placeholder counts as it), and each choice whole.
constexpr bool row_agrees(const char* english, const char* japanese) {
    return english[0] != '\0' && japanese[0] != '\0' && placeholder_set(english) == placeholder_set(japanese) &&
           choices_whole(english) && choices_whole(japanese);
}

// The messages in the chosen language: say(id, values) is the id's text in that language with
// its placeholders filled. Any table's ids will do.
class Messages {
public:
    explicit Messages(Language language) : language_(language) {}

    Language language() const { return language_; }

    template <typename Id>
    std::string operator()(Id id, const std::vector<std::string>& values = {}) const {
        return fill(text_of(id, language_), values);
    }

private:
    Language language_;
};

// The messages in English: what the tools' functions say when given none.
const Messages& english();

// messages when given, English otherwise.
inline const Messages& or_english(const Messages* messages) { return messages != nullptr ? *messages : english(); }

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
