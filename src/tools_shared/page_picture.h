// The game window as a picture for the pages the tools write with --picture (korvel-explain's
// and korvel-calibrate's): captured from the screen (the tools' own capture of a whole
// rectangle, through the same GDI calls of the platform as korvel's patch capture), or drawn
// as a plain frame of the window's size.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "quickjoin/click_points.h"

namespace korvel::tools {

// Pixels 0x00RRGGBB, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The largest side of a picture captured or drawn: a given window larger than that is drawn
// smaller (its points are placed over it at the window's own scale all the same).
constexpr int kLargestPictureSide = 4096;
// The height of the band blanked across a captured window around the password's point, for a
// game picture 600 pixels high; a taller one gets a band taller in proportion.
constexpr int kPasswordBandHeight = 24;
constexpr std::uint32_t kBandColour = 0x00808080;

// The band's height for a game picture (client area) picture_height pixels high, as korvel
// estimates it: ceil(24 x picture_height / 600), at least 24.
std::int64_t password_band_height(std::int64_t picture_height);

// The screen within rect, as it shows now: gdi32.dll from the system folder, the screen's
// device context, one bitmap of the rectangle's size; none when any of it fails or the
// rectangle is empty or larger than kLargestPictureSide.
std::optional<Picture> capture_rectangle(Platform& reality, const WindowRect& rect);

// A plain frame of the window: its frame, its title bar where it has a caption, and the game
// picture korvel estimates inside, at the window's size (smaller above kLargestPictureSide).
Picture drawn_window(const WindowRect& rect, bool caption, const std::optional<ClientArea>& client_area);

// Fills the band band_height high across the whole picture, centred on the window's row y (its
// rows from y - rect.top - band_height / 2, band_height of them), with kBandColour; the part of
// it that lies in the picture.
void blank_band(Picture& picture, const WindowRect& rect, std::int32_t y, std::int64_t band_height);

}  // namespace korvel::tools
