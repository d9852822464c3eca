/*
 * Names korvel-calibrate's message table in a macro, then includes shared code.
 */
#include "calibrate/messages.h"

namespace korvel::calibrate {

#define KORVEL_MESSAGE_TABLE "calibrate/message_table.inc"
#include "tools_shared/message_texts.inc"

}  // namespace korvel::calibrate
