// The rehearsal's words (message_table.inc), beside the words both tools share
// (tools_shared/message_table.inc): said as say(Message::id, values) with a tools::Messages.
#pragma once

#include <cstdint>

#include "tools_shared/messages.h"

namespace korvel::rehearse {

enum class Message : std::uint16_t {
#define KORVEL_MESSAGE(id, english, japanese) id,
#include "rehearse/message_table.inc"
#undef KORVEL_MESSAGE
};

// The text of a message in a language (UTF-8).
const char* text_of(Message message, tools::Language language);

}  // namespace korvel::rehearse
