/*
 * Runs programs for the tests in two ways. run_process ties one launch to a job object and a
 * completion port, reads the job's messages until the process count falls to zero or time runs
 * out, then collects the exit code. BackgroundProcess instead keeps a single process handle from
 * start until its destructor, and its other methods ask that handle. Both pass CreateProcessA a
 * writable copy of the command line and no application name.
 */
#include "process_run.h"

#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace korvel::e2e {

namespace {

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    ~Handle() {
        // Both values are tested because Win32 calls differ in which one they return on failure.
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// The executable of a running process, or empty when it can no longer be asked.
std::string image_of(DWORD process_id) {
    // The process may have ended between the job's message and this call; the empty string then
    // still takes its place, so images keeps one entry per counted process.
    Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (process.get() == nullptr) return std::string();
    char path[MAX_PATH * 4];
    // On input the size of the buffer, on return the length of the path without its terminator.
    DWORD length = sizeof path;
    if (!QueryFullProcessImageNameA(process.get(), 0, path, &length)) return std::string();
    return std::string(path, length);
}

}  // namespace

ProcessRun run_process(const std::string& command_line, const std::string& current_directory,
                       unsigned long timeout_ms) {
    ProcessRun result;

    // The job ends whatever is left in it when its last handle closes.
    Handle job(CreateJobObjectA(nullptr, nullptr));
    Handle port(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
    // A failure during setup leaves created false and create_error 0, which tells it apart from a
    // failed CreateProcessA.
    if (job.get() == nullptr || port.get() == nullptr) return result;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {};
    // The job's handle serves as the key that the loop below compares each message with.
    association.CompletionKey = job.get();
    association.CompletionPort = port.get();
    if (!SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !SetInformationJobObject(job.get(), JobObjectAssociateCompletionPortInformation, &association,
                                 sizeof association)) {
        return result;
    }

    // CreateProcessA may write into the command line, so it gets a copy of its own.
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Started suspended, so that it is in the job before it can start anything.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        current_directory.empty() ? nullptr : current_directory.c_str(), &startup, &process)) {
        result.create_error = GetLastError();
        return result;
    }
    result.created = true;
    Handle process_handle(process.hProcess);
    Handle thread_handle(process.hThread);
    // A process that could not join the job is out of reach of the job's kill-on-close limit and
    // still suspended, so it is ended directly.
    if (!AssignProcessToJobObject(job.get(), process.hProcess)) {
        TerminateProcess(process.hProcess, 1);
        return result;
    }
    ResumeThread(process.hThread);

    // A fixed end time keeps a stream of messages from extending the wait: with 20000 ms allowed
    // and 1500 ms gone, the next wait is at most 18500 ms.
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) break;
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED detail = nullptr;
        if (!GetQueuedCompletionStatus(port.get(), &message, &key, &detail, static_cast<DWORD>(deadline - now))) {
            break;
        }
        if (key != reinterpret_cast<ULONG_PTR>(job.get())) continue;
        if (message == JOB_OBJECT_MSG_NEW_PROCESS) {
            ++result.processes;
            // For this message the overlapped pointer carries the process id itself and must not
            // be dereferenced.
            result.images.push_back(image_of(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(detail))));
        }
        if (message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) {
            result.all_ended = true;
            break;
        }
    }
    // Programs still running get exit code 1; one that ended earlier keeps its own.
    if (!result.all_ended) TerminateJobObject(job.get(), 1);
    // Termination completes asynchronously, and before it has, the exit code would read as
    // STILL_ACTIVE (259).
    WaitForSingleObject(process.hProcess, 5000);
    DWORD exit_code = 0;
    if (GetExitCodeProcess(process.hProcess, &exit_code)) result.exit_code = exit_code;
    return result;
}

BackgroundProcess::~BackgroundProcess() {
    if (process_ == nullptr) return;
    if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

bool BackgroundProcess::start(const std::string& command_line,
                              const std::vector<std::pair<std::string, std::string>>& variables) {
    // The handle stays set even after the program ends, so an object starts one program at most.
    if (process_ != nullptr) return false;
    // The child takes a copy of our environment as it stands at CreateProcessA; our own
    // values come back right after.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const auto& [name, value] : variables) {
        char old[32768];
        const DWORD length = GetEnvironmentVariableA(name.c_str(), old, sizeof old);
        saved.emplace_back(name, length > 0 && length < sizeof old ? std::string(old, length) : std::string());
        SetEnvironmentVariableA(name.c_str(), value.c_str());
    }
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const BOOL created =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    // Restored before the result is checked, so a failed start also goes through it.
    for (const auto& [name, value] : saved) SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
    if (!created) return false;
    CloseHandle(process.hThread);
    // Owned from here on; the destructor closes it.
    process_ = process.hProcess;
    return true;
}

bool BackgroundProcess::wait(unsigned long timeout_ms) {
    // A timeout of 0 just polls; false also means nothing was started.
    return process_ != nullptr && WaitForSingleObject(process_, timeout_ms) == WAIT_OBJECT_0;
}

unsigned long BackgroundProcess::exit_code() const {
    DWORD code = 0;
    // Gives 0 when nothing was started and 259 while the program runs, so call wait first.
    return process_ != nullptr && GetExitCodeProcess(process_, &code) ? code : 0;
}

unsigned long BackgroundProcess::process_id() const { return process_ != nullptr ? GetProcessId(process_) : 0; }

}  // namespace korvel::e2e
