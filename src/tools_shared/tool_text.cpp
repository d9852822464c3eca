#include "tools_shared/tool_text.h"

#include "quickjoin/facts.h"
#include "tools_shared/shared_messages.h"

namespace korvel::tools {

std::string what_follows_step(int step, const Messages* messages) {
    const Messages& say = messages != nullptr ? *messages : english_shared();
    const StepFacts& facts = kSteps[step];
    std::string types;
    if (facts.typed_slot != kNoSlot) {
        types = say("follows.types", {say((std::string("field.") + (kSlotNames[facts.typed_slot] + 1)).c_str())});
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
    return say(("step.purpose." + std::to_string(step)).c_str());
}

}  // namespace korvel::tools
