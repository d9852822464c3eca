// The practice window of korvel-explain --rehearse, and what the program that rehearses a join
// asks around it: a second process of its own that shows the window, and the anonymous pipe the
// window's records come back through, whose write end only that process inherits. Each method
// stands for the Win32 calls named beside it, so that the rehearsal runs against the real system
// (win32/practice_window_win32.cpp, Windows builds only) or against a fake in tests. Linux has
// none (system_practice_desktop gives null).
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace korvel {

// Where and how the practice window stands: its outer rectangle and its style bits.
struct PracticeShape {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t style = 0;
};

// What the practice window's own procedure got, in order.
struct PracticeEvent {
    enum class Kind {
        Shown,      // the window is made, shown without activation and put at the bottom: window
        Press,      // WM_LBUTTONDOWN: the client point (x, y) and, by ClientToScreen, the screen point
        Character,  // WM_CHAR: code, one UTF-16 unit
    };
    Kind kind = Kind::Shown;
    WindowHandle window = kNoWindow;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t screen_x = 0;
    std::int32_t screen_y = 0;
    std::uint32_t code = 0;
};

// Told of each event inside the window procedure; it must only take note and return.
using PracticeVisitor = void (*)(const PracticeEvent& event, void* context);

class PracticeDesktop {
public:
    // --- The program that rehearses -------------------------------------------------------
    // GetTempPathA, then GetTempFileNameA(folder, "kvr", 0): a new empty file of its own in the
    // temp folder. False when none can be made.
    virtual bool new_temp_file(std::string& path) = 0;
    // CreatePipe(&read, &write, SECURITY_ATTRIBUTES with bInheritHandle TRUE, buffer_size): the
    // records' pipe, both ends kept here (the one before, if any, closed first); write_end is
    // the write end's handle value, as the practice window's process is given it. False when
    // no pipe could be made.
    virtual bool create_records_pipe(std::uint32_t buffer_size, std::uint64_t& write_end) = 0;
    // SetHandleInformation(read end, HANDLE_FLAG_INHERIT, 0): no process started later inherits
    // the read end.
    virtual bool keep_read_end_from_children() = 0;
    // GetModuleFileNameA(NULL), then CreateProcessA(that path, "\"path\" " + arguments, ...,
    // bInheritHandles TRUE, CREATE_NO_WINDOW): a second process of this program, which inherits
    // the records' write end and no other handle (STARTUPINFOEXA with
    // PROC_THREAD_ATTRIBUTE_HANDLE_LIST of the write end alone: InitializeProcThreadAttributeList,
    // UpdateProcThreadAttribute, EXTENDED_STARTUPINFO_PRESENT, DeleteProcThreadAttributeList;
    // where kernel32 has no such calls, a plain STARTUPINFOA, and the handles kept from
    // inheritance are what keeps them from it). Returns the process's id (0 when it cannot be
    // started) and keeps its handle open until end_own_process, so that the id names no other
    // process meanwhile.
    virtual std::uint32_t start_own_process(const std::string& arguments) = 0;
    // CloseHandle of this process's copy of the records' write end: once the practice window's
    // process has ended, however it ended, the pipe ends too.
    virtual bool close_records_write_end() = 0;
    // PeekNamedPipe(read end, NULL, 0, NULL, &available, NULL): the bytes that can be read now
    // without waiting. False when the pipe is broken (every write end closed and all read) or
    // cannot be asked.
    virtual bool records_available(std::uint32_t& available) = 0;
    // ReadFile(read end, count bytes): the bytes read added to bytes. Call it only for bytes
    // records_available said are there, as ReadFile on a pipe waits without a time-out.
    virtual bool read_records(std::uint32_t count, std::string& bytes) = 0;
    // CloseHandle of the records' ends this process still holds.
    virtual void close_records_pipe() = 0;
    // WaitForSingleObject on the process started last: true when it has ended within the time.
    virtual bool wait_for_own_process(std::uint32_t milliseconds) = 0;
    // TerminateProcess when it still runs, and CloseHandle of the process started last.
    virtual void end_own_process() = 0;
    // PostMessageA(window, WM_CLOSE, 0, 0).
    virtual bool close_window(WindowHandle window) = 0;
    // The whole file (CreateFileA with GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE |
    // FILE_SHARE_DELETE, OPEN_EXISTING; ReadFile); false when it cannot be read.
    virtual bool read_file(const char* path, std::string& bytes) = 0;
    // DeleteFileA.
    virtual bool delete_file(const char* path) = 0;
    // GetCurrentProcessId.
    virtual std::uint32_t process_id() = 0;

    // --- What this machine does, for the rehearsal's block -----------------------------------
    // RtlGetVersion of ntdll.dll (from the system folder): the version Windows reports of
    // itself, which no compatibility setting changes. False when it cannot be asked.
    virtual bool windows_version(std::uint32_t& major, std::uint32_t& minor, std::uint32_t& build) = 0;
    // wine_get_version of ntdll.dll: Wine's version; empty on Windows.
    virtual std::string wine_version() = 0;
    // MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), then GetDpiForMonitor(MDT_EFFECTIVE_DPI)
    // of shcore.dll (from the system folder; Windows 8.1 and later): the monitor's dots per
    // inch across (96 is 100 %); 0 when it cannot be told.
    virtual std::uint32_t monitor_dpi(WindowHandle window) = 0;
    // ImmGetDefaultIMEWnd(window) of imm32.dll (from the system folder), then
    // SendMessageTimeoutA(that window, WM_IME_CONTROL, IMC_GETOPENSTATUS, 0, SMTO_ABORTIFHUNG,
    // 1000): 1 when the window's input method is open (switched on), 0 when it is not, -1 when
    // it cannot be told.
    virtual int ime_open_status(WindowHandle window) = 0;
    // The file replaced by bytes (CreateFileA with GENERIC_WRITE, CREATE_ALWAYS; WriteFile).
    virtual bool write_file(const char* path, const std::string& bytes) = 0;
    // WritePrivateProfileStringA(section, key, value, path): the system's profile writer.
    virtual bool write_profile_string(const char* section, const char* key, const char* value,
                                      const char* path) = 0;

    // --- The practice window's process ----------------------------------------------------
    // WriteFile(the handle whose value is write_end, bytes), all of them in one call: what the
    // rehearsing process reads of the pipe after the call holds them whole.
    virtual bool write_records(std::uint64_t write_end, const std::string& bytes) = 0;
    // RegisterClassW and CreateWindowExW(WS_EX_APPWINDOW, class, title, shape.style without
    // WS_VISIBLE, shape's rectangle) (an application's window, as a game's is: under Wine one
    // without a caption that is shown without activation is otherwise left to no window
    // manager, and is taken from it when it comes to the front, losing the front again), ShowWindow(SW_SHOWNOACTIVATE), SetWindowPos(HWND_BOTTOM, SWP_NOMOVE |
    // SWP_NOSIZE | SWP_NOACTIVATE), then GetMessageW/DispatchMessageW, waiting with
    // MsgWaitForMultipleObjects on the process (OpenProcess(SYNCHRONIZE)) that started it.
    // The window procedure tells visitor of the window once shown, of each WM_LBUTTONDOWN and
    // each WM_CHAR, and destroys the window at WM_CLOSE. Returns when the window is destroyed
    // or that process has ended; false when the window could not be made.
    virtual bool run_practice_window(const PracticeShape& shape, const std::u16string& title,
                                     std::uint32_t parent_process, PracticeVisitor visitor, void* context) = 0;

protected:
    ~PracticeDesktop() = default;
};

// The practice window's calls on this system, made at the first call and kept until the
// program ends; none on Linux, where there are no windows.
PracticeDesktop* system_practice_desktop();

}  // namespace korvel
