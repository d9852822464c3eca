// The page korvel-calibrate writes with --picture FILE after a recording: one HTML file with
// nothing outside it (the picture a PNG in a data: URI, the points SVG over it), showing the
// game window as it is after the eighth press with, for each step, where the player pressed
// beside the point korvel clicks by itself (SEQ_AUTO_CALC=1), how far apart they lie and the
// verdict on them, in the player's language. No password is on it: a band across a captured
// window around each of the password field's points (pressed and automatic) is blanked.
//
// Each step is one SVG group <g class="point press" data-step="N" data-x="X" data-y="Y"
// data-pressed-x="PX" data-pressed-y="PY">: X, Y the screen point korvel clicks by itself,
// PX, PY the screen point the player pressed.
#pragma once

#include <string>
#include <vector>

#include "calibrate/game_window.h"
#include "calibrate/recorded_press.h"
#include "platform/platform.h"
#include "platform/tools/code_page.h"
#include "tools_shared/messages.h"
#include "tools_shared/page_cover.h"
#include "tools_shared/page_picture.h"

namespace korvel::calibrate {

struct CalibrationImage {
    WindowRect rect;  // the game window, in screen coordinates
    tools::Picture picture;
    bool captured = false;  // the screen within the window; a drawn frame otherwise
    std::int64_t band_height = tools::kPasswordBandHeight;  // the password's bands' height
    // The windows of other programs over a captured picture, blanked in it; for a drawn one, not
    // known when the capture was refused because they could not be listed and measured.
    tools::PictureCover cover;
};

// The game window at rect as the screen shows it now, with only the game's own pixels
// (tools::capture_game_only) and the password field's bands blanked; a drawn frame of its size
// where the screen cannot be captured.
CalibrationImage calibration_image(Platform& platform, WindowHandle game_window, const WindowRect& rect,
                                   const std::vector<RecordedPress>& presses, const AutomaticPoints& automatic,
                                   const tools::CodePage& code_page = tools::system_code_page());

// The whole page, UTF-8, in the words of say.
std::string calibration_page(const CalibrationImage& image, const std::vector<RecordedPress>& presses,
                             const AutomaticPoints& automatic, const tools::Messages& say);

}  // namespace korvel::calibrate
