// Japanese text in Wine's console windows, read off the screen (GetDC(NULL) and BitBlt, as a
// screenshot of the display): korvel-calibrate --lang ja on a console window of its own draws
// its Japanese with an installed Japanese face (Debian's fonts-noto-cjk, which
// tools/install-deps.sh installs), which Wine's console does not pick by itself; on a console
// it shares (the stand-in console, as a player's command prompt) the font stays Wine's own,
// whose Japanese is boxes, and the English first line says how to read the rest.
//
// Whether a row of the screen shows glyphs or boxes: every missing character is drawn as the
// same box, so a row of boxes has a handful of different pixel columns (a box's two sides and
// its middle); a row of Japanese glyphs has many. The shared console's boxes prove that the
// measure tells the two apart.
//
// These cases run in a seat of their own (the desktop group), where no other case's window can
// cover the console window.
#include <cstdint>
#include <cwchar>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "console_program.h"
#include "scene.h"
#include "tools_shared/console_font.h"

namespace korvel::e2e {
namespace {

constexpr unsigned long kShownWithinMs = 15000;
// A tool on a console of its own asks for Enter well within this (measured: 0.3 s).
constexpr unsigned long kWaitingByMs = 1500;

// The first line of the English text that tells how to read the rest (tools_shared's
// console_no_japanese).
constexpr const wchar_t* kEnglishFirstLine =
    L"This console's font has no Japanese: run again with --lang en for English.";
// korvel-calibrate's "ゲームウィンドウが見つかりません。" and the held console's question,
// "キーを押すとこのウィンドウを閉じます。".
constexpr const wchar_t* kNoGameWindow =
    L"\x30B2\x30FC\x30E0\x30A6\x30A3\x30F3\x30C9\x30A6\x304C\x898B\x3064\x304B\x308A\x307E\x305B\x3093\x3002";
constexpr const wchar_t* kQuestion =
    L"\x30AD\x30FC\x3092\x62BC\x3059\x3068\x3053\x306E\x30A6\x30A3\x30F3\x30C9\x30A6\x3092\x9589\x3058\x307E\x3059"
    L"\x3002";

// HKCU\Console FaceName, the face Wine's new consoles take; empty when not set.
std::wstring registry_face() {
    wchar_t face[64] = {};
    DWORD size = sizeof face - sizeof face[0];
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Console", 0, KEY_READ, &key) != ERROR_SUCCESS) return std::wstring();
    const LONG read = RegQueryValueExW(key, L"FaceName", nullptr, nullptr, reinterpret_cast<BYTE*>(face), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS ? std::wstring(face) : std::wstring();
}

// The buffer's row that holds text, and the cell where it begins; false when no row does.
bool find_text(const ConsoleView& view, const std::wstring& text, int& row, int& column) {
    const std::size_t at = view.screen.find(text);
    if (at == std::wstring::npos || view.columns <= 0) return false;
    row = static_cast<int>(at / static_cast<std::size_t>(view.columns));
    column = static_cast<int>(at % static_cast<std::size_t>(view.columns));
    return true;
}

// What the screen shows of one row of the console window from a cell to another (to the
// window's right edge when to is 0): how many columns of pixels have ink (a colour other than
// the band's commonest, its background), and how many different such columns there are.
struct Ink {
    int columns = 0;
    int different = 0;
};

bool read_row(const ConsoleView& view, int row, int from, int to, Ink& ink) {
    const HWND window = static_cast<HWND>(view.window);
    // In front of every other window, so that the screen shows the console's own pixels.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    RECT client = {};
    POINT origin = {0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin)) return false;
    const int left = from * view.cell_width;
    const int right = to > 0 ? to * view.cell_width : client.right;
    const int top = (row - view.top_row) * view.cell_height;
    const int width = (right < client.right ? right : client.right) - left;
    const int height = view.cell_height;
    if (width <= 0 || height <= 0 || top < 0 || top + height > client.bottom) return false;
    const POINT middle = {origin.x + left + width / 2, origin.y + top + height / 2};
    if (WindowFromPoint(middle) != window) return false;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    std::vector<std::uint32_t> pixels;
    if (bitmap != nullptr && memory != nullptr) {
        const HGDIOBJ before = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, width, height, screen, origin.x + left, origin.y + top, SRCCOPY) != FALSE;
        GdiFlush();
        const auto* start = static_cast<const std::uint32_t*>(bits);
        pixels.assign(start, start + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        SelectObject(memory, before);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!copied) return false;

    std::map<std::uint32_t, std::size_t> counts;
    for (const std::uint32_t pixel : pixels) ++counts[pixel];
    std::uint32_t background = 0;
    std::size_t most = 0;
    for (const auto& count : counts) {
        if (count.second > most) {
            most = count.second;
            background = count.first;
        }
    }
    std::set<std::string> different;
    ink = Ink();
    for (int x = 0; x < width; ++x) {
        std::string column(static_cast<std::size_t>(height), '.');
        bool inked = false;
        for (int y = 0; y < height; ++y) {
            if (pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x] != background) {
                column[static_cast<std::size_t>(y)] = '#';
                inked = true;
            }
        }
        if (!inked) continue;
        ++ink.columns;
        different.insert(column);
    }
    ink.different = static_cast<int>(different.size());
    return true;
}

// The row as the screen shows it once the console has drawn it: the console draws a while
// after the text is in its buffer (measured: up to most of a second after a shared console's
// program has ended), so the row is read again until it is as expected or three seconds
// have passed; the last reading.
Ink drawn_row(const ConsoleView& view, int row, int from, int to, const std::function<bool(const Ink&)>& expected) {
    Ink ink;
    const ULONGLONG by = GetTickCount64() + 3000;
    while (!(read_row(view, row, from, to, ink) && expected(ink)) && GetTickCount64() < by) Sleep(50);
    return ink;
}

// Waits until the console's buffer holds text; the view then.
bool view_with(const ConsoleProgram& program, const std::wstring& text, ConsoleView& view) {
    const ULONGLONG by = GetTickCount64() + kShownWithinMs;
    do {
        view = ConsoleView();
        if (program.console_view(view) && view.screen.find(text) != std::wstring::npos) return true;
        Sleep(50);
    } while (GetTickCount64() < by);
    return false;
}

std::wstring wide(const char16_t* text) { return std::wstring(text, text + std::char_traits<char16_t>::length(text)); }

class ConsoleFont : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.write_game_file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=Rookie\r\n"));
        command = "\"" + calibrate_program() + "\" --lang ja --dir \"" +
                  scene.game_folder().substr(0, scene.game_folder().size() - 1) + "\"";
    }
    Scene scene;
    std::string command;
};

// On a console window of its own, Wine's pick (DejaVu Sans Mono, without Japanese) gives way
// to the installed Japanese face while the tool runs; the screen shows glyphs, and the
// registry's face, which every new console takes, stays Wine's.
TEST_F(ConsoleFont, OwnConsoleWindowDrawsJapaneseGlyphs) {
    ConsoleProgram tool;
    ASSERT_TRUE(tool.start_with_flags(command, CREATE_NEW_CONSOLE));
    ConsoleView view;
    // Attached to its console, this process would count among the console's processes: it
    // looks only once the tool waits for Enter.
    ASSERT_TRUE(tool.still_running_after(kWaitingByMs)) << "it did not wait for Enter on its own console";
    ASSERT_TRUE(view_with(tool, kQuestion, view)) << narrow(view.screen);
    EXPECT_EQ(narrow(view.face), narrow(wide(tools::kJapaneseFaces[0]))) << "fonts-noto-cjk's face";
    EXPECT_EQ(view.screen.find(kEnglishFirstLine), std::wstring::npos) << narrow(view.screen);
    int row = 0;
    int column = 0;
    ASSERT_TRUE(find_text(view, kQuestion, row, column));
    const Ink glyphs = drawn_row(view, row, column, 0, [](const Ink& ink) { return ink.different >= 40; });
    // 19 characters, 3 of them twice: measured 86 different columns (a row of boxes: 2).
    EXPECT_GE(glyphs.different, 40) << "the question is drawn as boxes: " << glyphs.columns << " columns with ink";
    ASSERT_TRUE(tool.press_enter());
    EXPECT_EQ(tool.finish(kShownWithinMs), 1u) << "no game window: 1";
    EXPECT_NE(narrow(registry_face()), narrow(view.face)) << "the console's font was saved for every console";
}

// On a console it shares, the player's font stays (Wine's, drawing boxes for Japanese), and the
// English first line, drawn on the screen, says how to read the rest.
TEST_F(ConsoleFont, SharedConsoleSaysInEnglishFirstHowToReadIt) {
    const std::string event = "korvel-e2e-font-console-" + std::to_string(GetCurrentProcessId());
    const HANDLE done = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    ASSERT_NE(done, nullptr);
    ConsoleProgram console;
    ASSERT_TRUE(console.start_with_flags(
        "\"" + windows_path(KORVEL_E2E_STAND_IN_CONSOLE) + "\" 80 " + event + " " + command, CREATE_NEW_CONSOLE));
    const bool ended = WaitForSingleObject(done, kShownWithinMs) == WAIT_OBJECT_0;
    CloseHandle(done);
    ASSERT_TRUE(ended) << "the tool did not end on the shared console";
    ConsoleView view;
    ASSERT_TRUE(view_with(console, kNoGameWindow, view)) << narrow(view.screen);
    EXPECT_EQ(narrow(view.face), narrow(registry_face())) << "the player's font was changed";
    ASSERT_EQ(view.screen.find(kEnglishFirstLine), 0u) << narrow(view.screen);
    const Ink english = drawn_row(view, 0, 0, 0, [](const Ink& ink) { return ink.different >= 30; });
    EXPECT_GE(english.different, 30) << "the English line is not on the screen";
    int row = 0;
    int column = 0;
    ASSERT_TRUE(find_text(view, kNoGameWindow, row, column));
    // Here each character is one cell of Wine's pick, each drawn as the same box.
    // Once drawn (each box has ink in every one of its columns), the row stays as it is.
    const int cells = static_cast<int>(std::wcslen(kNoGameWindow));
    Ink before;
    const Ink boxes = drawn_row(view, row, column, column + cells, [&before, cells](const Ink& ink) {
        const bool same = ink.columns == before.columns && ink.different == before.different;
        before = ink;
        return same && ink.columns >= cells * 2;
    });
    EXPECT_GE(boxes.columns, cells * 2) << "the row was not drawn";
    EXPECT_LE(boxes.different, 8) << "Wine's own pick draws Japanese: the boxes this case proves the measure with are not there";
    ASSERT_TRUE(console.press_enter());
    EXPECT_EQ(console.finish(kShownWithinMs), 1u);
}

}  // namespace
}  // namespace korvel::e2e
