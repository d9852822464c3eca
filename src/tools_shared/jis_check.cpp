#include "tools_shared/jis_check.h"

#include "quickjoin/typist.h"

namespace korvel::tools {

std::vector<PlannedKey> printable_keys(Platform& platform, const TypingLayout& layout) {
    std::vector<PlannedKey> keys;
    for (char character = '!'; character <= '~'; ++character) {
        const char text[2] = {character, 0};
        PlannedKey planned;
        if (plan_keys(platform, text, layout, &planned, 1) == 1 && planned.key != 0) keys.push_back(planned);
    }
    return keys;
}

std::vector<MistypedCharacter> jis_mistyped(Platform& platform, const KeyTextCall& key_text, KeyboardLayout layout) {
    std::vector<MistypedCharacter> mistyped;
    for (const PlannedKey& planned : printable_keys(platform, TypingLayout{})) {
        const char character = planned.character;
        if ((character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z')) continue;
        const std::string typed = key_text(planned.key, planned.shift == KeyShift::Held, layout);
        if (typed != std::string(1, character)) mistyped.push_back(MistypedCharacter{character, typed});
    }
    return mistyped;
}

std::string mistyped_list(const std::vector<MistypedCharacter>& mistyped, const Messages& say) {
    std::string list;
    for (const MistypedCharacter& one : mistyped) {
        if (!list.empty()) list += say(Message::jis_separator);
        const std::string character(1, one.character);
        list += one.typed.empty() ? say(Message::jis_types_nothing, {character}) : say(Message::jis_comes_out_as, {character, one.typed});
    }
    return list;
}

}  // namespace korvel::tools
