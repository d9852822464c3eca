// The rehearsal's section of the report: the practice window, each step's press and field, and
// the verdict.
#include <string>

#include "rehearse/messages.h"
#include "rehearse/practice_protocol.h"
#include "rehearse/rehearsal_text.h"
#include "game/identity.h"
#include "platform/tools/utf8.h"
#include "tools_shared/point_text.h"
#include "tools_shared/tool_text.h"

namespace korvel::rehearse {

namespace {

// ASCII letters only; hints relies on this to tell a change of case from other pairs of characters
// that differ in the same bit.
bool is_letter(std::uint32_t code) { return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'); }

// A character that arrived, as the verdict names it: itself, or its code point where it is a
// control character.
std::string arrived_text(std::uint32_t code) {
    if (code < 0x20 || code == 0x7F) {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string text = "U+";
        // Takes four hex digits from the highest down, so a carriage return, 0x0D, becomes U+000D.
        for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(code >> shift) & 0xF];
        return text;
    }
    std::string text;
    tools::append_utf8(text, code);
    return text;
}

// A number with its sign, + for 0 and above.
std::string signed_text(std::int32_t number) { return (number >= 0 ? "+" : "") + std::to_string(number); }

// One line of the section: its text and the line's end.
std::string line(const std::string& text) { return text + "\n"; }

// One item under a step (how a field's characters arrived): its first line indented under the
// step's, any further line of it (a list it ends with) indented further.
std::string item(const std::string& text) {
    std::string lines;
    // The bound includes text.size(), so an empty text still gives one indented line. "a\nb"
    // becomes "a" after two blanks and "b" after four, each with its own line end.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines += (start == 0 ? "  " : "    ") + text.substr(start, end - start) + "\n";
        // Steps past the newline; when none was left, this goes beyond text.size() and ends the
        // loop.
        start = end + 1;
    }
    return lines;
}

// Where the join stopped, and why, with the step's number.
std::string stop_text(StepEnd end, const RehearsedStep& step, const tools::Messages& say) {
    const std::string number = std::to_string(step.step);
    const std::string point = tools::point_text(step.x, step.y);
    switch (end) {
        // A finished step has no stop to tell: the empty string returned below makes
        // step_verdict_text leave the line out.
        case StepEnd::Done:
            break;
        case StepEnd::NotInFront:
            return say(Message::rehearse_stopped_not_in_front, {number});
        case StepEnd::NotAnswering:
            return say(Message::rehearse_stopped_not_answering, {number});
        case StepEnd::PointCovered:
            return say(Message::rehearse_stopped_point_covered, {number, point});
        case StepEnd::FieldCovered:
            return say(Message::rehearse_stopped_field_covered, {number, point});
        case StepEnd::TypingStopped:
            return say(Message::rehearse_stopped_typing_stopped, {number});
        case StepEnd::ScreenNotSeen:
            return say(Message::rehearse_stopped_screen_not_seen, {number});
        case StepEnd::WindowMoved:
            return say(Message::rehearse_stopped_window_moved, {number});
    }
    return std::string();
}

// Any slot other than the address and the port is named as the password, which covers both slots
// that rehearse fills with the probe.
std::string field_name(int slot, const tools::Messages& say) {
    if (slot == kSlotJoinServer) return say(Message::rehearse_field_address);
    if (slot == kSlotPort) return say(Message::rehearse_field_port);
    return say(Message::rehearse_field_password);
}

std::string press_text(const StepVerdict& judged, const RehearsedStep& step, const tools::Messages& say) {
    const std::string number = std::to_string(step.step);
    const std::string purpose = tools::step_purpose(step.step, &say);
    const std::string point = tools::point_text(step.x, step.y);
    switch (judged.press) {
        case StepVerdict::Press::AtPoint:
            return say(Message::rehearse_step_at_point, {number, purpose, point});
        // The offsets are given with their sign, so 3 reads as +3 and -2 as -2, and the planned
        // point follows for comparison.
        case StepVerdict::Press::Elsewhere:
            return say(Message::rehearse_step_elsewhere, {number, purpose, tools::point_text(judged.x, judged.y),
                                                   signed_text(judged.dx), signed_text(judged.dy), point});
        case StepVerdict::Press::Missing:
            return say(Message::rehearse_step_missing, {number, purpose, point});
        // Gives an empty string, which would become a blank line in the report; step_verdict_text
        // therefore does not call this for a press that was not made.
        case StepVerdict::Press::NotMade:
            break;
    }
    return std::string();
}

// Tells one of three outcomes for a typed field: all characters as meant, all as meant but with
// others among them, or some wrong. Only the last can give two items, the list of wrong characters
// and then the count of extra ones.
std::string field_text(const StepVerdict& judged, const RehearsedStep& step, const tools::Messages& say) {
    const std::string name = field_name(step.typed_slot, say);
    std::string text;
    // Returns at once because this message already carries the extra count; going on would tell it
    // a second time below.
    if (judged.wrong.empty() && judged.extra > 0) {
        return item(say(Message::rehearse_field_others_between,
                        {name, std::to_string(step.meant.size()), std::to_string(judged.extra)}));
    }
    if (judged.wrong.empty()) {
        text = item(say(Message::rehearse_field_as_meant, {name, std::to_string(step.meant.size())}));
    } else {
        std::string list;
        for (const StepVerdict::Wrong& wrong : judged.wrong) {
            if (!list.empty()) list += say(Message::list_comma);
            const std::string meant(1, wrong.meant);
            // An empty arrived means that nothing came for the meant character, which is worded
            // differently from a wrong one. For example, a meant "a" may have arrived as "A" or
            // not at all.
            list += wrong.arrived ? say(Message::rehearse_arrived_as, {meant, arrived_text(*wrong.arrived)})
                                  : say(Message::rehearse_arrived_nothing, {meant});
        }
        text = item(say(Message::rehearse_field_wrong,
                        {name, std::to_string(judged.wrong.size()), std::to_string(step.meant.size()), list}));
    }
    if (judged.extra > 0) text += item(say(Message::rehearse_field_extra, {name, std::to_string(judged.extra)}));
    return text;
}

// What to change, from what arrived wrong.
std::string hints(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say) {
    // The two flags are independent: a join with one swapped letter and one wrong symbol gets both
    // hints, while a join with no wrong characters gets none.
    bool letter_case = false;
    bool other = false;
    for (const StepVerdict& judged : verdict.steps) {
        for (const StepVerdict::Wrong& wrong : judged.wrong) {
            // Upper and lower case differ only in bit 0x20: 'a' is 0x61 and 'A' is 0x41. The
            // letter checks are needed because '@' (0x40) and '`' (0x60) differ in the same bit
            // without being a case pair. The cast keeps a negative char from being widened to a
            // huge code. A character that never arrived is not a swap and counts as other.
            const bool swapped = wrong.arrived && is_letter(static_cast<unsigned char>(wrong.meant)) &&
                                 is_letter(*wrong.arrived) && (*wrong.arrived ^ 0x20u) == static_cast<unsigned char>(wrong.meant);
            (swapped ? letter_case : other) = true;
        }
    }
    std::string text;
    // The wording depends on whether the plan followed the window's keyboard layout, since what
    // the player can change differs between the two.
    if (other) text += line(say(rehearsal.follow_layout ? Message::rehearse_hint_layout : Message::rehearse_hint_jis));
    if (letter_case) text += line(say(Message::rehearse_hint_caps_lock));
    return text;
}

// Why the window told of was not taken for the practice window.
std::string refusal_text(Rehearsal::Refusal refusal, const tools::Messages& say) {
    // None shares the last wording only to complete the switch: rehearse sets NotOwnWindow just
    // when it has a refusal other than None.
    switch (refusal) {
        case Rehearsal::Refusal::GameWindow:
            return say(Message::rehearse_refused_game_window, {kGameWindowTitleMark});
        case Rehearsal::Refusal::OtherProcess:
            return say(Message::rehearse_refused_other_process);
        case Rehearsal::Refusal::OtherTitle:
        case Rehearsal::Refusal::None:
            break;
    }
    std::string title;
    // Each UTF-16 unit is appended as a code point of its own, which holds while kPracticeTitle
    // has no surrogate pairs.
    for (const char16_t unit : std::u16string(kPracticeTitle)) tools::append_utf8(title, unit);
    return say(Message::rehearse_refused_other_title, {title});
}

}  // namespace

// Builds the step's lines in the order things happened: the press, the characters of its field,
// then why the join stopped. A part that does not apply adds nothing, so the result can be empty.
// Both the text report and the page use it, so a change here shows in both.
std::string step_verdict_text(const Rehearsal& rehearsal, const StepVerdict& judged, const tools::Messages& say) {
    const RehearsedStep& step = rehearsal.steps[static_cast<std::size_t>(judged.step)];
    std::string text;
    if (judged.press != StepVerdict::Press::NotMade) text += line(press_text(judged, step, say));
    if (judged.typed) text += field_text(judged, step, say);
    // An absent stop and StepEnd::Done both end up as an empty string, so neither adds a line.
    const std::string stop = judged.stop ? stop_text(*judged.stop, step, say) : std::string();
    if (!stop.empty()) text += line(stop);
    return text;
}

std::string verdict_text(const Verdict& verdict, const tools::Messages& say) {
    return say(verdict.as_meant ? Message::rehearse_verdict_ok : Message::rehearse_verdict_wrong);
}

// Closes with the same verdict line as a failed rehearsal, so that a reader of the report's end
// does not take it for a success.
std::string unavailable_text(const tools::Messages& say) {
    return line(say(Message::rehearse_unavailable)) + line(say(Message::rehearse_verdict_wrong));
}

// Puts the section together from the top, leaving early wherever the rehearsal did. Except when
// quick join is off, each way out ends with a verdict line; the early ones use the fixed "wrong"
// wording and do not consult the verdict passed in.
std::string rehearsal_text(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say) {
    std::string text = line(say(Message::rehearse_title));
    const std::string not_as_meant = line(say(Message::rehearse_verdict_wrong));
    switch (rehearsal.start) {
        // Returns without the title already in text, because this case has a title of its own.
        case Rehearsal::Start::QuickJoinOff:
            // Nothing ran: that is all there is to say, with no verdict.
            return line(say(Message::rehearse_title_no_join)) + line(say(Message::rehearse_quick_join_off));
        case Rehearsal::Start::NoPracticeWindow:
            return text + line(say(Message::rehearse_no_window)) + not_as_meant;
        case Rehearsal::Start::NotOwnWindow:
            return text + line(refusal_text(rehearsal.refusal, say)) + not_as_meant;
        case Rehearsal::Start::Ran:
            break;
    }
    text += line(say(Message::rehearse_window, {std::to_string(rehearsal.shape.width), std::to_string(rehearsal.shape.height),
                                                tools::point_text(rehearsal.shape.x, rehearsal.shape.y)}));
    text += line(say(Message::rehearse_probe, {std::to_string(rehearsal.probe_length)}));
    // Comes before the check for a plan, so that a join that never got one still tells that the
    // records ended early.
    if (rehearsal.records_ended) text += line(say(Message::rehearse_records_ended));
    if (!rehearsal.planned) return text + line(say(Message::rehearse_not_planned)) + not_as_meant;
    for (const StepVerdict& judged : verdict.steps) text += step_verdict_text(rehearsal, judged, say);
    // The hints follow all the steps because they sum up wrong characters across every judged
    // field, and the verdict stays the last line.
    text += hints(rehearsal, verdict, say);
    return text + line(verdict_text(verdict, say));
}

}  // namespace korvel::rehearse
