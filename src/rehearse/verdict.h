// The verdict on a practice join: step by step and field by field, whether each press and
// character arrived as meant, and the exit code korvel-explain ends a rehearsal with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "rehearse/rehearsal.h"

namespace korvel::rehearse {

// What arrived of one step, as the verdict tells it.
struct StepVerdict {
    enum class Press {
        AtPoint,    // the practice window got the press at the step's point
        Elsewhere,  // it got a press somewhere else in it (at, offset from the point)
        Missing,    // it got none
        NotMade,    // the driver made no press at this step
    };
    int step = 0;
    Press press = Press::NotMade;
    std::int32_t x = 0;  // client point where it arrived (Elsewhere)
    std::int32_t y = 0;
    std::int32_t dx = 0;  // screen offset from the point (Elsewhere)
    std::int32_t dy = 0;
    std::optional<StepEnd> stop;  // how the join ended here, when it did not end Done
    bool typed = false;           // the step types a field
    int typed_slot = kNoSlot;
    // The characters meant that arrived otherwise, each with what arrived instead (none: nothing).
    struct Wrong {
        char meant = 0;
        std::optional<std::uint32_t> arrived;
    };
    std::vector<Wrong> wrong;
    std::size_t extra = 0;  // characters that arrived beyond those meant
};

struct Verdict {
    std::vector<StepVerdict> steps;  // the steps the join reached
    bool as_meant = false;           // every press at its point, every character as meant, all eight steps
};

Verdict judge(const Rehearsal& rehearsal);

// korvel-explain's exit code when a rehearsal's press or character did not arrive as meant (or
// the rehearsal could not be run); kExitAsMeant when all did.
constexpr int kExitAsMeant = 0;
constexpr int kExitNotAsMeant = 3;
// Its exit code when quick join is off: there is no join to rehearse, and nothing ran.
constexpr int kExitNoJoin = 4;

// korvel-explain's exit code for a rehearsal whose text was shown: kExitNoJoin when it began
// with quick join off, kExitAsMeant when the verdict is as meant, kExitNotAsMeant otherwise.
int rehearsal_exit_code(const Verdict& verdict, Rehearsal::Start start);

}  // namespace korvel::rehearse
