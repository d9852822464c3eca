#include "tools_shared/tool_text.h"

#include "quickjoin/facts.h"
#include "tools_shared/shared_messages.h"

namespace korvel::tools {

namespace {

// The catalog's key of each step's purpose, and of the field each typed option slot fills:
// whole keys, so that a test finds each in the catalogs.
constexpr const char* kStepPurposeKeys[kStepCount] = {"step.purpose.0", "step.purpose.1", "step.purpose.2",
                                                      "step.purpose.3", "step.purpose.4", "step.purpose.5",
                                                      "step.purpose.6", "step.purpose.7"};

const char* field_key(int slot) {
    switch (slot) {
        case kSlotJoinServer:
            return "field.joinServer";
        case kSlotPort:
            return "field.port";
        case kSlotPassword:
            return "field.password";
        default:
            return "";
    }
}

}  // namespace

std::string what_follows_step(int step, const Messages* messages) {
    const Messages& say = messages != nullptr ? *messages : english_shared();
    const StepFacts& facts = kSteps[step];
    std::string types;
    if (facts.typed_slot != kNoSlot) {
        types = say("follows.types", {say(field_key(facts.typed_slot))});
    }
    std::string waits;
    if (facts.intervals_after > 0) {
        waits = facts.intervals_after == 1 ? say("follows.waits_once")
                                           : say("follows.waits_times", {std::to_string(facts.intervals_after)});
    }
    if (!types.empty() && !waits.empty()) return say("follows.then", {types, waits});
    return types + waits;
}

std::string step_purpose(int step, const Messages* messages) {
    const Messages& say = messages != nullptr ? *messages : english_shared();
    return say(kStepPurposeKeys[step]);
}

}  // namespace korvel::tools
