// korvel-explain's words, in English (messages_en.cpp) and Japanese (messages_ja.cpp): the same
// keys in each, beside the words both tools share.
#pragma once

#include "tools_shared/messages.h"

namespace korvel::explain {

extern const tools::Catalog kEnglish;
extern const tools::Catalog kJapanese;
// The words of the report's quick-join sections (the game window, the sequence, the keys).
extern const tools::Catalog kQuickJoinEnglish;
extern const tools::Catalog kQuickJoinJapanese;
// The words of --rehearse: the practice join and its verdict.
extern const tools::Catalog kRehearseEnglish;
extern const tools::Catalog kRehearseJapanese;

// korvel-explain's words and the shared ones in a language.
tools::Messages messages(tools::Language language);

// korvel-explain's words in English: what its functions say when given no catalog.
const tools::Messages& english();

}  // namespace korvel::explain
