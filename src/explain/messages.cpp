/*
 * Compiles the shared message include with korvel-explain's own message table.
 */
#include "explain/messages.h"

namespace korvel::explain {

#define KORVEL_MESSAGE_TABLE "explain/message_table.inc"
#include "tools_shared/message_texts.inc"

}  // namespace korvel::explain
