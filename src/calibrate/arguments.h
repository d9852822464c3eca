// korvel-calibrate's command line: korvel-calibrate [--dir FOLDER] [--section NAME] [--write]
// [--picture FILE],
// read by the tools' one rule (tools_shared/arguments.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/tools/code_page.h"
#include "platform/tools/wide_command_line.h"
#include "tools_shared/messages.h"

namespace korvel::calibrate {

struct Arguments {
    std::string folder;          // --dir; empty: the program's own folder
    // Whether the system's code page held --dir, as the wide command line tells
    // (tools_shared/wide_arguments.h): "" when it did; when not, the name as it was given
    // (UTF-8); nothing when nothing tells.
    std::optional<std::string> folder_beyond_code_page;
    std::string section;         // --section; empty: named after the picture size
    bool write = false;          // --write
    std::string picture;         // --picture: the page's file; empty: no page
    bool help = false;           // --help, -h or /?
    bool version = false;        // --version
    std::string language;        // --lang: "ja", "en" or empty
};

struct ParsedArguments {
    bool ok = false;
    Arguments arguments;
    std::string error;  // when not ok
};

// The arguments are the system's text. Errors in the words of say (English when null), an
// argument they quote read through code_page. With wide, the folder is also looked up in the
// wide command line, to tell whether the code page held it.
ParsedArguments parse_arguments(const std::vector<std::string>& arguments, const tools::Messages* say = nullptr,
                                const tools::CodePage& code_page = tools::system_code_page(),
                                tools::WideCommandLine* wide = nullptr);

// Whether name can stand as the section of the points, both as korvel.ini's header and as
// the value of SEQ_NAME that korvel reads back: 1 to 99 printable ASCII characters, none of
// [ ] " ' and no blank at either end, not starting with ; or #. error says why not, naming the
// option and the name (read through code_page).
bool valid_section_name(const std::string& name, std::string& error, const tools::Messages* say = nullptr,
                        const tools::CodePage& code_page = tools::system_code_page());

// The help text, in the words of say (English when null).
std::string usage(const tools::Messages* say = nullptr);

}  // namespace korvel::calibrate
