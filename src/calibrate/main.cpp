// korvel-calibrate: records the eight click points of korvel's quick join from the running
// game, with korvel's own finder and click-point code.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "calibrate/arguments.h"
#include "calibrate/calibration.h"
#include "calibrate/messages.h"
#include "platform/tools/system_platform.h"
#include "platform/tools/wide_command_line.h"
#include "tools_shared/arguments.h"
#include "tools_shared/console_font.h"
#include "tools_shared/console_hold.h"
#include "tools_shared/console_text.h"

namespace {

using namespace korvel::calibrate;

constexpr const char* kProgram = "korvel-calibrate";

using korvel::tools::ConsoleSystem;

// What the command line asks for, before the game is looked at.
int answer_arguments(const ParsedArguments& parsed, const korvel::tools::Messages& say, std::ostream& out,
                     std::ostream& err) {
    if (!parsed.ok) {
        err << korvel::tools::bad_arguments_text(kProgram, parsed.error, &say);
        return kExitBadArguments;
    }
    out << (parsed.arguments.help ? usage(&say) : korvel::tools::version_text(kProgram));
    return kExitDone;
}

// Whether the command line is answered without looking at the game: it is bad, or asks for
// the help or the version.
bool answered_by_arguments(const ParsedArguments& parsed) {
    return !parsed.ok || parsed.arguments.help || parsed.arguments.version;
}

// The recording asks the player to click step by step and takes the player's clicks: where
// nobody watches it (started hidden, a console made without a window, or no console at all),
// it records and writes nothing, so that no click of the player's is taken unseen.
int refuse_unseen(const korvel::tools::Messages& say, std::ostream& err) {
    err << say(Message::unseen);
    return kExitUnseen;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    ConsoleSystem& console = korvel::tools::this_console();
    const korvel::tools::Messages say =
        korvel::tools::Messages(korvel::tools::tool_language(console, korvel::tools::given_language(words, false)));
    // Before anything is written: a console window whose font draws no Japanese gets one, or
    // the English first line; the font goes back as the program ends.
    const korvel::tools::JapaneseText japanese(console, say.language());
    const ParsedArguments parsed =
        parse_arguments(words, &say, korvel::tools::system_code_page(), &korvel::tools::this_wide_command_line());
    // UTF-8 inside; the console's wide call on a console, the bytes elsewhere.
    korvel::tools::ConsoleStream out(console, ConsoleSystem::Stream::Output);
    korvel::tools::ConsoleStream err(console, ConsoleSystem::Stream::Error);
    korvel::Desktop* desktop = korvel::system_desktop();
    if (desktop == nullptr) {
        // No windows to record from (the host build): it only says so.
        if (answered_by_arguments(parsed)) return answer_arguments(parsed, say, out, err);
        err << say(Message::no_windows);
        return kExitNoWindows;
    }
    korvel::Platform& platform = korvel::system_platform();
    const int code = answered_by_arguments(parsed)                ? answer_arguments(parsed, say, out, err)
                     : !korvel::tools::can_be_watched(console)     ? refuse_unseen(say, err)
                     : calibrate(platform, *desktop, parsed.arguments, out, err, &say,
                                 korvel::tools::system_code_page(), korvel::to_unicode_ex);
    err.flush();
    out.flush();
    korvel::tools::hold_console(console, say(korvel::tools::Message::hold_prompt), [&out](const std::string& prompt) {
        out << prompt;
        out.flush();
        return static_cast<bool>(out);
    });
    return code;
}
