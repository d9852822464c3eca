#include "launch/quoting.h"

#include <cstddef>

namespace korvel {

// msvcrt has one more rule: inside quoting, a quote that follows the closing quote at once
// ("") stands for a literal quote and quoting goes on. That is the state two quotes that each
// toggle leave behind too (closed by the first, opened again by the second), so the rule does
// not change whether quoting is open at the end, and is left out here.
bool leaves_quoting_closed(const char* text) {
    bool quoting = false;
    std::size_t backslashes = 0;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == '\\') {
            ++backslashes;
            continue;
        }
        if (*at == '"' && backslashes % 2 == 0) quoting = !quoting;
        backslashes = 0;
    }
    return !quoting;
}

}  // namespace korvel
