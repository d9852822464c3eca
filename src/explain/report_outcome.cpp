// The report's road: which way korvel goes (nothing, quick join or starting the game) and why.
#include "explain/report_sections.h"

#include <string>

namespace korvel::explain {

namespace {

// The message key of a road's name.
const char* outcome_key(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::NoModule:
            return "outcome.no_module";
        case RunOutcome::NoPath:
            return "outcome.no_path";
        case RunOutcome::WrongName:
            return "outcome.wrong_name";
        case RunOutcome::InputRefused:
            return "outcome.input_refused";
        case RunOutcome::QuickJoin:
            return "outcome.quick_join";
        case RunOutcome::GameStarted:
            return "outcome.start";
        case RunOutcome::QuotingRefused:
            return "outcome.quoting_refused";
    }
    return "?";
}

// The questions that bring the game window to the front; one more comes before each click.
constexpr std::size_t kAnswersBringingToFront = kAnswersBeforeFirstClick;

std::string quick_join_off_reason(ReportText& r) {
    for (const ProfileRead& read : r.facts.profile_reads) {
        if (read.section == "QUICK_JOIN" && read.key == "QUICK_JOIN") {
            if (read.value.empty()) {
                return r.say(r.facts.settings_exists ? "road.off_absent" : "road.off_no_file");
            }
            return r.say("road.off_value", {r.system_quoted(read.value)});
        }
    }
    return r.say("road.off_not_read");
}

// "(2 windows looked at)" in the report's words.
std::string looked_at(ReportText& r) {
    return r.counted(r.facts.titles_read.size(), "road.looked_at_one", "road.looked_at");
}

}  // namespace

void road_section(ReportText& r) {
    r.out << r.say("heading.road", {r.facts.outcome ? r.say(outcome_key(*r.facts.outcome)) : std::string("?")});
    if (!r.facts.outcome) return;
    const RunOutcome outcome = *r.facts.outcome;
    if (outcome == RunOutcome::NoModule) {
        r.out << r.say("road.no_module");
        return;
    }
    if (outcome == RunOutcome::NoPath) {
        r.out << r.say("road.no_path",
                       {std::to_string(r.facts.scenario.launcher_path.size()), std::to_string(kPathSize - 1)});
        return;
    }
    if (outcome == RunOutcome::WrongName) {
        r.out << r.say("road.wrong_name");
        return;
    }
    r.out << r.say("road.runs");
    if (!r.facts.settings_exists) r.out << r.say("road.no_file");
    if (outcome == RunOutcome::InputRefused) {
        if (r.facts.input->size() > kMaxInputLength) {
            r.out << r.say("road.too_long",
                           {r.input_has_hidden_secret() ? std::string() : r.say("road.characters", {std::to_string(r.facts.input->size())}),
                            std::to_string(kMaxInputLength)});
        } else {
            r.out << r.say("road.no_fit");
        }
        return;
    }
    r.out << r.say("road.rewritten",
                   {r.input_has_hidden_secret()
                        ? r.say("road.within", {std::to_string(kMaxInputLength)})
                        : r.say("road.of_at_most", {std::to_string(r.facts.input->size()), std::to_string(kMaxInputLength)})});
    quoting(r);
    if (!r.facts.quick_join->enabled) {
        r.out << r.say("road.off", {quick_join_off_reason(r)});
        given_window_note(r);
    } else if (!r.facts.game_window && !r.facts.skipped_windows.empty()) {
        r.out << r.say("road.no_window_of", {r.game_file(), r.system_quoted(kGameWindowTitleMark), looked_at(r)});
        skipped_windows(r);
        r.out << r.say(outcome == RunOutcome::QuotingRefused ? "road.would_start" : "road.starts");
    } else if (!r.facts.game_window) {
        r.out << r.say("road.no_window",
                       {r.system_quoted(kGameWindowTitleMark), looked_at(r),
                        r.facts.machine == Machine::Host && !r.facts.scenario.window ? r.say("road.linux_no_windows")
                                                                                     : std::string()});
        near_misses(r);
        r.out << r.say(outcome == RunOutcome::QuotingRefused ? "road.would_start" : "road.starts");
    } else if (!r.facts.answers.empty() && !r.facts.answers.back() && r.facts.answers.size() <= kAnswersBringingToFront) {
        skipped_windows(r);
        r.out << r.say("road.no_answer", {r.seconds(kAnswerTimeout, true)});
    } else {
        skipped_windows(r);
        r.out << r.say("road.drives");
        if (!r.facts.answers.empty() && !r.facts.answers.back()) {
            r.out << r.say("road.stopped_answering",
                           {std::to_string(r.facts.answers.size() - 1 - kAnswersBringingToFront)});
        }
    }
    if (r.facts.quick_join->enabled && r.facts.command) nothing_to_type(r);
    if (outcome == RunOutcome::QuotingRefused) {
        r.out << r.say("road.quoting_refused");
    }
    if (outcome == RunOutcome::GameStarted) {
        r.out << r.say("road.started");
        if (!r.facts.game_exists) r.out << r.say("road.no_game", {r.system_shown(r.facts.game_path)});
    }
}

}  // namespace korvel::explain
