// Whether korvel's JIS tables fit a keyboard layout. The tables name a key (and whether Shift
// is held) for each character; the check asks the layout what that key gives, so it goes
// forward from the key the launcher presses, the way the game receives it. (One character can
// lie on two keys of a JIS keyboard, as \ does, and VkKeyScanExA names only one of them: asking
// backward from the character would not tell which one korvel presses.)
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/tools/key_text.h"
#include "quickjoin/typist.h"
#include "tools_shared/messages.h"

namespace korvel::tools {

// The key korvel's typist sends for each printable ASCII character but the blank ('!' to '~')
// with layout (its own plan_keys, one character at a time), in the order of their codes; the
// characters it has no key for are left out.
std::vector<PlannedKey> printable_keys(Platform& platform, const TypingLayout& layout);

// A character the JIS tables type that a layout gives otherwise.
struct MistypedCharacter {
    char character = 0;
    std::string typed;  // what the layout's key gives instead, in UTF-8; empty: nothing
};

// The characters of the JIS tables (korvel's own plan_keys over every printable ASCII character
// that is neither a letter nor the blank) whose key, with the Shift the tables hold, gives
// another text on layout, in the order of their codes; none when the tables fit it. The
// tables make no call of platform; key_text is asked once per character.
std::vector<MistypedCharacter> jis_mistyped(Platform& platform, const KeyTextCall& key_text, KeyboardLayout layout);

// Those characters for a note, in the words of say: "'@' would come out as '`', ..." (the
// shared message table's jis_* messages).
std::string mistyped_list(const std::vector<MistypedCharacter>& mistyped, const Messages& say);

}  // namespace korvel::tools
