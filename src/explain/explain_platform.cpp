#include "explain/explain_platform.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "game/identity.h"
#include "platform/model/window_stack.h"
#include "quickjoin/click_target.h"
#include "quickjoin/facts.h"

namespace korvel::explain {

namespace {

constexpr std::int64_t kLargestCoordinate = 1000000;

// A window korvel-explain knows at a click point, for the stacking model: the window there
// now (with a child window docked into it) and the window the launcher raised.
struct SeenWindow {
    WindowHandle handle = kNoWindow;
    WindowHandle parent = kNoWindow;
    bool topmost = false;
    bool holds_point = false;
    bool open = true;
};

}  // namespace

ExplainPlatform::ExplainPlatform(Platform& reality, Scenario scenario)
    : reality_(reality), scenario_(std::move(scenario)) {
    // As a browser starts the launcher: its path in quotes, a blank, then the options.
    command_line_ = "\"" + scenario_.launcher_path + "\"";
    if (!scenario_.input.empty()) command_line_ += " " + scenario_.input;
    // The launcher starts the game in its folder, under its own name's prefix.
    char folder[kPathSize];
    if (launcher_folder_of(scenario_.launcher_path.c_str(), scenario_.launcher_path.size(), folder)) {
        game_path_ = std::string(folder) + kGameExecutable;
    }
}

Action& ExplainPlatform::act(Action::Kind kind) {
    Action action;
    action.kind = kind;
    actions_.push_back(action);
    return actions_.back();
}

const char* ExplainPlatform::process_command_line() { return command_line_.c_str(); }

ModuleHandle ExplainPlatform::own_module() { return kLauncherModule; }

std::uint32_t ExplainPlatform::module_file_name(ModuleHandle module, char* buffer, std::uint32_t size) {
    if (module != kLauncherModule || size == 0) return 0;
    const std::string& path = scenario_.launcher_path;
    // A path that does not fit comes back cut, terminated, with the buffer's size as its
    // length, as on Windows since Vista.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return path.size() >= size ? size : static_cast<std::uint32_t>(copied);
}

std::uint32_t ExplainPlatform::profile_string(const char* section, const char* key, const char* default_value,
                                              char* buffer, std::uint32_t size, const char* path) {
    const std::uint32_t length = reality_.profile_string(section, key, default_value, buffer, size, path);
    const std::size_t kept = size == 0 ? 0 : std::min<std::size_t>(length, size - 1);
    profile_reads_.push_back(ProfileRead{path, section, key, std::string(buffer, size == 0 ? 0 : kept)});
    return length;
}

bool ExplainPlatform::create_process(char* command_line) {
    act(Action::Kind::StartProcess).text = command_line;
    return true;
}

bool ExplainPlatform::enum_windows(WindowVisitor visitor, void* context) {
    if (!scenario_.window) return reality_.enum_windows(visitor, context);
    visitor(kGivenWindow, context);
    return true;
}

int ExplainPlatform::window_text(WindowHandle window, char* buffer, int size) {
    int length = 0;
    if (given(window)) {
        if (size <= 0) return 0;
        length = static_cast<int>(std::min<std::size_t>(std::strlen(kGivenWindowTitle), size - 1));
        std::memcpy(buffer, kGivenWindowTitle, length);
        buffer[length] = '\0';
    } else {
        length = reality_.window_text(window, buffer, size);
    }
    const bool read = length > 0 && length < size;
    titles_read_.emplace_back(window, read ? std::string(buffer, length) : std::string());
    return length;
}

bool ExplainPlatform::restore_window(WindowHandle window) {
    act(Action::Kind::RestoreWindow).window = window;
    return true;
}

bool ExplainPlatform::set_foreground_window(WindowHandle window) {
    act(Action::Kind::ForegroundRequest).window = window;
    foreground_ = window;
    return true;
}

bool ExplainPlatform::raise_window(WindowHandle window) {
    act(Action::Kind::RaiseWindow).window = window;
    raised_ = window;
    return true;
}

WindowHandle ExplainPlatform::window_from_point(int x, int y) {
    PointRead read;
    read.x = x;
    read.y = y;
    WindowRect rect;
    const bool in_raised = raised_ != kNoWindow && outer_rect(raised_, rect) && windows_model::rect_holds(rect, x, y);
    if (scenario_.window) {
        // A given window is alone on its screen.
        read.found = in_raised ? kGivenWindow : kNoWindow;
        read.answered = read.found;
    } else {
        const WindowHandle there = reality_.window_from_point(x, y);
        const WindowHandle root = there == kNoWindow ? kNoWindow : reality_.root_window(there);
        // A child window that another program put inside a top-level window (a tool docked
        // into the game window) is that program's: it is named itself, and raising the window
        // it lies in does not bring that window above it.
        const bool docked = there != kNoWindow && root != kNoWindow && there != root &&
                            !same_process_as_game(reality_, root, there);
        read.found = docked ? there : root;
        read.always_on_top = read.found != kNoWindow && !docked && always_on_top_ && always_on_top_(read.found);
        // What lies at the point now, the top first (the window there, then the raised one),
        // stacked as the raise would leave it.
        std::vector<SeenWindow> z_order;
        if (root != kNoWindow) z_order.push_back(SeenWindow{root, kNoWindow, read.always_on_top, true});
        if (docked) z_order.push_back(SeenWindow{there, root, false, true});
        if (raised_ != kNoWindow && raised_ != root) {
            z_order.push_back(SeenWindow{raised_, kNoWindow, false, in_raised});
        }
        windows_model::raise(z_order, raised_);
        const SeenWindow* hit =
            windows_model::deepest_holding(z_order, [](const SeenWindow& window) { return window.holds_point; });
        read.answered = hit == nullptr ? kNoWindow : hit->handle;
    }
    point_reads_.push_back(read);
    return read.answered;
}

WindowHandle ExplainPlatform::root_window(WindowHandle window) {
    // What window_from_point answers is a top-level window already.
    return window;
}

bool ExplainPlatform::window_answers(WindowHandle window, std::uint32_t timeout) {
    // Asking a window for an answer changes nothing: a real window is really asked.
    return given(window) || reality_.window_answers(window, timeout);
}

WindowHandle ExplainPlatform::foreground_window() { return foreground_; }

std::uint32_t ExplainPlatform::window_style(WindowHandle window) {
    const std::uint32_t style = given(window) ? (scenario_.window->caption ? kCaptionedStyle : kCaptionlessStyle)
                                              : reality_.window_style(window);
    style_read_ = style;
    return style;
}

bool ExplainPlatform::window_rect(WindowHandle window, WindowRect& rect) {
    if (!outer_rect(window, rect)) {
        rect_read_.reset();
        return false;
    }
    rect_read_ = rect;
    return true;
}

bool ExplainPlatform::outer_rect(WindowHandle window, WindowRect& rect) {
    if (given(window)) {
        const GivenWindow& given_window = *scenario_.window;
        rect.left = given_window.x;
        rect.top = given_window.y;
        std::int64_t width = given_window.width;
        std::int64_t height = given_window.height;
        if (given_window.client_size && given_window.caption) {
            FrameMetrics metrics;
            metrics.frame_width = reality_.system_metric(SystemMetric::FrameWidth);
            metrics.frame_height = reality_.system_metric(SystemMetric::FrameHeight);
            metrics.caption_height = reality_.system_metric(SystemMetric::CaptionHeight);
            width += frame_added_width(metrics);
            height += frame_added_height(metrics);
        }
        // Whatever the metrics, the rectangle stays within what a screen can hold.
        const auto bounded = [](std::int64_t value) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kLargestCoordinate, kLargestCoordinate));
        };
        rect.right = bounded(given_window.x + width);
        rect.bottom = bounded(given_window.y + height);
        return true;
    }
    return reality_.window_rect(window, rect);
}

int ExplainPlatform::system_metric(SystemMetric metric) {
    const int value = reality_.system_metric(metric);
    metrics_read_[metric] = value;
    return value;
}

bool ExplainPlatform::set_cursor_pos(int x, int y) {
    Action& action = act(Action::Kind::MoveCursor);
    action.x = x;
    action.y = y;
    return true;
}

void ExplainPlatform::mouse_event(MouseButton button) { act(Action::Kind::Button).button = button; }

void ExplainPlatform::keybd_event(std::uint8_t key, std::uint8_t scan_code, std::uint32_t flags) {
    Action& action = act(Action::Kind::Key);
    action.key = key;
    action.scan_code = scan_code;
    action.flags = flags;
}

std::uint32_t ExplainPlatform::map_virtual_key(std::uint32_t key) { return reality_.map_virtual_key(key); }

std::int16_t ExplainPlatform::key_state(int key) {
    std::int16_t state = 0;
    if (key == kKeyCapsLock && scenario_.caps_lock) {
        state = 0x0001;  // toggled on, not held
    } else {
        state = reality_.key_state(key);
    }
    if (key == kKeyCapsLock) caps_lock_read_ = state;
    return state;
}

std::uint32_t ExplainPlatform::window_thread(WindowHandle window, std::uint32_t* process_id) {
    if (given(window)) {
        // A given window belongs to no thread (its layout is then the calling thread's) and
        // to the game's process.
        if (process_id) {
            *process_id = kGivenWindowProcess;
            return 1;  // a thread there is, or the owner would not be asked
        }
        thread_read_ = 0;
        return 0;
    }
    const std::uint32_t thread = reality_.window_thread(window, process_id);
    // Only the typist's question, for the keyboard layout, is the one the report shows.
    if (!process_id) thread_read_ = thread;
    return thread;
}

bool ExplainPlatform::gui_thread_info(std::uint32_t, GuiThreadInfo& info) {
    // The game window is taken to come to the front when asked: its thread then has it as its
    // active window, the focus on it.
    info = GuiThreadInfo{};
    info.active = foreground_;
    return true;
}

ProcessHandle ExplainPlatform::open_process(std::uint32_t process_id) {
    if (scenario_.window) return process_id == kGivenWindowProcess ? kGivenWindowProcessHandle : kNoProcess;
    return reality_.open_process(process_id);
}

bool ExplainPlatform::process_image_name(ProcessHandle process, char* buffer, std::uint32_t& size) {
    if (!scenario_.window) return reality_.process_image_name(process, buffer, size);
    if (process != kGivenWindowProcessHandle || game_path_.size() >= size) return false;
    std::memcpy(buffer, game_path_.c_str(), game_path_.size() + 1);
    size = static_cast<std::uint32_t>(game_path_.size());
    return true;
}

bool ExplainPlatform::close_handle(KernelHandle handle) {
    if (scenario_.window && handle == kGivenWindowProcessHandle) return true;
    return reality_.close_handle(handle);
}

// Which file a path names is only read, from the real system: the given window's process
// runs the game file itself, whose path it answers with.
FileHandle ExplainPlatform::open_file_for_identity(const char* path) { return reality_.open_file_for_identity(path); }

bool ExplainPlatform::file_identity(FileHandle file, FileIdentity& identity) {
    return reality_.file_identity(file, identity);
}

int ExplainPlatform::ansi_to_wide(const char* text, char16_t* buffer, int size) {
    return reality_.ansi_to_wide(text, buffer, size);
}

std::uint32_t ExplainPlatform::full_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    return reality_.full_path_name(path, buffer, size);
}

std::uint32_t ExplainPlatform::long_path_name(const char16_t* path, char16_t* buffer, std::uint32_t size) {
    return reality_.long_path_name(path, buffer, size);
}

bool ExplainPlatform::same_text_ignoring_case(const char16_t* a, const char16_t* b) {
    return reality_.same_text_ignoring_case(a, b);
}

KeyboardLayout ExplainPlatform::keyboard_layout(std::uint32_t thread) {
    const KeyboardLayout layout = reality_.keyboard_layout(thread);
    layout_read_ = layout;
    return layout;
}

std::int16_t ExplainPlatform::key_for_character(char character, KeyboardLayout layout) {
    return reality_.key_for_character(character, layout);
}

void ExplainPlatform::sleep(std::uint32_t milliseconds) { act(Action::Kind::Sleep).milliseconds = milliseconds; }

// Loading a module runs its code: it is recorded, never made, and taken to succeed.
ModuleHandle ExplainPlatform::load_library(const char* file_name, std::uint32_t flags) {
    Action& action = act(Action::Kind::LoadLibrary);
    action.text = file_name;
    action.flags = flags;
    return kAssumedModule;
}

std::uint32_t ExplainPlatform::last_error() { return 0; }

std::uint32_t ExplainPlatform::system_directory(char* buffer, std::uint32_t size) {
    return reality_.system_directory(buffer, size);
}

ProcedureAddress ExplainPlatform::procedure_address(ModuleHandle module, const char*) {
    return module == kAssumedModule ? kAssumedFunction : 0;
}

bool ExplainPlatform::free_library(ModuleHandle module) {
    act(Action::Kind::FreeLibrary).module = module;
    return true;
}

std::uint32_t ExplainPlatform::time_begin_period(ProcedureAddress, std::uint32_t milliseconds) {
    act(Action::Kind::TimerBegin).milliseconds = milliseconds;
    return kTimerNoError;
}

std::uint32_t ExplainPlatform::time_end_period(ProcedureAddress, std::uint32_t milliseconds) {
    act(Action::Kind::TimerEnd).milliseconds = milliseconds;
    return kTimerNoError;
}

}  // namespace korvel::explain
