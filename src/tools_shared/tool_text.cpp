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

}  // namespace

std::string what_follows_step(int step, const Messages* messages) {
    const Messages& say = or_english(messages);
    const StepFacts& facts = kSteps[step];
    std::string types;
    if (facts.typed_slot != kNoSlot) {
        types = say(Message::follows_types, {say(field_message(facts.typed_slot))});
    }
    std::string waits;
    if (facts.intervals_after > 0) {
        waits = facts.intervals_after == 1 ? say(Message::follows_waits_once)
                                           : say(Message::follows_waits_times, {std::to_string(facts.intervals_after)});
    }
    if (!types.empty() && !waits.empty()) return say(Message::follows_then, {types, waits});
    return types + waits;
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
