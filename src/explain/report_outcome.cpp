// The report's road: which way korvel goes (nothing, quick join or starting the game) and why.
#include "explain/report_sections.h"

#include <string>

namespace korvel::explain {

namespace {

// The road's heading, the road named in it.
Message road_heading(RunOutcome outcome) {
    // There is no default label, so a compiler that checks enum switches can point out a
    // RunOutcome added without a heading. A value outside the cases drops to the unknown heading,
    // the one road_section also uses when the run has no outcome.
    switch (outcome) {
        case RunOutcome::NoModule:
            return Message::heading_road_no_module;
        case RunOutcome::NoPath:
            return Message::heading_road_no_path;
        case RunOutcome::WrongName:
            return Message::heading_road_wrong_name;
        case RunOutcome::InputRefused:
            return Message::heading_road_input_refused;
        case RunOutcome::QuickJoin:
            return Message::heading_road_quick_join;
        case RunOutcome::GameStarted:
            return Message::heading_road_start;
        case RunOutcome::QuotingRefused:
            return Message::heading_road_quoting_refused;
    }
    return Message::heading_road_unknown;  // no other road
}

// Uses the first read of the quick-join key, and an empty value gives one of two reasons: the file
// is there without a value for the key, or there is no file. A non-empty value is quoted as read,
// so the user sees the text that left quick join off.
std::string quick_join_off_reason(ReportText& r) {
    for (const ProfileRead& read : r.facts.profile_reads) {
        if (read.section == kQuickJoinSection && read.key == kQuickJoinKey) {
            if (read.value.empty()) {
                return r.say(r.facts.settings_exists ? Message::road_off_absent : Message::road_off_no_file);
            }
            return r.say(Message::road_off_value, {r.system_quoted(read.value)});
        }
    }
    return r.say(Message::road_off_not_read);
}

// How many windows korvel looked at, for the road's "(2 windows looked at)".
std::string looked_at(ReportText& r) { return std::to_string(r.facts.titles_read.size()); }

}  // namespace

void road_section(ReportText& r) {
    r.heading(r.say(r.facts.outcome ? road_heading(*r.facts.outcome) : Message::heading_road_unknown));
    // Without an outcome the section is its heading alone, and the optional must not be
    // dereferenced below.
    if (!r.facts.outcome) return;
    const RunOutcome outcome = *r.facts.outcome;
    // The first three roads return before the input and the quick-join settings are touched. Past
    // them both facts are dereferenced unchecked, so a new outcome that comes without them has to
    // return here too.
    if (outcome == RunOutcome::NoModule) {
        r.item(r.say(Message::road_no_module));
        return;
    }
    if (outcome == RunOutcome::NoPath) {
        r.item(r.say(Message::road_no_path,
                       {std::to_string(r.facts.scenario.launcher_path.size()), std::to_string(kPathSize - 1)}));
        return;
    }
    if (outcome == RunOutcome::WrongName) {
        r.item(r.say(Message::road_wrong_name));
        return;
    }
    r.item(r.say(Message::road_runs));
    // A missing settings file does not end the road: the sentence is added and the later ones
    // still follow.
    if (!r.facts.settings_exists) r.item(r.say(Message::road_no_file));
    if (outcome == RunOutcome::InputRefused) {
        // A refused input has two causes, told apart by length: one over kMaxInputLength is too
        // long, while one of exactly that length or less falls to the no-fit sentence. When a
        // secret in it is hidden, only the limit is printed, because the input's size would help
        // to work out the secret's length.
        if (r.facts.input->size() > kMaxInputLength) {
            r.item(r.input_has_hidden_secret()
                       ? r.say(Message::road_too_long_hidden, {std::to_string(kMaxInputLength)})
                       : r.say(Message::road_too_long, {std::to_string(r.facts.input->size()), std::to_string(kMaxInputLength)}));
        } else {
            r.item(r.say(Message::road_no_fit));
        }
        return;
    }
    r.item(r.input_has_hidden_secret()
               ? r.say(Message::road_rewritten_hidden, {std::to_string(kMaxInputLength)})
               : r.say(Message::road_rewritten, {std::to_string(r.facts.input->size()), std::to_string(kMaxInputLength)}));
    quoting(r);
    // The wait for an answer that ended the join, as the driver told it: the last one.
    const AnswerReport* unanswered =
        !r.facts.answer_waits.empty() && !r.facts.answer_waits.back().answered ? &r.facts.answer_waits.back() : nullptr;
    // The order of these branches carries meaning. Quick join being off wins over anything known
    // about windows; then a missing game window is split by whether windows with the mark were
    // skipped; the last two branches can take the window as found. An unanswered wait counts only
    // if it is the last one, so an earlier one followed by an answer changes nothing.
    if (!r.facts.quick_join->enabled) {
        r.item(quick_join_off_reason(r));
        given_window_note(r);
    } else if (!r.facts.game_window && !r.facts.skipped_windows.empty()) {
        r.item(r.say(Message::road_no_window_of, {r.game_file(), r.system_quoted(kGameWindowTitleMark), looked_at(r)}));
        skipped_windows(r);
        // After a quoting refusal the start is worded as a condition, since the refusal sentence
        // further down says how the road really ends.
        r.item(r.say(outcome == RunOutcome::QuotingRefused ? Message::road_would_start : Message::road_starts));
    } else if (!r.facts.game_window) {
        // The Linux wording is for a run on the host itself; a window given in the scenario rules
        // it out.
        const bool linux_host = r.facts.machine == Machine::Host && !r.facts.scenario.window;
        r.item(r.say(linux_host ? Message::road_no_window_linux : Message::road_no_window,
                       {r.system_quoted(kGameWindowTitleMark), looked_at(r)}));
        near_misses(r);
        r.item(r.say(outcome == RunOutcome::QuotingRefused ? Message::road_would_start : Message::road_starts));
    } else if (unanswered && unanswered->step == kBeforeFirstStep) {
        // A wait that failed before the first step means no step was driven, so this branch leaves
        // out the driving sentence. A later failure keeps that sentence and adds the step's
        // number.
        skipped_windows(r);
        r.item(r.say(Message::road_no_answer, {r.seconds(kAnswerTimeout, true)}));
    } else {
        skipped_windows(r);
        r.item(r.say(Message::road_drives));
        if (unanswered) r.item(r.say(Message::road_stopped_answering, {std::to_string(unanswered->step)}));
    }
    // Runs whichever window branch was taken, but needs a command, whose option values are what
    // would be typed.
    if (r.facts.quick_join->enabled && r.facts.command) nothing_to_type(r);
    if (outcome == RunOutcome::QuotingRefused) {
        r.item(r.say(Message::road_quoting_refused));
    }
    if (outcome == RunOutcome::GameStarted) {
        r.item(r.say(Message::road_started));
        // The started road is reported even when the game's file is missing. Its path gets a line
        // of its own below the item, six blanks in, so that whole() can mark it apart from the
        // sentence.
        if (!r.facts.game_exists) {
            r.item(r.say(Message::road_no_game));
            r.line("      " + r.whole(r.system_shown(r.facts.game_path)));
        }
    }
}

}  // namespace korvel::explain
