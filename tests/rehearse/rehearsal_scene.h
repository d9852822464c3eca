// The rehearsal on the fake, for its tests and for the sample pages of the layout check: the
// practice window's process as a scripted desktop (FakePractice), and a scene of the running
// game window with korvel.ini's quick-join lines (rehearse_on_fake).
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rehearse/machine.h"
#include "rehearse/messages.h"
#include "rehearse/practice_protocol.h"
#include "rehearse/rehearsal.h"
#include "rehearse/rehearsal_text.h"
#include "rehearse/verdict.h"
#include "platform/fake_platform.h"
#include "platform/tools/utf8.h"
#include "report_test_support.h"

namespace korvel::rehearse {

// The report's test support (a run of korvel's code on the fake, the test folder).
using namespace korvel::explain;

using testing::FakePlatform;

constexpr WindowHandle kPracticeWindow = 0x0C01;
constexpr WindowHandle kGameWindow = 0x0A01;
constexpr std::uint32_t kPopup = 0x94000000;
constexpr std::uint32_t kCaptioned = 0x14CF0000;
inline const std::string kPassword = "s3cr@t-Pw";
inline const std::string kInput = "+joinServer 10.0.0.5 +port 16567 +password " + kPassword;
constexpr KeyboardLayout kJapaneseLayout = 0x04110411;

constexpr std::uint32_t kPracticeProcess = 0x5150;
constexpr std::uint64_t kWriteEnd = 0x01F4;

// The practice window's process on the fake: starting it puts its window at the bottom of the
// fake's windows, and from then on each press and key the platform gets is delivered as the
// real window procedure would see it: a press where the window lies under the pointer, a key
// (as the window thread's keyboard layout gives it) while it is the foreground window. What it
// records goes into the records' pipe, which the rehearsal drains. Each call of the pipe and
// the process is logged in the platform's log (in order with the platform's own calls) and can
// be made to fail on its nth use, as FakePlatform's calls can.
class FakePractice final : public PracticeDesktop {
public:
    explicit FakePractice(FakePlatform& platform) : platform_(platform) {}

    // The script.
    KeyboardLayout layout = kJapaneseLayout;  // the practice window's keyboard
    bool caps_lock_light = false;             // Caps Lock is on whatever GetKeyState says
    std::uint32_t held_character = 0;         // a key held down: its character after each one sent
    std::map<int, std::pair<int, int>> press_offsets;  // by press, from 0: where it lands instead
    bool starts = true;
    bool shows = true;
    // The window the practice process tells of in its first record (kNoWindow: its own), as a
    // program that forged the record would have it.
    WindowHandle told_window = kNoWindow;

    // The record.
    std::vector<std::string> started;
    int presses_elsewhere = 0;  // presses that reached another window
    int keys_elsewhere = 0;     // keys sent while another window was in front
    bool closed = false;
    bool ended = false;
    std::vector<std::string> deleted;
    int process_handles_open = 0;  // the practice process's handles this process holds
    int pipe_ends_open = 0;        // of the records' pipe, in this process
    bool write_end_inherited = false;  // the child got a write end this process held, by its value
    bool read_end_inheritable = false;
    bool read_end_inherited = false;   // the read end was inheritable when the child started

    // Makes the nth (1-based) call of the named function fail, and every later one too when
    // from_then_on is set.
    void fail_call(const std::string& name, int nth, bool from_then_on = false) {
        faults_.push_back({name, nth, from_then_on});
    }

    bool new_temp_file(std::string& path) override {
        path = "C:\\Temp\\kvr" + std::to_string(++temp_files_) + ".tmp";
        files_[path];
        return true;
    }
    bool create_records_pipe(std::uint32_t buffer_size, std::uint64_t& write_end) override {
        if (log("CreatePipe", std::to_string(buffer_size))) return false;
        pipe_ends_open = 2;
        write_end_open_ = true;
        read_end_inheritable = true;
        write_end = kWriteEnd;
        return true;
    }
    bool keep_read_end_from_children() override {
        if (log("SetHandleInformation", "read end, HANDLE_FLAG_INHERIT, 0")) return false;
        read_end_inheritable = false;
        return true;
    }
    std::uint32_t start_own_process(const std::string& arguments) override {
        started.push_back(arguments);
        if (log("CreateProcessA", arguments) || !starts) return 0;
        ++process_handles_open;
        running_ = true;
        if (!shows) {
            running_ = false;
            return kPracticeProcess;
        }
        std::istringstream words(arguments);
        std::string option;
        PracticeShape shape;
        std::uint32_t parent = 0;
        words >> option >> shape.x >> shape.y >> shape.width >> shape.height >> shape.style >> parent >> given_end_;
        write_end_inherited = write_end_open_ && given_end_ == kWriteEnd;
        read_end_inherited = read_end_inheritable;
        platform_.windows.push_back({kPracticeWindow, "korvel-explain practice window", shape.style,
                                     {shape.x, shape.y, shape.x + shape.width, shape.y + shape.height}, true});
        platform_.windows.back().image_path = "C:\\Games\\Game\\korvel-explain.exe";
        platform_.window_processes[kPracticeWindow] = kPracticeProcess;
        platform_.thread_layouts[0x1000 + kPracticeWindow] = layout;
        PracticeEvent shown;
        shown.window = told_window != kNoWindow ? told_window : kPracticeWindow;
        add(shown);
        for (int nth = 1; nth <= 64; ++nth) platform_.after_call("mouse_event", nth, [this] { mouse(); });
        for (int nth = 1; nth <= 2000; ++nth) platform_.after_call("keybd_event", nth, [this] { key(); });
        return kPracticeProcess;
    }
    bool close_records_write_end() override {
        if (log("CloseHandle", "write end")) return false;
        write_end_open_ = false;
        --pipe_ends_open;
        return true;
    }
    // The pipe ends once the practice process has ended and every write end is closed.
    bool records_available(std::uint32_t& available) override {
        if (log("PeekNamedPipe", "read end")) return false;
        if (pipe_.empty() && !running_ && !write_end_open_) return false;
        available = static_cast<std::uint32_t>(pipe_.size());
        return true;
    }
    bool read_records(std::uint32_t count, std::string& bytes) override {
        if (log("ReadFile", "read end, " + std::to_string(count)) || count > pipe_.size()) return false;
        bytes += pipe_.substr(0, count);
        pipe_.erase(0, count);
        return true;
    }
    void close_records_pipe() override {
        log("CloseHandle", "records' pipe");
        pipe_ends_open = 0;
        write_end_open_ = false;
    }
    bool wait_for_own_process(std::uint32_t) override { return !running_; }
    void end_own_process() override {
        log("TerminateProcess", "practice process");
        ended = true;
        running_ = false;
        if (process_handles_open > 0) --process_handles_open;
    }
    bool close_window(WindowHandle window) override {
        log("PostMessageA", "WM_CLOSE");
        closed = window == kPracticeWindow;
        platform_.close_window(window);
        running_ = false;
        return true;
    }
    // The most bytes the pipe held at once, unread.
    std::size_t most_unread = 0;
    bool read_file(const char* path, std::string& bytes) override {
        const auto found = files_.find(path);
        if (found == files_.end()) return false;
        bytes = found->second;
        return true;
    }
    bool delete_file(const char* path) override {
        deleted.push_back(path);
        return files_.erase(path) > 0;
    }
    std::uint32_t process_id() override { return 0x4242; }
    // What the machine tells of itself.
    std::string wine;
    std::uint32_t dpi = 96;
    std::map<WindowHandle, int> ime;  // ime_open_status by window; -1 where not listed
    bool profile_writer_keeps_lines = true;
    std::vector<std::string> profile_writes;  // the paths WritePrivateProfileStringA got

    bool windows_version(std::uint32_t& major, std::uint32_t& minor, std::uint32_t& build) override {
        major = 10;
        minor = 0;
        build = 19045;
        return true;
    }
    std::string wine_version() override { return wine; }
    std::uint32_t monitor_dpi(WindowHandle window) override { return window == kPracticeWindow ? dpi : 0; }
    int ime_open_status(WindowHandle window) override {
        const auto found = ime.find(window);
        return found == ime.end() ? -1 : found->second;
    }
    bool write_file(const char* path, const std::string& bytes) override {
        files_[path] = bytes;
        return true;
    }
    // A writer that keeps every other line, or one that rewrites the file as Wine's does
    // (blank lines dropped, blanks around '=' removed).
    bool write_profile_string(const char*, const char*, const char*, const char* path) override {
        profile_writes.push_back(path);
        files_[path] = profile_writer_keeps_lines
                           ? std::string(kProfileScratchKept)
                           : "; korvel-explain's scratch copy\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_INTERVAL=600\r\n";
        return true;
    }
    bool write_records(std::uint64_t, const std::string&) override { return false; }
    bool run_practice_window(const PracticeShape&, const std::u16string&, std::uint32_t, PracticeVisitor,
                             void*) override {
        return false;
    }

private:
    struct Fault {
        std::string name;
        int nth;
        bool from_then_on;
    };

    // Logs the call in the platform's log and answers whether it is to fail.
    bool log(const std::string& name, const std::string& arguments) {
        platform_.calls.push_back(name + "(" + arguments + ")");
        const int nth = ++counts_[name];
        for (const Fault& fault : faults_) {
            if (fault.name == name && (nth == fault.nth || (fault.from_then_on && nth > fault.nth))) return true;
        }
        return false;
    }

    // What the practice window records, written to the write end it was given.
    void add(const PracticeEvent& event) {
        if (given_end_ != kWriteEnd) return;
        pipe_ += event_line(event);
        most_unread = std::max(most_unread, pipe_.size());
    }

    void mouse() {
        if (platform_.calls.back() != "mouse_event(LEFTDOWN)") return;
        const auto offset = press_offsets.find(presses_++);
        int x = platform_.cursor_x;
        int y = platform_.cursor_y;
        if (offset != press_offsets.end()) {
            x += offset->second.first;
            y += offset->second.second;
        }
        if (platform_.deepest_at(x, y) != kPracticeWindow) {
            ++presses_elsewhere;
            return;
        }
        const FakePlatform::Window& window = *platform_.find_window(kPracticeWindow);
        PracticeEvent press;
        press.kind = PracticeEvent::Kind::Press;
        press.screen_x = x;
        press.screen_y = y;
        // The client area of a captioned window: inside the frame, below the title bar.
        press.x = x - window.rect.left - platform_.metrics[32];
        press.y = y - window.rect.top - platform_.metrics[33] - platform_.metrics[4];
        add(press);
    }

    void key() {
        unsigned key = 0, scan = 0;
        char up[8] = {};
        std::sscanf(platform_.calls.back().c_str(), "keybd_event(0x%X, 0x%X, %7[^)])", &key, &scan, up);
        const bool down = std::strcmp(up, "KEYUP") != 0;
        if (key == kKeyShift) {
            shift_ = down;
            return;
        }
        if (!down) return;
        if (platform_.foreground != kPracticeWindow) {
            ++keys_elsewhere;
            return;
        }
        std::string text = key == kKeyBackspace ? std::string("\b")
                                                : platform_.to_unicode_ex(static_cast<std::uint8_t>(key), shift_, layout);
        for (std::size_t at = 0; at < text.size();) {
            std::uint32_t code = 0;
            const std::size_t length = tools::utf8_at(text, at, code);
            if (length == 0) break;
            if (caps_lock_light && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))) code ^= 0x20;
            PracticeEvent character;
            character.kind = PracticeEvent::Kind::Character;
            character.code = code;
            add(character);
            // A key held down repeats between the keys korvel sends.
            if (held_character != 0 && code != '\b') {
                character.code = held_character;
                add(character);
            }
            at += length;
        }
    }

    FakePlatform& platform_;
    std::map<std::string, std::string> files_;
    std::string pipe_;  // written by the practice window, not yet read
    std::uint64_t given_end_ = 0;
    bool write_end_open_ = false;  // this process's copy of the write end
    std::vector<Fault> faults_;
    std::map<std::string, int> counts_;
    bool running_ = false;
    int temp_files_ = 0;
    bool shift_ = false;
    int presses_ = 0;
};

// A scene: the settings, and the running game window behind which the practice window opens.
struct RehearsalCase {
    const char* name;
    std::string quick_join;  // lines of [QUICK_JOIN] after QUICK_JOIN=1
    KeyboardLayout layout;
    bool caps_lock_light;
    std::map<int, std::pair<int, int>> press_offsets;
    bool overlay;            // an always-on-top window of another program over the whole screen
    bool grant_foreground;
    bool as_meant;
    std::vector<std::string> said;  // lines (or parts of lines) the section holds
    friend void PrintTo(const RehearsalCase& c, std::ostream* out) { *out << c.name; }
};

struct Rehearsed {
    Rehearsal rehearsal;
    Verdict verdict;
    std::string text;
};

// The game window (and so the practice window) at game, 800 x 600 at (100, 50) unless told.
inline Rehearsed rehearse_on_fake(FakePlatform& platform, FakePractice& practice, const RehearsalCase& c,
                           tools::Language language = tools::Language::English,
                           const WindowRect& game = {100, 50, 900, 650}) {
    platform.windows.push_back({kGameWindow, "BF2 (stand-in 0.0.1)", kCaptioned, game, true});
    platform.metrics = {{4, 19}, {32, 4}, {33, 4}};
    platform.files[kFolder + "korvel.ini"] = "[QUICK_JOIN]\nQUICK_JOIN=1\n" + c.quick_join;
    platform.foreground = 0x0B01;  // the console korvel-explain runs in
    platform.windows.push_back({0x0B01, "Command Prompt", 0x14CF0000, {0, 0, 300, 200}, true});
    platform.windows.back().image_path = "C:\\Windows\\System32\\conhost.exe";
    if (c.overlay) {
        platform.windows.insert(platform.windows.begin(),
                                FakePlatform::Window{0x0D01, "Overlay", kPopup, {0, 0, 1280, 1024}, true});
        platform.windows.front().topmost = true;
        platform.windows.front().image_path = "C:\\Program Files\\Overlay\\overlay.exe";
    }
    platform.grant_foreground = c.grant_foreground;
    practice.layout = c.layout;
    practice.caps_lock_light = c.caps_lock_light;
    practice.press_offsets = c.press_offsets;

    Scenario scenario;
    scenario.launcher_path = kFolder + "korvel.exe";
    scenario.input = kInput;
    FakePlatform reads = platform;
    const Explanation e = explain_on_fake(reads, scenario, {scenario.launcher_path, kFolder + "korvel.ini"});
    const PracticeShape shape{game.left, game.top, game.right - game.left, game.bottom - game.top,
                              kCaptioned};  // the game window's
    Rehearsed result;
    result.rehearsal = rehearse(platform, practice, e.quick_join ? *e.quick_join : QuickJoinSettings{},
                                e.command ? e.command->options : OptionTable{}, shape);
    result.verdict = judge(result.rehearsal);
    result.text = rehearsal_text(result.rehearsal, result.verdict, tools::Messages(language));
    return result;
}

}  // namespace korvel::rehearse
