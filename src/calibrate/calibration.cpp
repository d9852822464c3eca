#include "calibrate/calibration.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calibrate/messages.h"
#include "calibrate/settings_write.h"
#include "common/text.h"
#include "game/identity.h"
#include "quickjoin/click_points.h"
#include "quickjoin/click_target.h"
#include "quickjoin/finder.h"
#include "quickjoin/plan.h"
#include "quickjoin/screen_watch.h"
#include "settings/settings.h"
#include "tools_shared/own_folder.h"
#include "tools_shared/system_text.h"
#include "tools_shared/tool_text.h"
#include "platform/model/profile_edit.h"
#include "platform/model/profile_file.h"

namespace korvel::calibrate {

namespace {

using windows_model::ProfileKey;
using windows_model::ProfileValue;

// What korvel does after a step's click, by the quick join's step table.
std::string after_step(int step, const tools::Messages& say) {
    if (step + 1 == kStepCount) return say("after_last");
    const std::string follows = tools::what_follows_step(step, &say);
    return follows.empty() ? say("after_next") : say("after_then", {follows});
}

// The farthest a press may lie from the automatic point for SEQ_AUTO_CALC=1 to do as well.
constexpr double kCloseEnough = 2.0;

// The windows with the game's mark that the finder passed over, for "no game window".
class PassedOver final : public SkippedWindowListener {
public:
    struct Window {
        std::string title;
        std::string owner;
        bool owner_known;
    };
    std::vector<Window> windows;
    void window_skipped(WindowHandle, const char* title, const char* owner_file_name) override {
        windows.push_back({title, owner_file_name != nullptr ? owner_file_name : "", owner_file_name != nullptr});
    }
};

struct RecordedPress {
    std::int32_t screen_x = 0;
    std::int32_t screen_y = 0;
    std::int32_t seq_x = 0;  // what korvel.ini gets
    std::int32_t seq_y = 0;
    // The screen around the point at the press, as korvel watches for it; none when it could
    // not be captured.
    bool captured = false;
    ScreenSignature signature;
};

std::string signature_key_name(int step) {
    char key[kSignatureKeySize];
    signature_key(key, step);
    return key;
}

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

enum class GameWindowFound { None, NotAnswering, Raised };

// The one place that finds the game window and brings it to the front, both with korvel's
// own code, so that the tool takes the window korvel.exe takes: a window of the game file
// beside it (game_file, by korvel's own rule) with the mark in its title, brought to the
// front only while it answers.
GameWindowFound find_and_raise_game_window(Platform& platform, const char* game_file, WindowHandle& game_window,
                                           PassedOver& passed_over) {
    if (!find_game_window(platform, game_file, game_window, &passed_over)) return GameWindowFound::None;
    if (!bring_to_front(platform, game_window)) return GameWindowFound::NotAnswering;
    return GameWindowFound::Raised;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

using tools::point_text;

std::string key_name(int step, char axis) {
    char key[kPointKeySize];
    point_key(key, step, axis);
    return key;
}

std::string signed_text(std::int64_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

// The keys the calibration writes: how korvel is to take its points, and the points.
std::vector<ProfileKey> calibration_keys(const std::string& section) {
    std::vector<ProfileKey> keys = {{"QUICK_JOIN", "SEQ_AUTO_CALC"}, {"QUICK_JOIN", "SEQ_NAME"}};
    for (int step = 0; step < kStepCount; ++step) {
        keys.push_back({section, key_name(step, 'X')});
        keys.push_back({section, key_name(step, 'Y')});
    }
    return keys;
}

// The screen signature lines: each step's that is kept, and an empty value for a refused step
// whose section holds an older one (it would be the screen of other points).
std::vector<ProfileValue> signature_values(const std::string& section, const std::vector<RecordedPress>& presses,
                                           const std::array<bool, kStepCount>& kept,
                                           const std::array<bool, kStepCount>& stale) {
    std::vector<ProfileValue> values;
    for (int step = 0; step < kStepCount; ++step) {
        if (kept[step]) {
            char text[kSignatureTextSize];
            signature_text(presses[step].signature, text);
            values.push_back({{section, signature_key_name(step)}, text});
        } else if (stale[step]) {
            values.push_back({{section, signature_key_name(step)}, ""});
        }
    }
    return values;
}

std::string value_of(const ProfileKey& key, const std::string& section, const std::vector<RecordedPress>& presses) {
    if (key.key == "SEQ_AUTO_CALC") return "0";
    if (key.key == "SEQ_NAME") return section;
    int step = 0;
    char axis = 'X';
    parse_point_key(key.key.c_str(), step, axis);
    return std::to_string(axis == 'X' ? presses[step].seq_x : presses[step].seq_y);
}

// The key lines for one section, in the order of calibration_keys; the point section's end
// with the screen signatures.
std::string key_lines(const std::string& section, const std::string& of_section,
                      const std::vector<RecordedPress>& presses, const std::vector<ProfileValue>& signatures = {}) {
    std::string text;
    for (const ProfileKey& key : calibration_keys(section)) {
        if (key.section == of_section) text += key.key + "=" + value_of(key, section, presses) + "\n";
    }
    if (of_section == section) {
        for (const ProfileValue& signature : signatures) text += signature.key.key + "=" + signature.value + "\n";
    }
    return text;
}

class Calibration {
public:
    Calibration(Platform& platform, Desktop& desktop, const Arguments& arguments, std::ostream& out,
                std::ostream& err, const tools::Messages& say, const tools::CodePage& code_page)
        : platform_(platform),
          desktop_(desktop),
          arguments_(arguments),
          out_(out),
          err_(err),
          say_(say),
          code_page_(code_page) {}

    int run();

private:
    int fail(const std::string& message, int code = kExitFailed) {
        err_ << "korvel-calibrate: " << message << "\n";
        return code;
    }
    // A text of the system's (a path, a window's title, an owner's file name) as the messages
    // take it: read whole through the code page.
    std::string shown(const std::string& system_text) const {
        return tools::utf8_of_system_text(code_page_, system_text);
    }
    bool locate_settings();
    bool record();
    bool record_press(const Input& press);
    bool still_in_front(WindowRect& rect);
    bool final_check();
    std::string window_words(WindowHandle window);
    void capture_screen(RecordedPress& press);
    void judge_signatures();
    void print_results();
    void layout_note();
    bool write_settings();

    Platform& platform_;
    Desktop& desktop_;
    const Arguments& arguments_;
    std::ostream& out_;
    std::ostream& err_;
    const tools::Messages& say_;
    const tools::CodePage& code_page_;

    std::string settings_path_;
    char game_file_[kPathSize] = {};  // the game file whose window korvel takes
    QuickJoinSettings settings_;
    WindowHandle game_window_ = kNoWindow;
    std::array<std::int32_t, kStepCount> automatic_x_{};
    std::array<std::int32_t, kStepCount> automatic_y_{};
    std::string section_;
    std::vector<RecordedPress> presses_;
    std::string failure_;
    ScreenCapture capture_;
    bool capture_tried_ = false;
    // Which steps' signatures are written, and which steps have an older one in the section.
    std::array<bool, kStepCount> signature_kept_{};
    std::array<bool, kStepCount> signature_stale_{};
    std::vector<ProfileValue> signatures_;
};

bool Calibration::locate_settings() {
    std::string folder = arguments_.folder;
    if (folder.empty() && !tools::own_folder(platform_, folder)) {
        failure_ = say_("no_own_folder");
        return false;
    }
    const std::uint32_t attributes = desktop_.file_attributes(folder.c_str());
    if (attributes == kNoFile && folder.find('?') != std::string::npos) {
        // No file name holds a '?': the program's ANSI command line and file names carry one
        // for each character the system's code page lacks.
        failure_ = say_("code_page", {shown(folder)});
        return false;
    }
    if (attributes == kNoFile || (attributes & kFolderAttribute) == 0) {
        failure_ = say_("no_folder", {shown(folder)});
        return false;
    }
    if (!is_separator(folder.back())) folder += '\\';
    // The launcher korvel-calibrate serves is korvel.exe in that folder, by that name: its
    // settings file and its game, by korvel's own rule, carry no prefix.
    const std::string launcher_path = folder + kLauncherName;
    char launcher_folder[kPathSize];
    if (launcher_path.size() >= kPathSize ||
        !launcher_folder_of(launcher_path.c_str(), launcher_path.size(), launcher_folder) ||
        !game_file_name(launcher_folder, game_file_, sizeof game_file_)) {
        failure_ = say_("too_long", {shown(folder + kSettingsFileName)});
        return false;
    }
    settings_path_ = std::string(launcher_folder) + kSettingsFileName;
    if (settings_path_.size() >= kPathSize) {
        failure_ = say_("too_long", {shown(settings_path_)});
        return false;
    }
    return true;
}

int Calibration::run() {
    if (!locate_settings()) return fail(failure_, kExitBadArguments);
    read_quick_join_settings(platform_, settings_path_.c_str(), settings_);
    out_ << say_("settings_file", {shown(settings_path_)});
    if (!settings_.enabled) out_ << say_("quick_join_off");

    PassedOver passed_over;
    switch (find_and_raise_game_window(platform_, game_file_, game_window_, passed_over)) {
        case GameWindowFound::None: {
            const int code = fail(say_("no_window", {shown(game_file_), kGameWindowTitleMark}));
            for (const PassedOver::Window& window : passed_over.windows) {
                err_ << (window.owner_known
                             ? say_("passed_over", {shown(window.title), kGameWindowTitleMark, shown(window.owner),
                                                    shown(game_file_)})
                             : say_("passed_over_unknown", {shown(window.title), kGameWindowTitleMark}));
            }
            return code;
        }
        case GameWindowFound::NotAnswering:
            return fail(say_("not_answering"));
        case GameWindowFound::Raised:
            break;
    }
    // What korvel would click with SEQ_AUTO_CALC=1 for this window, as its own plan has it, and
    // the size of its picture.
    QuickJoinSettings automatic;
    automatic.automatic_points = 1;
    WindowRect rect;
    QuickJoinPlan plan;
    if (!platform_.window_rect(game_window_, rect) ||
        !plan_quick_join(platform_, game_window_, automatic, OptionTable{}, rect, plan)) {
        return fail(say_("window_closed"));
    }
    for (int step = 0; step < kStepCount; ++step) {
        automatic_x_[step] = plan.steps[step].x;
        automatic_y_[step] = plan.steps[step].y;
    }
    const ClientArea size = client_area(plan.window);
    section_ = arguments_.section.empty()
                   ? "SEQ_" + std::to_string(size.width) + "x" + std::to_string(size.height)
                   : arguments_.section;
    const bool caption = has_caption(plan.window.style);
    out_ << say_(caption ? "found_caption" : "found_plain", {std::to_string(size.width), std::to_string(size.height)});
    layout_note();
    out_ << say_("walk");

    const bool recorded = record();
    capture_.close(platform_);
    if (!recorded) return fail(failure_);
    judge_signatures();
    print_results();
    if (arguments_.write && !write_settings()) {
        fail(failure_);
        err_ << say_("paste_by_hand", {shown(settings_path_)});
        return kExitFailed;
    }
    if (!settings_.enabled) {
        out_ << say_("remember_off", {shown(settings_path_)});
    }
    return kExitDone;
}

bool Calibration::record() {
    InputQueue queue;
    HookGuard unhook(desktop_);
    if (!desktop_.hook_mouse(take_note, &queue) || !desktop_.hook_keyboard(take_note, &queue)) {
        failure_ = say_("no_hooks");
        return false;
    }
    // Recording starts at a look that finds the game window in front, never at a press: the
    // press that brings it to the front is the player's, not a step.
    bool in_front = platform_.foreground_window() == game_window_;
    const std::string first_prompt = say_("step_prompt", {"0", tools::step_purpose(0, &say_)});
    out_ << (in_front ? first_prompt : say_("stays_behind"));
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
                failure_ = say_("cancelled", {std::to_string(presses_.size())});
                return false;
            } else if (input.key == kKeyF8) {
                if (presses_.empty()) {
                    out_ << say_("nothing_back");
                } else {
                    presses_.pop_back();
                    out_ << say_("taken_back", {std::to_string(presses_.size())})
                         << say_("step_prompt", {std::to_string(presses_.size()),
                                                 tools::step_purpose(static_cast<int>(presses_.size()), &say_)});
                }
            }
        }
        WindowRect rect;
        if (!in_front) {
            if (!platform_.window_rect(game_window_, rect)) {
                failure_ = say_("closed_before_front");
                return false;
            }
            in_front = platform_.foreground_window() == game_window_;
            if (in_front) out_ << say_("now_in_front") << first_prompt;
        } else if (presses_.size() < static_cast<std::size_t>(kStepCount) && !still_in_front(rect)) {
            return false;
        }
        out_.flush();
    }
    return final_check();
}

bool Calibration::still_in_front(WindowRect& rect) {
    if (!platform_.window_rect(game_window_, rect)) {
        failure_ = say_("closed_during");
        return false;
    }
    if (platform_.foreground_window() != game_window_) {
        // A window that closes leaves the front just before it is gone: after a moment, a
        // window no longer there was closed, not covered.
        platform_.sleep(kWatchPeriod);
        failure_ = say_(platform_.window_rect(game_window_, rect) ? "left_front" : "closed_during");
        return false;
    }
    return true;
}

// Another program's window by its title, its owner's file name and whether it is
// always-on-top, as far as they can be asked.
std::string Calibration::window_words(WindowHandle window) {
    if (window == kNoWindow) return say_("no_window_there");
    char title[kPathSize];
    const int length = platform_.window_text(window, title, static_cast<int>(kPathSize));
    const std::string name = length > 0 && length < static_cast<int>(kPathSize) ? std::string(title, length) : "";
    const bool topmost = (desktop_.window_ex_style(window) & kTopmostExStyle) != 0;
    const std::string words =
        name.empty() ? say_(topmost ? "window_topmost_untitled" : "window_untitled")
                     : say_(topmost ? "window_topmost_titled" : "window_titled", {shown(name)});
    char image[kPathSize];
    return owner_image_path(platform_, window, image) ? say_("window_owner", {words, shown(file_name_of(image))})
                                                      : say_("window_owner_unknown", {words});
}

// After the eighth press: the press may have brought another window to the front only after
// the hook had seen it (a click activates the window it reaches after the hook has run), or a
// window may have come over the points since. Once the press has been handled, the game must
// still be in front, and each recorded point must still reach it.
bool Calibration::final_check() {
    desktop_.wait_for_input(kWatchPeriod);
    WindowRect rect;
    if (!still_in_front(rect)) return false;
    for (std::size_t step = 0; step < presses_.size(); ++step) {
        const RecordedPress& press = presses_[step];
        const PointTarget there = target_at(platform_, game_window_, press.screen_x, press.screen_y);
        if (there.games) continue;
        failure_ = say_("point_under",
                        {std::to_string(step), point_text(press.screen_x, press.screen_y), window_words(there.window)});
        return false;
    }
    return true;
}

bool Calibration::record_press(const Input& press) {
    WindowRect rect;
    if (!still_in_front(rect)) {
        // A press on another program's window brings that window to the front with it, and
        // may have done so before the press is handled here: then the press is what to name.
        if (platform_.foreground_window() != game_window_) {
            const PointTarget there = target_at(platform_, game_window_, press.x, press.y);
            if (!there.games && there.window != kNoWindow) {
                failure_ = say_("reached_other", {point_text(press.x, press.y), window_words(there.window)});
            }
        }
        return false;
    }
    QuickJoinSettings configured;  // configured points: korvel adds the point offset
    GameWindowMeasure measure;
    if (!measure_game_window(platform_, game_window_, configured, rect, measure)) {
        failure_ = say_("closed_during");
        return false;
    }
    const PointOffset offset = point_offset(measure, configured);
    if (press.x < rect.left || press.x >= rect.right || press.y < rect.top || press.y >= rect.bottom) {
        failure_ = say_("outside", {point_text(press.x, press.y), point_text(rect.left, rect.top),
                                    point_text(rect.right, rect.bottom)});
        return false;
    }
    // korvel's own question before each of its clicks: the press counts only when it reached
    // the game window (or a child window of the game's own), not a window of another program
    // above it, such as an always-on-top overlay, or inside it, which took it instead.
    const PointTarget there = target_at(platform_, game_window_, press.x, press.y);
    if (!there.games) {
        failure_ = say_("reached_other", {point_text(press.x, press.y), window_words(there.window)});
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
    out_ << say_("recorded", {std::to_string(step), std::to_string(step + 1), point_text(press.x, press.y),
                              key_name(step, 'X'), std::to_string(recorded.seq_x), key_name(step, 'Y'),
                              std::to_string(recorded.seq_y), after_step(step, say_)});
    if (step + 1 < kStepCount) {
        out_ << say_("step_prompt", {std::to_string(step + 1), tools::step_purpose(step + 1, &say_)});
    }
    return true;
}

// The patch around the press point, as korvel's watched join captures it, with its own code;
// the capture is opened at the first press and kept to the end of the recording.
void Calibration::capture_screen(RecordedPress& press) {
    if (!capture_tried_) {
        capture_tried_ = true;
        capture_.open(platform_);
    }
    if (capture_.is_open()) press.captured = capture_.read(platform_, press.screen_x, press.screen_y, press.signature);
}

// Keeps the signatures that can work: none when none was captured or every patch was of one
// colour (a screen capture cannot read); none for a step whose patch is of one colour (korvel
// would not watch it: a plain screen matches it too); none for a step whose screen looks like
// the one before it where the click between opens another screen (the step before types
// nothing).
void Calibration::judge_signatures() {
    bool any_captured = false;
    bool all_plain = true;
    for (const RecordedPress& press : presses_) {
        if (!press.captured) continue;
        any_captured = true;
        if (!signature_is_plain(press.signature)) all_plain = false;
    }
    std::vector<std::string> notes;
    if (!any_captured) {
        notes.push_back(say_("signatures_not_captured"));
    } else if (all_plain) {
        notes.push_back(say_("signatures_unreadable"));
    } else {
        for (int step = 0; step < kStepCount; ++step) {
            if (!presses_[step].captured) continue;
            if (signature_is_plain(presses_[step].signature)) {
                notes.push_back(say_("signature_one_colour", {std::to_string(step)}));
                continue;
            }
            const bool opens_another = step > 0 && kSteps[step - 1].typed_slot == kNoSlot;
            if (opens_another && presses_[step - 1].captured &&
                signatures_match(presses_[step].signature, presses_[step - 1].signature)) {
                notes.push_back(
                    say_("signature_same_as_before", {std::to_string(step), std::to_string(step - 1)}));
                continue;
            }
            signature_kept_[step] = true;
        }
    }
    // An older signature of a step that gets none now would be of other points.
    for (int step = 0; step < kStepCount; ++step) {
        if (signature_kept_[step]) continue;
        char value[kSettingSize];
        read_setting(platform_, settings_path_.c_str(), section_.c_str(), signature_key_name(step).c_str(), value);
        signature_stale_[step] = value[0] != '\0';
    }
    signatures_ = signature_values(section_, presses_, signature_kept_, signature_stale_);
    for (const std::string& note : notes) out_ << note;
}

void Calibration::print_results() {
    out_ << say_("distances");
    double farthest = 0;
    int farthest_step = 0;
    for (int step = 0; step < kStepCount; ++step) {
        const std::int64_t dx = std::int64_t{presses_[step].screen_x} - automatic_x_[step];
        const std::int64_t dy = std::int64_t{presses_[step].screen_y} - automatic_y_[step];
        const double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        if (distance > farthest) {
            farthest = distance;
            farthest_step = step;
        }
        char whole[32];
        std::snprintf(whole, sizeof whole, "%.1f", distance);
        out_ << say_("distance", {std::to_string(step), point_text(presses_[step].screen_x, presses_[step].screen_y),
                                  point_text(automatic_x_[step], automatic_y_[step]), signed_text(dx),
                                  signed_text(dy), whole});
    }
    char whole[32];
    std::snprintf(whole, sizeof whole, "%.1f", farthest);
    out_ << say_("farthest", {std::to_string(farthest_step), whole})
         << say_(farthest <= kCloseEnough ? "verdict_close" : "verdict_far");
    // Where each line goes: pasted at the end, a second [QUICK_JOIN] or a second section of
    // the same name would never be read.
    std::string file;
    const bool section_exists = desktop_.read_file(settings_path_.c_str(), file) &&
                                windows_model::has_profile_section(file, section_);
    out_ << say_("block_intro", {section_}) << say_("block_quick_join")
         << key_lines(section_, "QUICK_JOIN", presses_)
         << (section_exists ? say_("block_replace", {kSettingsFileName, section_}) : say_("block_add", {section_}))
         << key_lines(section_, section_, presses_, signatures_) << say_("block_end");
    out_.flush();
}

bool Calibration::write_settings() {
    std::vector<ProfileValue> values;
    for (const ProfileKey& key : calibration_keys(section_)) values.push_back({key, value_of(key, section_, presses_)});
    values.insert(values.end(), signatures_.begin(), signatures_.end());
    const WriteOutcome outcome = write_calibration_values(platform_, desktop_, settings_path_, values, &say_, code_page_);
    out_ << outcome.notes;
    if (!outcome.written) {
        failure_ = outcome.failure;
        return false;
    }
    out_ << say_("written", {shown(settings_path_), section_})
         << say_(outcome.report.empty() ? "written_rest_same" : "written_end") << outcome.report;
    int kept = 0;
    for (bool signature_kept : signature_kept_) kept += signature_kept ? 1 : 0;
    if (kept > 0) out_ << say_("signatures_written", {std::to_string(kept)});
    if (!outcome.backup.empty()) out_ << say_("backup", {shown(outcome.backup)});
    return true;
}

// A game window whose keyboard layout is not Japanese while korvel types by the JIS tables.
void Calibration::layout_note() {
    if (settings_.key_layout != kKeyLayoutJis) return;
    const std::uint32_t thread = platform_.window_thread(game_window_, nullptr);
    if (thread == 0) return;
    const KeyboardLayout layout = platform_.keyboard_layout(thread);
    constexpr unsigned kJapanese = 0x0411;
    const unsigned language = static_cast<unsigned>(layout & 0xFFFF);
    if (language == kJapanese) return;
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", language);
    out_ << say_("layout_mismatch", {text});
}

}  // namespace

int calibrate(Platform& platform, Desktop& desktop, const Arguments& arguments, std::ostream& out,
              std::ostream& err, const tools::Messages* say, const tools::CodePage& code_page) {
    Calibration calibration(platform, desktop, arguments, out, err, words(say), code_page);
    return calibration.run();
}

}  // namespace korvel::calibrate
