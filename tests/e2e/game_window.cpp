#include "game_window.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "game_record.h"
#include "scene.h"

namespace korvel::e2e {

long long clock_us() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // Whole seconds and the remainder are scaled separately, because counter * 1000000 would
    // overflow 64 bits after about ten days at a 10 MHz frequency. With that frequency and a
    // counter of 25000003, 2 * 1000000 + 5000003 * 1000000 / 10000000 gives 2500000.
    return counter.QuadPart / frequency.QuadPart * 1000000 +
           counter.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart;
}

// Splits each line into a number, a word and the rest: "1500 hang 200" becomes us 1500, kind
// "hang", details "200". Lines that do not begin with a number and a word, blank ones included,
// are skipped.
std::vector<RecordedEvent> parse_events(const std::string& record) {
    std::vector<RecordedEvent> events;
    std::istringstream lines(record);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        RecordedEvent event;
        if (!(fields >> event.us >> event.kind)) continue;
        // With nothing after the kind this read fails and details stays empty; the event is kept
        // all the same.
        std::getline(fields >> std::ws, event.details);
        events.push_back(event);
    }
    return events;
}

// The outer loop runs over the events, so the result keeps the record's order whatever the order
// of kinds. A kind listed twice would bring its events in twice.
std::vector<RecordedEvent> only(const std::vector<RecordedEvent>& events, const std::vector<std::string>& kinds) {
    std::vector<RecordedEvent> kept;
    for (const RecordedEvent& event : events) {
        for (const std::string& kind : kinds) {
            if (event.kind == kind) kept.push_back(event);
        }
    }
    return kept;
}

std::vector<std::string> texts(const std::vector<RecordedEvent>& events) {
    std::vector<std::string> result;
    // An event without details still gets the separating blank, so an expected text for it has to
    // end in one: "answering ".
    for (const RecordedEvent& event : events) result.push_back(event.text());
    return result;
}

// Needs all four numbers. On false, those read before the mismatch have already been stored in
// rect; text after the fourth is ignored.
bool parse_rect_text(const std::string& text, ScreenRect& rect) {
    return std::sscanf(text.c_str(), "%ld,%ld,%ld,%ld", &rect.left, &rect.top, &rect.right, &rect.bottom) == 4;
}

namespace {

// The value of "name=value" among blank-separated fields.
bool field(const std::string& details, const std::string& name, std::string& value) {
    std::istringstream words(details);
    std::string word;
    while (words >> word) {
        // The "=" is part of the comparison, so a longer name that merely begins with this one
        // does not match. The first match wins, and a value ends at the first blank.
        if (word.compare(0, name.size() + 1, name + "=") == 0) {
            value = word.substr(name.size() + 1);
            return true;
        }
    }
    return false;
}

// The whole value has to be hexadecimal: "00CF0000" gives 0xCF0000, while "12G" or an empty value
// gives false. value may have been overwritten even then.
bool hex_field(const std::string& details, const std::string& name, unsigned long long& value) {
    std::string text;
    if (!field(details, name, text)) return false;
    char* end = nullptr;
    value = std::strtoull(text.c_str(), &end, 16);
    return end != text.c_str() && *end == '\0';
}

}  // namespace

// Every field but child is required, and ready is untouched when one is absent. A rectangle or
// frame that does not parse also gives false, but by then other members have been filled in.
bool parse_ready(const std::string& details, ReadyWindow& ready) {
    unsigned long long window = 0;
    unsigned long long other = 0;
    unsigned long long style = 0;
    std::string rect, client, normal, caption, frame, start;
    if (!hex_field(details, "window", window) || !hex_field(details, "other", other) ||
        !hex_field(details, "style", style) || !field(details, "rect", rect) || !field(details, "client", client) ||
        !field(details, "normal", normal) || !field(details, "caption", caption) || !field(details, "frame", frame) ||
        !field(details, "start_us", start)) {
        return false;
    }
    ready.window = static_cast<std::uintptr_t>(window);
    ready.other = static_cast<std::uintptr_t>(other);
    ready.style = static_cast<std::uint32_t>(style);
    ready.caption = std::atoi(caption.c_str());
    ready.start_us = std::atoll(start.c_str());
    unsigned long long child = 0;
    // The ternary resets child to 0 when the field is absent or malformed, so no handle from an
    // earlier parse stays behind.
    ready.child = hex_field(details, "child", child) ? static_cast<std::uintptr_t>(child) : 0;
    return parse_rect_text(rect, ready.rect) && parse_rect_text(client, ready.client) &&
           parse_rect_text(normal, ready.normal) &&
           std::sscanf(frame.c_str(), "%d,%d", &ready.frame_x, &ready.frame_y) == 2;
}

bool GameWindow::start(const std::string& program, const std::string& record_path, const GameWindowOptions& options,
                       unsigned long timeout_ms) {
    record_path_ = record_path;
    // The last two numbers are sizes, unlike ScreenRect's right and bottom: the default options
    // give "100,80,800,600", whose right edge is 900.
    const std::string rect = std::to_string(options.left) + "," + std::to_string(options.top) + "," +
                             std::to_string(options.width) + "," + std::to_string(options.height);
    if (!process_.start("\"" + program + "\"", {{kGameModeVariable, "window"},
                                                {kRecordVariable, record_path},
                                                {kTimeUnitVariable, "us"},
                                                {kWindowTitleVariable, options.title},
                                                {kWindowStyleVariable, options.style},
                                                {kWindowRectVariable, rect},
                                                {kWindowShowVariable,
                                                 options.maximized && options.minimized ? "maximized-minimized"
                                                 : options.maximized                    ? "maximized"
                                                 : options.minimized                    ? "minimized"
                                                                                        : ""},
                                                {kWindowChildVariable, options.child ? "on" : ""},
                                                {kActivationVariable, options.activation},
                                                {kStealAtPressVariable, std::to_string(options.steal_at_press)},
                                                {kHangAtPressVariable,
                                                 options.hang_at_press == 0
                                                     ? std::string()
                                                     : std::to_string(options.hang_at_press) + "," +
                                                           std::to_string(options.hang_ms)},
                                                {kMoveAtReleaseVariable,
                                                 options.move_at_release == 0
                                                     ? std::string()
                                                     : std::to_string(options.move_at_release) + "," +
                                                           std::to_string(options.move_dy)},
                                                {kKeyboardHookVariable, options.keyboard_hook ? "" : "off"},
                                                {kScreensVariable, options.screens},
                                                {kFieldVariable, options.field}})) {
        return false;
    }
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    // The record is looked at once even with a timeout of 0. The first "ready" line ends the wait,
    // well formed or not, so record_path should hold none from an earlier run.
    do {
        for (const RecordedEvent& event : events()) {
            if (event.kind == "ready") return parse_ready(event.details, ready_);
            // kRefusedLine parses as time 0 and kind "refused"; no window will follow it, so
            // waiting out the timeout would be pointless.
            if (event.kind == "refused") return false;
        }
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return false;
}

std::string GameWindow::record() const { return read_file(record_path_); }

// Reads and parses the file anew at each call, so two calls can differ while the program runs.
std::vector<RecordedEvent> GameWindow::events() const { return parse_events(record()); }

bool GameWindow::close(unsigned long timeout_ms) {
    const HWND window = reinterpret_cast<HWND>(ready_.window);
    const HWND other = reinterpret_cast<HWND>(ready_.other);
    // Posting does not wait for the window's thread, so a window that has stopped handling
    // messages cannot block the caller; the wait below is what timeout_ms bounds.
    PostMessageA(IsWindow(window) ? window : other, WM_CLOSE, 0, 0);
    return process_.wait(timeout_ms) && process_.exit_code() == 0;
}

bool OtherWindow::start(const std::string& program, const std::string& record_path,
                        const OtherWindowOptions& options, unsigned long timeout_ms) {
    record_path_ = record_path;
    const std::string rect = std::to_string(options.left) + "," + std::to_string(options.top) + "," +
                             std::to_string(options.width) + "," + std::to_string(options.height);
    char parent[32] = "";
    // The handle goes over as bare hexadecimal digits, 0x1A2B as "1A2B"; without a parent the
    // variable is empty.
    if (options.parent != 0) std::snprintf(parent, sizeof parent, "%llX", static_cast<unsigned long long>(options.parent));
    const std::string focus_at = options.focus_at_press > 0 ? std::to_string(options.focus_at_press) + "," +
                                                                    std::to_string(options.focus_delay_ms)
                                                              : std::string();
    if (!process_.start("\"" + program + "\"", {{kRecordVariable, record_path},
                                                {kTimeUnitVariable, "us"},
                                                {kOtherRectVariable, rect},
                                                {kOtherTopmostVariable, options.topmost ? "on" : ""},
                                                {kOtherTitleVariable, options.title},
                                                {kOtherParentVariable, parent},
                                                {kOtherFocusAtVariable, focus_at},
                                                {kOtherForgeVariable, options.forge},
                                                {kOtherPatternVariable, options.pattern ? "on" : ""}})) {
        return false;
    }
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        for (const RecordedEvent& event : events()) {
            if (event.kind == "refused") return false;
            if (event.kind != "ready") continue;
            unsigned long long window = 0;
            std::string rect_text;
            std::string client_text;
            if (!hex_field(event.details, "window", window) || !field(event.details, "rect", rect_text) ||
                !field(event.details, "client", client_text)) {
                return false;
            }
            window_ = static_cast<std::uintptr_t>(window);
            std::string start;
            // start_us is optional here, unlike in parse_ready: without it start_us_ keeps its
            // previous value, 0 at first.
            if (field(event.details, "start_us", start)) start_us_ = std::atoll(start.c_str());
            return parse_rect_text(rect_text, rect_) && parse_rect_text(client_text, client_);
        }
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return false;
}

std::string OtherWindow::record() const { return read_file(record_path_); }

std::vector<RecordedEvent> OtherWindow::events() const { return parse_events(record()); }

bool OtherWindow::close(unsigned long timeout_ms) {
    // Needs the handle from a successful start: with a null window PostMessageA posts to the
    // calling thread's own queue, and the program would never be asked to close.
    PostMessageA(reinterpret_cast<HWND>(window_), WM_CLOSE, 0, 0);
    return process_.wait(timeout_ms) && process_.exit_code() == 0;
}

}  // namespace korvel::e2e
