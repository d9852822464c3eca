// The practice window's calls on Windows (platform/tools/practice_window.h).
#include "platform/tools/practice_window.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace korvel {

namespace {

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

class Win32PracticeDesktop final : public PracticeDesktop {
public:
    ~Win32PracticeDesktop() { end_own_process(); }

    bool new_temp_file(std::string& path) override {
        char folder[MAX_PATH + 1];
        const DWORD length = GetTempPathA(sizeof folder, folder);
        if (length == 0 || length >= sizeof folder) return false;
        char name[MAX_PATH + 1];
        if (GetTempFileNameA(folder, "kvr", 0, name) == 0) return false;
        path = name;
        return true;
    }

    bool start_own_process(const std::string& arguments) override {
        end_own_process();
        char own[MAX_PATH + 1];
        const DWORD length = GetModuleFileNameA(nullptr, own, sizeof own);
        if (length == 0 || length >= sizeof own) return false;
        std::string command_line = std::string("\"") + own + "\" " + arguments;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessA(own, &command_line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                            &startup, &started)) {
            return false;
        }
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        return true;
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

    bool append_to_file(const char* path, const std::string& bytes) override {
        const HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        DWORD written = 0;
        const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size();
        CloseHandle(file);
        return ok;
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
};

}  // namespace

PracticeDesktop* system_practice_desktop() {
    static Win32PracticeDesktop desktop;
    return &desktop;
}

}  // namespace korvel
