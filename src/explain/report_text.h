// What every section of korvel-explain's report writes with: the run's facts, the options,
// the text being written, and how a text is shown (bytes the console cannot show escaped,
// secrets masked).
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "explain/explanation.h"
#include "explain/masking.h"
#include "explain/messages.h"
#include "explain/report.h"
#include "tools_shared/tool_text.h"

namespace korvel::explain {

using tools::point_text;

// The column at which the values of the report's "label   value" lines begin.
constexpr std::size_t kValueColumn = 21;

class ReportText {
public:
    ReportText(const Explanation& explanation, const ReportOptions& options);

    const Explanation& facts;
    const ReportOptions& options;
    // The report's words in its language.
    const tools::Messages& say;
    std::ostringstream out;

    // The layout of the report, one place for each rule: a section's heading after a blank
    // line, an item of the road's list ("  - " before it), a line of its own, a line indented
    // as a section's lines are (two blanks), a line of a window the road passed over (four
    // blanks) and a path of such a line (six), and a whole "label   value" line. The rows hold
    // only their sentences.
    void heading(const std::string& title);
    void item(const std::string& sentence);
    void line(const std::string& text);
    void indented(const std::string& text);
    void passed_over(const std::string& text);
    void passed_over_path(const std::string& path);
    // A part of a step's line after its point, behind the separator of the line's parts
    // ("; " in English).
    void step_part(const std::string& part);
    void labelled(Message label_message, const std::string& value);

    // The start of a "label   value" line: two blanks, the label's text in the report's language
    // and blanks up to the value's column (kValueColumn), counted in console columns.
    std::string label(Message message) const;
    // The game window as korvel measured it for its plan; null when it made none.
    const GameWindowMeasure* measured() const { return facts.plan ? &facts.plan->window : nullptr; }

    // Whether the run holds any password: a stored one, one the browser sent, or a part of one.
    bool has_secret() const;

    // A text of the system's (a fact: a path, a value of korvel.ini, the input, a window's
    // title), read whole through the code page into the report's UTF-8, control characters as
    // \xNN (tools::utf8_of_system_text). The report's own words, from its message table, are UTF-8
    // already and never pass here.
    std::string system_shown(const std::string& system_text) const;
    // A system text built from the masked input: the placeholder of its secrets written as the mask.
    std::string system_masked(const std::string& system_text) const;
    std::string system_quoted(const std::string& system_text) const { return "\"" + system_shown(system_text) + "\""; }
    // The line (or the value that begins a line), marked to stand whole when options ask for
    // it: a path, a command, the input.
    std::string whole(const std::string& line) const;
    // A secret of the system's text as the report shows it (still the system's text: the mask
    // is ASCII); an empty one is no secret.
    std::string secret(const std::string& system_text) const;

    const MaskedInput& masked_input() const { return masked_.input; }
    // Whether lengths that would tell a secret's length are left out.
    bool input_has_hidden_secret() const { return !options.show_secrets && masked_input().hidden; }
    // The launcher input, its secrets hidden unless --show-secrets.
    std::string input_shown() const;
    // The command as the launcher built it, or, with secrets hidden, as its rewrite builds it
    // from the masked input and the masked stored password; null when the secrets cannot be
    // hidden so.
    const GameCommand* command_shown() const;
    // A slot of the option table (the system's text) shown, "(unset)" in the report's language when empty.
    std::string shown_slot(const OptionTable& table, int slot) const;

    // A time in seconds in the report's language: "5.0 s", "5.0 秒"; with whole, a whole
    // number of seconds ("5 s").
    std::string seconds(std::uint32_t milliseconds, bool whole = false) const;

    // The section SEQ_NAME names, trimmed as korvel reads it; empty when it was not read.
    std::string configured_section() const;
    // The file name of the game whose window quick join drives, as the report shows it: the
    // launcher's prefix and BF2.exe.
    std::string game_file() const;

private:
    bool masking() const { return !options.show_secrets && masked_.placeholder != 0; }

    const tools::CodePage& code_page_;
    MaskedRun masked_;
};

using tools::hex;

// A time in seconds in those words: "5.0 s", "5.0 秒"; with whole, a whole number of seconds.
std::string seconds_text(const tools::Messages& say, std::uint32_t milliseconds, bool whole = false);
// Whether (x, y) lies within the rectangle.
bool inside(const WindowRect& rect, std::int32_t x, std::int32_t y);

}  // namespace korvel::explain
