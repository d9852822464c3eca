// The rehearsal's section of the report: the practice window, each step's press and field, and
// the verdict.
#include <string>

#include "explain/rehearsal.h"
#include "platform/tools/utf8.h"
#include "tools_shared/point_text.h"
#include "tools_shared/tool_text.h"

namespace korvel::explain {

namespace {

// Covers ASCII letters alone. The argument is a full code point, so a plain char must go through
// unsigned char first: a negative char would otherwise widen to a huge value.
bool is_letter(std::uint32_t code) { return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'); }

// A character that arrived, as the verdict names it: itself, or its code point where it is a
// control character.
std::string arrived_text(std::uint32_t code) {
    if (code < 0x20 || code == 0x7F) {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string text = "U+";
        // Writes four hex digits, the highest first: code 0x09 gives U+0009 and 0x7F gives U+007F.
        // Four are enough, as no code above 0x7F reaches this branch.
        for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(code >> shift) & 0xF];
        return text;
    }
    std::string text;
    tools::append_utf8(text, code);
    return text;
}

// A number with its sign, + for 0 and above.
std::string signed_text(std::int32_t number) { return (number >= 0 ? "+" : "") + std::to_string(number); }

// Done has no words and gives an empty string. The switch has no default, so a StepEnd value
// without a case here would also end as empty text.
std::string stop_text(StepEnd end, const RehearsedStep& step, const tools::Messages& say) {
    const std::string point = tools::point_text(step.x, step.y);
    switch (end) {
        case StepEnd::Done:
            break;
        case StepEnd::NotInFront:
            return say("rehearse.stop.not_in_front");
        case StepEnd::NotAnswering:
            return say("rehearse.stop.not_answering");
        case StepEnd::PointCovered:
            return say("rehearse.stop.point_covered", {point});
        case StepEnd::FieldCovered:
            return say("rehearse.stop.field_covered", {point});
        case StepEnd::TypingStopped:
            return say("rehearse.stop.typing_stopped");
        case StepEnd::ScreenNotSeen:
            return say("rehearse.stop.screen_not_seen");
        case StepEnd::WindowMoved:
            return say("rehearse.stop.window_moved");
    }
    return std::string();
}

// Every slot other than the address and the port is named as the password, so call this only for a
// step that types into one of those three.
std::string field_name(int slot, const tools::Messages& say) {
    if (slot == kSlotJoinServer) return say("rehearse.field.address");
    if (slot == kSlotPort) return say("rehearse.field.port");
    return say("rehearse.field.password");
}

// Gives an empty string for NotMade; rehearsal_text tests for that case before it calls.
std::string press_text(const StepVerdict& judged, const RehearsedStep& step, const tools::Messages& say) {
    const std::string number = std::to_string(step.step);
    const std::string purpose = tools::step_purpose(step.step, &say);
    const std::string point = tools::point_text(step.x, step.y);
    switch (judged.press) {
        case StepVerdict::Press::AtPoint:
            return say("rehearse.step_at_point", {number, purpose, point});
        case StepVerdict::Press::Elsewhere:
            // Two points go into this message: the one the verdict holds, followed by its signed
            // distances, and last the step's own. Their order in the list must match the message's
            // places.
            return say("rehearse.step_elsewhere", {number, purpose, tools::point_text(judged.x, judged.y),
                                                   signed_text(judged.dx), signed_text(judged.dy), point});
        case StepVerdict::Press::Missing:
            return say("rehearse.step_missing", {number, purpose, point});
        case StepVerdict::Press::NotMade:
            break;
    }
    return std::string();
}

// Words for one typed field: either all characters as meant, with their count, or the wrong ones
// listed with how many of the total they are.
std::string field_text(const StepVerdict& judged, const RehearsedStep& step, const tools::Messages& say) {
    const std::string name = field_name(step.typed_slot, say);
    std::string text;
    if (judged.wrong.empty()) {
        text = say("rehearse.field_as_meant", {name, std::to_string(step.meant.size())});
    } else {
        std::string list;
        for (const StepVerdict::Wrong& wrong : judged.wrong) {
            if (!list.empty()) list += say("rehearse.separator");
            const std::string meant(1, wrong.meant);
            // arrived is empty when nothing came for the character, so it is read only after the
            // test.
            list += wrong.arrived ? say("rehearse.arrived_as", {meant, arrived_text(*wrong.arrived)})
                                  : say("rehearse.arrived_nothing", {meant});
        }
        text = say("rehearse.field_wrong",
                   {name, std::to_string(judged.wrong.size()), std::to_string(step.meant.size()), list});
    }
    // Stands outside the branch above: a field can hold every meant character and still have extra
    // ones after them.
    if (judged.extra > 0) text += say("rehearse.field_extra", {name, std::to_string(judged.extra)});
    return text;
}

// What to change, from what arrived wrong.
std::string hints(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say) {
    // Both flags gather over all steps and fields, so each hint appears at most once however many
    // characters went wrong.
    bool letter_case = false;
    bool other = false;
    for (const StepVerdict& judged : verdict.steps) {
        for (const StepVerdict::Wrong& wrong : judged.wrong) {
            // Only the case differs when flipping bit 0x20 turns one letter into the other: 'a' is
            // 0x61 and 'A' is 0x41. Both must be letters, since '@' (0x40) and '`' (0x60) differ
            // by the same bit. A character that never arrived counts as other, not as swapped.
            const bool swapped = wrong.arrived && is_letter(static_cast<unsigned char>(wrong.meant)) &&
                                 is_letter(*wrong.arrived) && (*wrong.arrived ^ 0x20u) == static_cast<unsigned char>(wrong.meant);
            (swapped ? letter_case : other) = true;
        }
    }
    std::string text;
    // Both hints may follow each other. The first depends on which way of choosing keys the
    // rehearsal used.
    if (other) text += say(rehearsal.follow_layout ? "rehearse.hint_layout" : "rehearse.hint_jis");
    if (letter_case) text += say("rehearse.hint_caps_lock");
    return text;
}

std::string shape_text(const PracticeShape& shape) {
    return std::to_string(shape.width) + " x " + std::to_string(shape.height);
}

}  // namespace

std::string rehearsal_text(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say) {
    std::string text = say("rehearse.title");
    switch (rehearsal.start) {
        case Rehearsal::Start::QuickJoinOff:
            return text + say("rehearse.quick_join_off") + say("rehearse.verdict_wrong");
        case Rehearsal::Start::NoPracticeWindow:
            return text + say("rehearse.no_window") + say("rehearse.verdict_wrong");
        case Rehearsal::Start::Ran:
            break;
    }
    text += say("rehearse.window", {shape_text(rehearsal.shape), tools::point_text(rehearsal.shape.x, rehearsal.shape.y)});
    text += say("rehearse.probe", {std::to_string(rehearsal.probe_length)});
    // Without a plan there are no steps to judge, so the text ends here, after the window and the
    // probe have been told.
    if (!rehearsal.planned) return text + say("rehearse.not_planned") + say("rehearse.verdict_wrong");
    for (const StepVerdict& judged : verdict.steps) {
        // judged.step is used as an index from 0 into this rehearsal's steps, without a range
        // check: the verdict must have been made from the same rehearsal.
        const RehearsedStep& step = rehearsal.steps[static_cast<std::size_t>(judged.step)];
        // Press, field and stop are tested apart from each other, so a step may add any mix of the
        // three, in this order.
        if (judged.press != StepVerdict::Press::NotMade) text += press_text(judged, step, say);
        if (judged.typed) text += field_text(judged, step, say);
        if (judged.stop) text += say("rehearse.stopped", {std::to_string(step.step), stop_text(*judged.stop, step, say)});
    }
    text += hints(rehearsal, verdict, say);
    return text + say(verdict.as_meant ? "rehearse.verdict_ok" : "rehearse.verdict_wrong");
}

}  // namespace korvel::explain
