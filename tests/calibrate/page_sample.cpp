// Writes korvel-calibrate's page of the presses as the run on the fake makes it, in English
// and in Japanese, for the layout check in headless Chromium: with the game window at
// kPageGameRect (presses-en.html, presses-ja.html in the folder given), 800 x 600
// (presses-800x600-en.html, ...-ja.html) and 1032 x 795 (presses-1032x795-en.html, ...). The
// game window shows squares of two colours, neither near the markers' yellow and cyan, and
// each press lies far from every automatic point so that no disc covers a ring.
#include <cstdio>
#include <string>

#include "calibrate/page_scene.h"

namespace {

// Screen points at least 60 px from every automatic point of the window's 800 x 600 picture
// (and 55 px of a 1024 x 768 one).
constexpr korvel::calibrate::PagePresses kApart = {
    korvel::calibrate::PagePoint{250, 140}, korvel::calibrate::PagePoint{480, 140},
    korvel::calibrate::PagePoint{360, 150}, korvel::calibrate::PagePoint{220, 480},
    korvel::calibrate::PagePoint{700, 230}, korvel::calibrate::PagePoint{720, 300},
    korvel::calibrate::PagePoint{700, 380}, korvel::calibrate::PagePoint{500, 400}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvel_calibrate_page_sample FOLDER\n");
        return 2;
    }
    const auto squares = [](int x, int y) {
        return ((x / 16 + y / 16) % 2 == 0) ? std::uint32_t{0xFF00C8} : std::uint32_t{0x00C864};
    };
    struct Size {
        korvel::WindowRect game;
        const char* name;
    };
    for (const Size& size : {Size{korvel::calibrate::kPageGameRect, ""}, Size{{100, 50, 900, 650}, "-800x600"},
                             Size{{100, 50, 1132, 845}, "-1032x795"}}) {
        for (const auto& [language, code] : {std::pair{korvel::tools::Language::English, "en"},
                                             std::pair{korvel::tools::Language::Japanese, "ja"}}) {
            korvel::calibrate::PageRun run;
            korvel::calibrate::PageExtras extras;
            extras.game_rect = size.game;
            const std::string path = std::string(argv[1]) + "/presses" + size.name + "-" + code + ".html";
            korvel::calibrate::run_with_picture(run, kApart, path, true, language, squares, extras);
            if (run.code != 0 || run.page.empty()) {
                std::fprintf(stderr, "%s: the run ended with %d\n%s", path.c_str(), run.code, run.err.c_str());
                return 1;
            }
        }
    }
    return 0;
}
