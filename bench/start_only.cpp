// start_only.exe: the least a launcher does, the second yardstick of the launch benchmark. It
// imports what korvel.exe imports at its start (KERNEL32 and msvcrt, one function of each
// used), starts BF2.exe from its own folder as korvel.exe starts the game, and ends.
#include <stdlib.h>
#include <string.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" void start_only_entry() {
    char line[MAX_PATH + 16] = "\"";
    const DWORD length = GetModuleFileNameA(nullptr, line + 1, MAX_PATH);
    char* name = strrchr(line, '\\');
    if (length > 0 && length < MAX_PATH && name != nullptr) {
        strcpy(name + 1, "BF2.exe\" ");
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    ExitProcess(0);
}
