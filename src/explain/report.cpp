#include "explain/report.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "common/text.h"
#include "game/identity.h"
#include "quickjoin/click_target.h"
#include "quickjoin/finder.h"

namespace korvel::explain {

namespace {

// Where the secrets of a launcher input stand: each value of +password and +playerPassword
// (trimmed, not empty), and each field after one up to the next field that fills a slot (a
// part of that password, trimmed), in order.
struct SecretSpan {
    std::size_t first = 0;
    std::size_t last = 0;  // one past the end
    bool part = false;     // a field of its own after a password value
};

std::vector<SecretSpan> secret_spans(const std::string& input) {
    std::vector<SecretSpan> spans;
    bool in_password = false;
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t end = input.find('+', start);
        if (end == std::string::npos) end = input.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && is_trimmed_space(input[first])) ++first;
        while (last > first && is_trimmed_space(input[last - 1])) --last;
        if (first < last) {
            // The slot the field fills, by the rewrite's own rule: it begins with the name.
            int known = -1;
            for (int slot = 0; slot < kSlotCount && known < 0; ++slot) {
                const std::size_t length = std::strlen(kSlotNames[slot] + 1);
                if (last - first >= length && input.compare(first, length, kSlotNames[slot] + 1) == 0) known = slot;
            }
            if (known == kSlotPassword || known == kSlotPlayerPassword) {
                std::size_t value = first + std::strlen(kSlotNames[known] + 1);
                while (value < last && is_trimmed_space(input[value])) ++value;
                if (value < last) spans.push_back(SecretSpan{value, last, false});
                in_password = true;
            } else if (known >= 0) {
                in_password = false;
            } else if (in_password) {
                spans.push_back(SecretSpan{first, last, true});
            }
        }
        start = end + 1;
    }
    return spans;
}

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string escaped(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

// The length of the valid UTF-8 sequence at text[at...] (shortest form, no surrogates, at
// most U+10FFFF), or 0.
std::size_t utf8_sequence(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

std::string point(std::int64_t x, std::int64_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string milliseconds_as_seconds(std::uint32_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", milliseconds / 1000.0);
    return text;
}

std::string key_name(const KeyPress& press) {
    return (press.shift ? "Shift+" : "") + hex(press.key, 2);
}

// A typed character in single quotes.
std::string character_name(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        return std::string("'") + escaped + "'";
    }
    return "'" + std::string(1, c) + "'";
}

// Whether a settings value holds a number: digits after optional white space and one sign.
bool has_digits(const std::string& value) {
    const std::string spaces = " \t\n\v\f\r";
    std::size_t at = 0;
    while (at < value.size() && spaces.find(value[at]) != std::string::npos) ++at;
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) ++at;
    return at < value.size() && value[at] >= '0' && value[at] <= '9';
}

bool inside(const WindowRect& rect, std::int32_t x, std::int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

const char* outcome_name(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::NoModule:
            return "nothing (no module)";
        case RunOutcome::NoPath:
            return "nothing (path too long)";
        case RunOutcome::WrongName:
            return "nothing (wrong file name)";
        case RunOutcome::InputRefused:
            return "nothing (input refused)";
        case RunOutcome::QuickJoin:
            return "quick join";
        case RunOutcome::GameStarted:
            return "start the game";
        case RunOutcome::QuotingRefused:
            return "nothing (quoting refused)";
    }
    return "?";
}

const char* metric_name(SystemMetric metric) {
    switch (metric) {
        case SystemMetric::CaptionHeight:
            return "SM_CYCAPTION";
        case SystemMetric::FrameWidth:
            return "SM_CXFRAME";
        case SystemMetric::FrameHeight:
            return "SM_CYFRAME";
    }
    return "?";
}

// The questions that bring the game window to the front; one more comes before each click.
constexpr std::size_t kAnswersBringingToFront = kAnswersBeforeFirstClick;

// The step whose field gets the password.
constexpr int kPasswordStep = step_typing(kSlotPassword);
static_assert(kPasswordStep >= 0, "quick join types the password");

// The steps after whose click korvel waits the step interval once more, in words.
std::string extra_intervals() {
    std::vector<int> steps;
    for (int step = 0; step < kStepCount; ++step) {
        if (kSteps[step].intervals_after > 0) steps.push_back(step);
    }
    if (steps.empty()) return "";
    if (steps.size() == 1 && steps[0] == 0) return " and once more after the first";
    std::string words = " and once more after step";
    for (std::size_t i = 0; i < steps.size(); ++i) words += (i ? ", " : " ") + std::to_string(steps[i]);
    return words;
}

// A whole number of seconds, as "5 s".
std::string whole_seconds(std::uint32_t milliseconds) { return std::to_string(milliseconds / 1000) + " s"; }

// The game's name as a player may write it in a title, in lower case: its file name without
// the extension.
std::string game_name_lower_case() {
    std::string name = kGameExecutable;
    name = name.substr(0, name.rfind('.'));
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

class Writer {
public:
    Writer(const Explanation& explanation, const ReportOptions& options)
        : e_(explanation), options_(options) {}

    std::string write() {
        prepare_masking();
        header();
        launcher();
        settings();
        options_table();
        road();
        if (e_.outcome == RunOutcome::QuickJoin) quick_join();
        return out_.str();
    }

private:
    bool has_secret() const {
        if (e_.login && e_.login->user_password[0] != '\0') return true;
        if (e_.command && (e_.command->options.value[kSlotPassword][0] != '\0' ||
                           e_.command->options.value[kSlotPlayerPassword][0] != '\0')) {
            return true;
        }
        return e_.input && masked_input().hidden;
    }

    // A text as it is, but for control characters and bytes the console cannot show, which
    // are written as \xNN.
    std::string shown(const std::string& text) const { return shown(text, false); }
    // A text built from the masked input: the placeholder of its secrets written as the mask.
    std::string shown_masked(const std::string& text) const { return shown(text, true); }

    std::string shown(const std::string& text, bool masked) const {
        std::string result;
        for (std::size_t at = 0; at < text.size(); ++at) {
            const unsigned char byte = static_cast<unsigned char>(text[at]);
            if (masked && masking() && text[at] == placeholder_) {
                result += kSecretMask;
            } else if (byte < 0x20 || byte == 0x7F) {
                result += escaped(byte);
            } else if (byte < 0x80 || options_.ansi_text) {
                result += text[at];
            } else if (const std::size_t length = utf8_sequence(text, at)) {
                result.append(text, at, length);
                at += length - 1;
            } else {
                result += escaped(byte);
            }
        }
        return result;
    }

    std::string quoted(const std::string& text) const { return "\"" + shown(text) + "\""; }

    bool masking() const { return !options_.show_secrets && placeholder_ != 0; }

    // A secret as the report shows it; an empty one is no secret.
    std::string secret(const std::string& text) const {
        return options_.show_secrets || text.empty() ? text : std::string(kSecretMask);
    }

    const MaskedInput& masked_input() const { return masked_input_; }

    // Whether lengths that would tell a secret's length are left out.
    bool input_has_hidden_secret() const { return !options_.show_secrets && masked_input().hidden; }

    std::string input_shown() const {
        return options_.show_secrets ? shown(*e_.input) : shown_masked(masked_input().text);
    }

    // The command as the launcher built it, or, with secrets hidden, as its rewrite builds it
    // from the masked input and the masked stored password; null when the secrets cannot be
    // hidden so.
    const GameCommand* command_shown() const {
        if (options_.show_secrets) return e_.command.get();
        return masked_command_.get();
    }

    // Chooses the placeholder (a byte found in no text the rewrite puts together) and builds
    // the masked command.
    void prepare_masking() {
        if (!e_.input) return;
        std::string texts = *e_.input + kGameExecutable + "1";
        if (e_.launcher_folder) texts += *e_.launcher_folder;
        if (e_.login) texts += std::string(e_.login->user_name) + e_.login->user_password;
        for (const char* name : kSlotNames) texts += name;
        placeholder_ = placeholder_for(texts);
        masked_input_ = mask_input(*e_.input, placeholder_ != 0 ? placeholder_ : '*');
        if (placeholder_ == 0 || !e_.command || !e_.login || !e_.launcher_folder) return;
        Login login = *e_.login;
        if (login.user_password[0] != '\0') {
            const char password[2] = {placeholder_, '\0'};
            copy_text(login.user_password, kSettingSize, password);
        }
        // The placeholder holds no quote: what the run left out for its quoting stays out.
        if (e_.command->quoting.user_name_skipped) login.user_name[0] = '\0';
        if (e_.command->quoting.user_password_skipped) login.user_password[0] = '\0';
        auto masked = std::make_shared<GameCommand>();
        if (rewrite(masked_input_.text.c_str(), login, e_.launcher_folder->c_str(), *masked)) masked_command_ = masked;
    }

    void header() {
        out_ << "korvel-explain: what korvel.exe would do, and why. Nothing is started, clicked, typed or "
                "written.\n";
        if (e_.as_the_game) {
            out_ << "Started in the game's place: the input below is the command line exactly as the program that "
                    "started korvel-explain sent it, and this folder is taken as the game folder. Set the browser's "
                    "game back to korvel.exe when you have read it.\n";
        }
        if (has_secret()) {
            out_ << (options_.show_secrets
                         ? "Passwords are shown as they are (--show-secrets).\n"
                         : std::string("Passwords are shown as ") + kSecretMask +
                               ", whatever their length, and the keys typed for them are not shown (--show-secrets "
                               "shows them).\n");
        }
    }

    void launcher() {
        out_ << "\nLauncher\n";
        out_ << "  path               " << shown(e_.scenario.launcher_path) << "\n";
        if (!e_.launcher_exists) {
            out_ << "  note               there is no such file; shown is what korvel would do if it were there\n";
        }
        if (e_.input) {
            out_ << "  input              \"" << input_shown() << "\"";
            if (!input_has_hidden_secret()) out_ << " (" << plural(e_.input->size(), "character", "characters") << ")";
            out_ << "\n";
        }
    }

    void settings() {
        if (!e_.launcher_folder) return;
        out_ << "\nSettings\n";
        out_ << "  file               " << shown(e_.settings_path)
             << (e_.settings_exists ? "" : " (not found: no stored login, quick join off)") << "\n";
        for (const ProfileRead& read : e_.profile_reads) {
            const bool password = read.section == "USER_INFO" && read.key == "USER_PASSWORD";
            std::string name = "[" + read.section + "] " + read.key;
            if (name.size() < 30) name.resize(30, ' ');
            out_ << "  read  " << shown(name) << " " << quoted(password ? secret(read.value) : read.value) << "\n";
        }
        const Login& login = *e_.login;
        out_ << "  login              USER_NAME " << quoted(login.user_name) << ", USER_PASSWORD "
             << quoted(secret(login.user_password)) << "\n";
        const QuickJoinSettings& quick_join = *e_.quick_join;
        if (!quick_join.enabled) {
            out_ << "  quick join         off\n";
            return;
        }
        out_ << "  quick join         on; click points "
             << (quick_join.automatic_points ? "automatic (SEQ_AUTO_CALC)" : "configured (SEQ_NAME)")
             << "; step interval " << quick_join.step_interval << " ms; keys "
             << (quick_join.key_layout == kKeyLayoutAuto ? "by the game window's layout (KEY_LAYOUT=AUTO)"
                                                         : "by the JIS tables")
             << "\n";
        if (!quick_join.automatic_points) {
            out_ << "  configured points ";
            for (int step = 0; step < kStepCount; ++step) {
                out_ << " " << point(quick_join.point_x[step], quick_join.point_y[step]);
            }
            out_ << "\n";
            std::size_t no_number = 0;
            for (const ProfileRead& read : e_.profile_reads) {
                if (read.key.compare(0, 3, "SEQ") == 0 && read.key.size() == 7 && !has_digits(read.value)) {
                    ++no_number;
                }
            }
            if (e_.point_section_found == false) {
                const std::string name = configured_section();
                out_ << "  note               "
                     << (name.empty() ? std::string("SEQ_NAME in [QUICK_JOIN] is absent or empty, so it names no "
                                                    "section")
                                      : "SEQ_NAME names the section [" + shown(name) + "], which " +
                                            shown(e_.settings_path) + " does not have")
                     << ": all " << 2 * kStepCount
                     << " point keys read as 0 and every click goes to one corner. Add that section with "
                        "SEQ00_X to SEQ07_Y, or set SEQ_AUTO_CALC=1 for automatic points\n";
            } else if (no_number > 0) {
                out_ << "  note               " << no_number << " of the " << 2 * kStepCount
                     << " point keys are absent, empty or not a number in that section, and read as 0\n";
            }
        }
    }

    void options_table() {
        if (!e_.command) return;
        out_ << "\nOption table\n";
        if (!command_shown()) {
            out_ << "  (not shown: the input uses every byte that could stand for its passwords; --show-secrets "
                    "shows it)\n";
            return;
        }
        const GameCommand& command = *command_shown();
        for (int slot = 0; slot < kSlotCount; ++slot) {
            std::string name = kSlotNames[slot];
            name.resize(16, ' ');
            const char* value = command.options.value[slot];
            out_ << "  " << slot << "  " << name << " "
                 << (slot == kSlotRestartMarker ? std::string("(marks a restart option; never written)")
                     : value[0] == '\0'         ? std::string("(unset)")
                                                : shown_masked(value))
                 << "\n";
        }
        out_ << "  extra arguments    " << shown_masked(command.extra_arguments) << "\n";
        out_ << "  game command line  " << shown_masked(command.command_line) << "\n";
        split_password_note();
    }

    // A '+' inside a password splits it: what the game and quick join then get.
    void split_password_note() {
        if (masked_input().split_parts == 0) return;
        const OptionTable& options = command_shown()->options;
        std::vector<std::string> parts;
        for (const SecretSpan& span : secret_spans(*e_.input)) {
            if (!span.part) continue;
            parts.push_back("+" + (options_.show_secrets ? shown(e_.input->substr(span.first, span.last - span.first))
                                                         : std::string(kSecretMask)));
        }
        std::string list;
        for (const std::string& part : parts) list += (list.empty() ? "" : " ") + part;
        out_ << "  note               a '+' inside a password splits it: the password ends before the '+', and "
             << (parts.size() == 1 ? "the field after it goes to the game as an option of its own"
                                   : "the fields after it, up to the next option korvel knows, go to the game as "
                                     "options of their own")
             << " (" << list
             << "), ahead of korvel's options. The game gets +password " << shown_slot(options, kSlotPassword)
             << " and +playerPassword " << shown_slot(options, kSlotPlayerPassword)
             << "; quick join types only the +password part. A password with a '+' in it cannot be passed "
                "this way: choose one without '+'\n";
    }

    std::string shown_slot(const OptionTable& options, int slot) const {
        const char* value = options.value[slot];
        return value[0] == '\0' ? std::string("(unset)") : shown_masked(value);
    }

    void road() {
        out_ << "\nRoad: " << (e_.outcome ? outcome_name(*e_.outcome) : "?") << "\n";
        if (!e_.outcome) return;
        const RunOutcome outcome = *e_.outcome;
        if (outcome == RunOutcome::NoModule) {
            out_ << "  - korvel could not have its own module: it does nothing and exits\n";
            return;
        }
        if (outcome == RunOutcome::NoPath) {
            out_ << "  - the launcher's path has " << e_.scenario.launcher_path.size()
                 << " characters; korvel reads at most " << (kPathSize - 1)
                 << ": it does nothing and exits\n";
            return;
        }
        if (outcome == RunOutcome::WrongName) {
            out_ << "  - the launcher's path does not end in korvel.exe (in any letter case): it does nothing "
                    "and exits, without reading settings or starting the game\n";
            return;
        }
        out_ << "  - the launcher's path ends in korvel.exe: it runs\n";
        if (!e_.settings_exists) {
            out_ << "  - there is no settings file: no stored login, quick join off\n";
        }
        if (outcome == RunOutcome::InputRefused) {
            if (e_.input->size() > kMaxInputLength) {
                out_ << "  - the input has ";
                if (!input_has_hidden_secret()) out_ << e_.input->size() << " characters, ";
                out_ << "more than the " << kMaxInputLength
                     << " korvel takes: it refuses it whole (rather than pass on a part) and starts nothing, "
                        "quick join or not\n";
            } else {
                out_ << "  - the rewritten input does not fit korvel's buffers: it starts nothing\n";
            }
            return;
        }
        out_ << "  - the input (";
        if (input_has_hidden_secret()) {
            out_ << "within the " << kMaxInputLength << " characters korvel takes";
        } else {
            out_ << e_.input->size() << " of at most " << kMaxInputLength << " characters";
        }
        out_ << ") is rewritten into the game command line\n";
        quoting();
        if (!e_.quick_join->enabled) {
            out_ << "  - quick join is off: " << quick_join_off_reason() << "\n";
        } else if (!e_.game_window && !e_.skipped_windows.empty()) {
            out_ << "  - quick join is on, but no window of " << game_file() << " has "
                 << quoted(kGameWindowTitleMark) << " in its title ("
                 << plural(e_.titles_read.size(), "window", "windows") << " looked at)\n";
            skipped_windows();
            out_ << (outcome == RunOutcome::QuotingRefused ? "  - so korvel would start the game, as with quick join off\n"
                                                           : "  - so korvel starts the game, as with quick join off\n");
        } else if (!e_.game_window) {
            out_ << "  - quick join is on, but no window's title contains " << quoted(kGameWindowTitleMark) << " ("
                 << plural(e_.titles_read.size(), "window", "windows") << " looked at)";
            if (e_.machine == Machine::Host && !e_.scenario.window) {
                out_ << "; on Linux korvel-explain sees no windows: give the game's with --window";
            }
            out_ << "\n";
            near_misses();
            out_ << (outcome == RunOutcome::QuotingRefused ? "  - so korvel would start the game, as with quick join off\n"
                                                           : "  - so korvel starts the game, as with quick join off\n");
        } else if (!e_.answers.empty() && !e_.answers.back() && e_.answers.size() <= kAnswersBringingToFront) {
            skipped_windows();
            out_ << "  - quick join is on and the game window is found, but the game window did not answer within "
                 << milliseconds_as_seconds(kAnswerTimeout)
                 << " (it may be busy, loading a map): korvel clicks and types nothing, and does not start the "
                    "game\n";
        } else {
            skipped_windows();
            out_ << "  - quick join is on and the game window is found: korvel drives it and does not start the "
                    "game\n";
            if (!e_.answers.empty() && !e_.answers.back()) {
                out_ << "  - the game window stopped answering before step "
                     << e_.answers.size() - 1 - kAnswersBringingToFront << ": korvel clicks and types nothing more\n";
            }
        }
        if (e_.quick_join->enabled && e_.command) nothing_to_type();
        if (outcome == RunOutcome::QuotingRefused) {
            out_ << "  - korvel starts nothing: the game would split its command line into other options "
                    "than the browser sent\n";
        }
        if (outcome == RunOutcome::GameStarted) {
            out_ << "  - korvel starts the game with the game command line (CreateProcessA) and exits at once\n";
            if (!e_.game_exists) {
                out_ << "  - note: there is no " << shown(e_.game_path)
                     << ": starting it would fail, and korvel would not say so\n";
            }
        }
    }

    // Quick join types the address, the port and the password the browser sent; a field
    // left empty is cleared and left so.
    void nothing_to_type() {
        const OptionTable& options = e_.command->options;
        std::string missing;
        for (const auto& [slot, what] : {std::pair<int, const char*>{kSlotJoinServer, "no address (+joinServer)"},
                                         {kSlotPort, "no port (+port)"},
                                         {kSlotPassword, "no password (+password)"}}) {
            if (options.value[slot][0] != '\0') continue;
            missing += (missing.empty() ? "" : ", ") + std::string(what);
        }
        if (missing.empty()) return;
        out_ << "  - note: quick join is on, but the browser sent " << missing
             << ": when it joins through the game window, korvel clears "
             << (missing.find(',') == std::string::npos ? "that field" : "those fields")
             << " and types nothing there"
             << (options.value[kSlotPassword][0] == '\0' && missing.find(',') == std::string::npos
                     ? " (right for a server without a password)"
                     : "")
             << "\n";
    }

    // The name of the first option passed through whose quoting stays open; empty when it
    // stands within a password that the report hides.
    std::string open_pass_through_name() const {
        const auto name_in = [](const GameCommand& command) {
            const std::string extra = command.extra_arguments;
            const std::size_t at = command.quoting.first_open_pass_through_at;
            const std::size_t end = extra.find_first_of(" \t\"", at + 1);
            return extra.substr(at, end == std::string::npos ? std::string::npos : end - at);
        };
        if (!input_has_hidden_secret()) return shown(name_in(*e_.command));
        // The masked command holds the same open options unless one of them lies within a
        // secret, which the placeholder replaced.
        const GameCommand* masked = command_shown();
        if (masked && masked->quoting.open_pass_through == e_.command->quoting.open_pass_through) {
            return shown_masked(name_in(*masked));
        }
        return "";
    }

    // What was held back because its quoting, as the game splits its command line, would run
    // on past its end into the options after it. Values are never shown here.
    void quoting() {
        const QuotingCheck& check = e_.command->quoting;
        const char* const runs_on = "leaves its quoting open at its end (a double quote not closed; \\\" is a "
                                    "literal quote)";
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!check.open_slot[slot]) continue;
            out_ << "  - the browser's " << kSlotNames[slot] << " value " << runs_on
                 << ": in the game's command line it would take in the options after it\n";
        }
        if (check.open_pass_through > 0) {
            const std::string name = open_pass_through_name();
            out_ << "  - " << (name.empty() ? std::string("an option within a hidden password") : "the option " + name)
                 << " passed through " << runs_on << ": in the game's command line it would take in the options "
                    "after it";
            if (check.open_pass_through > 1) out_ << " (and " << check.open_pass_through - 1 << " more such)";
            out_ << "\n";
        }
        if (check.refuses_start()) {
            out_ << "  - korvel does not start the game with such an option; quick join still types the values "
                    "into their own fields\n";
        }
        if (check.user_name_skipped) {
            out_ << "  - the stored USER_NAME " << runs_on << ": it is not sent as +playerName\n";
        }
        if (check.user_password_skipped) {
            out_ << "  - the stored USER_PASSWORD " << runs_on << ": it is not sent as +playerPassword\n";
        }
    }

    std::string quick_join_off_reason() const {
        for (const ProfileRead& read : e_.profile_reads) {
            if (read.section == "QUICK_JOIN" && read.key == "QUICK_JOIN") {
                if (read.value.empty()) {
                    return e_.settings_exists ? "QUICK_JOIN in [QUICK_JOIN] is absent or empty"
                                              : "there is no settings file";
                }
                return "QUICK_JOIN in [QUICK_JOIN] reads " + quoted(read.value) + ", which is not a non-zero number";
            }
        }
        return "QUICK_JOIN was not read";
    }

    // The file name of the game whose window quick join drives: the launcher's prefix and BF2.exe.
    std::string game_file() const {
        char name[kPathSize];
        if (!e_.launcher_folder || !game_file_name(e_.launcher_folder->c_str(), name, sizeof name)) {
            return kGameExecutable;
        }
        return name;
    }

    // Windows with the mark in their title that belong to another program, or to one that
    // cannot be asked: they get nothing.
    void skipped_windows() {
        for (const SkippedWindow& skipped : e_.skipped_windows) {
            out_ << "    window " << hex(static_cast<unsigned>(skipped.window), 8) << " " << quoted(skipped.title);
            if (skipped.owner) {
                out_ << " belongs to " << shown(*skipped.owner) << ", not " << game_file();
            } else {
                out_ << ": its owner cannot be asked";
            }
            out_ << ", so it is not the game's: skipped\n";
        }
    }

    // Titles that look like the game's but do not contain the mark exactly.
    void near_misses() {
        for (const auto& [window, title] : e_.titles_read) {
            std::string lower = title;
            for (char& c : lower) {
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            }
            if (lower.find(game_name_lower_case()) == std::string::npos) continue;
            out_ << "    window " << hex(static_cast<unsigned>(window), 8) << " " << quoted(title)
                 << " has no " << quoted(kGameWindowTitleMark) << " (the test is case-sensitive, blank and "
                 << "parenthesis included)\n";
        }
    }

    void quick_join() {
        const QuickJoinSettings& settings = *e_.quick_join;
        out_ << "\nGame window\n";
        out_ << "  window             ";
        if (options_.verbose) out_ << hex(static_cast<unsigned>(*e_.game_window), 8) << " ";
        out_ << quoted(e_.game_window_title) << "\n";
        const bool caption = has_caption(e_.style);
        out_ << "  style              ";
        if (options_.verbose) {
            out_ << hex(e_.style, 8) << (caption ? " (with a caption)" : " (without a caption)") << "\n";
        } else {
            out_ << (caption ? "with a title bar (a caption)" : "without a title bar (no caption)") << "\n";
        }
        if (options_.verbose && e_.machine == Machine::Windows && !e_.scenario.window &&
            e_.game_rights != Rights::Higher) {
            out_ << "  rights             "
                 << (e_.game_rights == Rights::Same ? "the game's process runs with korvel-explain's rights or fewer"
                                                    : "the rights of the game's process cannot be told")
                 << "\n";
        }
        if (e_.game_rights == Rights::Higher) {
            out_ << "  note               the game runs with higher rights than "
                 << (e_.as_the_game ? "the browser" : "korvel-explain here")
                 << " (as administrator): Windows drops the clicks and keys a program with lower rights sends "
                    "to it, so quick join would do nothing. Run the game and the browser with the same rights: "
                    "start neither as administrator (or both)\n";
        }
        if (e_.rect) {
            const WindowRect& rect = *e_.rect;
            out_ << "  rectangle          " << point(rect.left, rect.top) << " to " << point(rect.right, rect.bottom)
                 << ": " << (std::int64_t{rect.right} - rect.left) << " x " << (std::int64_t{rect.bottom} - rect.top)
                 << "\n";
        } else {
            out_ << "  rectangle          cannot be read (the window may have closed)\n";
        }
        if (caption) {
            out_ << "  metrics           ";
            if (options_.verbose) {
                for (SystemMetric metric :
                     {SystemMetric::FrameWidth, SystemMetric::FrameHeight, SystemMetric::CaptionHeight}) {
                    out_ << " " << metric_name(metric) << " " << e_.metrics.at(metric);
                }
            } else {
                out_ << " a frame of " << e_.metrics.at(SystemMetric::FrameWidth) << " pixels at the sides and "
                     << e_.metrics.at(SystemMetric::FrameHeight) << " at the top and bottom, a title bar of "
                     << e_.metrics.at(SystemMetric::CaptionHeight) << " pixels";
            }
            out_ << (e_.machine == Machine::Host ? " (Wine's defaults, assumed: Linux has no such metrics)"
                                                 : " (this system's)")
                 << "\n";
        }
        if (e_.rect && e_.client_origin && e_.client_size && (caption || settings.automatic_points)) {
            const WindowRect& rect = *e_.rect;
            out_ << "  client area        estimated " << e_.client_size->width << " x " << e_.client_size->height
                 << " at "
                 << point(e_.client_origin->x, e_.client_origin->y);
            if (!caption && (rect.left != 0 || rect.top != 0)) {
                out_ << " (a window without a caption is taken as standing at the screen's corner)";
            }
            out_ << "\n";
        }
        out_ << "  to the front       "
             << (options_.verbose ? "asked for an answer (SendMessageTimeoutA, up to " +
                                        milliseconds_as_seconds(kAnswerTimeout) +
                                        "), ShowWindowAsync(SW_RESTORE), SetForegroundWindow, SetWindowPos(HWND_TOP), "
                                        "asked again"
                                  : "asked for an answer (up to " + milliseconds_as_seconds(kAnswerTimeout) +
                                        "), restored (neither minimised nor maximised), asked to come to the front "
                                        "and raised above every window that is not always-on-top, asked again")
             << "; assumed to come to the front and stay there (if it does not answer, or does not come within "
             << whole_seconds(kForegroundPolls * kForegroundPollPause) << ", korvel clicks and types nothing)\n";
        out_ << "\nQuick-join sequence\n";
        // The pauses after the password's keys would tell its length.
        const std::size_t password_step = static_cast<std::size_t>(kPasswordStep);
        const bool password_typed = e_.steps.size() > password_step && e_.steps[password_step].text &&
                                    !e_.steps[password_step].text->empty();
        const bool hide_typing = password_typed && !options_.show_secrets;
        const std::uint32_t pause = e_.total_pause - (hide_typing ? e_.steps[password_step].typing_pause : 0);
        out_ << "  clicks             " << e_.steps.size() << ", about " << milliseconds_as_seconds(pause)
             << " of pauses (" << settings.step_interval << " ms before each click" << extra_intervals() << ")"
             << (hide_typing ? ", and " + std::to_string(kKeyPause) + " ms after each key of the password" : "")
             << "\n";
        out_ << "  points             ";
        if (settings.automatic_points) {
            out_ << "automatic: fractions of the estimated client area's width and height, from its corner\n";
        } else if (e_.offset) {
            out_ << "configured in [" << shown(configured_section()) << "] plus the offset "
                 << point(e_.offset->x, e_.offset->y)
                 << (caption ? " (the client area's corner)"
                             : " (none: as the window has no caption, they are screen coordinates)")
                 << "\n";
        } else {
            out_ << "configured\n";
        }
        out_ << "  each point         before its click, and before typing into a field, korvel asks which window "
                "a press there reaches"
             << (options_.verbose ? " (WindowFromPoint, GetAncestor GA_ROOT)" : "")
             << "; a window of another program there gets the game window raised once more"
             << (options_.verbose ? " (SetWindowPos HWND_TOP)" : "") << " and the point asked again after "
             << kRaiseAgainPause << " ms: if it is still there, the join ends at that point\n";
        const PointCheck* covered = nullptr;
        if (!e_.point_checks.empty() && !e_.point_checks.back().reaches_game) covered = &e_.point_checks.back();
        for (std::size_t step = 0; step < e_.steps.size(); ++step) {
            const Step& recorded = e_.steps[step];
            std::string where = (recorded.clicked ? "click " : "move to ") + point(recorded.x, recorded.y);
            where.resize(20, ' ');
            out_ << "  step " << step << "  " << where << " ";
            point_source(step);
            if (e_.rect && !inside(*e_.rect, recorded.x, recorded.y)) {
                out_ << "; OUTSIDE the game window";
            }
            if (recorded.backspaces > 0) {
                out_ << "; clear the field (" << recorded.backspaces << " x Backspace)";
            }
            if (covered && covered->before_typing && static_cast<std::size_t>(covered->step) == step) {
                out_ << "; nothing typed: " << what_lies_at(*covered);
            } else if (recorded.text) {
                typed_text(step, recorded);
            }
            out_ << "\n";
        }
        if (covered && !covered->before_typing && covered->step < kStepCount) {
            std::string where = "no click " + point(covered->x, covered->y);
            where.resize(20, ' ');
            out_ << "  step " << covered->step << "  " << where << " ";
            point_source(static_cast<std::size_t>(covered->step));
            out_ << "; " << what_lies_at(*covered) << "\n";
        }
        if (covered) covered_note(*covered);
        windows_over_points();
        if (e_.steps.empty() && !e_.rect) {
            out_ << "  the window's rectangle cannot be read, so korvel computes no point and clicks nothing\n";
        } else if (e_.steps.size() < static_cast<std::size_t>(kStepCount)) {
            out_ << "  the sequence ends after " << plural(e_.steps.size(), "click", "clicks") << "\n";
        }
        out_ << "  keys               ";
        if (settings.key_layout == kKeyLayoutAuto) {
            out_ << "by the keyboard layout ";
            if (options_.verbose) {
                out_ << (e_.layout ? hex(static_cast<unsigned>(*e_.layout), 8) : "?") << " of the game window's thread "
                     << (e_.window_thread ? hex(*e_.window_thread, 0) : "?");
            } else {
                out_ << "of the game window";
            }
            out_ << " (KEY_LAYOUT=AUTO)";
            if (e_.machine == Machine::Host) {
                out_ << "; on Linux the US layout is assumed, as Wine has it under Xvfb";
            } else if (e_.scenario.window) {
                out_ << (options_.verbose ? "; a window given with --window has no thread: this console's layout"
                                          : "; a window given with --window has no layout of its own: this "
                                            "console's is taken");
            }
            out_ << "\n";
        } else {
            out_ << "by the JIS tables (KEY_LAYOUT is not AUTO); letters by the Caps Lock rule\n";
        }
        out_ << "  Caps Lock          ";
        const std::int16_t caps = e_.caps_lock.value_or(0);
        if (e_.scenario.caps_lock) {
            out_ << "on (assumed: --caps-lock)";
        } else {
            out_ << (caps != 0 ? "on" : "off") << " (";
            if (options_.verbose) out_ << "GetKeyState(VK_CAPITAL) " << hex(static_cast<std::uint16_t>(caps), 4);
            if (!e_.caps_lock) out_ << (options_.verbose ? ", " : "") << "as no letter was typed";
            if (e_.machine == Machine::Host) out_ << (options_.verbose || !e_.caps_lock ? "; " : "") << "Linux: assumed off";
            if (!options_.verbose && e_.caps_lock && e_.machine != Machine::Host) out_ << "as the keyboard reads now";
            out_ << ")";
        }
        out_ << (caps != 0 || e_.scenario.caps_lock ? ": lower-case letters get Shift"
                                                    : ": upper-case letters get Shift")
             << "\n";
        out_ << "  key codes          Windows' codes of the keys: 0x30 to 0x39 the digit keys, 0x41 to 0x5A the "
                "letter keys, the others punctuation keys; Shift+ means pressed with Shift held\n";
    }

    // How a step's point came about: its fraction, or the configured point and the offset.
    void point_source(std::size_t step) {
        const QuickJoinSettings& settings = *e_.quick_join;
        if (settings.automatic_points) {
            out_ << "x " << kSteps[step].fraction_x << ", y " << kSteps[step].fraction_y;
        } else if (e_.offset) {
            out_ << point(settings.point_x[step], settings.point_y[step]) << " + " << point(e_.offset->x, e_.offset->y);
        }
    }

    const WindowAtPoint* window_at_point(WindowHandle window) const {
        for (const WindowAtPoint& there : e_.windows_at_points) {
            if (there.window == window) return &there;
        }
        return nullptr;
    }

    // A window of another program, by its title and owner.
    std::string window_words(const WindowAtPoint& window) const {
        const std::string handle = options_.verbose ? " (" + hex(static_cast<unsigned>(window.window), 8) + ")" : "";
        if (window.title.empty() && !window.owner) {
            return "no program's window" + handle +
                   " (the desktop, or a window without a title whose owner cannot be asked)";
        }
        const std::string kind = window.always_on_top ? "always-on-top window" : "window";
        std::string words = window.title.empty() ? (window.always_on_top ? "an " : "a ") + kind + " without a title"
                                                 : "the " + kind + " " + quoted(window.title);
        words += handle;
        words += window.owner ? " of " + shown(*window.owner) : std::string(" (its owner cannot be asked)");
        return words;
    }

    bool point_on_game_window(const PointCheck& check) const {
        return !e_.rect || inside(*e_.rect, check.x, check.y);
    }

    // What lies at a point that does not reach the game.
    std::string what_lies_at(const PointCheck& check) const {
        const WindowAtPoint* window = window_at_point(check.found);
        std::string words;
        if (!point_on_game_window(check)) {
            words = "OUTSIDE the game window: a press there reaches no window of the game";
            if (window) {
                words += ", but " + window_words(*window);
            } else if (e_.scenario.window) {
                words += " (a window given with --window is taken as alone on the screen)";
            }
        } else {
            words = "covered by " + (window ? window_words(*window) : std::string("another window"));
        }
        if (options_.verbose) words += " (WindowFromPoint, GetAncestor GA_ROOT)";
        return words;
    }

    void covered_note(const PointCheck& check) {
        const WindowAtPoint* window = window_at_point(check.found);
        out_ << "  note               at step " << check.step << " korvel raises the game window once more"
             << (options_.verbose ? " (SetWindowPos HWND_TOP)" : "") << ", asks again after " << kRaiseAgainPause
             << " ms and, as the point still does not reach the game, ends the join there: "
             << (check.before_typing ? "nothing is typed into that field, nor clicked or typed after it"
                                     : "no click there, no key, nothing after it")
             << ", and the game is not started. ";
        if (!point_on_game_window(check)) {
            out_ << "Every point must lie on the game window: move the game window so that they do, or record "
                    "points that lie on it (korvel-calibrate)\n";
        } else if (window && window->always_on_top) {
            out_ << "Close or move that window, or turn off its always-on-top\n";
        } else {
            out_ << "Close or move that window\n";
        }
    }

    // The windows of other programs that lie over points of the game window now.
    void windows_over_points() {
        for (const WindowAtPoint& window : e_.windows_at_points) {
            std::vector<int> steps;
            for (const PointCheck& check : e_.point_checks) {
                if (check.found != window.window || !check.reaches_game || !point_on_game_window(check)) continue;
                if (steps.empty() || steps.back() != check.step) steps.push_back(check.step);
            }
            if (steps.empty() || (window.title.empty() && !window.owner)) continue;
            out_ << "  note               " << window_words(window) << " lies over " << step_list(steps)
                 << " now; korvel raises the game window above it\n";
        }
    }

    // "step 3", "steps 0 to 3", "steps 0, 2 and 5".
    static std::string step_list(const std::vector<int>& steps) {
        if (steps.size() == 1) return "step " + std::to_string(steps[0]);
        bool run = true;
        for (std::size_t i = 1; i < steps.size(); ++i) run = run && steps[i] == steps[i - 1] + 1;
        if (run) return "steps " + std::to_string(steps.front()) + " to " + std::to_string(steps.back());
        std::string list = "steps ";
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (i > 0) list += i + 1 == steps.size() ? " and " : ", ";
            list += std::to_string(steps[i]);
        }
        return list;
    }

    std::string configured_section() const {
        for (const ProfileRead& read : e_.profile_reads) {
            if (read.section == "QUICK_JOIN" && read.key == "SEQ_NAME") {
                std::string name = read.value;
                char trimmed[kSettingSize];
                copy_text(trimmed, kSettingSize, name.c_str());
                trim(trimmed);
                return trimmed;
            }
        }
        return std::string();
    }

    void typed_text(std::size_t step, const Step& recorded) {
        const StepFacts& facts = kSteps[step];
        const bool password = facts.typed_slot == kSlotPassword;
        const std::string& text = *recorded.text;
        std::vector<KeyPress> expected;
        for (const TypedCharacter& typed : recorded.characters) {
            for (const KeyPress& press : typed.presses) expected.push_back(press);
        }
        if (text.empty()) {
            out_ << "; type nothing (" << kSlotNames[facts.typed_slot] << " is unset)";
            return;
        }
        if (password && !options_.show_secrets) {
            out_ << "; type the password " << quoted(secret(text)) << " (its keys are not shown)";
        } else {
            out_ << "; type " << quoted(text) << ":\n           ";
            std::size_t column = 11;
            for (std::size_t i = 0; i < recorded.characters.size(); ++i) {
                const TypedCharacter& typed = recorded.characters[i];
                std::string item = character_name(typed.character) + " ";
                if (typed.presses.empty()) item += "skipped";
                for (std::size_t n = 0; n < typed.presses.size(); ++n) item += (n ? "," : "") + key_name(typed.presses[n]);
                if (i + 1 < recorded.characters.size()) item += ",";
                if (column + item.size() + 1 > 100) {
                    out_ << "\n           ";
                    column = 11;
                }
                out_ << " " << item;
                column += item.size() + 1;
            }
        }
        if (facts.typed_without_quotes && text != e_.command->options.value[facts.typed_slot]) {
            out_ << "\n            (its enclosing double quotes are not typed)";
        }
        if (!(expected == recorded.typed)) {
            out_ << "\n          note: the run sent ";
            if (password && !options_.show_secrets) {
                out_ << "other keys";
            } else {
                out_ << plural(recorded.typed.size(), "key", "keys");
            }
            out_ << " here, not the keys of its characters";
        }
    }

    const Explanation& e_;
    const ReportOptions& options_;
    std::ostringstream out_;
    char placeholder_ = 0;  // stands for each secret in the masked texts; 0: none found
    MaskedInput masked_input_;
    std::shared_ptr<const GameCommand> masked_command_;
};

}  // namespace

MaskedInput mask_input(const std::string& input, char placeholder) {
    MaskedInput masked;
    std::size_t copied = 0;
    for (const SecretSpan& span : secret_spans(input)) {
        masked.text.append(input, copied, span.first - copied);
        masked.text += placeholder;
        copied = span.last;
        masked.hidden = true;
        if (span.part) ++masked.split_parts;
    }
    masked.text.append(input, copied, std::string::npos);
    return masked;
}

char placeholder_for(const std::string& texts) {
    bool taken[256] = {};
    for (char c : texts) taken[static_cast<unsigned char>(c)] = true;
    for (int byte = 1; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (!taken[byte] && !is_trimmed_space(c) && c != '+' && c != '"') return c;
    }
    return 0;
}

std::string report(const Explanation& explanation, const ReportOptions& options) {
    return Writer(explanation, options).write();
}

}  // namespace korvel::explain
