#include "calibrate/arguments.h"

#include "settings/settings.h"
#include "tools_shared/arguments.h"
#include "tools_shared/tool_text.h"

namespace korvel::calibrate {

namespace {

constexpr std::size_t kLongestSectionName = 99;  // what korvel reads of SEQ_NAME

// What korvel does after the steps that are followed by more than the next click, from the
// quick join's step table.
std::string step_lines() {
    std::string lines;
    for (int step = 0; step < kStepCount; ++step) {
        const std::string follows = tools::what_follows_step(step);
        if (step + 1 == kStepCount) {
            lines += "  step " + std::to_string(step) + "  the last click (the join)\n";
        } else if (!follows.empty()) {
            lines += "  step " + std::to_string(step) + "  after it korvel " + follows + "\n";
        }
    }
    return lines;
}

}  // namespace

bool valid_section_name(const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "the section name is empty";
    } else if (name.size() > kLongestSectionName) {
        error = "the section name is longer than 99 characters";
    } else if (name.front() == ' ' || name.back() == ' ') {
        error = "the section name begins or ends with a blank";
    } else if (name.front() == ';' || name.front() == '#') {
        error = "the section name begins with ; or #, which would make it a comment";
    } else if (name.find_first_of("[]\"'") != std::string::npos) {
        error = "the section name holds one of [ ] \" '";
    } else {
        for (char c : name) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
                error = "the section name holds a character other than a printable ASCII one";
                return false;
            }
        }
        return true;
    }
    return false;
}

ParsedArguments parse_arguments(const std::vector<std::string>& arguments) {
    static const std::vector<tools::OptionRule> kRules = {
        {"--dir", "a folder", true},
        {"--section", "a section name", true},
        {"--write"},
    };
    ParsedArguments parsed;
    const tools::CommandLine line = tools::read_command_line(arguments, kRules, false);
    if (!line.ok) {
        parsed.error = line.error;
        return parsed;
    }
    Arguments& result = parsed.arguments;
    result.help = line.help;
    result.version = line.version;
    for (const tools::GivenOption& option : line.options) {
        if (option.name == "--write") {
            result.write = true;
        } else if (option.name == "--dir") {
            if (option.value.empty()) {
                parsed.error = "--dir needs a folder";
                return parsed;
            }
            result.folder = option.value;
        } else if (option.name == "--section") {
            std::string why;
            if (!valid_section_name(option.value, why)) {
                parsed.error = "--section " + option.value + ": " + why;
                return parsed;
            }
            result.section = option.value;
        }
    }
    parsed.ok = true;
    return parsed;
}

std::string usage() {
    return std::string(
           "korvel-calibrate: records the eight click points of korvel's quick join from the running game.\n"
           "\n"
           "usage: korvel-calibrate [--dir FOLDER] [--section NAME] [--write] [--help] [--version]\n"
           "\n"
           "  --dir FOLDER    the game folder with korvel.exe and korvel.ini (default: the\n"
           "                  folder korvel-calibrate.exe is in)\n"
           "                  korvel-calibrate serves korvel.exe by that name only: for a\n"
           "                  launcher renamed with a prefix (xkorvel.exe, which reads\n"
           "                  xkorvel.ini and starts xBF2.exe) it reads korvel.ini and looks\n"
           "                  for BF2.exe's window all the same\n"
           "  --section NAME  the section of korvel.ini for the points (default: named after\n"
           "                  the game's picture size, e.g. SEQ_800x600)\n"
           "  --write         store the points in korvel.ini (SEQ_AUTO_CALC=0, SEQ_NAME=NAME and\n"
           "                  the section NAME; every other line stays as it is), after keeping\n"
           "                  a copy of the file as it was in korvel.ini.bak; without it the\n"
           "                  lines are only printed, to paste by hand\n") +
           tools::help_and_version_usage(18) +
           "\n"
           "Start the game first and go to the screen where korvel's quick join begins. Then run\n"
           "korvel-calibrate: it brings the game to the front, and you walk the game's menus to join\n"
           "a server, clicking exactly where korvel is to click, and typing the address, the port and\n"
           "the password into their fields yourself. Every click reaches the game. Once the game\n"
           "window is in front, the next eight left-button presses in it are recorded. Only a press\n"
           "that reaches the game counts: a press on a window of another program (beside the game,\n"
           "or an always-on-top window over it) stops the run, naming that window, with nothing\n"
           "written, and after the eighth press every point is checked once more. Under Wine, a\n"
           "press where no window of Wine lies (the Linux desktop, another Linux program) is not\n"
           "seen at all: it neither counts nor stops the run.\n"
           "\n"
           "\n" +
           step_lines() +
           "\n"
           "Esc cancels, and nothing is written. F8 takes back the last press. Both keys reach the\n"
           "game too.\n"
           "\n"
           "In a console window of its own (started by a double click) it ends with \"Press Enter to\n"
           "close this window.\" and waits for Enter; from a command prompt, in a terminal under\n"
           "Wine or with its output redirected it ends by itself.\n"
           "\n"
           "Exit codes: 0 done; 1 nothing recorded or written; 2 bad command line or no such folder;\n"
           "3 not on Windows or Wine; 4 nothing it prints can be seen (started without a console\n"
           "window, as with CREATE_NO_WINDOW or DETACHED_PROCESS, and its output not redirected):\n"
           "nothing recorded.\n";
}

}  // namespace korvel::calibrate
