#include "calibrate/arguments.h"

#include "settings/settings.h"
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
    ParsedArguments parsed;
    Arguments& result = parsed.arguments;
    bool folder_given = false;
    bool section_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            result.help = true;
        } else if (argument == "--write") {
            result.write = true;
        } else if (argument == "--dir" || argument == "--section") {
            if (i + 1 >= arguments.size()) {
                parsed.error = argument + " needs a value";
                return parsed;
            }
            const std::string& value = arguments[++i];
            bool& given = argument == "--dir" ? folder_given : section_given;
            if (given) {
                parsed.error = argument + " is given twice";
                return parsed;
            }
            given = true;
            if (argument == "--dir") {
                if (value.empty()) {
                    parsed.error = "--dir needs a folder";
                    return parsed;
                }
                result.folder = value;
            } else {
                std::string why;
                if (!valid_section_name(value, why)) {
                    parsed.error = "--section " + value + ": " + why;
                    return parsed;
                }
                result.section = value;
            }
        } else {
            parsed.error = "unknown argument " + argument;
            return parsed;
        }
    }
    parsed.ok = true;
    return parsed;
}

std::string usage() {
    return "korvel-calibrate: records the eight click points of korvel's quick join from the running game.\n"
           "\n"
           "usage: korvel-calibrate [--dir FOLDER] [--section NAME] [--write]\n"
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
           "                  lines are only printed, to paste by hand\n"
           "  --help          this text\n"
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
