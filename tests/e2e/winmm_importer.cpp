// The control for the planted winmm.dll: a program that imports winmm.dll the ordinary way
// (timeBeginPeriod, linked against the system's import library). Beside a planted
// winmm.dll it loads that one, which shows that the plant is found where a program's
// folder is searched first.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const MMRESULT result = timeBeginPeriod(1);
    if (result == TIMERR_NOERROR) timeEndPeriod(1);
    return 0;
}
