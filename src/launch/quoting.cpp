/*
 * Runs a text through QuoteReading to see whether quoting ends closed.
 */
#include "launch/quoting.h"

namespace korvel {

bool leaves_quoting_closed(const char* text) {
    QuoteReading reading;
    for (const char* at = text; *at != '\0'; ++at) reading.take(*at);
    return !reading.open();
}

}  // namespace korvel
