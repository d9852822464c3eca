/*
 * Copies what the finder reports of a rejected window into strings that outlive the call, and
 * appends each copy to the list.
 */
#include "quickjoin/passed_over.h"

namespace korvel {

PassedOverWindow passed_over_window(WindowHandle window, const char* title, const char* owner_image, bool game_named) {
    PassedOverWindow passed{window, title, std::nullopt, game_named};
    // A null pointer must not reach std::string.
    if (owner_image) passed.owner_image = owner_image;
    return passed;
}

void PassedOverWindows::window_skipped(WindowHandle window, const char* title, const char* owner_image,
                                       bool game_named) {
    windows.push_back(passed_over_window(window, title, owner_image, game_named));
}

}  // namespace korvel
