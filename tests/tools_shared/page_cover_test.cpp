// What of the game window's capture the tools' pages show, on the recording fake: the password's
// band grows with the game picture, every part another process's window covers is blanked
// (windows listed before and after the capture), a window of the game's own process is not, and
// no failing call of the listing ever leaves a covered part of a captured picture unblanked.
#include "tools_shared/page_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace korvel::tools {
namespace {

using testing::FakePlatform;

TEST(PasswordBand, GrowsWithTheGamePicturesHeight) {
    struct Case {
        std::int64_t height;
        std::int64_t band;
    };
    const Case cases[] = {{600, 24}, {601, 25}, {1080, 44}, {2160, 87}, {300, 24}, {0, 24}, {1024, 41}, {768, 31}};
    for (const Case& c : cases) EXPECT_EQ(password_band_height(c.height), c.band) << c.height;
}

TEST(PasswordBand, IsBlankedItsHeightHighAroundTheRow) {
    for (const std::int64_t height : {24, 25, 44, 87}) {
        Picture picture;
        picture.width = 10;
        picture.height = 200;
        picture.pixels.assign(2000, 0x00123456);
        const WindowRect rect{50, 20, 60, 220};
        blank_band(picture, rect, 120, height);
        int rows = 0;
        for (int row = 0; row < picture.height; ++row) {
            const bool blank = picture.pixels[static_cast<std::size_t>(row * 10)] == kBandColour;
            for (int column = 0; column < 10; ++column) {
                ASSERT_EQ(picture.pixels[static_cast<std::size_t>(row * 10 + column)] == kBandColour, blank);
            }
            if (blank) {
                ++rows;
                EXPECT_GE(row, 100 - height / 2 - 1) << height;
                EXPECT_LE(row, 100 + height / 2) << height;
            }
        }
        EXPECT_EQ(rows, height);
    }
}

constexpr WindowHandle kGame = 0x0A01;
constexpr WindowRect kGameRect{100, 50, 900, 650};

// What each window of the scene is, and whether its part of the picture must be blank.
struct Placed {
    WindowHandle handle;
    WindowRect rect;
    const char* program;  // the owner's file name, empty for the game's process
    bool blanked;
};
constexpr WindowHandle kOverPoint = 0x0B01;
constexpr WindowHandle kAway = 0x0B02;
constexpr WindowHandle kGamesOwn = 0x0B03;
constexpr WindowHandle kConsole = 0x0B04;
constexpr WindowHandle kHidden = 0x0B05;
constexpr WindowHandle kAppearing = 0x0B06;
constexpr WindowHandle kBelow = 0x0C01;

const Placed kPlaced[] = {
    {kOverPoint, {300, 200, 400, 260}, "chat.exe", true},
    {kAway, {700, 500, 950, 700}, "vault.exe", true},
    {kGamesOwn, {150, 100, 250, 160}, "", false},
    {kConsole, {60, 560, 500, 640}, "conhost.exe", true},
    {kAppearing, {500, 300, 600, 400}, "notes.exe", true},
};

std::uint32_t painted(int x, int y) {
    return 0x00010000u * static_cast<std::uint32_t>(x % 200) + 0x100u * static_cast<std::uint32_t>(y % 200) + 0x37u;
}

// The game window among others of every kind; kAppearing opens over it right after the first
// BitBlt, between the two listings.
void set_scene(FakePlatform& reality) {
    reality.system_modules["gdi32.dll"] = FakePlatform::kGdi32Exports;
    reality.screen = [](int x, int y, std::uint64_t) { return painted(x, y); };
    const auto add = [&](WindowHandle handle, const std::string& title, std::uint32_t style, WindowRect rect,
                         const std::string& image) {
        reality.windows.push_back({handle, title, style, rect, true});
        reality.windows.back().image_path = image;
    };
    add(kOverPoint, "Chat - Re: the bank's letter", 0x14CF0000, kPlaced[0].rect, "C:\\Tools\\Chat\\chat.exe");
    add(kAway, "Vault: bank PIN 4711", 0x94000000, kPlaced[1].rect, "C:\\Tools\\Vault\\vault.exe");
    add(kGamesOwn, "Game's own tool window", 0x14CF0000, kPlaced[2].rect, "C:\\Games\\Game\\BF2.exe");
    reality.window_processes[kGamesOwn] = 0x2000 + kGame;
    add(kConsole, "C:\\Games\\Game\\korvel-explain.exe", 0x14CF0000, kPlaced[3].rect,
        "C:\\windows\\system32\\conhost.exe");
    add(kHidden, "hidden", 0x04CF0000, kGameRect, "C:\\Tools\\Hidden\\hidden.exe");
    add(kGame, "BF2 (stand-in)", 0x14CF0000, kGameRect, "C:\\Games\\Game\\BF2.exe");
    add(kBelow, "Below the game", 0x14CF0000, kGameRect, "C:\\Tools\\Below\\below.exe");
    reality.after_call("BitBlt", 1, [&reality] {
        FakePlatform::Window appearing{kAppearing, "Notes: my passwords", 0x14CF0000, kPlaced[4].rect, true};
        appearing.image_path = "C:\\Tools\\Notes\\notes.exe";
        reality.windows.insert(reality.windows.begin(), appearing);
    });
}

bool inside(const WindowRect& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Every pixel of a captured picture: blank where a window of another process lies over it, the
// screen's own elsewhere (a window of the game's process shows).
void expect_only_the_games_pixels(const Picture& picture, const std::string& label) {
    ASSERT_EQ(picture.width, 800) << label;
    ASSERT_EQ(picture.height, 600) << label;
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const int x = kGameRect.left + column;
            const int y = kGameRect.top + row;
            const bool covered = std::any_of(std::begin(kPlaced), std::end(kPlaced),
                                             [&](const Placed& p) { return p.blanked && inside(p.rect, x, y); });
            ASSERT_EQ(picture.pixels[static_cast<std::size_t>(row * picture.width + column)],
                      covered ? kCoverColour : painted(x, y))
                << label << ": at (" << x << ", " << y << ")";
        }
    }
}

TEST(PageCover, EveryPartAnotherProcesssWindowCoversIsBlankedAndTheWindowNamedByProgram) {
    FakePlatform reality;
    set_scene(reality);
    PictureCover cover;
    const std::optional<Picture> picture = capture_game_only(reality, system_code_page(), kGame, kGameRect, cover);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(cover.known);
    expect_only_the_games_pixels(*picture, "every call answers");
    std::set<std::string> programs;
    for (const CoveringWindow& window : cover.windows) {
        programs.insert(window.program);
        const Placed* placed = nullptr;
        for (const Placed& p : kPlaced) placed = p.handle == window.window ? &p : placed;
        ASSERT_NE(placed, nullptr) << window.program;
        EXPECT_EQ(window.program, placed->program);
        EXPECT_EQ(window.rect.left, placed->rect.left);
        EXPECT_EQ(window.rect.bottom, placed->rect.bottom);
    }
    EXPECT_EQ(programs, (std::set<std::string>{"chat.exe", "vault.exe", "conhost.exe", "notes.exe"}));
    EXPECT_EQ(cover.windows.size(), 4u);
    // Listed twice, around the capture.
    EXPECT_EQ(reality.count("EnumWindows"), 2);
    const std::vector<std::string> order = reality.only({"EnumWindows", "BitBlt"});
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[1].rfind("BitBlt", 0), 0u) << order[1];
    EXPECT_TRUE(reality.open_process_handles().empty());
    EXPECT_EQ(reality.gdi_objects, 0);
}

// Any call of the listing failing, once or from then on: the picture is refused, or it is
// captured with every covered part blank (a window whose process or style cannot be read is
// blanked as another program's; one that cannot be measured, or a listing that fails, refuses it).
TEST(PageCover, AFailingCallNeverLeavesACoveredPartShowing) {
    const char* const calls[] = {"EnumWindows", "GetWindowLongA", "GetWindowRect", "GetWindowThreadProcessId",
                                 "OpenProcess", "QueryFullProcessImageNameA"};
    int refused = 0;
    int blanked = 0;
    for (const char* call : calls) {
        FakePlatform counting;
        set_scene(counting);
        PictureCover ignored;
        ASSERT_TRUE(capture_game_only(counting, system_code_page(), kGame, kGameRect, ignored));
        const int uses = counting.count(call);
        ASSERT_GT(uses, 0) << call;
        for (int nth = 1; nth <= uses; ++nth) {
            for (const bool from_then_on : {false, true}) {
                FakePlatform reality;
                set_scene(reality);
                reality.fail_call(call, nth, from_then_on);
                PictureCover cover;
                const std::optional<Picture> picture =
                    capture_game_only(reality, system_code_page(), kGame, kGameRect, cover);
                const std::string label =
                    std::string(call) + " #" + std::to_string(nth) + (from_then_on ? " on" : " once");
                EXPECT_TRUE(reality.open_process_handles().empty()) << label;
                EXPECT_EQ(reality.gdi_objects, 0) << label;
                if (!picture) {
                    ++refused;
                    EXPECT_FALSE(cover.known) << label;
                    continue;
                }
                ++blanked;
                EXPECT_TRUE(cover.known) << label;
                for (int row = 0; row < picture->height; ++row) {
                    for (int column = 0; column < picture->width; ++column) {
                        const int x = kGameRect.left + column;
                        const int y = kGameRect.top + row;
                        const bool covered = std::any_of(std::begin(kPlaced), std::end(kPlaced), [&](const Placed& p) {
                            return p.blanked && inside(p.rect, x, y);
                        });
                        if (covered) {
                            ASSERT_EQ(picture->pixels[static_cast<std::size_t>(row * picture->width + column)],
                                      kCoverColour)
                                << label << ": at (" << x << ", " << y << ")";
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(blanked, 0);
}

TEST(PageCover, AGameWindowNotAmongTheListedRefusesThePicture) {
    FakePlatform reality;
    set_scene(reality);
    PictureCover cover;
    EXPECT_FALSE(capture_game_only(reality, system_code_page(), 0x0D01, kGameRect, cover));
    EXPECT_FALSE(cover.known);
    EXPECT_EQ(reality.count("BitBlt"), 0);
}

}  // namespace
}  // namespace korvel::tools
