#include "tools_shared/tool_text.h"

#include <cstdio>

#include "quickjoin/facts.h"

namespace korvel::tools {

namespace {

// The message of each step's purpose, and of the field each typed option slot fills.
constexpr Message kStepPurposes[kStepCount] = {
    Message::step_purpose_0, Message::step_purpose_1, Message::step_purpose_2, Message::step_purpose_3,
    Message::step_purpose_4, Message::step_purpose_5, Message::step_purpose_6, Message::step_purpose_7};

// The slots typed into are these three (kSteps).
Message field_message(int slot) {
    switch (slot) {
        case kSlotJoinServer:
            return Message::field_joinServer;
        case kSlotPort:
            return Message::field_port;
        default:
            return Message::field_password;
    }
}

// Each step's sentence says a typed field or more waits, so no step of the table does both.
constexpr bool each_step_types_or_waits() {
    for (const StepFacts& facts : kSteps) {
        if (facts.typed_slot != kNoSlot && facts.intervals_after > 0) return false;
    }
    return true;
}
static_assert(each_step_types_or_waits(), "a step that types and waits more needs its own sentences");

}  // namespace

StepFollows what_follows_step(int step, const Messages* messages) {
    const Messages& say = or_english(messages);
    const StepFacts& facts = kSteps[step];
    if (facts.typed_slot != kNoSlot) return {StepFollows::Kind::Types, say(field_message(facts.typed_slot))};
    if (facts.intervals_after > 0) return {StepFollows::Kind::Waits, std::to_string(facts.intervals_after)};
    return {};
}

std::string step_purpose(int step, const Messages* messages) {
    const Messages& say = or_english(messages);
    return say(kStepPurposes[step]);
}

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

}  // namespace korvel::tools
