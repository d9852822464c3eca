// korvel-calibrate's recorder: takes the next eight left-button presses made in the game window
// while it is in front, each with the numbers korvel.ini gets for it and the screen around it,
// and stops at the first press, window or key that would make the recording wrong.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "calibrate/recorded_press.h"
#include "platform/platform.h"
#include "platform/tools/input_hooks_and_files.h"
#include "platform/tools/code_page.h"
#include "quickjoin/screen_watch.h"
#include "tools_shared/messages.h"
#include "tools_shared/system_text.h"

namespace korvel::calibrate {

// How often the recorder looks whether the game window is still there and in front, in
// milliseconds, while it waits for presses.
constexpr std::uint32_t kWatchPeriod = 100;

class PressRecorder {
public:
    // Progress goes to out in the words of say; the system's texts it names (windows' titles,
    // owners) read through code_page.
    PressRecorder(Platform& platform, Desktop& desktop, WindowHandle game_window, std::ostream& out,
                  const tools::Messages& say, const tools::CodePage& code_page)
        : platform_(platform),
          desktop_(desktop),
          game_window_(game_window),
          out_(out),
          say_(say),
          code_page_(code_page) {}

    // Records until there are eight presses (F8 takes the last one back, Esc stops): true when
    // all eight are there and still reach the game window; false with failure() telling why.
    // The hooks and the screen capture are gone again when it returns.
    bool record();

    const std::vector<RecordedPress>& presses() const { return presses_; }
    const std::string& failure() const { return failure_; }

private:
    // A window's title or owner's file name as the messages take it: read whole through the
    // code page.
    std::string shown(const std::string& system_text) const {
        return tools::utf8_of_system_text(code_page_, system_text);
    }
    bool record_presses();
    bool record_press(const Input& press);
    bool still_in_front(WindowRect& rect);
    bool final_check();
    std::string window_words(WindowHandle window);
    void capture_screen(RecordedPress& press);

    Platform& platform_;
    Desktop& desktop_;
    const WindowHandle game_window_;
    std::ostream& out_;
    const tools::Messages& say_;
    const tools::CodePage& code_page_;

    std::vector<RecordedPress> presses_;
    std::string failure_;
    ScreenCapture capture_;
    bool capture_tried_ = false;
};

}  // namespace korvel::calibrate
