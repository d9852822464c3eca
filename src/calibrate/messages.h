// korvel-calibrate's words, in English (messages_en.cpp) and Japanese (messages_ja.cpp): the
// same keys in each, beside the words both tools share.
#pragma once

#include "tools_shared/messages.h"

namespace korvel::calibrate {

extern const tools::Catalog kEnglish;
extern const tools::Catalog kJapanese;
// The words of its page of the presses (--picture): messages_picture_en.cpp, messages_picture_ja.cpp.
extern const tools::Catalog kPictureEnglish;
extern const tools::Catalog kPictureJapanese;

// korvel-calibrate's words and the shared ones in a language.
tools::Messages messages(tools::Language language);

// korvel-calibrate's words and the shared ones in a language, or in English when messages is
// null: what its functions say when given no catalog.
const tools::Messages& words(const tools::Messages* messages);

}  // namespace korvel::calibrate
