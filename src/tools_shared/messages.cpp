#include "tools_shared/messages.h"

namespace korvel::tools {

std::string fill(const std::string& text, const std::vector<std::string>& values) {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        int number = 0;
        const std::size_t length = placeholder_at(text.c_str(), at, number);
        if (length > 0 && static_cast<std::size_t>(number) < values.size()) {
            const std::string placeholder = text.substr(at, length);
            const std::size_t choice = placeholder.find('#');
            if (choice == std::string::npos) {
                result += values[number];
            } else {
                const std::size_t bar = placeholder.find('|', choice);
                result += values[number] == "1" ? placeholder.substr(choice + 1, bar - choice - 1)
                                                : placeholder.substr(bar + 1, placeholder.size() - bar - 2);
            }
            at += length;
        } else {
            result += text[at];
            ++at;
        }
    }
    return result;
}

std::vector<int> placeholders(const char* text) {
    const std::uint64_t set = placeholder_set(text);
    std::vector<int> numbers;
    for (int number = 0; number < 64; ++number) {
        if ((set >> number) & 1) numbers.push_back(number);
    }
    return numbers;
}

#define KORVEL_MESSAGE_TABLE "tools_shared/message_table.inc"
#include "tools_shared/message_texts.inc"

const Messages& english() {
    static const Messages words(Language::English);
    return words;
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
