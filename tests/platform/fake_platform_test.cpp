// The fake is the judge of every unit test, so its own scripting has to be right.
#include "platform/fake_platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvel::testing {
namespace {

using Calls = std::vector<std::string>;

TEST(FakePlatformTest, FailsTheNthCallOnceOrFromThenOn) {
    FakePlatform platform;
    platform.fail_call("GetModuleHandleA", 2);
    platform.fail_call("GetForegroundWindow", 2, true);
    platform.foreground = 0x5;
    std::vector<ModuleHandle> modules;
    std::vector<WindowHandle> foregrounds;
    for (int i = 0; i < 3; ++i) {
        modules.push_back(platform.own_module());
        foregrounds.push_back(platform.foreground_window());
    }
    EXPECT_EQ(modules, (std::vector<ModuleHandle>{0x400000, 0, 0x400000}));
    EXPECT_EQ(foregrounds, (std::vector<WindowHandle>{0x5, 0, 0}));
}

TEST(FakePlatformTest, HooksRunRightAfterTheirCallAndChangeWhatLaterCallsSee) {
    FakePlatform platform;
    platform.windows = {{0x1, "BF2 (", 0, {0, 0, 800, 600}, true}, {0x2, "other", 0, {}, true}};
    platform.foreground = 0x1;
    platform.after_call("Sleep", 2, [&] { platform.foreground = 0x2; });
    platform.after_call("SetCursorPos", 1, [&] { platform.close_window(0x1); });
    std::vector<WindowHandle> seen;
    for (int i = 0; i < 3; ++i) {
        seen.push_back(platform.foreground_window());
        platform.sleep(1);
    }
    EXPECT_EQ(seen, (std::vector<WindowHandle>{0x1, 0x1, 0x2}));

    WindowRect rect{7, 7, 7, 7};
    EXPECT_TRUE(platform.window_rect(0x1, rect));
    platform.set_cursor_pos(3, 4);
    rect = {7, 7, 7, 7};
    EXPECT_FALSE(platform.window_rect(0x1, rect));
    EXPECT_EQ(rect.left, 7);  // a failed read leaves the rectangle alone
    EXPECT_EQ(platform.window_style(0x1), 0u);
}

TEST(FakePlatformTest, ModuleFileNameFillsATooSmallBufferWithoutATerminator) {
    FakePlatform platform;
    platform.module_path = "C:\\abc\\korvel.exe";  // 17 characters
    char buffer[17];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(platform.module_file_name(platform.module, buffer, sizeof buffer), 17u);
    EXPECT_EQ(std::string(buffer, sizeof buffer), platform.module_path);

    char roomy[18];
    EXPECT_EQ(platform.module_file_name(platform.module, roomy, sizeof roomy), 17u);
    EXPECT_STREQ(roomy, "C:\\abc\\korvel.exe");
}

TEST(FakePlatformTest, EnumerationSkipsClosedWindowsAndStopsWhenTheVisitorSaysSo) {
    FakePlatform platform;
    platform.windows = {{0x1, "a", 0, {}, true}, {0x2, "b", 0, {}, false}, {0x3, "c", 0, {}, true},
                        {0x4, "d", 0, {}, true}};
    std::vector<WindowHandle> visited;
    auto visitor = [](WindowHandle window, void* context) {
        auto& list = *static_cast<std::vector<WindowHandle>*>(context);
        list.push_back(window);
        return window != 0x3;
    };
    platform.enum_windows(visitor, &visited);
    EXPECT_EQ(visited, (std::vector<WindowHandle>{0x1, 0x3}));
}

TEST(FakePlatformTest, ForegroundIsGrantedOnlyToOpenWindowsWhenAllowed) {
    FakePlatform platform;
    platform.windows = {{0x1, "a", 0, {}, true}, {0x2, "b", 0, {}, false}};
    EXPECT_FALSE(platform.set_foreground_window(0x2));
    EXPECT_EQ(platform.foreground, kNoWindow);
    platform.grant_foreground = false;
    EXPECT_FALSE(platform.set_foreground_window(0x1));
    platform.grant_foreground = true;
    EXPECT_TRUE(platform.set_foreground_window(0x1));
    EXPECT_EQ(platform.only({"SetForegroundWindow"}),
              (Calls{"SetForegroundWindow(0x02)", "SetForegroundWindow(0x01)", "SetForegroundWindow(0x01)"}));
}

// The owner rules, as checked against Wine in the end-to-end StandInWindowRules cases.
TEST(FakePlatformTest, AnswersForAWindowsOwnerAsWindowsDoes) {
    FakePlatform platform;
    platform.windows = {{0x1, "BF2 (", 0, {}, true}, {0x2, "notes", 0, {}, true}};
    platform.windows[1].image_path = "C:\\Windows\\notepad.exe";
    platform.window_processes[0x2] = 0x77;

    std::uint32_t process_id = 0;
    EXPECT_EQ(platform.window_thread(0x1, &process_id), 0x1001u);
    EXPECT_EQ(process_id, 0x2001u);
    EXPECT_EQ(platform.window_thread(0x2, &process_id), 0x1002u);
    EXPECT_EQ(process_id, 0x77u);
    const ProcessHandle notes = platform.open_process(0x77);
    EXPECT_EQ(notes, 0x3077u);
    EXPECT_EQ(platform.open_process(0x78), kNoProcess);  // no such process

    // The path and its terminator fit exactly; one character less is an error.
    const std::string path = "C:\\Windows\\notepad.exe";
    char buffer[64];
    std::uint32_t size = static_cast<std::uint32_t>(path.size() + 1);
    EXPECT_TRUE(platform.process_image_name(notes, buffer, size));
    EXPECT_EQ(size, path.size());
    EXPECT_STREQ(buffer, path.c_str());
    size = static_cast<std::uint32_t>(path.size());
    EXPECT_FALSE(platform.process_image_name(notes, buffer, size));

    EXPECT_EQ(platform.open_process_handles(), (std::vector<ProcessHandle>{0x3077}));
    EXPECT_TRUE(platform.close_handle(notes));
    EXPECT_FALSE(platform.close_handle(notes));  // closed already
    EXPECT_FALSE(platform.process_image_name(notes, buffer, size));
    EXPECT_TRUE(platform.open_process_handles().empty());

    // A window that is gone has no thread and leaves the process id as it was.
    platform.close_window(0x2);
    process_id = 0x1234;
    EXPECT_EQ(platform.window_thread(0x2, &process_id), 0u);
    EXPECT_EQ(process_id, 0x1234u);
    EXPECT_EQ(platform.calls[0], "GetWindowThreadProcessId(0x01, &process_id)");
    EXPECT_EQ(platform.calls[2], "OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0x77)");
    EXPECT_EQ(platform.calls[4], "QueryFullProcessImageNameA(0x3077, 0, 23)");
}

TEST(FakePlatformTest, AWindowAnswersUnlessItIsSilentClosedOrTheCallFails) {
    FakePlatform platform;
    platform.windows = {{0x1, "BF2 (", 0, {}, true}, {0x2, "BF2 (", 0, {}, true}};
    platform.windows[1].answers = false;
    EXPECT_TRUE(platform.window_answers(0x1, 5000));
    EXPECT_FALSE(platform.window_answers(0x2, 5000));
    platform.fail_call("SendMessageTimeoutA", 3);
    EXPECT_FALSE(platform.window_answers(0x1, 5000));
    platform.close_window(0x1);
    EXPECT_FALSE(platform.window_answers(0x1, 5000));
    EXPECT_EQ(platform.calls[0], "SendMessageTimeoutA(0x01, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000)");
}

}  // namespace
}  // namespace korvel::testing
