// The report's opening sections: what korvel-explain is, the launcher, the settings read and the
// option table built; then the road, and for quick join the window, the sequence and the keys.
#include "explain/report_sections.h"

#include <string>

#include "game/option_table.h"
#include "quickjoin/facts.h"

namespace korvel::explain {

namespace {

// Whether a settings value holds a number: digits after optional white space and one sign.
bool has_digits(const std::string& value) {
    const std::string spaces = " \t\n\v\f\r";
    std::size_t at = 0;
    while (at < value.size() && spaces.find(value[at]) != std::string::npos) ++at;
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) ++at;
    return at < value.size() && value[at] >= '0' && value[at] <= '9';
}

// SEQ_INTERVAL 0 or missing: korvel clicks as fast as the pointer's rest allows.
void interval_note(ReportText& r) {
    if (r.facts.quick_join->step_interval > 0) return;
    bool given = false;
    for (const ProfileRead& read : r.facts.profile_reads) {
        if (read.section == "QUICK_JOIN" && read.key == "SEQ_INTERVAL") given = !read.value.empty();
    }
    r.out << r.say("note.interval", {r.say(given ? "note.interval_zero" : "note.interval_missing"),
                                      std::to_string(kPointerRest)});
}

}  // namespace

void header_section(ReportText& r) {
    r.out << r.say("report.title");
    if (r.facts.as_the_game) r.out << r.say("report.as_the_game");
    if (r.has_secret()) {
        r.out << (r.options.show_secrets ? r.say("report.secrets_shown") : r.say("report.secrets_hidden", {kSecretMask}));
    }
}

void launcher_section(ReportText& r) {
    r.out << r.say("heading.launcher");
    r.out << "  path               " << r.shown(r.facts.scenario.launcher_path) << "\n";
    if (!r.facts.launcher_exists) {
        r.out << "  note               there is no such file; shown is what korvel would do if it were there\n";
    }
    if (r.facts.input) {
        r.out << "  input              \"" << r.input_shown() << "\"";
        if (!r.input_has_hidden_secret()) r.out << " (" << plural(r.facts.input->size(), "character", "characters") << ")";
        r.out << "\n";
    }
}

void settings_section(ReportText& r) {
    if (!r.facts.launcher_folder) return;
    r.out << r.say("heading.settings");
    r.out << "  file               " << r.shown(r.facts.settings_path)
         << (r.facts.settings_exists ? "" : " (not found: no stored login, quick join off)") << "\n";
    r.out << r.say("settings.values_read");
    for (const ProfileRead& read : r.facts.profile_reads) {
        const bool password = read.section == "USER_INFO" && read.key == "USER_PASSWORD";
        // Keys read from the section SEQ_NAME names, when it names none, come from no section.
        std::string name = read.section.empty() ? r.say("settings.no_section", {read.key})
                                                : r.say("settings.in_section", {read.key, read.section});
        if (name.size() < 30) name.resize(30, ' ');
        r.out << "    " << r.shown(name) << " " << r.quoted(password ? r.secret(read.value) : read.value) << "\n";
    }
    const Login& login = *r.facts.login;
    r.out << "  login              USER_NAME " << r.quoted(login.user_name) << ", USER_PASSWORD "
         << r.quoted(r.secret(login.user_password)) << "\n";
    const QuickJoinSettings& quick_join = *r.facts.quick_join;
    if (!quick_join.enabled) {
        r.out << "  quick join         off\n";
        return;
    }
    r.out << "  quick join         on; click points "
         << (quick_join.automatic_points ? "automatic (SEQ_AUTO_CALC)" : "configured (SEQ_NAME)")
         << "; step interval " << quick_join.step_interval << " ms; keys "
         << (quick_join.key_layout == kKeyLayoutAuto ? "by the game window's layout (KEY_LAYOUT=AUTO)"
                                                     : "by the JIS tables")
         << "\n";
    interval_note(r);
    if (!quick_join.automatic_points) {
        r.out << "  configured points ";
        for (int step = 0; step < kStepCount; ++step) {
            r.out << " " << point_text(quick_join.point_x[step], quick_join.point_y[step]);
        }
        r.out << "\n";
        std::size_t no_number = 0;
        for (const ProfileRead& read : r.facts.profile_reads) {
            int step = 0;
            char axis = 'X';
            if (parse_point_key(read.key.c_str(), step, axis) && !has_digits(read.value)) ++no_number;
        }
        if (r.facts.point_section_found == false) {
            const std::string name = r.configured_section();
            r.out << "  note               "
                 << (name.empty() ? std::string("SEQ_NAME in [QUICK_JOIN] is absent or empty, so it names no "
                                                "section")
                                  : "SEQ_NAME names the section [" + r.shown(name) + "], which " +
                                        r.shown(r.facts.settings_path) + " does not have")
                 << ": all " << 2 * kStepCount
                 << " point keys read as 0 and every click goes to one corner. Add that section with "
                    "SEQ00_X to SEQ07_Y, or set SEQ_AUTO_CALC=1 for automatic points\n";
        } else if (no_number > 0) {
            r.out << "  note               " << no_number << " of the " << 2 * kStepCount
                 << " point keys are absent, empty or not a number in that section, and read as 0\n";
        }
    }
}

void option_table_section(ReportText& r) {
    if (!r.facts.command) return;
    r.out << r.say("heading.options") << r.say("options.about");
    if (!r.command_shown()) {
        r.out << "  (not shown: the input uses every byte that could stand for its passwords; --show-secrets "
                "shows it)\n";
        return;
    }
    const GameCommand& command = *r.command_shown();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The restart marker only tells that the browser sent a +restart: it is never written.
        if (slot == kSlotRestartMarker) continue;
        std::string name = kSlotNames[slot];
        name.resize(19, ' ');
        const char* value = command.options.value[slot];
        r.out << "  " << name << (value[0] == '\0' ? r.say("options.not_written") : r.shown_masked(value)) << "\n";
    }
    r.out << r.say("options.arguments", {command.extra_arguments[0] == '\0' ? r.say("options.none")
                                                                          : r.shown_masked(command.extra_arguments)});
    r.out << r.say("options.command_line", {r.shown_masked(command.command_line)});
    split_password_note(r);
    stored_login_notes(r);
}

std::string report(const Explanation& explanation, const ReportOptions& options) {
    ReportText text(explanation, options);
    header_section(text);
    launcher_section(text);
    settings_section(text);
    option_table_section(text);
    road_section(text);
    if (explanation.outcome == RunOutcome::QuickJoin) {
        game_window_section(text);
        sequence_section(text);
        keys_section(text);
    }
    return text.out.str();
}

}  // namespace korvel::explain
