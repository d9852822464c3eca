// The launcher's one window onto the operating system.
//
// Every effect the launcher has on the machine, and everything it learns from it, passes
// through this interface. Each method stands for exactly one Win32 call (named beside it)
// with the arguments the launcher passes to it, so the launcher's logic can be run against
// the real system (win32_platform.cpp, Windows builds only) or against a recording fake in
// tests. No Windows header is needed to use it.
#pragma once

#include <cstdint>

namespace korvel {

// Opaque handles; 0 is "none".
using ModuleHandle = std::uintptr_t;
using WindowHandle = std::uintptr_t;
using KeyboardLayout = std::uintptr_t;  // an input locale handle (HKL)
using ProcedureAddress = std::uintptr_t;  // a function of a loaded module (FARPROC)
using KernelHandle = std::uintptr_t;    // a handle CloseHandle closes (HANDLE)
using ProcessHandle = KernelHandle;     // a process opened for queries
using FileHandle = KernelHandle;        // a file opened only to ask which file it is
using DeviceContext = std::uintptr_t;   // a device context (HDC)
using GdiObject = std::uintptr_t;       // a GDI object: a bitmap (HBITMAP, HGDIOBJ)
constexpr WindowHandle kNoWindow = 0;
constexpr ProcessHandle kNoProcess = 0;
constexpr FileHandle kNoFileHandle = 0;

struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Which file a path names, whatever the path's form (letter case, short names, links, another
// drive letter for the same folder): GetFileInformationByHandle's volume serial number and
// file index. Two open files with the same identity are the same file.
struct FileIdentity {
    std::uint32_t volume = 0;
    std::uint32_t index_high = 0;
    std::uint32_t index_low = 0;
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && index_high == other.index_high && index_low == other.index_low;
    }
};

// What GetGUIThreadInfo tells of a thread: the window with its keyboard focus and its active
// window, each kNoWindow when it has none.
struct GuiThreadInfo {
    WindowHandle focus = kNoWindow;
    WindowHandle active = kNoWindow;
};

// The system metrics the launcher reads, with their Win32 index values.
enum class SystemMetric : int {
    CaptionHeight = 4,  // SM_CYCAPTION
    FrameWidth = 32,    // SM_CXFRAME
    FrameHeight = 33,   // SM_CYFRAME
};

// mouse_event flags for the left button.
enum class MouseButton : std::uint32_t {
    LeftDown = 0x0002,  // MOUSEEVENTF_LEFTDOWN
    LeftUp = 0x0004,    // MOUSEEVENTF_LEFTUP
};

// Virtual-key codes and keybd_event flags the launcher uses.
constexpr std::uint8_t kKeyBackspace = 0x08;  // VK_BACK
constexpr std::uint8_t kKeyShift = 0x10;      // VK_SHIFT
constexpr std::uint8_t kKeyCapsLock = 0x14;   // VK_CAPITAL
constexpr std::uint32_t kKeyPressed = 0;      // keybd_event flags for a press
constexpr std::uint32_t kKeyReleased = 0x0002;  // KEYEVENTF_KEYUP

// Style bits: a window has a caption when either bit of WS_CAPTION is set.
constexpr std::uint32_t kCaptionStyleBits = 0x00C00000;
// A maximised window has WS_MAXIMIZE.
constexpr std::uint32_t kMaximizedStyle = 0x01000000;

// LoadLibraryExA flags: look only in the system folder (Windows 8 and later, and Windows 7
// and Vista with KB2533623; older ones refuse the flag with ERROR_INVALID_PARAMETER), or, for
// a full path, resolve the module's own imports from its folder rather than the program's.
constexpr std::uint32_t kLoadLibrarySearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
constexpr std::uint32_t kLoadWithAlteredSearchPath = 0x00000008;  // LOAD_WITH_ALTERED_SEARCH_PATH
constexpr std::uint32_t kErrorInvalidParameter = 87;              // ERROR_INVALID_PARAMETER
constexpr std::uint32_t kTimerNoError = 0;                        // TIMERR_NOERROR

// Answer of an enumeration callback: true to go on, false to stop.
using WindowVisitor = bool (*)(WindowHandle window, void* context);

class Platform {
public:
    // GetCommandLineA: the whole command line of the process, program name included.
    virtual const char* process_command_line() = 0;

    // GetModuleHandleA(NULL): the launcher's own module, or 0.
    virtual ModuleHandle own_module() = 0;

    // GetModuleFileNameA: copies the module's path into buffer (size characters) and returns
    // the number of characters copied; 0 on failure. When the path does not fit, the return
    // value equals size and the buffer need not be terminated (as on Windows XP).
    virtual std::uint32_t module_file_name(ModuleHandle module, char* buffer, std::uint32_t size) = 0;

    // GetPrivateProfileStringA: value of key in section of the profile file at path, or
    // default_value; cut to size - 1 characters and always terminated. Returns its length.
    virtual std::uint32_t profile_string(const char* section, const char* key, const char* default_value,
                                         char* buffer, std::uint32_t size, const char* path) = 0;

    // CreateProcessA(NULL, command_line, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi) with a
    // zeroed STARTUPINFOA (size set); the returned handles are closed at once.
    virtual bool create_process(char* command_line) = 0;

    // EnumWindows: calls visitor once per top-level window until it answers false. Returns false
    // when the walk failed or the visitor cut it short (as Windows and Wine do), true when every
    // window was visited.
    virtual bool enum_windows(WindowVisitor visitor, void* context) = 0;

    // GetWindowTextA: the window's title, cut to size - 1 characters. Returns its length.
    virtual int window_text(WindowHandle window, char* buffer, int size) = 0;

    // ShowWindowAsync(window, SW_RESTORE): asks the window's own thread to restore it and
    // returns at once, so a window that has stopped answering cannot hold the caller.
    virtual bool restore_window(WindowHandle window) = 0;

    // SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, timeout,
    // &result): whether the window's thread took the message within timeout milliseconds.
    // Returns at once, false, for a window Windows already counts as hung.
    virtual bool window_answers(WindowHandle window, std::uint32_t timeout) = 0;

    // SetForegroundWindow.
    virtual bool set_foreground_window(WindowHandle window) = 0;

    // SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS):
    // asks the window's own thread to put it at the top of the Z order (above every window
    // that is not always-on-top; it does not become always-on-top itself) and returns at once,
    // so a window that has stopped answering cannot hold the caller.
    virtual bool raise_window(WindowHandle window) = 0;

    // WindowFromPoint: the window a press at the screen point (x, y) would reach: the
    // deepest visible child window there, or the top-level window, or the desktop's window
    // where no other lies; 0 when there is none at all.
    virtual WindowHandle window_from_point(int x, int y) = 0;

    // GetAncestor(window, GA_ROOT): the top-level window that window is, or is a child of;
    // 0 when there is none (a window that is gone).
    virtual WindowHandle root_window(WindowHandle window) = 0;

    // GetForegroundWindow: the window that receives input now, or 0.
    virtual WindowHandle foreground_window() = 0;

    // GetWindowLongA(window, GWL_STYLE).
    virtual std::uint32_t window_style(WindowHandle window) = 0;

    // GetWindowRect: outer rectangle in screen coordinates; false when it cannot be read.
    virtual bool window_rect(WindowHandle window, WindowRect& rect) = 0;

    // GetSystemMetrics.
    virtual int system_metric(SystemMetric metric) = 0;

    // SetCursorPos.
    virtual bool set_cursor_pos(int x, int y) = 0;

    // mouse_event(button, 0, 0, 0, 0).
    virtual void mouse_event(MouseButton button) = 0;

    // keybd_event(key, scan_code, flags, 0).
    virtual void keybd_event(std::uint8_t key, std::uint8_t scan_code, std::uint32_t flags) = 0;

    // MapVirtualKeyA(key, MAPVK_VK_TO_VSC): the scan code of a virtual key, 0 if none.
    virtual std::uint32_t map_virtual_key(std::uint32_t key) = 0;

    // GetKeyState: high bit set while the key is held down, low bit while it is toggled on.
    virtual std::int16_t key_state(int key) = 0;

    // GetWindowThreadProcessId(window, process_id): the thread that owns the window, 0 if
    // none; when process_id is not null, the owning process's id is stored there too.
    virtual std::uint32_t window_thread(WindowHandle window, std::uint32_t* process_id) = 0;

    // GetGUIThreadInfo(thread, &info) with info.cbSize set: the thread's focus window
    // (hwndFocus) and active window (hwndActive); false when the call fails.
    virtual bool gui_thread_info(std::uint32_t thread, GuiThreadInfo& info) = 0;

    // OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id): a handle to ask the
    // process about itself, kNoProcess when it cannot be had. Every handle is closed again.
    virtual ProcessHandle open_process(std::uint32_t process_id) = 0;

    // QueryFullProcessImageNameA(process, 0, buffer, &size): the full path of the process's
    // executable. size is the buffer's size in characters on the way in and the path's length
    // (terminator not counted) on the way out; false when the path does not fit or cannot be
    // read.
    virtual bool process_image_name(ProcessHandle process, char* buffer, std::uint32_t& size) = 0;

    // CloseHandle: a process or a file handle.
    virtual bool close_handle(KernelHandle handle) = 0;

    // CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
    // OPEN_EXISTING, 0, NULL): the file opened with no access at all, only to ask which file it
    // is (no program that holds it open is hindered); kNoFileHandle when it cannot be opened.
    virtual FileHandle open_file_for_identity(const char* path) = 0;

    // GetFileInformationByHandle: the open file's volume serial number and file index; false
    // when they cannot be read.
    virtual bool file_identity(FileHandle file, FileIdentity& identity) = 0;

    // MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, buffer, size): the whole
    // text in UTF-16, terminator included. Returns the units written, terminator counted; 0
    // when it does not fit or is no text of the ANSI code page.
    virtual int ansi_to_wide(const char* text, char16_t* buffer, int size) = 0;

    // GetFullPathNameW(path, size, buffer, NULL): the path made whole (drive, folder, "." and
    // ".." resolved). Returns its length; when it does not fit, the size it needs, terminator
    // included; 0 on failure.
    virtual std::uint32_t full_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) = 0;

    // GetLongPathNameW(path, buffer, size): the path with every short (8.3) name replaced by
    // its long one; the file must exist. Returns and fails as GetFullPathNameW.
    virtual std::uint32_t long_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) = 0;

    // CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL: the same text, code unit by code
    // unit, letters compared without regard to case as file names are.
    virtual bool same_text_ignoring_case(const char16_t* a, const char16_t* b) = 0;

    // GetKeyboardLayout: the input locale of a thread (0 for the calling one).
    virtual KeyboardLayout keyboard_layout(std::uint32_t thread) = 0;

    // VkKeyScanExA: the key for a character on a layout: the virtual-key code in the low
    // byte, the shift state in the high byte (1 Shift, 2 Ctrl, 4 Alt, ...); -1 when the
    // layout has no key for it.
    virtual std::int16_t key_for_character(char character, KeyboardLayout layout) = 0;

    // Sleep.
    virtual void sleep(std::uint32_t milliseconds) = 0;

    // LoadLibraryExA(file_name, NULL, flags): the module, or 0 (GetLastError tells why).
    virtual ModuleHandle load_library(const char* file_name, std::uint32_t flags) = 0;

    // GetLastError: the calling thread's last error code.
    virtual std::uint32_t last_error() = 0;

    // GetSystemDirectoryA: copies the system folder's path (no trailing backslash but for a
    // root) into buffer and returns its length; when it does not fit, the size it needs,
    // terminator included; 0 on failure.
    virtual std::uint32_t system_directory(char* buffer, std::uint32_t size) = 0;

    // GetProcAddress: the named function of a loaded module, or 0.
    virtual ProcedureAddress procedure_address(ModuleHandle module, const char* name) = 0;

    // FreeLibrary.
    virtual bool free_library(ModuleHandle module) = 0;

    // timeBeginPeriod / timeEndPeriod (winmm), called through the address GetProcAddress gave
    // for it: ask for a finer timer for the pauses, and hand it back. TIMERR_NOERROR (0) when
    // granted.
    virtual std::uint32_t time_begin_period(ProcedureAddress function, std::uint32_t milliseconds) = 0;
    virtual std::uint32_t time_end_period(ProcedureAddress function, std::uint32_t milliseconds) = 0;

    // Screen capture for a watched quick join. GetDC and ReleaseDC come from USER32; the
    // others are GDI32's, called through the address GetProcAddress gave for each (GDI32 is
    // loaded from the system folder only, and only for a watched join).

    // GetDC(NULL): the whole screen's device context, 0 on failure.
    virtual DeviceContext screen_dc() = 0;
    // ReleaseDC(NULL, dc).
    virtual bool release_screen_dc(DeviceContext dc) = 0;
    // CreateCompatibleDC(dc): a memory device context like dc, 0 on failure.
    virtual DeviceContext create_compatible_dc(ProcedureAddress function, DeviceContext dc) = 0;
    // CreateCompatibleBitmap(dc, width, height), 0 on failure.
    virtual GdiObject create_compatible_bitmap(ProcedureAddress function, DeviceContext dc, int width,
                                               int height) = 0;
    // SelectObject(dc, object): the object selected before, 0 on failure.
    virtual GdiObject select_object(ProcedureAddress function, DeviceContext dc, GdiObject object) = 0;
    // BitBlt(destination, 0, 0, width, height, source, x, y, SRCCOPY).
    virtual bool bit_blt(ProcedureAddress function, DeviceContext destination, int width, int height,
                         DeviceContext source, int x, int y) = 0;
    // GetDIBits(dc, bitmap, 0, height, pixels, &info, DIB_RGB_COLORS) with info asking for
    // width x height pixels, 32 bits each (0x00RRGGBB), top row first. The bitmap must not be
    // selected into a device context. Returns the rows copied, 0 on failure.
    virtual int dib_bits(ProcedureAddress function, DeviceContext dc, GdiObject bitmap, int width, int height,
                         std::uint32_t* pixels) = 0;
    // DeleteObject.
    virtual bool delete_object(ProcedureAddress function, GdiObject object) = 0;
    // DeleteDC.
    virtual bool delete_dc(ProcedureAddress function, DeviceContext dc) = 0;

protected:
    ~Platform() = default;
};

}  // namespace korvel
