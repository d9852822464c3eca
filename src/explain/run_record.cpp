#include "explain/run_record.h"

namespace korvel::explain {

void Collector::step_ended(const StepReport& report) {
    if (!step_clicked(report.end)) return;
    const PlannedStep* planned = explanation_.plan && report.step >= 0 && report.step < kStepCount
                                     ? &explanation_.plan->steps[report.step]
                                     : nullptr;
    explanation_.steps.push_back(clicked_step(report, keys_, planned));
}

void Collector::point_checked(const PointCheckReport& report) {
    PointCheck check;
    static_cast<PointCheckReport&>(check) = report;
    // The looks at the point since the last question: the first is this question's own.
    const std::vector<PointRead>& reads = platform_.point_reads();
    if (reads_seen_ < reads.size()) {
        check.found = reads[reads_seen_].found;
        check.always_on_top = reads[reads_seen_].always_on_top;
    }
    reads_seen_ = reads.size();
    explanation_.point_checks.push_back(check);
}

Step clicked_step(const StepReport& report, const std::vector<KeyReport>& keys, const PlannedStep* planned) {
    Step step;
    step.x = report.x;
    step.y = report.y;
    step.clicked = true;
    if (report.typed) step.text = report.typed;
    for (const KeyReport& key : keys) {
        if (key.step != report.step) continue;
        if (key.character == kClearingKey) {
            ++step.backspaces;
            continue;
        }
        TypedCharacter typed;
        if (planned && key.character >= 0 && key.character < planned->key_count) {
            typed.character = planned->keys[key.character].character;
        }
        if (key.key != 0) {
            const KeyPress press{key.key, key.scan_code, key.shift};
            typed.presses.push_back(press);
            step.typed.push_back(press);
            step.typing_pause += key.pause;
        }
        if (step.text) step.characters.push_back(typed);
    }
    return step;
}

}  // namespace korvel::explain
