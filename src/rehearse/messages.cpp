/*
 * Includes the shared message-text code with the rehearsal's own table named.
 */
#include "rehearse/messages.h"

namespace korvel::rehearse {

#define KORVEL_MESSAGE_TABLE "rehearse/message_table.inc"
#include "tools_shared/message_texts.inc"

}  // namespace korvel::rehearse
