// Writes korvel-explain's page of a rehearsal (--rehearse --picture) as the rehearsal on the
// fake makes it, in English and in Japanese, for the layout check in headless Chromium: with
// the game window 800 x 600 (rehearsal-en.html, rehearsal-ja.html in the folder given) and
// 1032 x 795 (rehearsal-1032x795-en.html, ...-ja.html). Each press arrives 60 px beside
// its point (step 1's 50 px below it), to one side or the other, so that no numbered circle
// covers a ring or another circle: steps 0 and 2 share a point, and the fields' points lie
// close above each other.
#include <cstdio>
#include <string>
#include <utility>

#include "platform/tools/file_lookup.h"
#include "rehearsal_scene.h"

int main(int argc, char** argv) {
    using namespace korvel;
    using namespace korvel::explain;
    using namespace korvel::rehearse;
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvel_rehearsal_page_sample FOLDER\n");
        return 2;
    }
    RehearsalCase scene{"sample", "SEQ_AUTO_CALC=1\nSEQ_INTERVAL=300\n", kJapaneseLayout, false, {}, false, true,
                        false, {}};
    scene.press_offsets = {{0, {-60, 0}}, {1, {0, 50}}, {2, {60, 0}}, {3, {60, 0}},
                           {4, {-60, 0}}, {5, {60, 0}}, {6, {-60, 0}}, {7, {60, 0}}};
    struct Size {
        WindowRect game;
        const char* name;
    };
    for (const Size& size : {Size{{100, 50, 900, 650}, ""}, Size{{100, 50, 1132, 845}, "-1032x795"}}) {
        for (const auto& [language, code] : {std::pair{tools::Language::English, "en"},
                                             std::pair{tools::Language::Japanese, "ja"}}) {
            testing::FakePlatform platform;
            FakePractice practice(platform);
            const Rehearsed rehearsed = rehearse_on_fake(platform, practice, scene, language, size.game);
            if (rehearsed.verdict.steps.size() != 8) {
                std::fprintf(stderr, "the rehearsal on the fake reached %zu steps\n%s", rehearsed.verdict.steps.size(),
                             rehearsed.text.c_str());
                return 1;
            }
            const std::string path = std::string(argv[1]) + "/rehearsal" + size.name + "-" + code + ".html";
            if (!write_whole_file(path,
                                  rehearsal_page(rehearsed.rehearsal, rehearsed.verdict, tools::Messages(language)))) {
                std::fprintf(stderr, "%s cannot be written\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
