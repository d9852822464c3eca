#include "explain/report.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "common/text.h"
#include "platform/game.h"
#include "quickjoin/finder.h"

namespace korvel::explain {

// The fraction table of the automatic points, by name; the points themselves always come
// from the launcher's own computation.
const FractionLabel kFractionLabels[kStepCount] = {
    {"0.25", "0.025"}, {"0.41875", "0.025"}, {"0.25", "0.025"}, {"0.0725", "0.588"},
    {"0.64", "0.342"}, {"0.64", "0.375"},    {"0.64", "0.4083"}, {"0.5925", "0.4583"},
};

namespace {

constexpr const char* kPasswordNames[] = {"password", "playerPassword"};

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// A text as it is, control characters and bytes above 0x7E written as \xNN.
std::string shown(const std::string& text) {
    std::string result;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            result += escaped;
        } else {
            result += c;
        }
    }
    return result;
}

std::string quoted(const std::string& text) { return "\"" + shown(text) + "\""; }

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
constexpr std::size_t kAnswersBringingToFront = 2;

class Writer {
public:
    Writer(const Explanation& explanation, const ReportOptions& options)
        : e_(explanation), options_(options) {}

    std::string write() {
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
        return e_.input && mask_input(*e_.input) != *e_.input;
    }

    std::string secret(const std::string& text) const {
        return options_.show_secrets ? text : std::string(text.size(), '*');
    }

    const std::string& input_shown() {
        if (!input_shown_) input_shown_ = options_.show_secrets ? *e_.input : mask_input(*e_.input);
        return *input_shown_;
    }

    // The command as the launcher built it, or, with secrets hidden, as its rewrite builds it
    // from the masked input and the masked stored password.
    const GameCommand& command_shown() {
        if (options_.show_secrets) return *e_.command;
        if (!masked_command_) {
            Login login = *e_.login;
            const std::string password(std::strlen(login.user_password), '*');
            copy_text(login.user_password, kSettingSize, password.c_str());
            auto masked = std::make_shared<GameCommand>();
            const std::string input = mask_input(*e_.input);
            if (rewrite(input.c_str(), login, e_.launcher_folder->c_str(), *masked)) {
                masked_command_ = masked;
            } else {
                masked_command_ = e_.command;  // cannot happen: the masked input is as long
            }
        }
        return *masked_command_;
    }

    void header() {
        out_ << "korvel-explain: what korvel.exe would do, and why. Nothing is started, clicked, typed or "
                "written.\n";
        if (has_secret()) {
            out_ << (options_.show_secrets ? "Passwords are shown as they are (--show-secrets).\n"
                                           : "Passwords are shown as '*' (--show-secrets shows them).\n");
        }
    }

    void launcher() {
        out_ << "\nLauncher\n";
        out_ << "  path               " << shown(e_.scenario.launcher_path) << "\n";
        if (!e_.launcher_exists) {
            out_ << "  note               there is no such file; shown is what korvel would do if it were there\n";
        }
        if (e_.input) {
            out_ << "  input              " << quoted(input_shown()) << " ("
                 << plural(e_.input->size(), "character", "characters") << ")\n";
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
            if (no_number > 0) {
                out_ << "  note               " << no_number << " of the " << 2 * kStepCount
                     << " point keys are absent, empty or not a number in that section, and read as 0\n";
            }
        }
    }

    void options_table() {
        if (!e_.command) return;
        const GameCommand& command = command_shown();
        out_ << "\nOption table\n";
        for (int slot = 0; slot < kSlotCount; ++slot) {
            std::string name = kSlotNames[slot];
            name.resize(16, ' ');
            const char* value = command.options.value[slot];
            out_ << "  " << slot << "  " << name << " "
                 << (slot == kSlotRestartMarker ? std::string("(marks a restart option; never written)")
                     : value[0] == '\0'         ? std::string("(unset)")
                                                : shown(value))
                 << "\n";
        }
        out_ << "  extra arguments    " << shown(command.extra_arguments) << "\n";
        out_ << "  game command line  " << shown(command.command_line) << "\n";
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
                out_ << "  - the input has " << e_.input->size() << " characters, more than the "
                     << kMaxInputLength
                     << " korvel takes: it refuses it whole (rather than pass on a part) and starts nothing, "
                        "quick join or not\n";
            } else {
                out_ << "  - the rewritten input does not fit korvel's buffers: it starts nothing\n";
            }
            return;
        }
        out_ << "  - the input (" << e_.input->size() << " of at most " << kMaxInputLength
             << " characters) is rewritten into the game command line\n";
        if (!e_.quick_join->enabled) {
            out_ << "  - quick join is off: " << quick_join_off_reason() << "\n";
        } else if (!e_.game_window && !e_.skipped_windows.empty()) {
            out_ << "  - quick join is on, but no window of " << game_file() << " has "
                 << quoted(kGameWindowTitleMark) << " in its title ("
                 << plural(e_.titles_read.size(), "window", "windows") << " looked at)\n";
            skipped_windows();
            out_ << "  - so korvel starts the game, as with quick join off\n";
        } else if (!e_.game_window) {
            out_ << "  - quick join is on, but no window's title contains " << quoted(kGameWindowTitleMark) << " ("
                 << plural(e_.titles_read.size(), "window", "windows") << " looked at)";
            if (e_.machine == Machine::Host && !e_.scenario.window) {
                out_ << "; on Linux korvel-explain sees no windows: give the game's with --window";
            }
            out_ << "\n";
            near_misses();
            out_ << "  - so korvel starts the game, as with quick join off\n";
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
        if (outcome == RunOutcome::GameStarted) {
            out_ << "  - korvel starts the game with the game command line (CreateProcessA) and exits at once\n";
            if (!e_.game_exists) {
                out_ << "  - note: there is no " << shown(e_.game_path)
                     << ": starting it would fail, and korvel would not say so\n";
            }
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
            if (lower.find("bf2") == std::string::npos) continue;
            out_ << "    window " << hex(static_cast<unsigned>(window), 8) << " " << quoted(title)
                 << " has no " << quoted(kGameWindowTitleMark) << " (the test is case-sensitive, blank and "
                 << "parenthesis included)\n";
        }
    }

    void quick_join() {
        const QuickJoinSettings& settings = *e_.quick_join;
        out_ << "\nGame window\n";
        out_ << "  window             " << hex(static_cast<unsigned>(*e_.game_window), 8) << " "
             << quoted(e_.game_window_title) << "\n";
        const bool caption = (e_.style & kCaptionStyleBits) != 0;
        out_ << "  style              " << hex(e_.style, 8)
             << (caption ? " (with a caption)" : " (without a caption)") << "\n";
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
            for (SystemMetric metric : {SystemMetric::FrameWidth, SystemMetric::FrameHeight, SystemMetric::CaptionHeight}) {
                out_ << " " << metric_name(metric) << " " << e_.metrics.at(metric);
            }
            out_ << (e_.machine == Machine::Host ? " (Wine's defaults, assumed: Linux has no such metrics)"
                                                 : " (this system's)")
                 << "\n";
        }
        if (e_.rect && e_.client_origin && (caption || settings.automatic_points)) {
            const WindowRect& rect = *e_.rect;
            std::int64_t width = std::int64_t{rect.right} - rect.left;
            std::int64_t height = std::int64_t{rect.bottom} - rect.top;
            if (caption) {
                width -= 2 * std::int64_t{e_.metrics.at(SystemMetric::FrameWidth)};
                height -= 2 * std::int64_t{e_.metrics.at(SystemMetric::FrameHeight)} +
                          e_.metrics.at(SystemMetric::CaptionHeight);
            }
            out_ << "  client area        estimated " << width << " x " << height << " at "
                 << point(e_.client_origin->x, e_.client_origin->y);
            if (!caption && (rect.left != 0 || rect.top != 0)) {
                out_ << " (a window without a caption is taken as standing at the screen's corner)";
            }
            out_ << "\n";
        }
        out_ << "  to the front       asked for an answer (SendMessageTimeoutA, up to "
             << milliseconds_as_seconds(kAnswerTimeout)
             << "), ShowWindowAsync(SW_RESTORE), SetForegroundWindow, asked again; assumed to come to the front "
                "and stay there (if it does not answer, or does not come within 5 s, korvel clicks and types "
                "nothing)\n";

        out_ << "\nQuick-join sequence\n";
        out_ << "  clicks             " << e_.steps.size() << ", about " << milliseconds_as_seconds(e_.total_pause)
             << " of pauses (" << settings.step_interval << " ms before each click and once more after the first)\n";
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
        std::size_t outside = 0;
        for (std::size_t step = 0; step < e_.steps.size(); ++step) {
            const Step& recorded = e_.steps[step];
            std::string where = (recorded.clicked ? "click " : "move to ") + point(recorded.x, recorded.y);
            where.resize(20, ' ');
            out_ << "  step " << step << "  " << where << " ";
            if (settings.automatic_points) {
                out_ << "x " << kFractionLabels[step].x << ", y " << kFractionLabels[step].y;
            } else if (e_.offset) {
                out_ << point(settings.point_x[step], settings.point_y[step]) << " + "
                     << point(e_.offset->x, e_.offset->y);
            }
            if (e_.rect && !inside(*e_.rect, recorded.x, recorded.y)) {
                out_ << "; OUTSIDE the game window";
                ++outside;
            }
            if (recorded.backspaces > 0) {
                out_ << "; clear the field (" << recorded.backspaces << " x Backspace)";
            }
            if (recorded.text) typed_text(step, recorded);
            out_ << "\n";
        }
        if (outside > 0) {
            out_ << "  note               " << plural(outside, "point lies", "points lie")
                 << " outside the game window: a click there goes to whatever is under it, which may take the "
                    "front from the game, and korvel then stops\n";
        }
        if (e_.steps.empty() && !e_.rect) {
            out_ << "  the window's rectangle cannot be read, so korvel computes no point and clicks nothing\n";
        } else if (e_.steps.size() < static_cast<std::size_t>(kStepCount)) {
            out_ << "  the sequence ends after " << plural(e_.steps.size(), "click", "clicks") << "\n";
        }
        out_ << "  keys               ";
        if (settings.key_layout == kKeyLayoutAuto) {
            out_ << "by the keyboard layout " << (e_.layout ? hex(static_cast<unsigned>(*e_.layout), 8) : "?")
                 << " of the game window's thread " << (e_.window_thread ? hex(*e_.window_thread, 0) : "?")
                 << " (KEY_LAYOUT=AUTO)";
            if (e_.machine == Machine::Host) {
                out_ << "; on Linux the US layout is assumed, as Wine has it under Xvfb";
            } else if (e_.scenario.window) {
                out_ << "; a window given with --window has no thread: this console's layout";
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
            out_ << (caps != 0 ? "on" : "off") << " (GetKeyState(VK_CAPITAL) "
                 << hex(static_cast<std::uint16_t>(caps), 4) << (e_.caps_lock ? "" : ", as no letter was typed")
                 << (e_.machine == Machine::Host ? "; Linux: assumed off" : "") << ")";
        }
        out_ << (caps != 0 || e_.scenario.caps_lock ? ": lower-case letters get Shift"
                                                    : ": upper-case letters get Shift")
             << "\n";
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
        const bool password = step == 6;
        const std::string& text = *recorded.text;
        std::vector<KeyPress> expected;
        std::size_t with_shift = 0;
        for (const TypedCharacter& typed : recorded.characters) {
            for (const KeyPress& press : typed.presses) {
                expected.push_back(press);
                if (press.shift) ++with_shift;
            }
        }
        if (text.empty()) {
            out_ << "; type nothing (" << (step == 4 ? "+joinServer" : step == 5 ? "+port" : "+password")
                 << " is unset)";
            return;
        }
        if (password && !options_.show_secrets) {
            out_ << "; type the password " << quoted(secret(text)) << ": " << plural(expected.size(), "key", "keys")
                 << ", " << with_shift << " with Shift";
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
        if (step == 6 && text != e_.command->options.value[kSlotPassword]) {
            out_ << "\n            (its enclosing double quotes are not typed)";
        }
        if (!(expected == recorded.typed)) {
            out_ << "\n          note: the run sent " << plural(recorded.typed.size(), "key", "keys")
                 << " here, not the keys of its characters";
        }
    }

    const Explanation& e_;
    const ReportOptions& options_;
    std::ostringstream out_;
    std::optional<std::string> input_shown_;
    std::shared_ptr<const GameCommand> masked_command_;
};

}  // namespace

std::string mask_input(const std::string& input) {
    std::string masked = input;
    std::size_t start = 0;
    while (start <= masked.size()) {
        std::size_t end = masked.find('+', start);
        if (end == std::string::npos) end = masked.size();
        std::size_t name_start = start;
        while (name_start < end && is_trimmed_space(masked[name_start])) ++name_start;
        for (const char* name : kPasswordNames) {
            const std::size_t length = std::strlen(name);
            if (end - name_start < length || masked.compare(name_start, length, name) != 0) continue;
            std::size_t value_start = name_start + length;
            std::size_t value_end = end;
            while (value_start < value_end && is_trimmed_space(masked[value_start])) ++value_start;
            while (value_end > value_start && is_trimmed_space(masked[value_end - 1])) --value_end;
            for (std::size_t i = value_start; i < value_end; ++i) masked[i] = '*';
        }
        start = end + 1;
    }
    return masked;
}

std::string report(const Explanation& explanation, const ReportOptions& options) {
    return Writer(explanation, options).write();
}

}  // namespace korvel::explain
