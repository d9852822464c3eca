// A stand-in winmm.dll that gives itself away: planted beside a program, it appends the path
// of the program that loaded it to the file named by KORVEL_TEST_WINMM_MARKER, one line per
// load, as soon as it is loaded. It exports the two timer functions korvel uses (doing
// nothing), so that a program that imports them from winmm.dll starts with it.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" {

__declspec(dllexport) UINT WINAPI timeBeginPeriod(UINT) { return 0; }
__declspec(dllexport) UINT WINAPI timeEndPeriod(UINT) { return 0; }

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    char marker[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableA("KORVEL_TEST_WINMM_MARKER", marker, sizeof marker);
    if (length == 0 || length >= sizeof marker) return TRUE;
    char line[MAX_PATH * 4 + 2];
    DWORD used = GetModuleFileNameA(nullptr, line, MAX_PATH * 4);
    if (used >= MAX_PATH * 4) used = 0;
    line[used++] = '\n';
    HANDLE file = CreateFileA(marker, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return TRUE;
    DWORD written = 0;
    WriteFile(file, line, used, &written, nullptr);
    CloseHandle(file);
    return TRUE;
}

}  // extern "C"
