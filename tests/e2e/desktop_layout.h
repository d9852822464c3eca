// What the cases that lay out windows over the game's in each kind of desktop share: the
// desktops they run in (and the check that a case runs in the one its name says), which
// window a press at a point reaches, and waits for a layout to stand. A window manager places
// windows a little after they are shown, so each wait checks again until the layout holds.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "game_window.h"
#include "join_rules.h"
#include "process_run.h"
#include "scene.h"

namespace korvel::e2e {

// --- The desktops -----------------------------------------------------------------------

struct Desktop {
    std::string name;      // in the case's name
    std::string variable;  // KORVEL_WINE_DESKTOP
};

inline void PrintTo(const Desktop& desktop, std::ostream* out) { *out << desktop.name; }

inline const std::vector<Desktop>& desktops() {
    static const std::vector<Desktop> all = {
        {"Plain", "plain"}, {"Openbox", "openbox"}, {"VirtualDesktop", "virtual"}};
    return all;
}

inline const Desktop& plain_desktop() { return desktops().front(); }

// The desktop wine-run.sh runs this test program in (KORVEL_WINE_DESKTOP).
inline std::string wine_desktop() {
    char value[256];
    const DWORD length = GetEnvironmentVariableA("KORVEL_WINE_DESKTOP", value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// A virtual desktop is the prefix's Explorer setting: the test program checks it reads it.
inline std::string explorer_desktop_setting() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer", 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
    char value[256] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    const LONG result = RegQueryValueExA(key, "Desktop", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

// Why this test program is not running in the desktop; empty when it is. A case in another
// desktop fails rather than prove nothing.
inline std::string not_in(const Desktop& desktop) {
    if (wine_desktop() != desktop.variable) {
        return "this case runs in the " + desktop.variable + " desktop: run it with KORVEL_WINE_DESKTOP=" +
               desktop.variable + " (CTest does)";
    }
    if (explorer_desktop_setting() != (desktop.variable == "virtual" ? "Default" : "")) {
        return "the prefix's virtual desktop setting does not match the desktop";
    }
    return "";
}

// Whether this test program runs in seat 0 of the plain desktop, which the cases that need no
// desktop of their own share side by side (run-shard.sh names the seat in KORVEL_WINE_SEAT).
inline bool in_the_shared_seat() {
    char value[16];
    const DWORD length = GetEnvironmentVariableA("KORVEL_WINE_SEAT", value, sizeof value);
    const std::string seat = length > 0 && length < sizeof value ? std::string(value, length) : std::string("0");
    return wine_desktop() == "plain" && seat == "0";
}

// --- Which window lies where --------------------------------------------------------------

// The window a press at the point reaches, as these cases name it: the top-level window there
// (the game's own child window counts as the game window), or a child window of another
// program inside it.
inline std::uintptr_t root_at(const Point& point) {
    const HWND window = WindowFromPoint(POINT{point.x, point.y});
    if (window == nullptr) return 0;
    const HWND root = GetAncestor(window, GA_ROOT);
    DWORD process = 0;
    DWORD root_process = 0;
    GetWindowThreadProcessId(window, &process);
    GetWindowThreadProcessId(root, &root_process);
    return reinterpret_cast<std::uintptr_t>(process != root_process ? window : root);
}

inline std::string hex(std::uintptr_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

// Which window lies over each point; empty when each point has the window given.
inline std::string misplaced(const std::array<Point, 8>& points, const std::array<std::uintptr_t, 8>& wanted) {
    std::string wrong;
    for (int step = 0; step < 8; ++step) {
        const std::uintptr_t at = root_at(points[step]);
        if (at != wanted[step]) {
            wrong += "  point " + std::to_string(step + 1) + " (" + std::to_string(points[step].x) + "," +
                     std::to_string(points[step].y) + "): " + hex(at) + ", wanted " + hex(wanted[step]) + "\n";
        }
    }
    return wrong;
}

// Waits up to timeout_ms for the layout to stand (a window manager places windows a little
// after they are shown); the points that are still wrong.
inline std::string wait_for_layout(const std::array<Point, 8>& points, const std::array<std::uintptr_t, 8>& wanted,
                                   unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    std::string wrong;
    do {
        wrong = misplaced(points, wanted);
        if (wrong.empty()) return wrong;
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return wrong;
}

// The window's client area in screen coordinates, once it has stayed put for 300 ms (a
// window manager moves a new window a little after it is shown).
inline bool wait_until_placed(HWND window, RECT& client) {
    RECT last = {};
    ULONGLONG stable_since = GetTickCount64();
    const ULONGLONG deadline = stable_since + 3000;
    while (GetTickCount64() < deadline) {
        if (!GetClientRect(window, &client)) return false;
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        if (!EqualRect(&client, &last)) {
            last = client;
            stable_since = GetTickCount64();
        } else if (GetTickCount64() - stable_since >= 300) {
            return true;
        }
        Sleep(20);
    }
    return true;
}

// What went wrong with korvel's run of a quick join, started as a browser does: empty when
// it was started, exited with 0, ended with all it started, and started no program (the
// game least of all).
inline std::string quick_join_run_faults(const Scene& scene, const ProcessRun& run) {
    if (!run.created) return "CreateProcessA error " + std::to_string(run.create_error) + "\n";
    std::string faults;
    if (run.exit_code != 0) faults += "korvel exited with " + std::to_string(run.exit_code) + "\n";
    if (!run.all_ended) faults += "korvel or a program it started did not end\n";
    if (run.processes != 1) faults += "korvel started a program (" + std::to_string(run.processes) + " processes)\n";
    bool ok = false;
    if (!scene.game_starts(ok).empty()) faults += "korvel started the game\n";
    if (!ok) faults += "the record of the game's starts could not be read\n";
    return faults;
}

// The events a stand-in recorded after its "ready" line: what reached it once it was up.
inline std::vector<RecordedEvent> after_ready(const std::vector<RecordedEvent>& events) {
    std::vector<RecordedEvent> kept;
    bool ready = false;
    for (const RecordedEvent& event : events) {
        if (ready) kept.push_back(event);
        if (event.kind == "ready") ready = true;
    }
    return kept;
}

}  // namespace korvel::e2e
