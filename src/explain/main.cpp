// korvel-explain: runs korvel's own launch, settings and quick-join code over a platform that
// reads what is real and records what korvel would do, then says what that was and why.
#include <optional>
#include <string>
#include <vector>

#include "explain/arguments.h"
#include "explain/explain_run.h"
#include "explain/show_report.h"
#include "explain/messages.h"
#include "explain/picture_page.h"
#include "explain/report.h"
#include "platform/tools/code_page.h"
#include "platform/tools/file_lookup.h"
#include "platform/tools/key_text.h"
#include "platform/tools/new_files.h"
#include "platform/tools/practice_window.h"
#include "platform/tools/system_platform.h"
#include "platform/tools/wide_command_line.h"
#include "platform/tools/window_rights.h"
#include "rehearse/machine.h"
#include "rehearse/messages.h"
#include "rehearse/practice_protocol.h"
#include "rehearse/rehearsal_text.h"
#include "tools_shared/arguments.h"
#include "tools_shared/console_font.h"
#include "tools_shared/console_text.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/own_folder.h"
#include "tools_shared/page_write.h"
#include "tools_shared/system_text.h"

namespace {

// The exit codes, as --help lists them.
constexpr int kExitShown = 0;
constexpr int kExitNotWritten = 1;  // the report could not be written (no console and no output)
constexpr int kExitBadArguments = 2;
// 3 and 4, --rehearse's: rehearse/verdict.h, kExitNotAsMeant and kExitNoJoin (rehearsal_exit_code).
using korvel::rehearse::kExitNotAsMeant;

constexpr const char* kProgram = "korvel-explain";

using korvel::tools::ConsoleSystem;

// Text written as the tools write it: the console's wide call on a console, UTF-8 elsewhere.
void write(ConsoleSystem::Stream stream, const std::string& text) {
    korvel::tools::write_text(korvel::tools::this_console(), stream, text);
}

// Words that end in a colon, then the path they tell of on a line of its own, indented, standing
// whole.
std::string with_path(const std::string& words, const std::string& path) {
    return words + "\n" + korvel::tools::indented_whole_line(path);
}

int fail(const korvel::tools::Messages& say, bool as_the_game, const std::string& message) {
    write(ConsoleSystem::Stream::Error, korvel::tools::bad_arguments_text(kProgram, message, &say));
    if (as_the_game) korvel::explain::show_report(korvel::tools::this_console(), "", say(korvel::tools::Message::hold_prompt));
    return kExitBadArguments;
}

// The practice window's place, size and style: the game window's (or --window's) as korvel
// measured it for its plan, or kPracticeWidth x kPracticeHeight without a caption at the
// screen's corner when it made none.
korvel::PracticeShape practice_shape(const korvel::explain::Explanation& explanation) {
    using korvel::explain::kCaptionlessStyle;
    using namespace korvel::rehearse;
    korvel::PracticeShape shape;
    shape.width = kPracticeWidth;
    shape.height = kPracticeHeight;
    shape.style = kCaptionlessStyle;
    if (!explanation.plan) return shape;
    const korvel::WindowRect& rect = explanation.plan->rect;
    shape.x = rect.left;
    shape.y = rect.top;
    shape.width = rect.right - rect.left;
    shape.height = rect.bottom - rect.top;
    shape.style = explanation.plan->window.style;
    return shape;
}

// The files a page never takes: the settings file and its copies, korvel.exe, and the tools
// beside it and beside this program.
std::vector<std::string> kept_files(korvel::Platform& reality, const korvel::explain::Explanation& explanation) {
    std::vector<std::string> folders;
    const std::string& launcher = explanation.scenario.launcher_path;
    const std::size_t separator = launcher.find_last_of("\\/");
    if (separator != std::string::npos) folders.push_back(launcher.substr(0, separator + 1));
    std::string own;
    if (korvel::tools::own_folder(reality, own)) folders.push_back(own);
    return korvel::tools::files_a_page_never_takes(explanation.settings_path, launcher, folders);
}

// Writes the page (--picture) to path, and says so at the end of text: whether it was written,
// and where, the file's name as the system gives it; why not when it was not.
bool write_page(const std::string& path, const std::string& page, const std::vector<std::string>& kept,
                const korvel::tools::Messages& say, std::string& text) {
    std::string said;
    const bool written = korvel::tools::write_page_file(korvel::system_new_files(), path, page, kept, say,
                                                        korvel::tools::system_code_page(), said);
    const std::string name = korvel::tools::utf8_of_system_text(korvel::tools::system_code_page(), path);
    text += "\n" + (written ? with_path(say(korvel::explain::Message::picture_written), name) + "\n" : said);
    return written;
}

// The practice join, and its verdict as the exit code; with picture, its page there too.
int rehearse(korvel::Platform& reality, const korvel::explain::Explanation& explanation,
             const std::optional<std::string>& picture, const korvel::tools::Messages& say) {
    const std::vector<std::string> kept = kept_files(reality, explanation);
    using namespace korvel::rehearse;
    using korvel::explain::show_report;
    korvel::PracticeDesktop* desktop = korvel::system_practice_desktop();
    if (desktop == nullptr) {
        write(ConsoleSystem::Stream::Output, unavailable_text(say));
        return kExitNotAsMeant;
    }
    const korvel::QuickJoinSettings settings =
        explanation.quick_join ? *explanation.quick_join : korvel::QuickJoinSettings{};
    const korvel::OptionTable options = explanation.command ? explanation.command->options : korvel::OptionTable{};
    const Rehearsal rehearsal = korvel::rehearse::rehearse(reality, *desktop, settings, options,
                                                            practice_shape(explanation));
    const Verdict verdict = judge(rehearsal);
    std::string text = rehearsal_text(rehearsal, verdict, say);
    if (rehearsal.start != Rehearsal::Start::QuickJoinOff) {
        const korvel::WindowHandle game =
            explanation.game_window && !explanation.scenario.window ? *explanation.game_window : korvel::kNoWindow;
        MachineFacts facts = machine_facts(reality, *desktop, rehearsal, game, korvel::to_unicode_ex);
        if (game != korvel::kNoWindow) facts.game_rights = explanation.game_rights;
        // Each line of the block to paste stands whole, however narrow the console.
        text += "\n" + korvel::tools::whole_lines(machine_text(facts, say));
    }
    const bool written = !picture || write_page(*picture, rehearsal_page(rehearsal, verdict, say), kept, say, text);
    if (!show_report(korvel::tools::this_console(), text, say(korvel::tools::Message::hold_prompt)) || !written) {
        return kExitNotWritten;
    }
    return rehearsal_exit_code(verdict, rehearsal.start);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvel::explain;
    using korvel::find_file;
    using korvel::read_file;
    const std::vector<std::string> words(argv + 1, argv + argc);
    // The second process of a rehearsal: the practice window, and nothing else.
    if (!words.empty() && words.front() == korvel::rehearse::kPracticeOption) {
        korvel::PracticeDesktop* desktop = korvel::system_practice_desktop();
        return desktop != nullptr ? korvel::rehearse::practice_main(*desktop, words) : kExitBadArguments;
    }
    ConsoleSystem& system = korvel::tools::this_console();
    const korvel::tools::Messages say =
        korvel::tools::Messages(korvel::tools::tool_language(system, korvel::tools::given_language(words, true)));
    // Before anything is written: a console window whose font draws no Japanese gets one, or
    // the English first line; the font goes back as the program ends.
    const korvel::tools::JapaneseText japanese(system, say.language());
    const ParsedArguments parsed = parse_arguments(words, korvel::tools::multiplication_signs(), &say,
                                                   korvel::tools::system_code_page(),
                                                   &korvel::tools::this_wide_command_line());
    if (!parsed.ok) return fail(say, false, parsed.error);
    Arguments arguments = parsed.arguments;
    if (arguments.help) {
        write(ConsoleSystem::Stream::Output, usage(!korvel::on_windows(), &say));
        return kExitShown;
    }
    if (arguments.version) {
        write(ConsoleSystem::Stream::Output, korvel::tools::version_text(kProgram));
        return kExitShown;
    }
    // The real system on Windows; on Linux, korvel's platform as Wine's defaults have it.
    korvel::Platform& reality = korvel::system_platform();
    const Machine machine = korvel::on_windows() ? Machine::Windows : Machine::Host;
    // A browser started it in the game's place: what it sent, exactly, and this folder.
    const bool as_the_game = started_as_the_game(words) && take_browsers_command_line(reality, arguments);
    // The folder, the system's text, in UTF-8 like every other word.
    const std::string folder_text =
        korvel::tools::utf8_of_system_text(korvel::tools::system_code_page(), arguments.folder);
    if (!korvel::is_folder(arguments.folder)) {
        // The wide command line tells a name the code page could not hold (a '?' or a
        // look-alike in its place); without it, no folder's name holds a '?' on Windows, which
        // the ANSI command line carries for each character the code page lacks.
        const std::optional<std::string>& given = arguments.folder_beyond_code_page;
        const bool lost = given ? !given->empty() : korvel::on_windows() && arguments.folder.find('?') != std::string::npos;
        if (lost) {
            return fail(say, as_the_game,
                        with_path(say(korvel::explain::Message::no_folder_code_page), given ? *given : folder_text) + "\n" +
                            with_path(say(korvel::explain::Message::no_folder_got_as), folder_text) + "\n" +
                            say(korvel::explain::Message::no_folder_rename));
        }
        return fail(say, as_the_game, with_path(say(korvel::explain::Message::no_folder), folder_text));
    }
    const std::optional<std::string> folder = korvel::full_folder_path(arguments.folder);
    if (!folder) return fail(say, as_the_game, with_path(say(korvel::explain::Message::no_full_path), folder_text));

    Scenario scenario;
    scenario.launcher_path = *folder;
    if (scenario.launcher_path.back() != korvel::kPathSeparator) scenario.launcher_path += korvel::kPathSeparator;
    scenario.launcher_path += arguments.launcher_name;
    scenario.input = arguments.input;
    scenario.window = arguments.window;
    scenario.caps_lock = arguments.caps_lock;

    Explanation explanation =
        explain(reality, machine, scenario, [](const std::string& path) { return find_file(path).has_value(); },
                [](const std::string& path) -> std::optional<std::string> {
                    const std::optional<std::string> found = find_file(path);
                    return found ? read_file(*found) : std::nullopt;
                },
                korvel::window_always_on_top, korvel::to_unicode_ex);
    explanation.as_the_game = as_the_game;
    if (explanation.game_window && !scenario.window) {
        explanation.game_rights = korvel::window_process_rights(*explanation.game_window);
    }
    if (arguments.picture) {
        // A page that could not go where it is asked for is said at once, before anything else.
        std::string notes;
        const std::string refusal =
            korvel::tools::page_refusal(korvel::system_new_files(), *arguments.picture, kept_files(reality, explanation),
                                        say, korvel::tools::system_code_page(), &notes);
        if (!refusal.empty()) {
            write(ConsoleSystem::Stream::Error, refusal);
            if (as_the_game) korvel::explain::show_report(korvel::tools::this_console(), "", say(korvel::tools::Message::hold_prompt));
            return kExitNotWritten;
        }
        if (!notes.empty()) write(ConsoleSystem::Stream::Output, notes);
    }
    if (arguments.rehearse) return rehearse(reality, explanation, arguments.picture, say);
    ReportOptions options;
    options.show_secrets = arguments.show_secrets;
    options.verbose = arguments.verbose;
    options.messages = &say;
    options.mark_whole_lines = true;
    std::string text = report(explanation, options);
    const bool written =
        !arguments.picture ||
        write_page(*arguments.picture, picture_page(explanation, window_image(reality, explanation), say),
                   kept_files(reality, explanation), say, text);
    const bool shown = show_report(system, text, say(korvel::tools::Message::hold_prompt));
    return shown && written ? kExitShown : kExitNotWritten;
}
