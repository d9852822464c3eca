// The report's opening sections: what korvel-explain is, the launcher, the settings read and the
// option table built; then the road, and for quick join the window, the sequence and the keys.
#include "explain/report_sections.h"

#include <string>

#include "game/option_table.h"
#include "quickjoin/facts.h"
#include "settings/settings.h"
#include "tools_shared/console_text.h"

namespace korvel::explain {

namespace {

// The console columns of a key's name in the list of values read, up to its value.
constexpr std::size_t kReadNameColumns = 31;

// Whether a settings value holds a number: digits after optional white space and one sign.
bool has_digits(const std::string& value) {
    // The six characters that the C library's isspace accepts in the "C" locale.
    const std::string spaces = " \t\n\v\f\r";
    std::size_t at = 0;
    while (at < value.size() && spaces.find(value[at]) != std::string::npos) ++at;
    // Takes one sign at most: " -12" holds a number, "+-5" does not.
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) ++at;
    // The first digit decides, so "12abc" passes, while an empty value, blanks alone or a lone
    // sign fail. The size test comes first because the steps above may have reached the end.
    return at < value.size() && value[at] >= '0' && value[at] <= '9';
}

// SEQ_INTERVAL 0 or missing: korvel clicks as fast as the pointer's rest allows.
void interval_note(ReportText& r) {
    // Reads quick_join without a test, so it must be set before the call.
    if (r.facts.quick_join->step_interval > 0) return;
    bool given = false;
    for (const ProfileRead& read : r.facts.profile_reads) {
        // An empty value counts as missing, the same as a key that was never read. If the key was
        // read more than once, the last read decides.
        if (read.section == kQuickJoinSection && read.key == kStepIntervalKey) given = !read.value.empty();
    }
    r.labelled(Message::label_note,
               r.say(given ? Message::note_interval_zero : Message::note_interval_missing, {std::to_string(kPointerRest)}));
}

}  // namespace

void header_section(ReportText& r) {
    r.line(r.say(Message::report_title));
    if (r.facts.as_the_game) r.line(r.say(Message::report_as_the_game));
    // An explanation without any secret gets neither line, as there is nothing shown or hidden to
    // tell of.
    if (r.has_secret()) {
        r.line(r.options.show_secrets ? r.say(Message::report_secrets_shown) : r.say(Message::report_secrets_hidden, {kSecretMask}));
    }
}

void launcher_section(ReportText& r) {
    r.heading(r.say(Message::heading_launcher));
    r.out << r.whole(r.label(Message::label_path) + r.system_shown(r.facts.scenario.launcher_path)) << "\n";
    if (!r.facts.launcher_exists) r.labelled(Message::label_note, r.say(Message::launcher_missing));
    // When a secret is masked, the input stands in quotes without its size: the full size beside
    // the masked text would give away how long the secret is. Otherwise the size in bytes goes
    // with it.
    if (r.facts.input) {
        // The browser's input, a command line of its own, stands whole.
        r.line(r.whole(r.label(Message::label_input) +
                       (r.input_has_hidden_secret()
                            ? "\"" + r.input_shown() + "\""
                            : r.say(Message::launcher_input, {r.input_shown(), std::to_string(r.facts.input->size())}))));
    }
}

// Past the first test, login and quick_join are read without a check, so facts with a launcher
// folder must hold both.
void settings_section(ReportText& r) {
    if (!r.facts.launcher_folder) return;
    r.heading(r.say(Message::heading_settings));
    r.out << r.whole(r.label(Message::label_file) + r.system_shown(r.facts.settings_path)) << "\n";
    if (!r.facts.settings_exists) r.labelled(Message::label_note, r.say(Message::settings_not_found));
    r.labelled(Message::label_values_read, r.say(Message::settings_values_read));
    for (const ProfileRead& read : r.facts.profile_reads) {
        // Section and key must both match: a key of the same name in another section is shown as
        // it was read.
        const bool password = read.section == kLoginSection && read.key == kUserPasswordKey;
        // Keys read from the section SEQ_NAME names, when it names none, come from no section.
        // The label is the message table's words around the system's key and section.
        const std::string key = r.system_shown(read.key);
        const std::string name = read.section.empty()
                                     ? r.say(Message::settings_no_section, {key})
                                     : r.say(Message::settings_in_section, {key, r.system_shown(read.section)});
        r.out << "    " << tools::padded_to_column(name, kReadNameColumns)
              << r.system_quoted(password ? r.secret(read.value) : read.value) << "\n";
    }
    const Login& login = *r.facts.login;
    r.out << r.label(Message::label_login)
          << r.say(Message::settings_login,
                   {r.system_quoted(login.user_name), r.system_quoted(r.secret(login.user_password))})
          << "\n";
    const QuickJoinSettings& quick_join = *r.facts.quick_join;
    // With quick join off the section ends here, so the interval note and the configured points do
    // not appear.
    if (!quick_join.enabled) {
        r.labelled(Message::label_quick_join, r.say(Message::settings_quick_join_off));
        return;
    }
    const bool by_layout = quick_join.key_layout == kKeyLayoutAuto;
    // Two yes-or-no choices give four messages: where the points come from, and whether the keys
    // follow the keyboard layout or the JIS tables.
    const Message on = quick_join.automatic_points
                           ? (by_layout ? Message::settings_quick_join_automatic_by_layout : Message::settings_quick_join_automatic_by_jis)
                           : (by_layout ? Message::settings_quick_join_configured_by_layout : Message::settings_quick_join_configured_by_jis);
    r.labelled(Message::label_quick_join, r.say(on, {std::to_string(quick_join.step_interval)}));
    interval_note(r);
    if (!quick_join.automatic_points) {
        r.out << r.label(Message::label_configured_points);
        for (int step = 0; step < kStepCount; ++step) {
            r.out << (step > 0 ? " " : "") << point_text(quick_join.point_x[step], quick_join.point_y[step]);
        }
        r.out << "\n";
        std::size_t no_number = 0;
        for (const ProfileRead& read : r.facts.profile_reads) {
            int step = 0;
            char axis = 'X';
            // Only the answer of parse_point_key matters here; step and axis are filled but not
            // used. Other keys are never tested for digits, and a point key with an empty value is
            // counted.
            if (parse_point_key(read.key.c_str(), step, axis) && !has_digits(read.value)) ++no_number;
        }
        // Each step has two keys, one for X and one for Y.
        const std::string point_keys = std::to_string(2 * kStepCount);
        // A section that was not found comes first and rules out the second note, so the player
        // gets one cause and not two.
        if (r.facts.point_section_found == false) {
            const std::string name = r.configured_section();
            r.labelled(Message::label_note, name.empty() ? r.say(Message::note_point_section_unnamed, {point_keys})
                                                         : r.say(Message::note_point_section_missing,
                                                                 {r.system_shown(name), point_keys}));
        } else if (no_number > 0) {
            r.labelled(Message::label_note, r.say(Message::note_points_not_numbers, {std::to_string(no_number), point_keys}));
        }
    }
}

void option_table_section(ReportText& r) {
    if (!r.facts.command) return;
    r.heading(r.say(Message::heading_options));
    r.indented(r.say(Message::options_about));
    // The command may exist and still have no form that can be shown. Returning here also keeps
    // split_password_note from running, which uses command_shown() without a test.
    if (!r.command_shown()) {
        r.indented(r.say(Message::options_not_shown));
        return;
    }
    const GameCommand& command = *r.command_shown();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The restart marker only tells that the browser sent a +restart: it is never written.
        if (slot == kSlotRestartMarker) continue;
        const char* value = command.options.value[slot];
        // The two leading blanks are taken off the column, so that values start at kValueColumn.
        r.out << "  " << tools::padded_to_column(kSlotNames[slot], kValueColumn - 2)
              << (value[0] == '\0' ? r.say(Message::options_not_written) : r.system_masked(value)) << "\n";
    }
    // An empty first character means no further arguments. Only real arguments are marked as a
    // whole line; the word for none is not.
    r.out << (command.extra_arguments[0] == '\0'
                  ? r.label(Message::label_arguments) + r.say(Message::options_none)
                  : r.whole(r.label(Message::label_arguments) + r.system_masked(command.extra_arguments)))
          << "\n";
    r.out << r.whole(r.label(Message::label_command_line) + r.system_masked(command.command_line)) << "\n";
    split_password_note(r);
    stored_login_notes(r);
}

// All sections write into the one ReportText, so the order of the calls is the order of the text.
// The last three run only when the outcome is quick join.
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
