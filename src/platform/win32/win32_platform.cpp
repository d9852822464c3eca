#include "platform/win32/win32_platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace korvel {

namespace {

HWND to_hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
HMODULE to_hmodule(ModuleHandle module) { return reinterpret_cast<HMODULE>(module); }
HDC to_hdc(DeviceContext dc) { return reinterpret_cast<HDC>(dc); }

// A GDI32 function, as the address GetProcAddress gave for it: GDI32 is not imported (only a
// watched quick join captures the screen), so each call goes through the address the caller
// looked up in the gdi32.dll it loaded from the system folder.
template <typename Function>
Function* gdi32_function(ProcedureAddress function) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(function));
}

// timeBeginPeriod and timeEndPeriod, as winmm.dll exports them.
using TimerPeriodFunction = UINT(WINAPI*)(UINT);

std::uint32_t call_timer_period(ProcedureAddress function, std::uint32_t milliseconds) {
    return reinterpret_cast<TimerPeriodFunction>(function)(milliseconds);
}

// USER32 is loaded at the first window call, not when the program starts: a launch that only
// starts the game makes none, and under Wine loading USER32 costs a process about 40 ms (it
// connects the process to the display). USER32 is one of Windows' known DLLs, which Windows
// loads from its system folder only, whatever lies beside the program.
HMODULE user32_module() {
    static HMODULE module = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        module = LoadLibraryExA("user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        // A Windows 7 without the update that brought the flag refuses it; a known DLL comes
        // from the system folder by its name alone.
        if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) module = LoadLibraryA("user32.dll");
    }
    return module;
}

// The USER32 function of that name, looked up once into slot; null when it cannot be had, and
// the caller then answers as the call does when it fails.
template <typename Function>
Function* user32_function(Function*& slot, const char* name) {
    if (slot == nullptr) {
        if (const HMODULE module = user32_module()) {
            slot = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
        }
    }
    return slot;
}

// Declares the slot of a USER32 function, as its own type, in the method that calls it.
// Gives the calling method a local name for the USER32 function, null when it cannot be had.
#define KORVEL_USER32(name)                            \
    static decltype(&::name) name##_slot = nullptr;    \
    const auto name = user32_function(name##_slot, #name)

struct Enumeration {
    WindowVisitor visitor;
    void* context;
};

BOOL CALLBACK enumerate_window(HWND window, LPARAM parameter) {
    Enumeration& enumeration = *reinterpret_cast<Enumeration*>(parameter);
    return enumeration.visitor(reinterpret_cast<WindowHandle>(window), enumeration.context) ? TRUE : FALSE;
}

}  // namespace

const char* Win32Platform::process_command_line() { return GetCommandLineA(); }

ModuleHandle Win32Platform::own_module() { return reinterpret_cast<ModuleHandle>(GetModuleHandleA(nullptr)); }

std::uint32_t Win32Platform::module_file_name(ModuleHandle module, char* buffer, std::uint32_t size) {
    return GetModuleFileNameA(reinterpret_cast<HMODULE>(module), buffer, size);
}

std::uint32_t Win32Platform::profile_string(const char* section, const char* key, const char* default_value,
                                            char* buffer, std::uint32_t size, const char* path) {
    return GetPrivateProfileStringA(section, key, default_value, buffer, size, path);
}

bool Win32Platform::create_process(char* command_line) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command_line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool Win32Platform::enum_windows(WindowVisitor visitor, void* context) {
    KORVEL_USER32(EnumWindows);
    if (EnumWindows == nullptr) return false;
    Enumeration enumeration{visitor, context};
    return EnumWindows(enumerate_window, reinterpret_cast<LPARAM>(&enumeration)) != FALSE;
}

int Win32Platform::window_text(WindowHandle window, char* buffer, int size) {
    KORVEL_USER32(GetWindowTextA);
    return GetWindowTextA == nullptr ? 0 : GetWindowTextA(to_hwnd(window), buffer, size);
}

bool Win32Platform::restore_window(WindowHandle window) {
    KORVEL_USER32(ShowWindowAsync);
    return ShowWindowAsync != nullptr && ShowWindowAsync(to_hwnd(window), SW_RESTORE) != FALSE;
}

bool Win32Platform::window_answers(WindowHandle window, std::uint32_t timeout) {
    KORVEL_USER32(SendMessageTimeoutA);
    if (SendMessageTimeoutA == nullptr) return false;
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(to_hwnd(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, timeout, &result) !=
           0;
}

bool Win32Platform::set_foreground_window(WindowHandle window) {
    KORVEL_USER32(SetForegroundWindow);
    return SetForegroundWindow != nullptr && SetForegroundWindow(to_hwnd(window)) != FALSE;
}

bool Win32Platform::raise_window(WindowHandle window) {
    KORVEL_USER32(SetWindowPos);
    return SetWindowPos != nullptr && SetWindowPos(to_hwnd(window), HWND_TOP, 0, 0, 0, 0,
                                                   SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS) != FALSE;
}

WindowHandle Win32Platform::window_from_point(int x, int y) {
    KORVEL_USER32(WindowFromPoint);
    if (WindowFromPoint == nullptr) return kNoWindow;
    POINT point;
    point.x = x;
    point.y = y;
    return reinterpret_cast<WindowHandle>(WindowFromPoint(point));
}

WindowHandle Win32Platform::root_window(WindowHandle window) {
    KORVEL_USER32(GetAncestor);
    return GetAncestor == nullptr ? kNoWindow : reinterpret_cast<WindowHandle>(GetAncestor(to_hwnd(window), GA_ROOT));
}

WindowHandle Win32Platform::foreground_window() {
    KORVEL_USER32(GetForegroundWindow);
    return GetForegroundWindow == nullptr ? kNoWindow : reinterpret_cast<WindowHandle>(GetForegroundWindow());
}

std::uint32_t Win32Platform::window_style(WindowHandle window) {
    KORVEL_USER32(GetWindowLongA);
    return GetWindowLongA == nullptr ? 0 : static_cast<std::uint32_t>(GetWindowLongA(to_hwnd(window), GWL_STYLE));
}

bool Win32Platform::window_rect(WindowHandle window, WindowRect& rect) {
    KORVEL_USER32(GetWindowRect);
    RECT outer;
    if (GetWindowRect == nullptr || !GetWindowRect(to_hwnd(window), &outer)) return false;
    rect.left = outer.left;
    rect.top = outer.top;
    rect.right = outer.right;
    rect.bottom = outer.bottom;
    return true;
}

int Win32Platform::system_metric(SystemMetric metric) {
    KORVEL_USER32(GetSystemMetrics);
    return GetSystemMetrics == nullptr ? 0 : GetSystemMetrics(static_cast<int>(metric));
}

bool Win32Platform::set_cursor_pos(int x, int y) {
    KORVEL_USER32(SetCursorPos);
    return SetCursorPos != nullptr && SetCursorPos(x, y) != FALSE;
}

void Win32Platform::mouse_event(MouseButton button) {
    KORVEL_USER32(mouse_event);
    if (mouse_event != nullptr) mouse_event(static_cast<DWORD>(button), 0, 0, 0, 0);
}

void Win32Platform::keybd_event(std::uint8_t key, std::uint8_t scan_code, std::uint32_t flags) {
    KORVEL_USER32(keybd_event);
    if (keybd_event != nullptr) keybd_event(key, scan_code, flags, 0);
}

std::uint32_t Win32Platform::map_virtual_key(std::uint32_t key) {
    KORVEL_USER32(MapVirtualKeyA);
    return MapVirtualKeyA == nullptr ? 0 : MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
}

std::int16_t Win32Platform::key_state(int key) {
    KORVEL_USER32(GetKeyState);
    return GetKeyState == nullptr ? 0 : GetKeyState(key);
}

std::uint32_t Win32Platform::window_thread(WindowHandle window, std::uint32_t* process_id) {
    KORVEL_USER32(GetWindowThreadProcessId);
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId == nullptr
                             ? 0
                             : GetWindowThreadProcessId(to_hwnd(window), process_id ? &process : nullptr);
    if (process_id) *process_id = process;
    return thread;
}

bool Win32Platform::gui_thread_info(std::uint32_t thread, GuiThreadInfo& info) {
    KORVEL_USER32(GetGUIThreadInfo);
    info = GuiThreadInfo{};
    if (GetGUIThreadInfo == nullptr) return false;
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    if (!GetGUIThreadInfo(thread, &gui)) return false;
    info.focus = reinterpret_cast<WindowHandle>(gui.hwndFocus);
    info.active = reinterpret_cast<WindowHandle>(gui.hwndActive);
    return true;
}

ProcessHandle Win32Platform::open_process(std::uint32_t process_id) {
    return reinterpret_cast<ProcessHandle>(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
}

bool Win32Platform::process_image_name(ProcessHandle process, char* buffer, std::uint32_t& size) {
    DWORD length = size;
    const bool read = QueryFullProcessImageNameA(reinterpret_cast<HANDLE>(process), 0, buffer, &length) != FALSE;
    size = length;
    return read;
}

bool Win32Platform::close_handle(KernelHandle handle) { return CloseHandle(reinterpret_cast<HANDLE>(handle)) != FALSE; }

FileHandle Win32Platform::open_file_for_identity(const char* path) {
    const HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    return file == INVALID_HANDLE_VALUE ? kNoFileHandle : reinterpret_cast<FileHandle>(file);
}

bool Win32Platform::file_identity(FileHandle file, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(file), &information)) return false;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index_high = information.nFileIndexHigh;
    identity.index_low = information.nFileIndexLow;
    return true;
}

// wchar_t is UTF-16 here, as char16_t is.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide text is UTF-16");

int Win32Platform::ansi_to_wide(const char* text, char16_t* buffer, int size) {
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, reinterpret_cast<wchar_t*>(buffer), size);
}

std::uint32_t Win32Platform::full_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    return GetFullPathNameW(reinterpret_cast<const wchar_t*>(path), size, reinterpret_cast<wchar_t*>(buffer), nullptr);
}

std::uint32_t Win32Platform::long_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    return GetLongPathNameW(reinterpret_cast<const wchar_t*>(path), reinterpret_cast<wchar_t*>(buffer), size);
}

bool Win32Platform::same_text_ignoring_case(const char16_t* a, const char16_t* b) {
    return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a), -1, reinterpret_cast<const wchar_t*>(b), -1,
                                TRUE) == CSTR_EQUAL;
}

KeyboardLayout Win32Platform::keyboard_layout(std::uint32_t thread) {
    KORVEL_USER32(GetKeyboardLayout);
    return GetKeyboardLayout == nullptr ? 0 : reinterpret_cast<KeyboardLayout>(GetKeyboardLayout(thread));
}

std::int16_t Win32Platform::key_for_character(char character, KeyboardLayout layout) {
    KORVEL_USER32(VkKeyScanExA);
    return VkKeyScanExA == nullptr ? -1 : VkKeyScanExA(character, reinterpret_cast<HKL>(layout));
}

void Win32Platform::sleep(std::uint32_t milliseconds) { Sleep(milliseconds); }

ModuleHandle Win32Platform::load_library(const char* file_name, std::uint32_t flags) {
    return reinterpret_cast<ModuleHandle>(LoadLibraryExA(file_name, nullptr, flags));
}

std::uint32_t Win32Platform::last_error() { return GetLastError(); }

std::uint32_t Win32Platform::system_directory(char* buffer, std::uint32_t size) {
    return GetSystemDirectoryA(buffer, size);
}

ProcedureAddress Win32Platform::procedure_address(ModuleHandle module, const char* name) {
    return reinterpret_cast<ProcedureAddress>(GetProcAddress(to_hmodule(module), name));
}

bool Win32Platform::free_library(ModuleHandle module) { return FreeLibrary(to_hmodule(module)) != FALSE; }

std::uint32_t Win32Platform::time_begin_period(ProcedureAddress function, std::uint32_t milliseconds) {
    return call_timer_period(function, milliseconds);
}

std::uint32_t Win32Platform::time_end_period(ProcedureAddress function, std::uint32_t milliseconds) {
    return call_timer_period(function, milliseconds);
}

DeviceContext Win32Platform::screen_dc() {
    KORVEL_USER32(GetDC);
    return GetDC == nullptr ? 0 : reinterpret_cast<DeviceContext>(GetDC(nullptr));
}

bool Win32Platform::release_screen_dc(DeviceContext dc) {
    KORVEL_USER32(ReleaseDC);
    return ReleaseDC != nullptr && ReleaseDC(nullptr, to_hdc(dc)) != 0;
}

DeviceContext Win32Platform::create_compatible_dc(ProcedureAddress function, DeviceContext dc) {
    return reinterpret_cast<DeviceContext>(gdi32_function<decltype(::CreateCompatibleDC)>(function)(to_hdc(dc)));
}

GdiObject Win32Platform::create_compatible_bitmap(ProcedureAddress function, DeviceContext dc, int width,
                                                  int height) {
    return reinterpret_cast<GdiObject>(
        gdi32_function<decltype(::CreateCompatibleBitmap)>(function)(to_hdc(dc), width, height));
}

GdiObject Win32Platform::select_object(ProcedureAddress function, DeviceContext dc, GdiObject object) {
    return reinterpret_cast<GdiObject>(
        gdi32_function<decltype(::SelectObject)>(function)(to_hdc(dc), reinterpret_cast<HGDIOBJ>(object)));
}

bool Win32Platform::bit_blt(ProcedureAddress function, DeviceContext destination, int width, int height,
                            DeviceContext source, int x, int y) {
    return gdi32_function<decltype(::BitBlt)>(function)(to_hdc(destination), 0, 0, width, height, to_hdc(source), x,
                                                        y, SRCCOPY) != FALSE;
}

int Win32Platform::dib_bits(ProcedureAddress function, DeviceContext dc, GdiObject bitmap, int width, int height,
                            std::uint32_t* pixels) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return gdi32_function<decltype(::GetDIBits)>(function)(to_hdc(dc), reinterpret_cast<HBITMAP>(bitmap), 0,
                                                           static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
}

bool Win32Platform::delete_object(ProcedureAddress function, GdiObject object) {
    return gdi32_function<decltype(::DeleteObject)>(function)(reinterpret_cast<HGDIOBJ>(object)) != FALSE;
}

bool Win32Platform::delete_dc(ProcedureAddress function, DeviceContext dc) {
    return gdi32_function<decltype(::DeleteDC)>(function)(to_hdc(dc)) != FALSE;
}

}  // namespace korvel
