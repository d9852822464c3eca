#pragma once

namespace korvel {

// The launcher's input: the process command line less the program's own name and the blanks
// and control characters that follow it. A name that begins with a double quote runs up to
// and including the next double quote (or to the end of the text); any other name ends
// before the first blank or control character.
const char* launcher_input(const char* process_command_line);

}  // namespace korvel
