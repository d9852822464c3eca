#include "calibrate/calibration.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "calibrate/calibration_lines.h"
#include "calibrate/calibration_page.h"
#include "calibrate/game_window.h"
#include "calibrate/messages.h"
#include "calibrate/profile_edit.h"
#include "calibrate/recording.h"
#include "calibrate/results.h"
#include "calibrate/settings_write.h"
#include "calibrate/signatures.h"
#include "game/identity.h"
#include "settings/settings.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/jis_check.h"
#include "tools_shared/own_folder.h"
#include "tools_shared/page_write.h"
#include "tools_shared/system_text.h"
#include "platform/tools/file_lookup.h"
#include "platform/model/profile_file.h"

namespace korvel::calibrate {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The run that ties the pieces together: where korvel.ini and the game are, the game window
// and its automatic points, the recording, the signatures kept, the results and the write.
class Calibration {
public:
    Calibration(Platform& platform, Desktop& desktop, const Arguments& arguments, std::ostream& out,
                std::ostream& err, const tools::Messages& say, const tools::CodePage& code_page,
                const KeyTextCall& key_text)
        : platform_(platform),
          desktop_(desktop),
          arguments_(arguments),
          out_(out),
          err_(err),
          say_(say),
          code_page_(code_page),
          key_text_(key_text) {}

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
    // A path the same way, marked to stand whole on its line of the message, however narrow
    // the console.
    std::string path_line(const std::string& system_path) const { return tools::indented_whole_line(shown(system_path)); }
    bool locate_settings();
    void keep_signatures();
    bool write_settings();
    bool write_page();
    void layout_note();
    std::vector<std::string> kept_files();

    Platform& platform_;
    Desktop& desktop_;
    const Arguments& arguments_;
    std::ostream& out_;
    std::ostream& err_;
    const tools::Messages& say_;
    const tools::CodePage& code_page_;
    const KeyTextCall& key_text_;

    std::string settings_path_;
    std::string launcher_path_;  // korvel.exe in the game folder
    char game_path_[kPathSize] = {};  // the game file whose window korvel takes
    QuickJoinSettings settings_;
    WindowHandle game_window_ = kNoWindow;
    AutomaticPoints automatic_;
    std::string section_;
    std::vector<RecordedPress> presses_;
    std::string failure_;
    // How many steps' signatures are written, and the signature lines.
    int signatures_kept_ = 0;
    std::vector<ProfileValue> signatures_;
};

bool Calibration::locate_settings() {
    std::string folder = arguments_.folder;
    if (folder.empty() && !tools::own_folder(platform_, folder)) {
        failure_ = say_(Message::no_own_folder);
        return false;
    }
    const std::uint32_t attributes = desktop_.file_attributes(folder.c_str());
    // The wide command line tells a name the code page could not hold (a '?' or a look-alike
    // in its place); where nothing tells, no file name holds a '?', which the ANSI command line
    // carries for each character the code page lacks.
    const std::optional<std::string>& given = arguments_.folder_beyond_code_page;
    const bool lost = given ? !given->empty() : folder.find('?') != std::string::npos;
    if (attributes == kNoFile && lost) {
        failure_ = say_(Message::code_page, {given ? tools::indented_whole_line(*given) : path_line(folder), path_line(folder)});
        return false;
    }
    if (attributes == kNoFile || (attributes & kFolderAttribute) == 0) {
        failure_ = say_(Message::no_folder, {path_line(folder)});
        return false;
    }
    if (!is_separator(folder.back())) folder += '\\';
    // The launcher korvel-calibrate serves is korvel.exe in that folder, by that name: its
    // settings file and its game, by korvel's own rule, carry no prefix.
    const std::string launcher_path = folder + kLauncherName;
    launcher_path_ = launcher_path;
    char launcher_folder[kPathSize];
    if (launcher_path.size() >= kPathSize ||
        !launcher_folder_of(launcher_path.c_str(), launcher_path.size(), launcher_folder) ||
        !game_path_of(launcher_folder, game_path_, sizeof game_path_)) {
        failure_ = say_(Message::too_long, {path_line(folder + kSettingsFileName)});
        return false;
    }
    settings_path_ = std::string(launcher_folder) + kSettingsFileName;
    if (settings_path_.size() >= kPathSize) {
        failure_ = say_(Message::too_long, {path_line(settings_path_)});
        return false;
    }
    return true;
}

int Calibration::run() {
    if (!locate_settings()) return fail(failure_, kExitBadArguments);
    if (!arguments_.picture.empty()) {
        // A page that could not go where it is asked for is said before anything is recorded.
        std::string notes;
        const std::string refusal =
            tools::page_refusal(desktop_, arguments_.picture, kept_files(), say_, code_page_, &notes);
        if (!refusal.empty()) {
            err_ << refusal;
            return kExitFailed;
        }
        out_ << notes;
    }
    read_quick_join_settings(platform_, settings_path_.c_str(), settings_);
    out_ << say_(Message::settings_file, {path_line(settings_path_)});
    if (!settings_.enabled) out_ << say_(Message::quick_join_off);

    PassedOverWindows passed_over;
    switch (find_and_raise_game_window(platform_, game_path_, game_window_, passed_over)) {
        case GameWindowFound::None: {
            const int code = fail(say_(Message::no_window, {path_line(game_path_), kGameWindowTitleMark}));
            for (const PassedOverWindow& window : passed_over.windows) {
                // Each is said under the failure, as a note of it.
                const std::string title = shown(window.title);
                err_ << tools::indented_lines(
                    !window.owner_image ? say_(Message::passed_over_unknown, {title, kGameWindowTitleMark})
                                        : say_(window.game_named ? Message::passed_over_game_named : Message::passed_over,
                                               {title, kGameWindowTitleMark, path_line(*window.owner_image),
                                                path_line(game_path_)}),
                    2);
            }
            return code;
        }
        case GameWindowFound::NotAnswering:
            return fail(say_(Message::not_answering));
        case GameWindowFound::Raised:
            break;
    }
    if (!automatic_points(platform_, game_window_, automatic_)) return fail(say_(Message::window_closed));
    const ClientArea& size = automatic_.size;
    section_ = arguments_.section.empty()
                   ? "SEQ_" + std::to_string(size.width) + "x" + std::to_string(size.height)
                   : arguments_.section;
    out_ << say_(automatic_.caption ? Message::found_caption : Message::found_plain,
                 {std::to_string(size.width), std::to_string(size.height)});
    layout_note();
    out_ << say_(Message::walk);

    PressRecorder recorder(platform_, desktop_, game_window_, out_, say_, code_page_);
    if (!recorder.record()) return fail(recorder.failure());
    presses_ = recorder.presses();
    keep_signatures();
    // Where the point section's lines go: a section of that name in korvel.ini is replaced.
    std::string file;
    const bool section_exists = desktop_.read_file(settings_path_.c_str(), file) &&
                                windows_model::has_profile_section(file, section_);
    print_distances(out_, say_, presses_, automatic_, arguments_.write);
    const bool page_written = arguments_.picture.empty() || write_page();
    // With --write the tool puts the lines in itself and says what it did; the lines to paste
    // by hand come only where it could not.
    if (!arguments_.write) {
        print_lines_to_paste(out_, say_, presses_, section_, section_exists, signatures_);
    } else if (!write_settings()) {
        print_lines_to_paste(out_, say_, presses_, section_, section_exists, signatures_);
        fail(failure_);
        err_ << say_(Message::paste_by_hand, {path_line(settings_path_)});
        return kExitFailed;
    }
    if (!settings_.enabled) {
        out_ << say_(Message::remember_off, {path_line(settings_path_)});
    }
    return page_written ? kExitDone : kExitFailed;
}

// The signatures that can work, and an empty line for each refused step whose section holds an
// older one; the notes on the refused ones are printed.
void Calibration::keep_signatures() {
    const SignatureJudgement judgement = judge_signatures(presses_);
    const std::array<bool, kStepCount> kept = judgement.kept();
    signatures_kept_ = judgement.kept_count();
    const std::array<bool, kStepCount> older = older_signatures(platform_, settings_path_, section_, kept);
    signatures_ = signature_values(section_, presses_, kept, older);
    // Why a step has no signature matters only to a player who has korvel watch the screens.
    if (watching_asked(platform_, settings_path_.c_str())) out_ << signature_notes(judgement, say_);
}

bool Calibration::write_settings() {
    const WriteOutcome outcome = write_calibration_values(
        platform_, desktop_, settings_path_, calibration_values(section_, presses_, signatures_), &say_, code_page_);
    out_ << outcome.notes;
    if (!outcome.written) {
        failure_ = outcome.failure;
        return false;
    }
    out_ << say_(Message::written_rest_same, {path_line(outcome.file), section_});
    if (signatures_kept_ > 0) out_ << say_(Message::signatures_written, {std::to_string(signatures_kept_)});
    if (!outcome.backup.empty()) out_ << say_(Message::backup, {path_line(outcome.backup)});
    return true;
}

// The page of the presses (--picture), of the game window as it is now: false, said on err,
// when the window can no longer be measured or the file cannot be written.
bool Calibration::write_page() {
    WindowRect rect;
    std::string said;
    const bool written =
        platform_.window_rect(game_window_, rect) &&
        tools::write_page_file(desktop_, arguments_.picture,
                               calibration_page(calibration_image(platform_, game_window_, rect, presses_, automatic_),
                                                presses_, automatic_, say_),
                               kept_files(), say_, code_page_, said);
    const std::string name = path_line(arguments_.picture);
    if (written) {
        out_ << say_(Message::picture_written, {name});
    } else {
        err_ << (said.empty() ? say_(tools::Message::picture_not_written, {name}) : said);
    }
    return written;
}

// The files a page never takes: korvel.ini and its copies, korvel.exe, and the tools in the
// game folder and beside this program.
std::vector<std::string> Calibration::kept_files() {
    std::vector<std::string> folders{launcher_path_.substr(0, launcher_path_.size() - std::string(kLauncherName).size())};
    std::string own;
    if (tools::own_folder(platform_, own)) folders.push_back(own);
    return tools::files_a_page_never_takes(settings_path_, launcher_path_, folders);
}

// A game window whose keyboard layout gives other characters for the keys of the JIS tables,
// while korvel types by them.
void Calibration::layout_note() {
    if (settings_.key_layout != kKeyLayoutJis || !key_text_) return;
    const std::uint32_t thread = platform_.window_thread(game_window_, nullptr);
    if (thread == 0) return;
    const KeyboardLayout layout = platform_.keyboard_layout(thread);
    const std::vector<tools::MistypedCharacter> mistyped = tools::jis_mistyped(platform_, key_text_, layout);
    if (mistyped.empty()) return;
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(layout));
    out_ << say_(Message::jis_mismatch, {text, tools::mistyped_list(mistyped, say_)});
}

}  // namespace

int calibrate(Platform& platform, Desktop& desktop, const Arguments& arguments, std::ostream& out,
              std::ostream& err, const tools::Messages* say, const tools::CodePage& code_page,
              const KeyTextCall& key_text) {
    Calibration calibration(platform, desktop, arguments, out, err, tools::or_english(say), code_page, key_text);
    return calibration.run();
}

}  // namespace korvel::calibrate
