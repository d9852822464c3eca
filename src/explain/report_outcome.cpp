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
                return r.facts.settings_exists ? "QUICK_JOIN in [QUICK_JOIN] is absent or empty"
                                          : "there is no settings file";
            }
            return "QUICK_JOIN in [QUICK_JOIN] reads " + r.quoted(read.value) + ", which is not a non-zero number";
        }
    }
    return "QUICK_JOIN was not read";
}

}  // namespace

void road_section(ReportText& r) {
    r.out << r.say("heading.road", {r.facts.outcome ? r.say(outcome_key(*r.facts.outcome)) : std::string("?")});
    if (!r.facts.outcome) return;
    const RunOutcome outcome = *r.facts.outcome;
    if (outcome == RunOutcome::NoModule) {
        r.out << "  - korvel could not have its own module: it does nothing and exits\n";
        return;
    }
    if (outcome == RunOutcome::NoPath) {
        r.out << "  - the launcher's path has " << r.facts.scenario.launcher_path.size()
             << " characters; korvel reads at most " << (kPathSize - 1)
             << ": it does nothing and exits\n";
        return;
    }
    if (outcome == RunOutcome::WrongName) {
        r.out << "  - the launcher's path does not end in korvel.exe (in any letter case): it does nothing "
                "and exits, without reading settings or starting the game\n";
        return;
    }
    r.out << "  - the launcher's path ends in korvel.exe: it runs\n";
    if (!r.facts.settings_exists) {
        r.out << "  - there is no settings file: no stored login, quick join off\n";
    }
    if (outcome == RunOutcome::InputRefused) {
        if (r.facts.input->size() > kMaxInputLength) {
            r.out << "  - the input has ";
            if (!r.input_has_hidden_secret()) r.out << r.facts.input->size() << " characters, ";
            r.out << "more than the " << kMaxInputLength
                 << " korvel takes: it refuses it whole (rather than pass on a part) and starts nothing, "
                    "quick join or not\n";
        } else {
            r.out << "  - the rewritten input does not fit korvel's buffers: it starts nothing\n";
        }
        return;
    }
    r.out << "  - the input (";
    if (r.input_has_hidden_secret()) {
        r.out << "within the " << kMaxInputLength << " characters korvel takes";
    } else {
        r.out << r.facts.input->size() << " of at most " << kMaxInputLength << " characters";
    }
    r.out << ") is rewritten into the game command line\n";
    quoting(r);
    if (!r.facts.quick_join->enabled) {
        r.out << "  - quick join is off: " << quick_join_off_reason(r) << "\n";
        given_window_note(r);
    } else if (!r.facts.game_window && !r.facts.skipped_windows.empty()) {
        r.out << "  - quick join is on, but no window of " << r.game_file() << " has "
             << r.quoted(kGameWindowTitleMark) << " in its title ("
             << plural(r.facts.titles_read.size(), "window", "windows") << " looked at)\n";
        skipped_windows(r);
        r.out << (outcome == RunOutcome::QuotingRefused ? "  - so korvel would start the game, as with quick join off\n"
                                                       : "  - so korvel starts the game, as with quick join off\n");
    } else if (!r.facts.game_window) {
        r.out << "  - quick join is on, but no window's title contains " << r.quoted(kGameWindowTitleMark) << " ("
             << plural(r.facts.titles_read.size(), "window", "windows") << " looked at)";
        if (r.facts.machine == Machine::Host && !r.facts.scenario.window) {
            r.out << "; on Linux korvel-explain sees no windows: give the game's with --window";
        }
        r.out << "\n";
        near_misses(r);
        r.out << (outcome == RunOutcome::QuotingRefused ? "  - so korvel would start the game, as with quick join off\n"
                                                       : "  - so korvel starts the game, as with quick join off\n");
    } else if (!r.facts.answers.empty() && !r.facts.answers.back() && r.facts.answers.size() <= kAnswersBringingToFront) {
        skipped_windows(r);
        r.out << "  - quick join is on and the game window is found, but the game window did not answer within "
             << milliseconds_as_seconds(kAnswerTimeout)
             << " (it may be busy, loading a map): korvel clicks and types nothing, and does not start the "
                "game\n";
    } else {
        skipped_windows(r);
        r.out << "  - quick join is on and the game window is found: korvel drives it and does not start the "
                "game\n";
        if (!r.facts.answers.empty() && !r.facts.answers.back()) {
            r.out << "  - the game window stopped answering before step "
                 << r.facts.answers.size() - 1 - kAnswersBringingToFront << ": korvel clicks and types nothing more\n";
        }
    }
    if (r.facts.quick_join->enabled && r.facts.command) nothing_to_type(r);
    if (outcome == RunOutcome::QuotingRefused) {
        r.out << "  - korvel starts nothing: the game would split its command line into other options "
                "than the browser sent\n";
    }
    if (outcome == RunOutcome::GameStarted) {
        r.out << "  - korvel starts the game with the game command line (CreateProcessA) and exits at once\n";
        if (!r.facts.game_exists) {
            r.out << "  - note: there is no " << r.shown(r.facts.game_path)
                 << ": starting it would fail, and korvel would not say so\n";
        }
    }
}

}  // namespace korvel::explain
