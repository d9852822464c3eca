// The process entry of korvel.exe.
//
// The launcher is linked without the C runtime's start-up code: it needs none of what that
// code prepares (no arguments vector, no static constructors, no console), and leaving it out
// keeps the program small. The entry makes the one run and ends the process with its code.
#include <cstdlib>
#include <new>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "app/run.h"
#include "platform/win32/win32_platform.h"

// The one heap object of a run comes from the C runtime's allocator; the launcher is built
// without exceptions, so a failed allocation answers with a null pointer.
void* operator new(std::size_t size) { return std::malloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

extern "C" void korvel_entry() {
    korvel::Win32Platform platform;
    ExitProcess(static_cast<UINT>(korvel::run(platform)));
}
