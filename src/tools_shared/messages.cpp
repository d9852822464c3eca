#include "tools_shared/messages.h"

#include <cstring>
#include <set>

namespace korvel::tools {

namespace {

// The placeholder at text[at...]: "{", one or two digits, "}". Its length, or 0.
std::size_t placeholder_at(const std::string& text, std::size_t at, int& number) {
    if (text[at] != '{') return 0;
    std::size_t end = at + 1;
    number = 0;
    while (end < text.size() && end < at + 3 && text[end] >= '0' && text[end] <= '9') {
        number = number * 10 + (text[end] - '0');
        ++end;
    }
    if (end == at + 1 || end >= text.size() || text[end] != '}') return 0;
    return end + 1 - at;
}

}  // namespace

std::string fill(const std::string& text, const std::vector<std::string>& values) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        int number = 0;
        const std::size_t length = placeholder_at(text, at, number);
        if (length > 0 && static_cast<std::size_t>(number) < values.size()) {
            result += values[number];
            at += length;
        } else {
            result += text[at];
            ++at;
        }
    }
    return result;
}

std::vector<int> placeholders(const char* text) {
    const std::string whole(text);
    std::set<int> found;
    for (std::size_t at = 0; at < whole.size(); ++at) {
        int number = 0;
        if (placeholder_at(whole, at, number) > 0) found.insert(number);
    }
    return std::vector<int>(found.begin(), found.end());
}

const char* find_text(const Catalog& catalog, const char* key) {
    for (std::size_t i = 0; i < catalog.count; ++i) {
        if (std::strcmp(catalog.messages[i].key, key) == 0) return catalog.messages[i].text;
    }
    return nullptr;
}

std::vector<std::string> catalog_differences(const Catalog& first, const Catalog& second) {
    std::vector<std::string> problems;
    const Catalog both[] = {first, second};
    for (int side = 0; side < 2; ++side) {
        const Catalog& own = both[side];
        const Catalog& other = both[1 - side];
        const std::string name = side == 0 ? "first" : "second";
        std::set<std::string> seen;
        for (std::size_t i = 0; i < own.count; ++i) {
            const Message& message = own.messages[i];
            if (!seen.insert(message.key).second) problems.push_back(name + ": " + message.key + " is given twice");
            if (message.text == nullptr || message.text[0] == '\0') {
                problems.push_back(name + ": " + message.key + " is empty");
            }
            const char* counterpart = find_text(other, message.key);
            if (counterpart == nullptr) {
                problems.push_back(name + ": " + message.key + " is missing from the " +
                                   (side == 0 ? "second" : "first"));
            } else if (side == 0 && message.text != nullptr &&
                       placeholders(message.text) != placeholders(counterpart)) {
                problems.push_back(std::string(message.key) + ": the placeholders differ");
            }
        }
    }
    return problems;
}

Messages::Messages(Language language, std::initializer_list<Catalog> english, std::initializer_list<Catalog> japanese)
    : language_(language), english_(english), japanese_(japanese) {}

const char* Messages::text_of(const std::vector<Catalog>& catalogs, const char* key) const {
    for (const Catalog& catalog : catalogs) {
        if (const char* text = find_text(catalog, key)) return text;
    }
    return nullptr;
}

std::string Messages::operator()(const char* key, const std::vector<std::string>& values) const {
    const char* text = language_ == Language::Japanese ? text_of(japanese_, key) : nullptr;
    if (text == nullptr) text = text_of(english_, key);
    if (text == nullptr) return key;
    return fill(text, values);
}

Language choose_language(const LanguageFacts& facts) {
    if (facts.option == "ja") return Language::Japanese;
    if (facts.option == "en") return Language::English;
    constexpr std::uint16_t kPrimaryLanguageMask = 0x3FF;
    constexpr std::uint16_t kLangJapanese = 0x11;
    if ((facts.ui_language & kPrimaryLanguageMask) == kLangJapanese) return Language::Japanese;
    const std::string* chosen = !facts.lc_all.empty()        ? &facts.lc_all
                                : !facts.lc_messages.empty() ? &facts.lc_messages
                                                             : &facts.lang;
    return chosen->compare(0, 2, "ja") == 0 ? Language::Japanese : Language::English;
}

}  // namespace korvel::tools
