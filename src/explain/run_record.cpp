#include "explain/run_record.h"

#include "quickjoin/typist.h"

namespace korvel::explain {

void Collector::add_point_checks(const StepReport& report) {
    const std::vector<PointRead>& reads = platform_.point_reads();
    std::size_t next = reads_seen_;
    reads_seen_ = reads.size();
    const StepEnd end = report.end;
    if (end != StepEnd::Done && end != StepEnd::PointCovered && end != StepEnd::FieldCovered &&
        end != StepEnd::TypingStopped) {
        return;
    }
    const bool types = explanation_.plan && report.step >= 0 && report.step < kStepCount &&
                       explanation_.plan->steps[report.step].typed_slot != kNoSlot;
    const WindowHandle game_window = explanation_.game_window.value_or(kNoWindow);
    for (const bool before_typing : {false, true}) {
        if (before_typing && (!types || end == StepEnd::PointCovered)) break;
        PointCheck check;
        check.step = report.step;
        check.before_typing = before_typing;
        check.x = report.x;
        check.y = report.y;
        check.reaches_game = before_typing ? end != StepEnd::FieldCovered : end != StepEnd::PointCovered;
        if (next < reads.size()) {
            check.found = reads[next].found;
            check.always_on_top = reads[next].always_on_top;
            const bool asked_again = reads[next].answered != game_window;
            ++next;
            if (asked_again && next < reads.size() && reads[next].again) ++next;
        }
        explanation_.point_checks.push_back(check);
    }
}

namespace {

// Turns keybd_event calls into key presses: a key's press and release, with Shift when a
// Shift press came before it and its release has not yet come.
class PressReader {
public:
    // Returns true when the event completed a press, stored in press.
    bool read(const Action& action, KeyPress& press) {
        const bool released = action.flags == kKeyReleased;
        if (action.key == kKeyShift) {
            shift_ = !released;
            return false;
        }
        if (!released) {
            down_ = action.key;
            scan_code_ = action.scan_code;
            return false;
        }
        if (down_ != action.key) return false;
        press = KeyPress{action.key, scan_code_, shift_};
        down_ = 0;
        return true;
    }

private:
    bool shift_ = false;
    std::uint8_t down_ = 0;
    std::uint8_t scan_code_ = 0;
};

}  // namespace

std::vector<Step> clicked_steps(const std::vector<Collector::DriverStep>& told, const std::vector<Action>& actions) {
    std::vector<Step> steps;
    for (const Collector::DriverStep& driver_step : told) {
        const StepEnd end = driver_step.report.end;
        if (end != StepEnd::Done && end != StepEnd::FieldCovered && end != StepEnd::TypingStopped) break;
        Step step;
        step.x = driver_step.report.x;
        step.y = driver_step.report.y;
        step.clicked = true;
        step.text = driver_step.typed;
        PressReader reader;
        Action::Kind previous = Action::Kind::Sleep;
        for (std::size_t at = driver_step.first_action; at < driver_step.last_action && at < actions.size(); ++at) {
            const Action& action = actions[at];
            KeyPress press;
            if (action.kind == Action::Kind::Key && reader.read(action, press)) {
                if (press.key == kKeyBackspace && !press.shift && step.typed.empty()) {
                    ++step.backspaces;
                } else {
                    step.typed.push_back(press);
                }
            } else if (action.kind == Action::Kind::Sleep && !step.typed.empty() && previous == Action::Kind::Key) {
                step.typing_pause += action.milliseconds;
            }
            previous = action.kind;
        }
        steps.push_back(step);
    }
    return steps;
}

std::vector<TypedCharacter> keys_of(Platform& platform, const PlannedStep& planned, std::int16_t caps_lock) {
    std::vector<TypedCharacter> characters;
    for (int i = 0; i < planned.key_count; ++i) {
        const PlannedKey& key = planned.keys[i];
        TypedCharacter typed{key.character, {}};
        if (key.key != 0) {
            const KeyStroke stroke = stroke_of(key, caps_lock);
            typed.presses.push_back(KeyPress{stroke.key, scan_code_of(platform, stroke.key), stroke.shift});
        }
        characters.push_back(typed);
    }
    return characters;
}

}  // namespace korvel::explain
