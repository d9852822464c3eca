#include "calibrate/recording.h"

#include "calibrate/calibration_lines.h"
#include "calibrate/messages.h"
#include "game/identity.h"
#include "quickjoin/click_points.h"
#include "quickjoin/click_target.h"
#include "quickjoin/finder.h"
#include "tools_shared/tool_text.h"

namespace korvel::calibrate {

namespace {

// The inputs the hooks reported since they were last taken.
struct InputQueue {
    std::vector<Input> inputs;
};

void take_note(const Input& input, void* context) { static_cast<InputQueue*>(context)->inputs.push_back(input); }

// Removes the hooks on every way out of the recording.
class HookGuard {
public:
    explicit HookGuard(Desktop& desktop) : desktop_(desktop) {}
    ~HookGuard() { desktop_.unhook(); }
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;

private:
    Desktop& desktop_;
};

using tools::point_text;

}  // namespace

bool PressRecorder::record() {
    const bool recorded = record_presses();
    capture_.close(platform_);
    return recorded;
}

bool PressRecorder::record_presses() {
    InputQueue queue;
    HookGuard unhook(desktop_);
    if (!desktop_.hook_mouse(take_note, &queue) || !desktop_.hook_keyboard(take_note, &queue)) {
        failure_ = say_(Message::no_hooks);
        return false;
    }
    // Recording starts at a look that finds the game window in front, never at a press: the
    // press that brings it to the front is the player's, not a step.
    bool in_front = platform_.foreground_window() == game_window_;
    const std::string first_prompt = say_(Message::step_prompt, {"0", tools::step_purpose(0, &say_)});
    out_ << (in_front ? first_prompt : say_(Message::stays_behind));
    out_.flush();
    while (presses_.size() < static_cast<std::size_t>(kStepCount)) {
        desktop_.wait_for_input(kWatchPeriod);
        std::vector<Input> inputs;
        inputs.swap(queue.inputs);
        for (const Input& input : inputs) {
            if (!in_front && input.kind == Input::Kind::LeftPress) continue;
            if (input.kind == Input::Kind::LeftPress) {
                if (!record_press(input)) return false;
                if (presses_.size() == static_cast<std::size_t>(kStepCount)) break;
            } else if (input.key == kKeyEscape) {
                failure_ = say_(Message::cancelled, {std::to_string(presses_.size())});
                return false;
            } else if (input.key == kKeyF8) {
                if (presses_.empty()) {
                    out_ << say_(Message::nothing_back);
                } else {
                    presses_.pop_back();
                    out_ << say_(Message::taken_back, {std::to_string(presses_.size())})
                         << say_(Message::step_prompt, {std::to_string(presses_.size()),
                                                 tools::step_purpose(static_cast<int>(presses_.size()), &say_)});
                }
            }
        }
        WindowRect rect;
        if (!in_front) {
            if (!platform_.window_rect(game_window_, rect)) {
                failure_ = say_(Message::closed_before_front);
                return false;
            }
            in_front = platform_.foreground_window() == game_window_;
            if (in_front) out_ << say_(Message::now_in_front, {"0", tools::step_purpose(0, &say_)});
        } else if (presses_.size() < static_cast<std::size_t>(kStepCount) && !still_in_front(rect)) {
            return false;
        }
        out_.flush();
    }
    return final_check();
}

bool PressRecorder::still_in_front(WindowRect& rect) {
    if (!platform_.window_rect(game_window_, rect)) {
        failure_ = say_(Message::closed_during);
        return false;
    }
    if (platform_.foreground_window() != game_window_) {
        // A window that closes leaves the front just before it is gone: after a moment, a
        // window no longer there was closed, not covered.
        platform_.sleep(kWatchPeriod);
        failure_ = say_(platform_.window_rect(game_window_, rect) ? Message::left_front : Message::closed_during);
        return false;
    }
    return true;
}

// Another program's window by its title, its owner's file name and whether it is
// always-on-top, as far as they can be asked.
std::string PressRecorder::window_words(WindowHandle window) {
    if (window == kNoWindow) return say_(Message::no_window_there);
    char title[kPathSize];
    const int length = platform_.window_text(window, title, static_cast<int>(kPathSize));
    const std::string name = length > 0 && length < static_cast<int>(kPathSize) ? std::string(title, length) : "";
    const bool topmost = (desktop_.window_ex_style(window) & kTopmostExStyle) != 0;
    char image[kPathSize];
    const bool asked = owner_image_path(platform_, window, image);
    // The words for each kind of window, whole: [always-on-top][titled][its owner asked].
    constexpr Message kWords[2][2][2] = {
        {{Message::window_untitled_unasked, Message::window_untitled_of},
         {Message::window_unasked, Message::window_of}},
        {{Message::window_topmost_untitled_unasked, Message::window_topmost_untitled_of},
         {Message::window_topmost_unasked, Message::window_topmost_of}}};
    return say_(kWords[topmost][!name.empty()][asked], {shown(name), asked ? shown(file_name_of(image)) : ""});
}

// After the eighth press: the press may have brought another window to the front only after
// the hook had seen it (a click activates the window it reaches after the hook has run), or a
// window may have come over the points since. Once the press has been handled, the game must
// still be in front, and each recorded point must still reach it.
bool PressRecorder::final_check() {
    desktop_.wait_for_input(kWatchPeriod);
    WindowRect rect;
    if (!still_in_front(rect)) return false;
    for (std::size_t step = 0; step < presses_.size(); ++step) {
        const RecordedPress& press = presses_[step];
        const PointTarget there = target_at(platform_, game_window_, press.screen_x, press.screen_y);
        if (there.games) continue;
        failure_ = say_(Message::point_under,
                        {std::to_string(step), point_text(press.screen_x, press.screen_y), window_words(there.window)});
        return false;
    }
    return true;
}

bool PressRecorder::record_press(const Input& press) {
    WindowRect rect;
    if (!still_in_front(rect)) {
        // A press on another program's window brings that window to the front with it, and
        // may have done so before the press is handled here: then the press is what to name.
        if (platform_.foreground_window() != game_window_) {
            const PointTarget there = target_at(platform_, game_window_, press.x, press.y);
            if (!there.games && there.window != kNoWindow) {
                failure_ = say_(Message::reached_other, {point_text(press.x, press.y), window_words(there.window)});
            }
        }
        return false;
    }
    QuickJoinSettings configured;  // configured points: korvel adds the point offset
    GameWindowMeasure measure;
    if (!measure_game_window(platform_, game_window_, configured, rect, measure)) {
        failure_ = say_(Message::closed_during);
        return false;
    }
    const PointOffset offset = point_offset(measure, configured);
    if (press.x < rect.left || press.x >= rect.right || press.y < rect.top || press.y >= rect.bottom) {
        failure_ = say_(Message::outside, {point_text(press.x, press.y), point_text(rect.left, rect.top),
                                    point_text(rect.right, rect.bottom)});
        return false;
    }
    // korvel's own question before each of its clicks: the press counts only when it reached
    // the game window (or a child window of the game's own), not a window of another program
    // above it, such as an always-on-top overlay, or inside it, which took it instead.
    const PointTarget there = target_at(platform_, game_window_, press.x, press.y);
    if (!there.games) {
        failure_ = say_(Message::reached_other, {point_text(press.x, press.y), window_words(there.window)});
        return false;
    }
    RecordedPress recorded;
    recorded.screen_x = press.x;
    recorded.screen_y = press.y;
    recorded.seq_x = static_cast<std::int32_t>(std::int64_t{press.x} - offset.x);
    recorded.seq_y = static_cast<std::int32_t>(std::int64_t{press.y} - offset.y);
    capture_screen(recorded);
    const int step = static_cast<int>(presses_.size());
    presses_.push_back(recorded);
    // The press as recorded, and what korvel does after the step's click, by the step table.
    const std::vector<std::string> values = {std::to_string(step), std::to_string(step + 1),
                                             point_text(press.x, press.y), key_name(step, 'X'),
                                             std::to_string(recorded.seq_x), key_name(step, 'Y'),
                                             std::to_string(recorded.seq_y)};
    out_ << (step + 1 == kStepCount ? say_(Message::recorded_last, values)
                                    : tools::said_with_what_follows(step, say_, Message::recorded_next,
                                                                    Message::recorded_types, Message::recorded_waits, values));
    if (step + 1 < kStepCount) {
        out_ << say_(Message::step_prompt, {std::to_string(step + 1), tools::step_purpose(step + 1, &say_)});
    }
    return true;
}

// The patch around the press point, as korvel's watched join captures it, with its own code;
// the capture is opened at the first press and kept to the end of the recording.
void PressRecorder::capture_screen(RecordedPress& press) {
    if (!capture_tried_) {
        capture_tried_ = true;
        capture_.open(platform_);
    }
    if (capture_.is_open()) press.captured = capture_.read(platform_, press.screen_x, press.screen_y, press.signature);
}

}  // namespace korvel::calibrate
