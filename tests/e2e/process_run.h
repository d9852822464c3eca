// Starting a program exactly as a server browser does, and waiting for all it starts.
//
// The command-line text goes to CreateProcessA unchanged, with no application name, so the
// started program sees those very bytes in GetCommandLineA. The program runs in a job object
// of its own: every process it starts, and every process those start, joins the job, so the
// caller learns how many processes were started in all and can wait until the last of them
// has ended (the launcher never waits for the game it starts).
#pragma once

#include <string>
#include <vector>

namespace korvel::e2e {

struct ProcessRun {
    bool created = false;          // CreateProcessA succeeded
    unsigned long create_error = 0;  // GetLastError when it did not
    unsigned long exit_code = 0;   // the exit code of the program started
    int processes = 0;             // processes of the job: the program and all it started
    std::vector<std::string> images;  // their executables, in the order they started
    bool all_ended = false;        // every one of them ended within the time limit
};

// Runs command_line (exact text) in current_directory (empty: the caller's own) and waits
// up to timeout_ms for it and everything it starts to end; whatever still runs then is
// ended. The environment is the caller's.
ProcessRun run_process(const std::string& command_line, const std::string& current_directory,
                       unsigned long timeout_ms);

}  // namespace korvel::e2e
