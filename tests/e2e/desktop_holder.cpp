// Holds a Wine session's desktop open for as long as the session lasts, as a player's
// desktop always is (the shell runs on it). Started once per session by wine-session.sh,
// ended by its wineserver -k.
//
// Why: under Wine the desktop's process (explorer.exe /desktop) ends a moment after the last
// program that used the desktop, and the next program that asks for a window starts it
// again, as a child of its own. When that program is korvel looking for the game window,
// explorer.exe and its helper land in the test's job of korvel's processes, never end, and
// the case sees three processes still running instead of korvel and the game. This program
// uses the desktop (GetDesktopWindow attaches its thread to it) and then only waits: it has
// no window of its own, so no case ever finds, counts or clicks it.
//
// It prints "desktop held" on its standard output once the desktop is there, for the
// session script to wait on.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (GetDesktopWindow() == nullptr) return 1;
    const char ready[] = "desktop held\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), ready, sizeof ready - 1, &written, nullptr);
    // Messages are taken (none should come) so that the thread never counts as hung.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
