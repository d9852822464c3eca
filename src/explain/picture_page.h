// The page korvel-explain writes with --picture FILE: one HTML file with nothing outside it
// (the picture a PNG in a data: URI, the points SVG over it), showing the game window, the
// eight points korvel would press with what each is for and where it comes from, the windows
// of other programs over them, and the join's time, in the player's language. No password is
// on it: a band across a captured window around the password's point is blanked.
#pragma once

#include <string>

#include "explain/explanation.h"
#include "platform/platform.h"
#include "platform/tools/code_page.h"
#include "tools_shared/messages.h"
#include "tools_shared/page_cover.h"
#include "tools_shared/page_picture.h"

namespace korvel::explain {

// The picture and how it is made are the tools' own, shared with korvel-calibrate's page.
using tools::blank_band;
using tools::capture_rectangle;
using tools::drawn_window;
using tools::kBandColour;
using tools::kLargestPictureSide;
using tools::kPasswordBandHeight;
using tools::password_band_height;
using tools::Picture;

// What the page's picture is.
enum class PictureKind {
    None,      // no rectangle of the game window is known
    Captured,  // the screen within the game window, as it shows now
    Given,     // a drawn frame of the window given with --window
    Drawn,     // a drawn frame: the screen could not be captured
};

struct WindowImage {
    PictureKind kind = PictureKind::None;
    WindowRect rect;  // the window the picture shows, in screen coordinates
    Picture picture;
    bool band_blanked = false;  // the password's band, across a captured picture
    std::int64_t band_height = kPasswordBandHeight;  // its height, for the game picture's height
    // The windows of other programs over a captured picture, blanked in it; for a drawn one, not
    // known when the capture was refused because they could not be listed and measured.
    tools::PictureCover cover;
};

// The picture of the explanation's game window: drawn for a given window, captured from
// reality otherwise with only the game's own pixels (tools::capture_game_only; the windows found
// at the points blanked too), drawn when that fails; a captured one with the password's band
// blanked when the plan types into the password's field.
WindowImage window_image(Platform& reality, const Explanation& explanation,
                         const tools::CodePage& code_page = tools::system_code_page());

// The whole page, UTF-8, in the words of say.
std::string picture_page(const Explanation& explanation, const WindowImage& image, const tools::Messages& say);

}  // namespace korvel::explain
