#include "tools_shared/tool_text.h"

#include "quickjoin/facts.h"

namespace korvel::tools {

std::string point_text(std::int64_t x, std::int64_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string what_follows_step(int step) {
    const StepFacts& facts = kSteps[step];
    std::string words;
    if (facts.typed_slot != kNoSlot) words = std::string("empties the field and types ") + facts.field;
    if (facts.intervals_after > 0) {
        if (!words.empty()) words += ", then ";
        words += "waits SEQ_INTERVAL ";
        words += facts.intervals_after == 1 ? std::string("once more")
                                            : std::to_string(facts.intervals_after) + " times more";
    }
    return words;
}

}  // namespace korvel::tools
