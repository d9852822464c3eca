// Runs a program of the host build as a player runs it from a shell: its exit code and what it
// printed, standard output and error together.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace korvel::testing {

struct Ran {
    int exit_code = -1;
    std::string output;  // standard output and error
};

inline std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// COLUMNS as the program gets it: "0" (the default) has it print its text unbroken, as the
// tests read it whole; nullptr leaves it unset, as in a shell that does not export it (the tools
// then break their text at 80 columns).
inline Ran run_host_program(const std::string& program, const std::vector<std::string>& arguments,
                            const char* columns = "0") {
    std::string command = columns != nullptr ? std::string("COLUMNS=") + shell_quoted(columns) + " "
                                             : std::string("env -u COLUMNS ");
    command += shell_quoted(program);
    for (const std::string& argument : arguments) command += " " + shell_quoted(argument);
    command += " 2>&1";
    Ran ran;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return ran;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) ran.output.append(chunk, got);
    const int status = pclose(pipe);
    ran.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

}  // namespace korvel::testing
