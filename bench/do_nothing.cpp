// do_nothing.exe: the smallest Windows program there is, the yardstick of the launch
// benchmark. No C runtime, no start-up code; it imports KERNEL32 alone and ends at once.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" void do_nothing_entry() { ExitProcess(0); }
