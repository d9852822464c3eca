// The practice window's calls on Windows (platform/tools/practice_window.h).
#include "platform/tools/practice_window.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <vector>

namespace korvel {

namespace {

// A function of a system DLL by its address from GetProcAddress, cast through void* (a cast
// between two function types is what GCC warns of).
template <typename Function>
Function procedure(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The window procedure has no context of its own: the one visitor of this process's window.
struct Listener {
    PracticeVisitor visitor = nullptr;
    void* context = nullptr;
};
Listener listener;

void tell(const PracticeEvent& event) {
    if (listener.visitor != nullptr) listener.visitor(event, listener.context);
}

LRESULT CALLBACK practice_procedure(HWND window, UINT message, WPARAM word, LPARAM parameter) {
    PracticeEvent event;
    event.window = reinterpret_cast<WindowHandle>(window);
    switch (message) {
        case WM_LBUTTONDOWN: {
            POINT point{static_cast<short>(LOWORD(parameter)), static_cast<short>(HIWORD(parameter))};
            event.kind = PracticeEvent::Kind::Press;
            event.x = point.x;
            event.y = point.y;
            ClientToScreen(window, &point);
            event.screen_x = point.x;
            event.screen_y = point.y;
            tell(event);
            return 0;
        }
        case WM_CHAR:
            event.kind = PracticeEvent::Kind::Character;
            event.code = static_cast<std::uint32_t>(word & 0xFFFF);
            tell(event);
            return 0;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, word, parameter);
    }
}

// A module of the system folder, by its bare name (LOAD_LIBRARY_SEARCH_SYSTEM32, or the full
// path where that flag is not known); null when it cannot be loaded.
HMODULE system_module(const char* name) {
    constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
    HMODULE module = LoadLibraryExA(name, nullptr, kSearchSystem32);
    if (module != nullptr) return module;
    char path[MAX_PATH + 1];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH - 20);
    if (length == 0 || length >= MAX_PATH - 20) return nullptr;
    lstrcatA(path, "\\");
    lstrcatA(path, name);
    return LoadLibraryExA(path, nullptr, 0);
}

// The bytes written to a file just opened, in one WriteFile, and the file closed; false when it
// could not be opened or not all were written.
bool write_whole(HANDLE file, const std::string& bytes) {
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

class Win32PracticeDesktop final : public PracticeDesktop {
public:
    ~Win32PracticeDesktop() {
        end_own_process();
        close_records_pipe();
    }

    bool new_temp_file(std::string& path) override {
        char folder[MAX_PATH + 1];
        const DWORD length = GetTempPathA(sizeof folder, folder);
        if (length == 0 || length >= sizeof folder) return false;
        char name[MAX_PATH + 1];
        if (GetTempFileNameA(folder, "kvr", 0, name) == 0) return false;
        path = name;
        return true;
    }

    bool create_records_pipe(std::uint32_t buffer_size, std::uint64_t& write_end) override {
        close_records_pipe();
        SECURITY_ATTRIBUTES inheritable{};
        inheritable.nLength = sizeof inheritable;
        inheritable.bInheritHandle = TRUE;
        if (!CreatePipe(&read_end_, &write_end_, &inheritable, buffer_size)) {
            read_end_ = nullptr;
            write_end_ = nullptr;
            return false;
        }
        write_end = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(write_end_));
        return true;
    }

    bool keep_read_end_from_children() override {
        return read_end_ != nullptr && SetHandleInformation(read_end_, HANDLE_FLAG_INHERIT, 0) != FALSE;
    }

    std::uint32_t start_own_process(const std::string& arguments) override {
        end_own_process();
        char own[MAX_PATH + 1];
        const DWORD length = GetModuleFileNameA(nullptr, own, sizeof own);
        if (length == 0 || length >= sizeof own) return 0;
        std::string command_line = std::string("\"") + own + "\" " + arguments;
        STARTUPINFOEXA startup{};
        startup.StartupInfo.cb = sizeof startup.StartupInfo;
        DWORD flags = CREATE_NO_WINDOW;
        // Only the records' write end goes to the child, where kernel32 can say so.
        using Initialize = BOOL(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST, DWORD, DWORD, PSIZE_T);
        using Update = BOOL(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST, DWORD, DWORD_PTR, PVOID, SIZE_T, PVOID, PSIZE_T);
        using Delete = VOID(WINAPI*)(LPPROC_THREAD_ATTRIBUTE_LIST);
        const HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
        const auto initialize = procedure<Initialize>(kernel32, "InitializeProcThreadAttributeList");
        const auto update = procedure<Update>(kernel32, "UpdateProcThreadAttribute");
        const auto remove = procedure<Delete>(kernel32, "DeleteProcThreadAttributeList");
        std::vector<std::uint64_t> attributes;  // the attribute list, aligned for its pointers
        HANDLE inherited = write_end_;
        if (inherited != nullptr && initialize != nullptr && update != nullptr && remove != nullptr) {
            SIZE_T size = 0;
            initialize(nullptr, 1, 0, &size);
            attributes.resize(size / sizeof(std::uint64_t) + 1);
            const auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
            if (size > 0 && initialize(list, 1, 0, &size)) {
                if (update(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &inherited, sizeof inherited, nullptr,
                           nullptr)) {
                    startup.lpAttributeList = list;
                    startup.StartupInfo.cb = sizeof startup;
                    flags |= EXTENDED_STARTUPINFO_PRESENT;
                } else {
                    remove(list);
                }
            }
        }
        PROCESS_INFORMATION started{};
        const BOOL made = CreateProcessA(own, &command_line[0], nullptr, nullptr, inherited != nullptr, flags,
                                         nullptr, nullptr, &startup.StartupInfo, &started);
        if (startup.lpAttributeList != nullptr) remove(startup.lpAttributeList);
        if (!made) return 0;
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        return started.dwProcessId;
    }

    bool close_records_write_end() override {
        if (write_end_ == nullptr) return false;
        const bool closed = CloseHandle(write_end_) != FALSE;
        write_end_ = nullptr;
        return closed;
    }

    bool records_available(std::uint32_t& available) override {
        DWORD bytes = 0;
        if (read_end_ == nullptr || !PeekNamedPipe(read_end_, nullptr, 0, nullptr, &bytes, nullptr)) return false;
        available = bytes;
        return true;
    }

    bool read_records(std::uint32_t count, std::string& bytes) override {
        if (read_end_ == nullptr) return false;
        std::string buffer(count, '\0');
        DWORD read = 0;
        if (count > 0 && !ReadFile(read_end_, &buffer[0], count, &read, nullptr)) return false;
        bytes.append(buffer, 0, read);
        return true;
    }

    void close_records_pipe() override {
        for (HANDLE* end : {&read_end_, &write_end_}) {
            if (*end != nullptr) CloseHandle(*end);
            *end = nullptr;
        }
    }

    bool wait_for_own_process(std::uint32_t milliseconds) override {
        return process_ == nullptr || WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
    }

    void end_own_process() override {
        if (process_ == nullptr) return;
        if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
        CloseHandle(process_);
        process_ = nullptr;
    }

    bool close_window(WindowHandle window) override {
        return PostMessageA(reinterpret_cast<HWND>(window), WM_CLOSE, 0, 0) != FALSE;
    }

    bool read_file(const char* path, std::string& bytes) override {
        const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        bytes.clear();
        char buffer[4096];
        DWORD read = 0;
        bool ok = true;
        while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) != FALSE) && read > 0) {
            bytes.append(buffer, read);
        }
        CloseHandle(file);
        return ok;
    }

    bool delete_file(const char* path) override { return DeleteFileA(path) != FALSE; }

    std::uint32_t process_id() override { return GetCurrentProcessId(); }

    bool windows_version(std::uint32_t& major, std::uint32_t& minor, std::uint32_t& build) override {
        using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
        const HMODULE ntdll = system_module("ntdll.dll");
        if (ntdll == nullptr) return false;
        const auto get = procedure<RtlGetVersion>(ntdll, "RtlGetVersion");
        OSVERSIONINFOW version{};
        version.dwOSVersionInfoSize = sizeof version;
        const bool ok = get != nullptr && get(&version) == 0;
        if (ok) {
            major = version.dwMajorVersion;
            minor = version.dwMinorVersion;
            build = version.dwBuildNumber;
        }
        FreeLibrary(ntdll);
        return ok;
    }

    std::string wine_version() override {
        using WineGetVersion = const char*(CDECL*)();
        const HMODULE ntdll = system_module("ntdll.dll");
        if (ntdll == nullptr) return std::string();
        const auto get = procedure<WineGetVersion>(ntdll, "wine_get_version");
        const char* version = get != nullptr ? get() : nullptr;
        std::string text = version != nullptr ? version : "";
        FreeLibrary(ntdll);
        return text;
    }

    std::uint32_t monitor_dpi(WindowHandle window) override {
        using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
        const HMONITOR monitor = MonitorFromWindow(reinterpret_cast<HWND>(window), MONITOR_DEFAULTTONEAREST);
        const HMODULE shcore = system_module("shcore.dll");
        if (monitor == nullptr || shcore == nullptr) {
            if (shcore != nullptr) FreeLibrary(shcore);
            return 0;
        }
        const auto get = procedure<GetDpiForMonitor>(shcore, "GetDpiForMonitor");
        UINT across = 0;
        UINT down = 0;
        constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
        const bool ok = get != nullptr && get(monitor, kEffectiveDpi, &across, &down) == S_OK;
        FreeLibrary(shcore);
        return ok ? across : 0;
    }

    int ime_open_status(WindowHandle window) override {
        using ImmGetDefaultIMEWnd = HWND(WINAPI*)(HWND);
        constexpr WPARAM kGetOpenStatus = 0x0005;  // IMC_GETOPENSTATUS
        constexpr UINT kImeControl = 0x0283;       // WM_IME_CONTROL
        const HMODULE imm32 = system_module("imm32.dll");
        if (imm32 == nullptr) return -1;
        const auto get = procedure<ImmGetDefaultIMEWnd>(imm32, "ImmGetDefaultIMEWnd");
        const HWND ime = get != nullptr ? get(reinterpret_cast<HWND>(window)) : nullptr;
        DWORD_PTR open = 0;
        const bool asked = ime != nullptr && SendMessageTimeoutA(ime, kImeControl, kGetOpenStatus, 0,
                                                                 SMTO_ABORTIFHUNG, 1000, &open) != 0;
        FreeLibrary(imm32);
        if (!asked) return -1;
        return open != 0 ? 1 : 0;
    }

    bool write_file(const char* path, const std::string& bytes) override {
        return write_whole(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                           bytes);
    }

    bool write_profile_string(const char* section, const char* key, const char* value, const char* path) override {
        return WritePrivateProfileStringA(section, key, value, path) != FALSE;
    }

    bool write_records(std::uint64_t write_end, const std::string& bytes) override {
        const HANDLE pipe = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(write_end));
        DWORD written = 0;
        return WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size();
    }

    bool run_practice_window(const PracticeShape& shape, const std::u16string& title, std::uint32_t parent_process,
                             PracticeVisitor visitor, void* context) override {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = practice_procedure;
        window_class.hInstance = instance;
        window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        window_class.lpszClassName = L"korvel_practice_window";
        if (RegisterClassW(&window_class) == 0) return false;
        const HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, parent_process);
        const HWND window =
            CreateWindowExW(WS_EX_APPWINDOW, window_class.lpszClassName, reinterpret_cast<const wchar_t*>(title.c_str()),
                            shape.style & ~static_cast<DWORD>(WS_VISIBLE), shape.x, shape.y, shape.width,
                            shape.height, nullptr, nullptr, instance, nullptr);
        if (window == nullptr) {
            if (parent != nullptr) CloseHandle(parent);
            return false;
        }
        listener = Listener{visitor, context};
        ShowWindow(window, SW_SHOWNOACTIVATE);
        SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        PracticeEvent shown;
        shown.window = reinterpret_cast<WindowHandle>(window);
        tell(shown);
        const DWORD waited = parent != nullptr ? 1 : 0;
        for (;;) {
            const DWORD woke = MsgWaitForMultipleObjects(waited, &parent, FALSE, INFINITE, QS_ALLINPUT);
            if (waited == 1 && woke == WAIT_OBJECT_0) break;  // the program that rehearses has ended
            MSG message;
            bool quit = false;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    quit = true;
                    break;
                }
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            if (quit) break;
        }
        if (IsWindow(window)) DestroyWindow(window);
        listener = Listener{};
        if (parent != nullptr) CloseHandle(parent);
        return true;
    }

private:
    HANDLE process_ = nullptr;
    HANDLE read_end_ = nullptr;   // the records' pipe, as this process holds it
    HANDLE write_end_ = nullptr;
};

}  // namespace

PracticeDesktop* system_practice_desktop() {
    static Win32PracticeDesktop desktop;
    return &desktop;
}

}  // namespace korvel
