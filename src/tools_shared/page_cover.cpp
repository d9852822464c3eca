#include "tools_shared/page_cover.h"

#include <algorithm>
#include <cstdint>

#include "common/text.h"
#include "game/identity.h"
#include "quickjoin/finder.h"
#include "tools_shared/system_text.h"

namespace korvel::tools {

namespace {

constexpr std::uint32_t kVisibleStyle = 0x10000000;  // WS_VISIBLE

struct Walk {
    WindowHandle game = kNoWindow;
    bool game_seen = false;
    std::vector<WindowHandle> above;
};

// Every window is visited: EnumWindows returns FALSE when the visitor ends the walk, which
// would not tell a walk ended early from one that failed.
bool visit(WindowHandle window, void* context) {
    Walk& walk = *static_cast<Walk*>(context);
    if (window == walk.game) walk.game_seen = true;
    if (!walk.game_seen) walk.above.push_back(window);
    return true;
}

bool meets(const WindowRect& a, const WindowRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

}  // namespace

PictureCover covering_windows(Platform& reality, const CodePage& code_page, WindowHandle game, const WindowRect& rect) {
    PictureCover cover;
    Walk walk;
    walk.game = game;
    if (game == kNoWindow || !reality.enum_windows(&visit, &walk) || !walk.game_seen) {
        cover.known = false;
        return cover;
    }
    std::uint32_t game_process = 0;
    const bool game_process_known = reality.window_thread(game, &game_process) != 0 && game_process != 0;
    for (const WindowHandle window : walk.above) {
        // A style of 0 is what a failed read gives; no shown top-level window has it.
        const std::uint32_t style = reality.window_style(window);
        if (style != 0 && (style & kVisibleStyle) == 0) continue;
        WindowRect place;
        if (!reality.window_rect(window, place)) {
            cover.known = false;
            continue;
        }
        if (!meets(place, rect)) continue;
        std::uint32_t process = 0;
        const bool process_known = reality.window_thread(window, &process) != 0 && process != 0;
        if (game_process_known && process_known && process == game_process) continue;
        CoveringWindow covering;
        covering.window = window;
        covering.rect = place;
        char image[kPathSize];
        if (owner_image_path(reality, window, image)) covering.program = utf8_of_system_text(code_page, file_name_of(image));
        cover.windows.push_back(std::move(covering));
    }
    return cover;
}

void add_cover(PictureCover& into, const PictureCover& more) {
    into.known = into.known && more.known;
    for (const CoveringWindow& window : more.windows) {
        const bool listed = std::any_of(into.windows.begin(), into.windows.end(), [&](const CoveringWindow& there) {
            return there.window == window.window && there.rect.left == window.rect.left &&
                   there.rect.top == window.rect.top && there.rect.right == window.rect.right &&
                   there.rect.bottom == window.rect.bottom;
        });
        if (!listed) into.windows.push_back(window);
    }
}

void blank_covered(Picture& picture, const WindowRect& rect, const PictureCover& cover) {
    for (const CoveringWindow& window : cover.windows) {
        const std::int64_t left = std::max<std::int64_t>(std::int64_t{window.rect.left} - rect.left, 0);
        const std::int64_t top = std::max<std::int64_t>(std::int64_t{window.rect.top} - rect.top, 0);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t{window.rect.right} - rect.left, picture.width);
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{window.rect.bottom} - rect.top, picture.height);
        for (std::int64_t row = top; row < bottom; ++row) {
            for (std::int64_t column = left; column < right; ++column) {
                picture.pixels[static_cast<std::size_t>(row * picture.width + column)] = kCoverColour;
            }
        }
    }
}

std::optional<Picture> capture_game_only(Platform& reality, const CodePage& code_page, WindowHandle game,
                                         const WindowRect& rect, PictureCover& cover) {
    cover = covering_windows(reality, code_page, game, rect);
    if (!cover.known) return std::nullopt;
    std::optional<Picture> picture = capture_rectangle(reality, rect);
    if (!picture) return std::nullopt;
    add_cover(cover, covering_windows(reality, code_page, game, rect));
    if (!cover.known) return std::nullopt;
    blank_covered(*picture, rect, cover);
    return picture;
}

}  // namespace korvel::tools
