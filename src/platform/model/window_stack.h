// Windows' stacking of windows, modelled for code that runs without Windows: which window lies
// above which, what raising one does, and which window a press at a point reaches. The tests'
// fake of the platform stacks its scripted windows by it (its rules checked against Wine's by
// the end-to-end tests), and korvel-explain answers the launcher's questions about a click
// point by it once the launcher has raised the game window, which korvel-explain never really
// does.
//
// The top-level windows lie in Z order in two bands: the always-on-top ones (WS_EX_TOPMOST)
// above every other. Each window's child windows lie in their own order inside it, without
// bands, and go where their parent goes. The rules work on a list of windows of any type W,
// in Z order, the top first, whose members handle, parent (kNoWindow for a top-level window),
// open and topmost they read; a child's place among the list's windows is its place among its
// siblings.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/platform.h"

namespace korvel::windows_model {

// SetWindowPos(HWND_TOP), and SetForegroundWindow where it raises: an open top-level window
// moves to the top of its band, above every window but the always-on-top ones unless it is
// one. A child window, a closed one or one not in the list stays where it is.
template <typename W>
void raise(std::vector<W>& z_order, WindowHandle window) {
    auto found = std::find_if(z_order.begin(), z_order.end(), [&](const W& w) { return w.handle == window; });
    if (found == z_order.end() || !found->open || found->parent != kNoWindow) return;
    W moved = *found;
    z_order.erase(found);
    auto place = z_order.begin();
    if (!moved.topmost) {
        place = std::find_if(z_order.begin(), z_order.end(),
                             [](const W& w) { return w.parent == kNoWindow && !w.topmost; });
    }
    z_order.insert(place, moved);
}

// The window a press reaches among the children of parent (kNoWindow: among the top-level
// windows): the first that holds the point (holds(w): it is shown there), an always-on-top
// top-level window before any other; null when none does.
template <typename W, typename Holds>
const W* first_holding(const std::vector<W>& z_order, WindowHandle parent, Holds holds) {
    for (const bool topmost_band : {true, false}) {
        for (const W& window : z_order) {
            if (window.parent != parent || !holds(window)) continue;
            if (parent == kNoWindow && window.topmost != topmost_band) continue;
            return &window;
        }
        if (parent != kNoWindow) break;  // children have no bands
    }
    return nullptr;
}

// WindowFromPoint: the top-level window a press reaches, then the child of it that holds the
// point (and the child of that child ...); null where no window holds it.
template <typename W, typename Holds>
const W* deepest_holding(const std::vector<W>& z_order, Holds holds) {
    const W* hit = first_holding(z_order, kNoWindow, holds);
    if (hit == nullptr) return nullptr;
    while (const W* child = first_holding(z_order, hit->handle, holds)) hit = child;
    return hit;
}

// Whether a window's rectangle holds a screen point; its right and bottom edges lie outside.
inline bool rect_holds(const WindowRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace korvel::windows_model
