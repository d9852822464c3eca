// A tool's texts made from the planted table as a tool's messages.cpp makes them from its own,
// compiled (never linked) by planted_tables_test.cmake.
#include "tools_shared/messages.h"

namespace korvel::planted {

enum class Message { agreeing, untranslated, renumbered, unsaid };
const char* text_of(Message message, tools::Language language);

#define KORVEL_MESSAGE_TABLE "planted_tables/table.inc"
#include "tools_shared/message_texts.inc"

}  // namespace korvel::planted
