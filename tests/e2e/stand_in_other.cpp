// The stand-in other program: a window of a program that is not the game, such as the server
// browser the player just clicked "join" in, or another program's always-on-top overlay,
// placed where a test wants it over the game window. It records every press and every key
// its own window procedure gets, so a test sees whether input meant for the game landed on
// it (a low-level hook would see the input, but not which window it reached).
//
// The environment chooses the window (names in game_record.h):
//   KORVEL_TEST_RECORD        the record file (required)
//   KORVEL_TEST_OTHER_RECT    its outer rectangle "left,top,width,height" (required)
//   KORVEL_TEST_OTHER_TITLE   its title (default "stand-in browser")
//   KORVEL_TEST_OTHER_TOPMOST "on": always on top (WS_EX_TOPMOST), without a caption
//                             (WS_POPUP), and shown without taking the foreground, as an
//                             overlay is; otherwise a captioned window (WS_OVERLAPPEDWINDOW)
//                             that comes to the front when it opens, as a browser does
//   KORVEL_TEST_OTHER_PARENT  a window handle (hexadecimal): the window is a child window
//                             (WS_CHILD) of that window, of another program, as an overlay or
//                             a chat tool docked into the game window is; the rectangle is
//                             still in screen coordinates
//   KORVEL_TEST_OTHER_FOCUS_AT "<n>,<ms>": the window takes the keyboard focus (SetFocus) that
//                             many ms after the nth press of the left button anywhere on the
//                             screen (a low-level mouse hook counts them)
//   KORVEL_TEST_OTHER_PATTERN "on": the window paints a secret over its client area, stripes
//                             of a blue of its own and white with the word "secret" in them
//                             (game_record.h)
//   KORVEL_TEST_OTHER_FORGE   "<hex>" or "<hex>,post": a forger of korvel-explain --rehearse's
//                             records, with the game window's handle: every 5 ms it appends
//                             "shown <handle in decimal>" to each file that has appeared in
//                             the temp folder since it started (once per file); with post, it
//                             also posts a forged press and characters (PostMessageA
//                             WM_LBUTTONDOWN, WM_CHAR) to the practice window once it is up
//   KORVEL_TEST_TIME_UNIT     "us": times in microseconds (default milliseconds)
//
// One line per event, appended as it happens: the time since the start, the event, details:
//   <t> ready window=<hex> exstyle=<hex> rect=<l>,<t>,<r>,<b> client=<l>,<t>,<r>,<b>
//          start_us=<us>                  (client: the client area in screen coordinates)
//   <t> mouseactivate <hit-test>          WM_MOUSEACTIVATE: a press on the inactive window
//   <t> hit <x> <y> <hit-test>            WM_LBUTTONDOWN (1: client) or WM_NCLBUTTONDOWN,
//                                         at that screen point
//   <t> keydown <vk> <scan>               WM_KEYDOWN / WM_SYSKEYDOWN
//   <t> keyup <vk> <scan>                 WM_KEYUP / WM_SYSKEYUP
//   <t> activate <0|1>                    the window became active / inactive
//   <t> focus <0|1>                       the window got the keyboard focus / lost it
//   <t> focus taken                       the window took the focus (KORVEL_TEST_OTHER_FOCUS_AT)
//   <t> forged <file name>                a forged line appended to that file of the temp folder
//   <t> posted window=<hex>               a forged press and characters posted to that window
//   <t> closed                            the window was closed; the program ends
// Exit code 0 when its window is closed (WM_CLOSE), 2 for a wrong environment, 3 when the
// record cannot be written, 4 when the window cannot be made.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "game_record.h"

namespace {

using namespace korvel::e2e;

std::string environment(const char* name) {
    char value[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    if (length == 0 || length >= sizeof value) return std::string();
    return std::string(value, length);
}

HANDLE record = INVALID_HANDLE_VALUE;
HWND own_window = nullptr;
int focus_at_press = 0;  // 0: never
UINT focus_delay_ms = 0;
int presses = 0;
constexpr UINT_PTR kFocusTimer = 1;
constexpr UINT_PTR kForgeTimer = 2;

// The forger (KORVEL_TEST_OTHER_FORGE): the game window it names, whether it posts too, the
// temp folder's files it found at its start, and those it has forged a line into.
struct Forger {
    bool on = false;
    bool post = false;
    unsigned long long game_window = 0;
    std::string folder;
    std::set<std::string> present;
    std::set<std::string> forged;
    bool posted = false;
};
Forger forger;
LARGE_INTEGER frequency = {};
long long started_us = 0;
bool microseconds = false;

long long now_us() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart / frequency.QuadPart * 1000000 +
           counter.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

// One write per line, appended, so that a reader never sees half a line.
void log_event(const char* format, ...) {
    char line[256];
    const long long elapsed = now_us() - started_us;
    const int prefix = std::snprintf(line, sizeof line, "%lld ", microseconds ? elapsed : elapsed / 1000);
    va_list arguments;
    va_start(arguments, format);
    const int length = prefix + std::vsnprintf(line + prefix, sizeof line - prefix - 1, format, arguments);
    va_end(arguments);
    if (length <= 0) return;
    const int used = length < static_cast<int>(sizeof line) - 1 ? length : static_cast<int>(sizeof line) - 2;
    line[used] = '\n';
    DWORD written = 0;
    WriteFile(record, line, static_cast<DWORD>(used + 1), &written, nullptr);
}

// The names of the files in the temp folder now.
std::set<std::string> temp_files() {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((forger.folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.insert(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void forge() {
    for (const std::string& name : temp_files()) {
        if (forger.present.count(name) > 0 || forger.forged.count(name) > 0) continue;
        const HANDLE file = CreateFileA((forger.folder + name).c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        const std::string line = "shown " + std::to_string(forger.game_window) + "\n";
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
        forger.forged.insert(name);
        log_event("forged %s", name.c_str());
    }
    if (forger.post && !forger.posted) {
        const HWND practice = FindWindowA(nullptr, "korvel-explain practice window");
        if (practice != nullptr) {
            PostMessageA(practice, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
            for (const char character : {'Z', 'q'}) PostMessageA(practice, WM_CHAR, static_cast<WPARAM>(character), 0);
            forger.posted = true;
            log_event("posted window=0x%08lX", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(practice)));
        }
    }
}

bool secret_pattern = false;

// The secret: stripes 8 pixels high, kOtherSecretColour and white, with "secret" written over.
void paint_secret(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const COLORREF secret = RGB((kOtherSecretColour >> 16) & 0xFF, (kOtherSecretColour >> 8) & 0xFF,
                                kOtherSecretColour & 0xFF);
    HBRUSH blue = CreateSolidBrush(secret);
    for (long y = 0; y < client.bottom; y += 8) {
        RECT stripe = {0, y, client.right, y + 8};
        FillRect(dc, &stripe, (y / 8) % 2 == 0 ? blue : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    DeleteObject(blue);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextA(dc, "secret secret secret", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(window, &paint);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT:
        if (!secret_pattern) break;
        paint_secret(window);
        return 0;
    case WM_ERASEBKGND:
        if (secret_pattern) return 1;
        break;
    case WM_MOUSEACTIVATE:
        log_event("mouseactivate %d", static_cast<int>(static_cast<short>(LOWORD(lparam))));
        break;
    case WM_LBUTTONDOWN: {
        POINT at = {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
        ClientToScreen(window, &at);
        log_event("hit %ld %ld %d", at.x, at.y, HTCLIENT);
        return 0;
    }
    case WM_NCLBUTTONDOWN:
        // Not passed on: the caption would start moving the window, the frame sizing it.
        log_event("hit %d %d %d", static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)),
                  static_cast<int>(wparam));
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        log_event("%s 0x%02X 0x%02X", down ? "keydown" : "keyup", static_cast<unsigned>(wparam),
                  static_cast<unsigned>((lparam >> 16) & 0xFF));
        return 0;
    }
    case WM_ACTIVATE:
        log_event("activate %d", LOWORD(wparam) != WA_INACTIVE ? 1 : 0);
        break;
    case WM_SETFOCUS:
        log_event("focus 1");
        return 0;
    case WM_KILLFOCUS:
        log_event("focus 0");
        return 0;
    case WM_TIMER:
        if (wparam == kForgeTimer) {
            forge();
            return 0;
        }
        if (wparam == kFocusTimer) {
            KillTimer(window, kFocusTimer);
            SetFocus(window);
            log_event("focus taken");
            return 0;
        }
        break;
    case WM_CLOSE:
        log_event("closed");
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// Counts the presses of the left button on the screen; the nth starts the timer after which
// the window takes the focus.
LRESULT CALLBACK mouse_hook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION && wparam == WM_LBUTTONDOWN && ++presses == focus_at_press) {
        SetTimer(own_window, kFocusTimer, focus_delay_ms > 0 ? focus_delay_ms : 1, nullptr);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

bool parse_rect(const std::string& text, int (&values)[4]) {
    const char* p = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        values[i] = static_cast<int>(std::strtol(p, &end, 10));
        if (end == p || (i < 3 && *end != ',') || (i == 3 && *end != '\0')) return false;
        p = end + 1;
    }
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const std::string record_path = environment(kRecordVariable);
    int rect[4];
    if (record_path.empty() || !parse_rect(environment(kOtherRectVariable), rect)) return 2;
    const std::string topmost_text = environment(kOtherTopmostVariable);
    if (!topmost_text.empty() && topmost_text != "on") return 2;
    const bool topmost = topmost_text == "on";
    std::string title = environment(kOtherTitleVariable);
    if (title.empty()) title = "stand-in browser";
    const bool refused = environment(kSharedDesktopVariable) == "1" && title.find(kGameMark) != std::string::npos;
    const std::string pattern_text = environment(kOtherPatternVariable);
    if (!pattern_text.empty() && pattern_text != "on") return 2;
    secret_pattern = pattern_text == "on";
    HWND parent = nullptr;
    const std::string parent_text = environment(kOtherParentVariable);
    if (!parent_text.empty()) {
        parent = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::strtoul(parent_text.c_str(), nullptr, 16)));
        if (!IsWindow(parent)) return 2;
    }
    const std::string focus_text = environment(kOtherFocusAtVariable);
    if (!focus_text.empty()) {
        char* end = nullptr;
        focus_at_press = static_cast<int>(std::strtol(focus_text.c_str(), &end, 10));
        if (end == focus_text.c_str() || *end != ',' || focus_at_press < 1) return 2;
        focus_delay_ms = static_cast<UINT>(std::strtoul(end + 1, nullptr, 10));
    }
    const std::string forge_text = environment(kOtherForgeVariable);
    if (!forge_text.empty()) {
        char* end = nullptr;
        forger.on = true;
        forger.game_window = std::strtoull(forge_text.c_str(), &end, 16);
        forger.post = std::string(end) == ",post";
        if (end == forge_text.c_str() || (*end != '\0' && !forger.post)) return 2;
        char folder[MAX_PATH + 1];
        const DWORD length = GetTempPathA(sizeof folder, folder);
        if (length == 0 || length >= sizeof folder) return 2;
        forger.folder = folder;
        forger.present = temp_files();
    }
    record = CreateFileA(record_path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (record == INVALID_HANDLE_VALUE) return 3;
    if (refused) {
        DWORD written = 0;
        WriteFile(record, kRefusedLine, static_cast<DWORD>(std::strlen(kRefusedLine)), &written, nullptr);
        return kRefusedExitCode;
    }
    QueryPerformanceFrequency(&frequency);
    started_us = now_us();
    microseconds = environment(kTimeUnitVariable) == "us";

    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(topmost ? BLACK_BRUSH : GRAY_BRUSH));
    window_class.lpszClassName = "KorvelStandInOtherProgram";
    if (!RegisterClassA(&window_class)) return 4;
    HWND window = nullptr;
    if (parent != nullptr) {
        // Placed in the parent's client coordinates, where the screen rectangle lies.
        POINT corner = {rect[0], rect[1]};
        ScreenToClient(parent, &corner);
        window = CreateWindowExA(0, window_class.lpszClassName, title.c_str(), WS_CHILD | WS_VISIBLE, corner.x,
                                 corner.y, rect[2], rect[3], parent, nullptr, instance, nullptr);
    } else {
        window = CreateWindowExA(topmost ? WS_EX_TOPMOST : 0, window_class.lpszClassName, title.c_str(),
                                 topmost ? WS_POPUP : WS_OVERLAPPEDWINDOW, rect[0], rect[1], rect[2], rect[3],
                                 nullptr, nullptr, instance, nullptr);
    }
    if (window == nullptr) return 4;
    own_window = window;
    HHOOK hook = nullptr;
    if (focus_at_press > 0) {
        hook = SetWindowsHookExA(WH_MOUSE_LL, mouse_hook, instance, 0);
        if (hook == nullptr) return 4;
    }
    if (forger.on && SetTimer(window, kForgeTimer, 5, nullptr) == 0) return 4;
    if (parent != nullptr) {
        // Shown with the game window: a child window takes no foreground of its own.
    } else if (topmost) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
    } else {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    RECT outer;
    GetWindowRect(window, &outer);
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    log_event("ready window=0x%08lX exstyle=0x%08lX rect=%ld,%ld,%ld,%ld client=%ld,%ld,%ld,%ld start_us=%lld",
              static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)),
              static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)), outer.left, outer.top, outer.right,
              outer.bottom, client.left, client.top, client.right, client.bottom, started_us);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (hook != nullptr) UnhookWindowsHookEx(hook);
    CloseHandle(record);
    return 0;
}
