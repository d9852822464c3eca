/*
 * Builds the report in one stream and settles how facts of the run appear in it. The layout
 * methods append to that stream with fixed indents, while the display methods return strings for
 * the caller to place. System text is converted through the code page, and the constructor
 * prepares a masked copy of the run whose placeholder system_masked turns into the visible mask.
 * The show_secrets option chooses between the real facts and that copy. Facts and options are held
 * by reference, so both must outlive the object.
 */
#include "explain/report_text.h"

#include <cstdio>

#include "common/text.h"
#include "explain/messages.h"
#include "game/identity.h"
#include "settings/settings.h"
#include "tools_shared/console_text.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/system_text.h"

namespace korvel::explain {

// The two forms treat a fraction differently: 1999 ms gives "2.0" in tenths, which are rounded,
// but "1" as a whole number, because the integer division cuts it off.
std::string seconds_text(const tools::Messages& say, std::uint32_t milliseconds, bool whole) {
    char tenths[32];
    std::snprintf(tenths, sizeof tenths, "%.1f", milliseconds / 1000.0);
    return say(Message::unit_seconds, {whole ? std::to_string(milliseconds / 1000) : std::string(tenths)});
}

// The masked copy is made even when secrets are shown, because has_secret asks it whether the
// input holds one.
ReportText::ReportText(const Explanation& explanation, const ReportOptions& report_options)
    : facts(explanation),
      options(report_options),
      say(tools::or_english(report_options.messages)),
      code_page_(report_options.code_page != nullptr ? *report_options.code_page : tools::system_code_page()),
      masked_(mask_run(explanation)) {}

// The two blanks and the padding to 19 columns add up to kValueColumn, 21.
std::string ReportText::label(Message message) const {
    return "  " + tools::padded_to_column(say(message), kValueColumn - 2);
}

void ReportText::heading(const std::string& title) { out << "\n" << title << "\n"; }

void ReportText::item(const std::string& sentence) { out << "  - " << sentence << "\n"; }

void ReportText::line(const std::string& text) { out << text << "\n"; }

void ReportText::indented(const std::string& text) { out << "  " << text << "\n"; }

void ReportText::passed_over(const std::string& text) { out << "    " << text << "\n"; }

void ReportText::passed_over_path(const std::string& path) { out << "      " << whole(path) << "\n"; }

void ReportText::step_part(const std::string& part) { out << say(Message::quick_join_semicolon) << part; }

void ReportText::labelled(Message label_message, const std::string& value) { out << label(label_message) << value << "\n"; }

std::string ReportText::whole(const std::string& line) const {
    return options.mark_whole_lines ? tools::whole_line(line) : line;
}

// Looks at the real stored and command passwords, so the answer does not depend on show_secrets.
// The input is asked as well, since it can hold a password when no command was built.
bool ReportText::has_secret() const {
    if (facts.login && facts.login->user_password[0] != '\0') return true;
    if (facts.command && (facts.command->options.value[kSlotPassword][0] != '\0' ||
                          facts.command->options.value[kSlotPlayerPassword][0] != '\0')) {
        return true;
    }
    return facts.input && masked_input().hidden;
}

std::string ReportText::system_shown(const std::string& system_text) const {
    return tools::utf8_of_system_text(code_page_, system_text);
}

// With secrets shown, or with no placeholder in the masked run, there is nothing to replace and
// the text is only converted.
std::string ReportText::system_masked(const std::string& system_text) const {
    if (!masking()) return system_shown(system_text);
    return tools::utf8_of_system_text(code_page_, system_text, masked_.placeholder, kSecretMask);
}

// The condition reads as (show_secrets or empty) before the choice. The mask is the same for 3
// characters as for 30, so it does not give away the length.
std::string ReportText::secret(const std::string& text) const {
    return options.show_secrets || text.empty() ? text : std::string(kSecretMask);
}

std::string ReportText::input_shown() const {
    return options.show_secrets ? system_shown(*facts.input) : system_masked(masked_input().text);
}

// The caller does not own the result: it belongs to the facts or to the masked copy in this
// object.
const GameCommand* ReportText::command_shown() const {
    if (options.show_secrets) return facts.command.get();
    return masked_.command.get();
}

// This hides only what already holds the placeholder. For password slots the table therefore has
// to come from command_shown(), as a table from the facts would be shown in clear.
std::string ReportText::shown_slot(const OptionTable& table, int slot) const {
    const char* value = table.value[slot];
    return value[0] == '\0' ? say(Message::value_unset) : system_masked(value);
}

std::string ReportText::seconds(std::uint32_t milliseconds, bool whole) const {
    return seconds_text(say, milliseconds, whole);
}

std::string ReportText::configured_section() const {
    for (const ProfileRead& read : facts.profile_reads) {
        if (read.section == kQuickJoinSection && read.key == kSequenceNameKey) {
            char trimmed[kSettingSize];
            // Trimming works in place, so the value is first copied into a writable buffer of
            // setting size.
            copy_text(trimmed, kSettingSize, read.value.c_str());
            trim(trimmed);
            return trimmed;
        }
    }
    return std::string();
}

std::string ReportText::game_file() const {
    char name[kPathSize];
    // Without a launcher folder, or when no name can be built from it, the plain executable name
    // is used.
    if (!facts.launcher_folder || !game_file_name(facts.launcher_folder->c_str(), name, sizeof name)) {
        return kGameExecutable;
    }
    return system_shown(name);
}


// The right and bottom edges are outside: with left 0 and right 800, x = 799 is inside and 800 is
// not. A rectangle of zero width or height holds no point.
bool inside(const WindowRect& rect, std::int32_t x, std::int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace korvel::explain
