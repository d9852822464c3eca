// The stand-in game's window mode from the side of a test or a benchmark: starting it with
// the window a case asks for, waiting until that window is up, reading what it recorded
// (times in microseconds), and closing it again. The record's format is described in
// stand_in_game.cpp. The same for the stand-in other program's window (stand_in_other.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "process_run.h"

namespace korvel::e2e {

// The title korvel looks for, as the game's own window shows it.
constexpr const char* kGameWindowTitle = "BF2 (stand-in 0.0.1-7, pid: 1234)";

// The QueryPerformanceCounter clock in microseconds: the clock the stand-in's record keeps.
long long clock_us();

// One line of the record: when (microseconds since the stand-in started), what, the rest.
struct RecordedEvent {
    long long us = 0;
    std::string kind;
    std::string details;
    std::string text() const { return kind + " " + details; }
};

std::vector<RecordedEvent> parse_events(const std::string& record);

// The events of the given kinds, in order.
std::vector<RecordedEvent> only(const std::vector<RecordedEvent>& events, const std::vector<std::string>& kinds);
// Their texts ("kind details").
std::vector<std::string> texts(const std::vector<RecordedEvent>& events);

struct ScreenRect {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};

// The "ready" line: the window as it stands when it is up, and what the stand-in read.
struct ReadyWindow {
    std::uintptr_t window = 0;
    std::uintptr_t other = 0;
    std::uintptr_t child = 0;  // the child window over the client area; 0 without one
    std::uint32_t style = 0;
    ScreenRect rect;    // GetWindowRect
    ScreenRect client;  // GetClientRect
    ScreenRect normal;  // GetWindowPlacement's normal rectangle
    int caption = 0;    // SM_CYCAPTION
    int frame_x = 0;    // SM_CXFRAME
    int frame_y = 0;    // SM_CYFRAME
    long long start_us = 0;
};

bool parse_ready(const std::string& details, ReadyWindow& ready);
bool parse_rect_text(const std::string& text, ScreenRect& rect);  // "l,t,r,b"

struct GameWindowOptions {
    std::string title = kGameWindowTitle;
    std::string style = "00CF0000";  // hex, as the stand-in takes it
    int left = 100;
    int top = 80;
    int width = 800;
    int height = 600;
    bool maximized = false;
    bool minimized = false;
    bool child = false;  // the client area covered by a child window the game draws into
    std::string activation;  // "", "refuse" or "close"
    int steal_at_press = 0;  // 0: never
    int hang_at_press = 0;   // 0: never; else the press at which the window stops for hang_ms
    unsigned hang_ms = 0;
    int move_at_release = 0;  // 0: never; else the release after which the window moves move_dy down
    int move_dy = 0;
    bool keyboard_hook = true;  // false: keys are recorded only as the game window gets them
    std::string screens;  // "" or "d0,...,d7": the screens it paints (game_record.h)
    std::string field;    // "" or "top,height": the password field it paints over them
};

class GameWindow {
public:
    // Starts program (the stand-in game, by its path) in window mode, recording to
    // record_path in microseconds, and waits up to timeout_ms for its window to be up.
    bool start(const std::string& program, const std::string& record_path, const GameWindowOptions& options,
               unsigned long timeout_ms);
    const ReadyWindow& ready() const { return ready_; }
    const std::string& record_path() const { return record_path_; }
    std::string record() const;
    std::vector<RecordedEvent> events() const;
    // Closes the game window (or, once it has closed itself, the other window) and waits up
    // to timeout_ms for the stand-in to end; true when it ended with exit code 0.
    bool close(unsigned long timeout_ms);

private:
    BackgroundProcess process_;
    std::string record_path_;
    ReadyWindow ready_;
};

// A window of another program over the game's: a browser, or an always-on-top overlay.
struct OtherWindowOptions {
    std::string title = "stand-in browser";
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool topmost = false;
    // A child window of this window (another program's window docked into it), or 0.
    std::uintptr_t parent = 0;
    // Takes the keyboard focus focus_delay_ms after the focus_at_press-th press of the left
    // button on the screen (0: never).
    int focus_at_press = 0;
    unsigned focus_delay_ms = 0;
    // A forger of a rehearsal's records (kOtherForgeVariable): "<game window hex>[,post]", or
    // empty.
    std::string forge;
    bool pattern = false;  // a secret painted over its client area (kOtherPatternVariable)
};

class OtherWindow {
public:
    // Starts program (the stand-in other program, by its path) recording to record_path in
    // microseconds, and waits up to timeout_ms for its window to be up.
    bool start(const std::string& program, const std::string& record_path, const OtherWindowOptions& options,
               unsigned long timeout_ms);
    std::uintptr_t window() const { return window_; }
    ScreenRect rect() const { return rect_; }
    ScreenRect client() const { return client_; }  // in screen coordinates
    long long start_us() const { return start_us_; }  // the clock its record counts from
    std::string record() const;
    std::vector<RecordedEvent> events() const;
    // Closes the window and waits up to timeout_ms for the program to end with exit code 0.
    bool close(unsigned long timeout_ms);

private:
    BackgroundProcess process_;
    std::string record_path_;
    std::uintptr_t window_ = 0;
    ScreenRect rect_;
    ScreenRect client_;
    long long start_us_ = 0;
};

}  // namespace korvel::e2e
