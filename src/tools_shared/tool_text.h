// Texts both players' tools print the same way: a screen point, and what korvel does after
// each step's click, in words from the quick join's own step table.
#pragma once

#include <cstdint>
#include <string>

#include "tools_shared/messages.h"
#include "tools_shared/point_text.h"

namespace korvel::tools {


// What korvel does right after the click of a step, from the step table: "waits
// SEQ_INTERVAL once more", "empties the field and types the port"; empty when it goes on to
// the next step at once.
// The field's words come from the slot the table types there.
std::string what_follows_step(int step, const Messages* messages = nullptr);

// What the click of a step is for, in the words of the guide's step table.
std::string step_purpose(int step, const Messages* messages = nullptr);

// "0x" and the value in upper-case hexadecimal, at least digits long (a window handle, a
// keyboard layout).
std::string hex(unsigned value, int digits);

}  // namespace korvel::tools
