// Starting a program exactly as a server browser does, and waiting for all it starts.
//
// The command-line text goes to CreateProcessA unchanged, with no application name, so the
// started program sees those very bytes in GetCommandLineA. The program runs in a job object
// of its own: every process it starts, and every process those start, joins the job, so the
// caller learns how many processes were started in all and can wait until the last of them
// has ended (the launcher never waits for the game it starts).
#pragma once

#include <string>
#include <utility>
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

// A program left running in the background (a stand-in game window), ended at the latest
// when this object goes.
class BackgroundProcess {
public:
    BackgroundProcess() = default;
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    // Starts command_line (exact text) with the given variables added to our environment.
    bool start(const std::string& command_line, const std::vector<std::pair<std::string, std::string>>& variables);
    // Waits up to timeout_ms for it to end; true when it has.
    bool wait(unsigned long timeout_ms);
    unsigned long exit_code() const;
    unsigned long process_id() const;

private:
    void* process_ = nullptr;
};

}  // namespace korvel::e2e
