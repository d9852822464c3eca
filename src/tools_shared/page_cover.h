// What of a captured picture of the game window the tools' pages (korvel-explain's and
// korvel-calibrate's --picture) may show: only the game's own pixels. Every part that a window of
// another process covers is blanked, and that window is named on the page by its program (never
// by its title: a page is meant to be shared, and titles carry mail subjects and entry names).
// The windows are listed before and after the capture, and the union of both is blanked, so that
// a window that appears meanwhile is blanked too. Where the windows cannot be listed or measured,
// no captured picture is shown at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/tools/code_page.h"
#include "tools_shared/page_picture.h"

namespace korvel::tools {

// The colour of a blanked part that another program's window covers.
constexpr std::uint32_t kCoverColour = 0x00505050;

// A window of another process that lies over the game window.
struct CoveringWindow {
    WindowHandle window = kNoWindow;
    std::string program;  // its owner's file name, UTF-8; empty when the owner cannot be asked
    WindowRect rect;      // where it lies on the screen
};

// The windows of other processes over the game window, each once, topmost first; known is false
// when they could not all be listed and measured.
struct PictureCover {
    bool known = true;
    std::vector<CoveringWindow> windows;
};

// One listing, on reality: the top-level windows that EnumWindows reports before game (above it
// in Z order) that are visible (WS_VISIBLE, or a style that cannot be read), whose rectangle meets
// rect and whose process (GetWindowThreadProcessId) is not the game's, or cannot be told. Not known
// when the windows cannot be enumerated, the game window is not among them, or the rectangle of
// one of those windows cannot be read. The programs' names are read through code_page.
PictureCover covering_windows(Platform& reality, const CodePage& code_page, WindowHandle game, const WindowRect& rect);

// Adds more's windows not in into yet, and its not being known.
void add_cover(PictureCover& into, const PictureCover& more);

// Fills, with kCoverColour, each window's part of the picture of the window at rect.
void blank_covered(Picture& picture, const WindowRect& rect, const PictureCover& cover);

// The screen within rect, the game window's, with every part other processes' windows cover
// blanked: listed, captured, listed again, blanked by the union of both listings. None when the
// capture fails or the windows are not known (cover says which).
std::optional<Picture> capture_game_only(Platform& reality, const CodePage& code_page, WindowHandle game,
                                         const WindowRect& rect, PictureCover& cover);

}  // namespace korvel::tools
