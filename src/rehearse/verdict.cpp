#include "rehearse/verdict.h"

#include <string>

#include "platform/tools/utf8.h"

namespace korvel::rehearse {

namespace {

// Whether the characters of meant all stand in arrived, in their order (others may lie between).
bool arrived_among_others(const std::u16string& arrived, const std::string& meant) {
    std::size_t found = 0;
    for (std::size_t at = 0; at < arrived.size() && found < meant.size(); ++at) {
        if (arrived[at] == static_cast<unsigned char>(meant[found])) ++found;
    }
    return found == meant.size();
}

}  // namespace

Verdict judge(const Rehearsal& rehearsal) {
    Verdict verdict;
    verdict.as_meant = rehearsal.start == Rehearsal::Start::Ran && rehearsal.planned && !rehearsal.records_ended;
    for (const RehearsedStep& step : rehearsal.steps) {
        if (!step.end) {
            verdict.as_meant = false;
            break;
        }
        StepVerdict judged;
        judged.step = step.step;
        judged.typed_slot = step.typed_slot;
        if (*step.end != StepEnd::Done) judged.stop = step.end;
        std::u16string arrived;
        for (const PracticeEvent& event : step.events) {
            if (event.kind == PracticeEvent::Kind::Press && judged.press == StepVerdict::Press::NotMade) {
                const bool at_point = event.screen_x == step.x && event.screen_y == step.y;
                judged.press = at_point ? StepVerdict::Press::AtPoint : StepVerdict::Press::Elsewhere;
                judged.x = event.x;
                judged.y = event.y;
                judged.dx = event.screen_x - step.x;
                judged.dy = event.screen_y - step.y;
            } else if (event.kind == PracticeEvent::Kind::Character && event.code != kKeyBackspace) {
                arrived += static_cast<char16_t>(event.code);
            }
        }
        if (step_clicked(*step.end) && judged.press == StepVerdict::Press::NotMade) judged.press = StepVerdict::Press::Missing;
        judged.typed = step.typed_slot != kNoSlot && *step.end == StepEnd::Done;
        if (judged.typed && arrived.size() > step.meant.size() && arrived_among_others(arrived, step.meant)) {
            // Every character korvel typed arrived, in order, with others between: those came
            // from elsewhere (a key held down, another program typing), and are told once.
            judged.extra = arrived.size() - step.meant.size();
        } else if (judged.typed) {
            for (std::size_t at = 0; at < step.meant.size(); ++at) {
                const char meant = step.meant[at];
                if (at >= arrived.size()) {
                    judged.wrong.push_back(StepVerdict::Wrong{meant, std::nullopt});
                } else if (arrived[at] != static_cast<unsigned char>(meant)) {
                    judged.wrong.push_back(StepVerdict::Wrong{meant, arrived[at]});
                }
            }
            if (arrived.size() > step.meant.size()) judged.extra = arrived.size() - step.meant.size();
        }
        if (judged.stop || judged.press != StepVerdict::Press::AtPoint || !judged.wrong.empty() || judged.extra > 0) {
            verdict.as_meant = false;
        }
        verdict.steps.push_back(judged);
    }
    return verdict;
}

int rehearsal_exit_code(const Verdict& verdict, Rehearsal::Start start) {
    if (start == Rehearsal::Start::QuickJoinOff) return kExitNoJoin;
    return verdict.as_meant ? kExitAsMeant : kExitNotAsMeant;
}

}  // namespace korvel::rehearse
