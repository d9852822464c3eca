// Texts both players' tools print the same way: a screen point, and what korvel does after
// each step's click, in words from the quick join's own step table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools_shared/messages.h"
#include "tools_shared/point_text.h"

namespace korvel::tools {

// What korvel does right after the click of a step besides going on to the next, from the step
// table: nothing, typing into a field (the field's words, from the slot the table types there),
// or more waits of SEQ_INTERVAL (how many); a step does one of them at most.
struct StepFollows {
    enum class Kind { Next, Types, Waits };
    Kind kind = Kind::Next;
    std::string value;  // the field's words, or the number of waits
};
StepFollows what_follows_step(int step, const Messages* messages = nullptr);

// A step's sentence, whole, from the row for what follows its click: next, types or waits, the
// field's words or the number of waits filling the placeholder after the values given.
template <typename Id>
std::string said_with_what_follows(int step, const Messages& say, Id next, Id types, Id waits,
                                   std::vector<std::string> values) {
    const StepFollows follows = what_follows_step(step, &say);
    if (follows.kind == StepFollows::Kind::Next) return say(next, values);
    values.push_back(follows.value);
    return say(follows.kind == StepFollows::Kind::Types ? types : waits, values);
}

// What the click of a step is for, in the words of the guide's step table.
std::string step_purpose(int step, const Messages* messages = nullptr);

// "0x" and the value in upper-case hexadecimal, at least digits long (a window handle, a
// keyboard layout).
std::string hex(unsigned value, int digits);

}  // namespace korvel::tools
