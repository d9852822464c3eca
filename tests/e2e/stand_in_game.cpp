// The stand-in game: copied into a test's game folder as BF2.exe (or xBF2.exe), it is what
// the launcher starts; in its window mode it stands in for the running game that quick join
// operates.
//
// The environment chooses what it does (the launcher passes its environment on unchanged;
// the names are in game_record.h):
//
//   KORVEL_TEST_GAME_MODE  unset or "launch": append how this process was started to the
//                          record file (command line, current directory, module path, and
//                          the arguments as msvcrt split the command line) and exit with
//                          code 0 (3 when the record cannot be written).
//                          "window": show a game window and record the input it gets (below).
//                          Anything else: exit code 2.
//   KORVEL_TEST_RECORD     the record file. Unset: nothing is recorded.
//
// Window mode, for quick-join tests. The window is created with
//   KORVEL_TEST_WINDOW_TITLE   its title (default "BF2 (stand-in)"),
//   KORVEL_TEST_WINDOW_STYLE   its style, in hex (default WS_OVERLAPPEDWINDOW),
//   KORVEL_TEST_WINDOW_RECT    its outer rectangle "left,top,width,height" (default
//                              "100,100,800,600"),
//   KORVEL_TEST_WINDOW_SHOW    "maximized" or "minimized": shown maximised or minimised, the
//                              rectangle above being its normal one to which SW_RESTORE
//                              returns it (default: shown at that rectangle); or
//                              "maximized-minimized": shown maximised, then minimised, so
//                              that SW_RESTORE brings it back maximised,
//   KORVEL_TEST_WINDOW_CHILD   "on": the game draws into a child window that covers the
//                              whole client area (as many games do); presses on it are
//                              recorded as hits as on the game window itself, and the
//                              ready line names it as child=<hex> (0 without one),
// shown, brought to the front, and then everything it sees is appended to the record file,
// one line per event: the time since the start, the event, its details:
//   <t> ready window=<hex> style=<hex> rect=<l>,<t>,<r>,<b> client=<l>,<t>,<r>,<b>
//          caption=<SM_CYCAPTION> frame=<SM_CXFRAME>,<SM_CYFRAME> other=<hex>
//          normal=<l>,<t>,<r>,<b> child=<hex>
//          start_us=<QueryPerformanceCounter at the start, in us>
//   <t> press <x> <y> <injected 0|1>      left button down anywhere on the screen (a
//   <t> release <x> <y> <injected 0|1>    low-level mouse hook; screen coordinates)
//   <t> inputdown <vk> <scan> <injected>  any key down/up, whichever window has the focus
//   <t> inputup <vk> <scan> <injected>    (a low-level keyboard hook)
//   <t> hit <x> <y> <hit-test>            a left press that reached the game window, at
//                                         that screen point and hit-test code (1: client)
//   <t> keydown <vk> <scan> shift=<0|1>   WM_KEYDOWN/WM_KEYUP at the game window: virtual
//   <t> keyup <vk> <scan> shift=<0|1>     key, scan code, GetKeyState(VK_SHIFT) held
//   <t> activate <0|1>                    the game window became active / inactive
//   <t> size <restored|maximized|minimized> rect=<l>,<t>,<r>,<b>
//                                         its size state changed (after "ready")
//   <t> taken                             the foreground went to the other window (below)
//   <t> refused                           it was asked to become active and refused
//   <t> closed                            the window was closed; the program ends
//   <t> hang <ms>                         the window's thread stops handling messages for
//   <t> answering                         that long (kHangMessage), and takes them again
// The time is in milliseconds, or in microseconds with KORVEL_TEST_TIME_UNIT=us, counted
// from start_us on the QueryPerformanceCounter clock, which all processes share. Lines are
// written as they happen, so a test can read the record while the game runs. The low-level
// hooks run before the input they see goes on (the sender waits for them), so their times
// are when it was sent.
//   KORVEL_TEST_STEAL_AT_PRESS=<n>  40 ms after the n-th left press (while its button is
//                              held), a second window of this program, titled
//                              "stand-in other window", takes the foreground.
//   KORVEL_TEST_HANG_AT_PRESS=<n>,<ms>  at the n-th left press the window's thread stops
//                              handling messages for ms milliseconds (as with kHangMessage).
//   KORVEL_TEST_MOVE_AT_RELEASE=<n>,<dy>  at the n-th left release the window moves itself
//                              dy pixels down, its size kept. Recorded as
//                              "<t> moved rect=<l>,<t>,<r>,<b>".
//   KORVEL_TEST_SCREENS=<d0>,...,<d7>  the window paints screens of its own patterns, each
//                              a set time after the release before it (game_record.h);
//                              before the first it is white. Recorded as
//   <t> screen <n>                        screen n has been painted
//   KORVEL_TEST_FIELD=<top>,<height>  over its screens the window paints a password field:
//                              those rows of its client area, yellow, with a password as
//                              tall as the field in dark red (game_record.h).
//   KORVEL_TEST_KEYBOARD_HOOK  "off": no low-level keyboard hook, so no input lines for
//                              keys, and key presses are sent without waiting for this
//                              program (what is timed is then the sender alone).
//   KORVEL_TEST_ACTIVATION     "refuse": the game window never becomes active (the other
//                              window is in front from the start, and every request to
//                              activate the game window is refused); "close": the first
//                              such request closes the game window instead, and the
//                              program goes on recording until its other window is closed.
// Presses on the frame or the caption do not move or size the window, as in a game.
// The low-level hooks run on a thread of their own, so that they go on recording while the
// window's thread does not handle messages.
// The game ends, with exit code 0, when its window is closed (WM_CLOSE, e.g. from a test).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "game_record.h"

namespace {

using namespace korvel::e2e;

// The value of an environment variable, or empty when it is not set.
std::string environment(const char* name) {
    char value[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    if (length == 0 || length >= sizeof value) return std::string();
    return std::string(value, length);
}

// Appends the bytes in one write, so that entries of two processes never interleave.
bool append_record(const std::string& path, const std::string& entry) {
    if (path.empty()) return true;
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == entry.size();
}

// --- Launch mode -------------------------------------------------------------------------

void add_field(std::string& entry, const char* name, const std::string& value) {
    entry += name;
    entry += ' ';
    entry += std::to_string(value.size());
    entry += '\n';
    entry += value;
    entry += '\n';
}

std::string current_directory() {
    char buffer[MAX_PATH * 4];
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return length < sizeof buffer ? std::string(buffer, length) : std::string();
}

std::string module_path() {
    char buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return length < sizeof buffer ? std::string(buffer, length) : std::string();
}

int launch_mode() {
    const std::string record = environment(kRecordVariable);
    if (record.empty()) return 0;
    std::string entry = std::string(kRecordStart) + "\n";
    add_field(entry, kFieldCommandLine, GetCommandLineA());
    add_field(entry, kFieldCurrentDirectory, current_directory());
    add_field(entry, kFieldModule, module_path());
    // The C runtime's start-up code split the command line, as the game's own does.
    for (int i = 1; i < __argc; ++i) add_field(entry, kFieldArgument, __argv[i]);
    entry += std::string(kRecordEnd) + "\n";
    return append_record(record, entry) ? 0 : 3;
}

// --- Window mode -------------------------------------------------------------------------

constexpr UINT_PTR kStealTimer = 1;
constexpr UINT kStealDelayMs = 40;
// From the hook thread to the window's: start the steal timer (a timer can only be set on a
// window of the calling thread).
constexpr UINT kStartStealTimerMessage = WM_APP + 2;
constexpr UINT kMoveMessage = WM_APP + 3;

enum class Activation { Grant, Refuse, Close };

constexpr UINT_PTR kScreenTimer = 2;
constexpr int kScreenCount = 8;

struct WindowGame {
    HANDLE record = INVALID_HANDLE_VALUE;  // kept open: an event costs one write, not an open
    LARGE_INTEGER frequency = {};
    long long started_us = 0;
    bool microseconds = false;
    HWND window = nullptr;
    HWND other = nullptr;
    HWND child = nullptr;  // covers the client area, when asked for
    long steal_at_press = 0;  // 0: never
    long hang_at_press = 0;   // 0: never
    long move_at_release = 0;  // 0: never
    long move_dy = 0;
    unsigned long hang_ms = 0;
    long presses = 0;
    long hook_releases = 0;  // left releases the low-level hook saw
    Activation activation = Activation::Grant;
    bool ready = false;
    // The screens: whether they are painted, the delay of each (-1: never), how many releases
    // on the window there were, and the screen shown (-1: none yet, white).
    bool screens = false;
    long screen_delays[kScreenCount] = {};
    int releases = 0;
    int screen = -1;
    long field_top = 0;
    long field_height = 0;  // 0: no password field
    CRITICAL_SECTION writing;  // the window's thread and the hooks' thread both record
};

WindowGame game;

// The QueryPerformanceCounter clock in microseconds.
long long now_us() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const long long ticks = counter.QuadPart;
    const long long frequency = game.frequency.QuadPart;
    return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
}

void log_event(const char* format, ...) {
    char line[512];
    const long long elapsed = now_us() - game.started_us;
    const int prefix = std::snprintf(line, sizeof line, "%lld ", game.microseconds ? elapsed : elapsed / 1000);
    va_list arguments;
    va_start(arguments, format);
    const int length = prefix + std::vsnprintf(line + prefix, sizeof line - prefix - 1, format, arguments);
    va_end(arguments);
    if (game.record == INVALID_HANDLE_VALUE || length <= 0) return;
    const int used = length < static_cast<int>(sizeof line) - 1 ? length : static_cast<int>(sizeof line) - 2;
    line[used] = '\n';
    // One write per line, appended, so that a reader never sees half a line; and one thread
    // at a time: under Wine two threads' appends made at once can land on the same place,
    // one line overwriting the other.
    DWORD written = 0;
    EnterCriticalSection(&game.writing);
    WriteFile(game.record, line, static_cast<DWORD>(used + 1), &written, nullptr);
    LeaveCriticalSection(&game.writing);
}

LRESULT CALLBACK mouse_hook(int code, WPARAM message, LPARAM parameter) {
    if (code == HC_ACTION && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)) {
        const MSLLHOOKSTRUCT& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(parameter);
        const int injected = (event.flags & LLMHF_INJECTED) ? 1 : 0;
        if (message == WM_LBUTTONDOWN) {
            ++game.presses;
            log_event("press %ld %ld %d", event.pt.x, event.pt.y, injected);
            if (game.presses == game.steal_at_press) PostMessageA(game.window, kStartStealTimerMessage, 0, 0);
            if (game.presses == game.hang_at_press) PostMessageA(game.window, kHangMessage, game.hang_ms, 0);
        } else {
            log_event("release %ld %ld %d", event.pt.x, event.pt.y, injected);
            if (++game.hook_releases == game.move_at_release) PostMessageA(game.window, kMoveMessage, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, message, parameter);
}

LRESULT CALLBACK keyboard_hook(int code, WPARAM message, LPARAM parameter) {
    if (code == HC_ACTION) {
        const KBDLLHOOKSTRUCT& event = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(parameter);
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        log_event("%s 0x%02lX 0x%02lX %d", down ? "inputdown" : "inputup", event.vkCode, event.scanCode,
                  (event.flags & LLKHF_INJECTED) ? 1 : 0);
    }
    return CallNextHookEx(nullptr, code, message, parameter);
}

// Refuses to make the game window active, in the refuse and close modes; in the close mode
// the window then closes.
LRESULT CALLBACK activation_hook(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_ACTIVATE && game.ready && reinterpret_cast<HWND>(wparam) == game.window &&
        game.activation != Activation::Grant) {
        log_event("refused");
        if (game.activation == Activation::Close) PostMessageA(game.window, WM_CLOSE, 0, 0);
        return 1;
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// The low-level hooks' own thread: installs them, says so, and handles their calls until it
// is told to quit.
struct HookThread {
    HINSTANCE instance = nullptr;
    bool keys = true;
    HANDLE installed = nullptr;
    bool ok = false;
};

DWORD WINAPI run_hooks(void* parameter) {
    HookThread& thread = *static_cast<HookThread*>(parameter);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
    HHOOK mouse = SetWindowsHookExA(WH_MOUSE_LL, mouse_hook, thread.instance, 0);
    HHOOK keys = thread.keys ? SetWindowsHookExA(WH_KEYBOARD_LL, keyboard_hook, thread.instance, 0) : nullptr;
    thread.ok = mouse != nullptr && (!thread.keys || keys != nullptr);
    SetEvent(thread.installed);
    while (thread.ok && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    if (keys != nullptr) UnhookWindowsHookEx(keys);
    if (mouse != nullptr) UnhookWindowsHookEx(mouse);
    return 0;
}

const char* size_state(WPARAM type) {
    switch (type) {
    case SIZE_RESTORED: return "restored";
    case SIZE_MAXIMIZED: return "maximized";
    case SIZE_MINIMIZED: return "minimized";
    default: return "other";
    }
}

// Screen n's pattern: a ground colour and a checkerboard of 16-pixel squares of another, both
// of its own, so that every screen looks different from every other around any point.
COLORREF screen_ground(int screen) { return RGB(30 * screen, 200 - 20 * screen, 100); }
COLORREF screen_squares(int screen) { return RGB(255 - 30 * screen, 25 * screen, 200); }

void paint_screen(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    if (game.screen < 0) {
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else {
        HBRUSH ground = CreateSolidBrush(screen_ground(game.screen));
        HBRUSH squares = CreateSolidBrush(screen_squares(game.screen));
        FillRect(dc, &client, ground);
        for (long y = 0; y < client.bottom; y += 16) {
            for (long x = ((y / 16) % 2) * 16; x < client.right; x += 32) {
                RECT square = {x, y, x + 16, y + 16};
                FillRect(dc, &square, squares);
            }
        }
        DeleteObject(ground);
        DeleteObject(squares);
    }
    if (game.field_height > 0) {
        const auto colour = [](unsigned long rgb) {
            return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        };
        RECT field = {0, game.field_top, client.right, game.field_top + game.field_height};
        HBRUSH ground = CreateSolidBrush(colour(kFieldGround));
        FillRect(dc, &field, ground);
        DeleteObject(ground);
        HFONT font = CreateFontA(-static_cast<int>(game.field_height), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                 DEFAULT_PITCH, "Arial");
        HGDIOBJ before = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colour(kFieldText));
        DrawTextA(dc, "Pa55-word-SECRET Pa55-word-SECRET Pa55-word-SECRET", -1, &field,
                  DT_LEFT | DT_TOP | DT_SINGLELINE);
        SelectObject(dc, before);
        DeleteObject(font);
    }
    EndPaint(window, &paint);
}

// Sets the timer for screen n, unless it never comes.
void schedule_screen(HWND window, int screen) {
    if (screen >= kScreenCount || game.screen_delays[screen] < 0) return;
    SetTimer(window, kScreenTimer, static_cast<UINT>(game.screen_delays[screen] > 0 ? game.screen_delays[screen] : 1),
             nullptr);
}

LRESULT CALLBACK game_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT:
        if (!game.screens) break;
        paint_screen(window);
        return 0;
    case WM_ERASEBKGND:
        if (game.screens) return 1;
        break;
    case WM_LBUTTONUP:
        if (!game.screens || window != game.window) break;
        ++game.releases;
        // A screen whose time had not come yet never comes now: the click came first.
        KillTimer(window, kScreenTimer);
        schedule_screen(window, game.releases);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        const unsigned scan = static_cast<unsigned>((lparam >> 16) & 0xFF);
        const int shift = (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0;
        log_event("%s 0x%02X 0x%02X shift=%d", down ? "keydown" : "keyup", static_cast<unsigned>(wparam), scan, shift);
        return 0;
    }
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
    case WM_ACTIVATE:
        log_event("activate %d", LOWORD(wparam) != WA_INACTIVE ? 1 : 0);
        break;
    case WM_SIZE:
        if (game.child != nullptr) {
            RECT client;
            GetClientRect(window, &client);
            MoveWindow(game.child, 0, 0, client.right, client.bottom, TRUE);
        }
        if (game.ready) {
            RECT outer;
            GetWindowRect(window, &outer);
            log_event("size %s rect=%ld,%ld,%ld,%ld", size_state(wparam), outer.left, outer.top, outer.right,
                      outer.bottom);
        }
        break;
    case kStartStealTimerMessage:
        SetTimer(window, kStealTimer, kStealDelayMs, nullptr);
        return 0;
    case kMoveMessage: {
        RECT rect;
        GetWindowRect(window, &rect);
        SetWindowPos(window, nullptr, rect.left, rect.top + game.move_dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(window, &rect);
        log_event("moved rect=%ld,%ld,%ld,%ld", rect.left, rect.top, rect.right, rect.bottom);
        return 0;
    }
    case kHangMessage:
        log_event("hang %lu", static_cast<unsigned long>(wparam));
        Sleep(static_cast<DWORD>(wparam));
        log_event("answering");
        return 0;
    case WM_TIMER:
        if (wparam == kScreenTimer) {
            KillTimer(window, kScreenTimer);
            game.screen = game.releases;
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
            GdiFlush();
            log_event("screen %d", game.screen);
            return 0;
        }
        if (wparam == kStealTimer) {
            KillTimer(window, kStealTimer);
            SetForegroundWindow(game.other);
            log_event("taken");
            return 0;
        }
        break;
    case WM_CLOSE:
        log_event("closed");
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // In the close mode the program goes on recording what is sent after the close.
        if (game.activation != Activation::Close) PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// The child window: presses and keys are recorded as the game window records its own (the
// press at its screen point).
LRESULT CALLBACK child_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return game_window_procedure(window, message, wparam, lparam);
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK other_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// "left,top,width,height"; false when the text does not hold four numbers.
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

int window_mode(HINSTANCE instance) {
    InitializeCriticalSection(&game.writing);
    const std::string record = environment(kRecordVariable);
    if (!record.empty()) {
        game.record = CreateFileA(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (game.record == INVALID_HANDLE_VALUE) return 3;
    }
    QueryPerformanceFrequency(&game.frequency);
    game.started_us = now_us();
    game.microseconds = environment(kTimeUnitVariable) == "us";
    game.steal_at_press = std::strtol(environment(kStealAtPressVariable).c_str(), nullptr, 10);
    const std::string hang_at_press = environment(kHangAtPressVariable);
    if (!hang_at_press.empty()) {
        char* end = nullptr;
        game.hang_at_press = std::strtol(hang_at_press.c_str(), &end, 10);
        if (*end != ',') return 2;
        game.hang_ms = std::strtoul(end + 1, nullptr, 10);
    }
    const std::string move_at_release = environment(kMoveAtReleaseVariable);
    if (!move_at_release.empty()) {
        char* end = nullptr;
        game.move_at_release = std::strtol(move_at_release.c_str(), &end, 10);
        if (*end != ',' || game.move_at_release < 1) return 2;
        game.move_dy = std::strtol(end + 1, nullptr, 10);
    }

    const std::string screens = environment(kScreensVariable);
    if (!screens.empty()) {
        game.screens = true;
        const char* p = screens.c_str();
        for (int i = 0; i < kScreenCount; ++i) {
            char* end = nullptr;
            game.screen_delays[i] = std::strtol(p, &end, 10);
            if (end == p || (i < kScreenCount - 1 && *end != ',') || (i == kScreenCount - 1 && *end != '\0')) return 2;
            p = end + 1;
        }
        // A screen that never comes: none after it either.
        for (int i = 1; i < kScreenCount; ++i) {
            if (game.screen_delays[i - 1] < 0) game.screen_delays[i] = -1;
        }
    }

    const std::string field = environment(kFieldVariable);
    if (!field.empty()) {
        char* end = nullptr;
        game.field_top = std::strtol(field.c_str(), &end, 10);
        if (*end != ',') return 2;
        game.field_height = std::strtol(end + 1, &end, 10);
        if (*end != '\0' || game.field_height <= 0) return 2;
    }

    std::string title = environment(kWindowTitleVariable);
    if (title.empty()) title = "BF2 (stand-in)";
    if (environment(kSharedDesktopVariable) == "1" && title.find(kGameMark) != std::string::npos) {
        append_record(record, kRefusedLine);
        return kRefusedExitCode;
    }
    const std::string style_text = environment(kWindowStyleVariable);
    const DWORD style = style_text.empty() ? WS_OVERLAPPEDWINDOW : std::strtoul(style_text.c_str(), nullptr, 16);
    int rect[4] = {100, 100, 800, 600};
    const std::string rect_text = environment(kWindowRectVariable);
    if (!rect_text.empty() && !parse_rect(rect_text, rect)) return 2;
    const std::string show = environment(kWindowShowVariable);
    if (!show.empty() && show != "maximized" && show != "minimized" && show != "maximized-minimized") return 2;
    const std::string child = environment(kWindowChildVariable);
    if (!child.empty() && child != "on") return 2;
    const std::string activation = environment(kActivationVariable);
    if (activation == "refuse") {
        game.activation = Activation::Refuse;
    } else if (activation == "close") {
        game.activation = Activation::Close;
    } else if (!activation.empty()) {
        return 2;
    }

    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = game_window_procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    window_class.lpszClassName = "KorvelStandInGame";
    WNDCLASSA other_class = window_class;
    other_class.lpfnWndProc = other_window_procedure;
    other_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    other_class.lpszClassName = "KorvelStandInOther";
    WNDCLASSA child_class = window_class;
    child_class.lpfnWndProc = child_window_procedure;
    child_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    child_class.lpszClassName = "KorvelStandInGameChild";
    if (!RegisterClassA(&window_class) || !RegisterClassA(&other_class) || !RegisterClassA(&child_class)) return 4;

    // The other window lies off the game window, so that clicks meant for the game miss it.
    game.other = CreateWindowExA(0, other_class.lpszClassName, "stand-in other window", WS_OVERLAPPEDWINDOW, 0, 0,
                                 60, 60, nullptr, nullptr, instance, nullptr);
    game.window = CreateWindowExA(0, window_class.lpszClassName, title.c_str(), style, rect[0], rect[1], rect[2],
                                  rect[3], nullptr, nullptr, instance, nullptr);
    if (game.window == nullptr || game.other == nullptr) return 4;
    // A window without a caption bit still needs its style exactly as asked.
    SetWindowLongA(game.window, GWL_STYLE, static_cast<LONG>(style));
    SetWindowPos(game.window, nullptr, rect[0], rect[1], rect[2], rect[3], SWP_NOZORDER | SWP_FRAMECHANGED);
    if (child == "on") {
        RECT client;
        GetClientRect(game.window, &client);
        game.child = CreateWindowExA(0, child_class.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                     client.bottom, game.window, nullptr, instance, nullptr);
        if (game.child == nullptr) return 4;
    }
    const int show_command = show == "maximized" ? SW_SHOWMAXIMIZED : show == "minimized" ? SW_SHOWMINIMIZED : SW_SHOW;
    ShowWindow(game.other, SW_SHOWNOACTIVATE);
    if (show == "maximized-minimized") {
        // Maximised, then minimised: a restore brings it back maximised.
        ShowWindow(game.window, SW_SHOWMAXIMIZED);
        ShowWindow(game.window, SW_MINIMIZE);
    } else if (game.activation == Activation::Grant) {
        ShowWindow(game.window, show_command);
        if (show != "minimized") SetForegroundWindow(game.window);
    } else {
        // In front is the other window, so that a request for the game window is a change.
        ShowWindow(game.window, show == "maximized"   ? SW_SHOWMAXIMIZED
                                : show == "minimized" ? SW_SHOWMINNOACTIVE
                                                      : SW_SHOWNOACTIVATE);
        SetForegroundWindow(game.other);
    }

    HookThread hooks;
    hooks.instance = instance;
    hooks.keys = environment(kKeyboardHookVariable) != "off";
    hooks.installed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD hook_thread_id = 0;
    HANDLE hook_thread = CreateThread(nullptr, 0, run_hooks, &hooks, 0, &hook_thread_id);
    if (hook_thread == nullptr) return 4;
    WaitForSingleObject(hooks.installed, INFINITE);
    HHOOK activations = SetWindowsHookExA(WH_CBT, activation_hook, nullptr, GetCurrentThreadId());
    if (!hooks.ok || activations == nullptr) return 4;

    RECT outer;
    RECT client;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowRect(game.window, &outer);
    GetClientRect(game.window, &client);
    GetWindowPlacement(game.window, &placement);
    const RECT& normal = placement.rcNormalPosition;
    game.ready = true;
    if (game.screens) schedule_screen(game.window, 0);
    log_event("ready window=0x%08lX style=0x%08lX rect=%ld,%ld,%ld,%ld client=%ld,%ld,%ld,%ld caption=%d frame=%d,%d "
              "other=0x%08lX normal=%ld,%ld,%ld,%ld child=0x%08lX start_us=%lld",
              static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(game.window)),
              static_cast<unsigned long>(GetWindowLongA(game.window, GWL_STYLE)), outer.left, outer.top, outer.right,
              outer.bottom, client.left, client.top, client.right, client.bottom, GetSystemMetrics(SM_CYCAPTION),
              GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME),
              static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(game.other)), normal.left, normal.top,
              normal.right, normal.bottom, static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(game.child)),
              game.started_us);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    UnhookWindowsHookEx(activations);
    PostThreadMessageA(hook_thread_id, WM_QUIT, 0, 0);
    WaitForSingleObject(hook_thread, INFINITE);
    CloseHandle(hook_thread);
    if (game.record != INVALID_HANDLE_VALUE) CloseHandle(game.record);
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const std::string mode = environment(kGameModeVariable);
    if (mode.empty() || mode == "launch") return launch_mode();
    if (mode == "window") return window_mode(instance);
    return 2;
}
