/*
 * Turns the captured signatures of the recorded presses into one verdict a step. judge_signatures
 * fills a SignatureJudgement; signature_notes words its refusals, and its kept() gives the flags
 * in the form older_signatures takes. older_signatures then asks the settings file about the steps
 * not kept. Steps count from 0, in the verdicts and in the notes alike.
 */
#include "calibrate/signatures.h"

#include "calibrate/calibration_lines.h"
#include "calibrate/messages.h"
#include "quickjoin/facts.h"
#include "quickjoin/screen_watch.h"
#include "settings/settings.h"

namespace korvel::calibrate {

std::array<bool, kStepCount> SignatureJudgement::kept() const {
    std::array<bool, kStepCount> kept{};
    for (int step = 0; step < kStepCount; ++step) kept[step] = steps[step] == SignatureVerdict::Kept;
    return kept;
}

int SignatureJudgement::kept_count() const {
    int count = 0;
    for (const SignatureVerdict verdict : steps) count += verdict == SignatureVerdict::Kept ? 1 : 0;
    return count;
}

SignatureJudgement judge_signatures(const std::vector<RecordedPress>& presses) {
    SignatureJudgement judgement;
    // The zero value of a verdict is Kept, so without this fill a step with no press or no capture
    // would count as kept.
    judgement.steps.fill(SignatureVerdict::NotCaptured);
    const int count = presses.size() < static_cast<std::size_t>(kStepCount) ? static_cast<int>(presses.size())
                                                                             : kStepCount;
    bool any_captured = false;
    bool all_plain = true;
    for (int step = 0; step < count; ++step) {
        if (!presses[step].captured) continue;
        any_captured = true;
        if (!signature_is_plain(presses[step].signature)) all_plain = false;
    }
    judgement.none_captured = !any_captured;
    // all_plain is still true when nothing was captured, so any_captured must hold too.
    judgement.all_one_colour = any_captured && all_plain;
    for (int step = 0; step < count; ++step) {
        if (!presses[step].captured) continue;
        // When every captured patch is of one colour, each is refused here.
        if (signature_is_plain(presses[step].signature)) {
            judgement.steps[step] = SignatureVerdict::OneColour;
        } else {
            const bool opens_another = step > 0 && kSteps[step - 1].typed_slot == kNoSlot;
            // The press before is compared by its capture, not its verdict: when steps 1, 2 and 3
            // look alike and steps 1 and 2 type nothing, both 2 and 3 become SameAsBefore.
            const bool same = opens_another && presses[step - 1].captured &&
                              signatures_match(presses[step].signature, presses[step - 1].signature);
            judgement.steps[step] = same ? SignatureVerdict::SameAsBefore : SignatureVerdict::Kept;
        }
    }
    return judgement;
}

std::string signature_notes(const SignatureJudgement& judgement, const tools::Messages& say) {
    if (judgement.none_captured) return say(Message::signatures_not_captured);
    if (judgement.all_one_colour) return say(Message::signatures_unreadable);
    std::string notes;
    for (int step = 0; step < kStepCount; ++step) {
        if (judgement.steps[step] == SignatureVerdict::OneColour) {
            notes += say(Message::signature_one_colour, {std::to_string(step)});
        } else if (judgement.steps[step] == SignatureVerdict::SameAsBefore) {
            // step - 1 is at least 0 here, as judge_signatures gives SameAsBefore only after the
            // first step.
            notes += say(Message::signature_same_as_before, {std::to_string(step), std::to_string(step - 1)});
        }
    }
    return notes;
}

std::array<bool, kStepCount> older_signatures(Platform& platform, const std::string& settings_path,
                                              const std::string& section, const std::array<bool, kStepCount>& kept) {
    std::array<bool, kStepCount> older{};
    for (int step = 0; step < kStepCount; ++step) {
        if (kept[step]) continue;
        char value[kSettingSize];
        read_setting(platform, settings_path.c_str(), section.c_str(), signature_key_name(step).c_str(), value);
        older[step] = value[0] != '\0';
    }
    return older;
}

}  // namespace korvel::calibrate
