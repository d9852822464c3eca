#include "platform/tools/calibrate_desktop_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace korvel::calibrate {

namespace {

// A low-level hook procedure has no context of its own: the one visitor of each kind.
struct Listener {
    InputVisitor visitor = nullptr;
    void* context = nullptr;
    HHOOK hook = nullptr;
};
Listener mouse_listener;
Listener keyboard_listener;

// Both hooks only take note and pass every event on: the game gets each click and key.
LRESULT CALLBACK mouse_hook(int code, WPARAM message, LPARAM parameter) {
    if (code == HC_ACTION && message == WM_LBUTTONDOWN && mouse_listener.visitor != nullptr) {
        const MSLLHOOKSTRUCT& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(parameter);
        Input input;
        input.kind = Input::Kind::LeftPress;
        input.x = event.pt.x;
        input.y = event.pt.y;
        mouse_listener.visitor(input, mouse_listener.context);
    }
    return CallNextHookEx(nullptr, code, message, parameter);
}

LRESULT CALLBACK keyboard_hook(int code, WPARAM message, LPARAM parameter) {
    if (code == HC_ACTION && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) &&
        keyboard_listener.visitor != nullptr) {
        const KBDLLHOOKSTRUCT& event = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(parameter);
        Input input;
        input.kind = Input::Kind::KeyDown;
        input.key = event.vkCode;
        keyboard_listener.visitor(input, keyboard_listener.context);
    }
    return CallNextHookEx(nullptr, code, message, parameter);
}

bool set_hook(Listener& listener, int kind, HOOKPROC procedure, InputVisitor visitor, void* context) {
    if (listener.hook != nullptr) return false;
    listener.visitor = visitor;
    listener.context = context;
    listener.hook = SetWindowsHookExA(kind, procedure, GetModuleHandleA(nullptr), 0);
    if (listener.hook == nullptr) listener = Listener{};
    return listener.hook != nullptr;
}

void remove_hook(Listener& listener) {
    if (listener.hook != nullptr) UnhookWindowsHookEx(listener.hook);
    listener = Listener{};
}

}  // namespace

Win32Desktop::~Win32Desktop() { unhook(); }

bool Win32Desktop::hook_mouse(InputVisitor visitor, void* context) {
    return set_hook(mouse_listener, WH_MOUSE_LL, mouse_hook, visitor, context);
}

bool Win32Desktop::hook_keyboard(InputVisitor visitor, void* context) {
    return set_hook(keyboard_listener, WH_KEYBOARD_LL, keyboard_hook, visitor, context);
}

void Win32Desktop::unhook() {
    remove_hook(mouse_listener);
    remove_hook(keyboard_listener);
}

void Win32Desktop::wait_for_input(std::uint32_t milliseconds) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
    // Peeking runs the hooks that wait for this thread; posted messages are dispatched.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::uint32_t Win32Desktop::window_ex_style(WindowHandle window) {
    return static_cast<std::uint32_t>(GetWindowLongA(reinterpret_cast<HWND>(window), GWL_EXSTYLE));
}

bool Win32Desktop::write_profile_string(const char* section, const char* key, const char* value, const char* path) {
    return WritePrivateProfileStringA(section, key, value, path) != FALSE;
}

std::uint32_t Win32Desktop::file_attributes(const char* path) { return GetFileAttributesA(path); }

bool Win32Desktop::read_file(const char* path, std::string& bytes) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes.clear();
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != FALSE) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return ok;
}

bool Win32Desktop::write_file(const char* path, const std::string& bytes) {
    // Shares reading and writing as the system's profile writer does (see calibrate_desktop.h).
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
                    written == bytes.size();
    return CloseHandle(file) != FALSE && ok;
}

bool Win32Desktop::delete_file(const char* path) { return DeleteFileA(path) != FALSE; }

}  // namespace korvel::calibrate
