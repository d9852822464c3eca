#include "console_program.h"

#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "scene.h"

namespace korvel::e2e {

namespace {

std::string text_of(const std::string& path) {
    const std::string text = read_file(path);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
    }
    return plain;
}

}  // namespace

ConsoleProgram::~ConsoleProgram() {
    if (process_ == nullptr) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 99);
    CloseHandle(process_);
}

bool ConsoleProgram::start(const std::string& command_line, const std::string& output_path,
                           const std::string& error_path) {
    if (process_ != nullptr) return false;
    output_path_ = output_path;
    error_path_ = error_path;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(output_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE error = CreateFileA(error_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE || error == INVALID_HANDLE_VALUE) {
        if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
        if (error != INVALID_HANDLE_VALUE) CloseHandle(error);
        return false;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process = {};
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    const BOOL created =
        CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(output);
    CloseHandle(error);
    if (!created) return false;
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    return true;
}

bool ConsoleProgram::wait_for_output(const std::string& text, unsigned long timeout_ms) const {
    if (process_ == nullptr) return false;
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        if (output().find(text) != std::string::npos) return true;
        if (WaitForSingleObject(process_, 20) == WAIT_OBJECT_0) return output().find(text) != std::string::npos;
    } while (GetTickCount64() < deadline);
    return false;
}

unsigned long ConsoleProgram::finish(unsigned long timeout_ms) {
    if (process_ == nullptr) return STILL_ACTIVE;
    WaitForSingleObject(process_, timeout_ms);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

std::string ConsoleProgram::output() const { return text_of(output_path_); }

std::string ConsoleProgram::errors() const { return text_of(error_path_); }

}  // namespace korvel::e2e
