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

bool is_letter(std::uint32_t code) { return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'); }

// A character that arrived, as the verdict names it: itself, or its code point where it is a
// control character.
std::string arrived_text(std::uint32_t code) {
    if (code < 0x20 || code == 0x7F) {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string text = "U+";
        for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(code >> shift) & 0xF];
        return text;
    }
    std::string text;
    tools::append_utf8(text, code);
    return text;
}

// A number with its sign, + for 0 and above.
std::string signed_text(std::int32_t number) { return (number >= 0 ? "+" : "") + std::to_string(number); }

std::string stop_text(StepEnd end, const RehearsedStep& step, const tools::Messages& say) {
    const std::string point = tools::point_text(step.x, step.y);
    switch (end) {
        case StepEnd::Done:
            break;
        case StepEnd::NotInFront:
            return say(Message::rehearse_stop_not_in_front);
        case StepEnd::NotAnswering:
            return say(Message::rehearse_stop_not_answering);
        case StepEnd::PointCovered:
            return say(Message::rehearse_stop_point_covered, {point});
        case StepEnd::FieldCovered:
            return say(Message::rehearse_stop_field_covered, {point});
        case StepEnd::TypingStopped:
            return say(Message::rehearse_stop_typing_stopped);
        case StepEnd::ScreenNotSeen:
            return say(Message::rehearse_stop_screen_not_seen);
        case StepEnd::WindowMoved:
            return say(Message::rehearse_stop_window_moved);
    }
    return std::string();
}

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
        case StepVerdict::Press::Elsewhere:
            return say(Message::rehearse_step_elsewhere, {number, purpose, tools::point_text(judged.x, judged.y),
                                                   signed_text(judged.dx), signed_text(judged.dy), point});
        case StepVerdict::Press::Missing:
            return say(Message::rehearse_step_missing, {number, purpose, point});
        case StepVerdict::Press::NotMade:
            break;
    }
    return std::string();
}

std::string field_text(const StepVerdict& judged, const RehearsedStep& step, const tools::Messages& say) {
    const std::string name = field_name(step.typed_slot, say);
    std::string text;
    if (judged.wrong.empty() && judged.extra > 0) {
        return say(Message::rehearse_field_others_between,
                   {name, std::to_string(step.meant.size()), std::to_string(judged.extra)});
    }
    if (judged.wrong.empty()) {
        text = say(Message::rehearse_field_as_meant, {name, std::to_string(step.meant.size())});
    } else {
        std::string list;
        for (const StepVerdict::Wrong& wrong : judged.wrong) {
            if (!list.empty()) list += say(Message::list_comma);
            const std::string meant(1, wrong.meant);
            list += wrong.arrived ? say(Message::rehearse_arrived_as, {meant, arrived_text(*wrong.arrived)})
                                  : say(Message::rehearse_arrived_nothing, {meant});
        }
        text = say(Message::rehearse_field_wrong,
                   {name, std::to_string(judged.wrong.size()), std::to_string(step.meant.size()), list});
    }
    if (judged.extra > 0) text += say(Message::rehearse_field_extra, {name, std::to_string(judged.extra)});
    return text;
}

// What to change, from what arrived wrong.
std::string hints(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say) {
    bool letter_case = false;
    bool other = false;
    for (const StepVerdict& judged : verdict.steps) {
        for (const StepVerdict::Wrong& wrong : judged.wrong) {
            const bool swapped = wrong.arrived && is_letter(static_cast<unsigned char>(wrong.meant)) &&
                                 is_letter(*wrong.arrived) && (*wrong.arrived ^ 0x20u) == static_cast<unsigned char>(wrong.meant);
            (swapped ? letter_case : other) = true;
        }
    }
    std::string text;
    if (other) text += say(rehearsal.follow_layout ? Message::rehearse_hint_layout : Message::rehearse_hint_jis);
    if (letter_case) text += say(Message::rehearse_hint_caps_lock);
    return text;
}

// Why the window told of was not taken for the practice window.
std::string refusal_text(Rehearsal::Refusal refusal, const tools::Messages& say) {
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
    for (const char16_t unit : std::u16string(kPracticeTitle)) tools::append_utf8(title, unit);
    return say(Message::rehearse_refused_other_title, {title});
}

}  // namespace

std::string step_verdict_text(const Rehearsal& rehearsal, const StepVerdict& judged, const tools::Messages& say) {
    const RehearsedStep& step = rehearsal.steps[static_cast<std::size_t>(judged.step)];
    std::string text;
    if (judged.press != StepVerdict::Press::NotMade) text += press_text(judged, step, say);
    if (judged.typed) text += field_text(judged, step, say);
    if (judged.stop) text += say(Message::rehearse_stopped, {std::to_string(step.step), stop_text(*judged.stop, step, say)});
    return text;
}

std::string rehearsal_text(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say) {
    std::string text = say(Message::rehearse_title);
    switch (rehearsal.start) {
        case Rehearsal::Start::QuickJoinOff:
            // Nothing ran: that is all there is to say, with no verdict.
            return say(Message::rehearse_title_no_join) + say(Message::rehearse_quick_join_off);
        case Rehearsal::Start::NoPracticeWindow:
            return text + say(Message::rehearse_no_window) + say(Message::rehearse_verdict_wrong);
        case Rehearsal::Start::NotOwnWindow:
            return text + refusal_text(rehearsal.refusal, say) + say(Message::rehearse_verdict_wrong);
        case Rehearsal::Start::Ran:
            break;
    }
    text += say(Message::rehearse_window, {std::to_string(rehearsal.shape.width), std::to_string(rehearsal.shape.height),
                                           tools::point_text(rehearsal.shape.x, rehearsal.shape.y)});
    text += say(Message::rehearse_probe, {std::to_string(rehearsal.probe_length)});
    if (rehearsal.records_ended) text += say(Message::rehearse_records_ended);
    if (!rehearsal.planned) return text + say(Message::rehearse_not_planned) + say(Message::rehearse_verdict_wrong);
    for (const StepVerdict& judged : verdict.steps) text += step_verdict_text(rehearsal, judged, say);
    text += hints(rehearsal, verdict, say);
    return text + say(verdict.as_meant ? Message::rehearse_verdict_ok : Message::rehearse_verdict_wrong);
}

}  // namespace korvel::rehearse
