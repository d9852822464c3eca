#include "app/run.h"

#include <gtest/gtest.h>

#include "common/printable.h"

#include <string>
#include <vector>

#include "common/text.h"
#include "platform/fake_platform.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using testing::join_lines;
using Calls = std::vector<std::string>;

// Keeps what a run reported, in order.
class RecordingObserver final : public RunObserver {
public:
    void located(const char*, const char* folder, const char* settings) override {
        events.push_back(std::string("located ") + folder + " " + settings);
    }
    void settings_read(const Login& login, const QuickJoinSettings& quick_join) override {
        events.push_back(std::string("settings ") + login.user_name + " " + std::to_string(quick_join.enabled));
    }
    void rewritten(const char* input, const GameCommand* command) override {
        events.push_back(std::string("rewritten ") + (command ? command->extra_arguments : "(refused)") + " from " +
                         std::to_string(std::string(input).size()));
    }
    void window_found(WindowHandle window) override { events.push_back("window " + std::to_string(window)); }
    void finished(RunOutcome outcome, const char* path) override {
        events.push_back("finished " + std::to_string(static_cast<int>(outcome)) + " " + path);
    }
    std::vector<std::string> events;
};

class RunTest : public ::testing::Test {
protected:
    void launch_as(const std::string& path, const std::string& arguments) {
        platform.module_path = path;
        platform.command_line = "\"" + path + "\" " + arguments;
    }

    FakePlatform platform;
};

TEST_F(RunTest, StartsTheGameWithTheStoredLoginAndExitsAtOnce) {
    launch_as("C:\\Games\\Game\\korvel.exe", "+joinServer 10.0.0.5 +port 16567");
    platform.files["C:\\Games\\Game\\korvel.ini"] = "[USER_INFO]\nUSER_NAME=Rookie\n";
    EXPECT_EQ(run(platform), 0);
    const std::string ini = "C:\\Games\\Game\\korvel.ini";
    EXPECT_EQ(join_lines(platform.calls),
              join_lines({
                  "GetModuleHandleA(NULL)",
                  "GetModuleFileNameA(0x400000, 1024)",
                  "GetPrivateProfileStringA(USER_INFO, USER_NAME, \"\", 100, " + ini + ")",
                  "GetPrivateProfileStringA(USER_INFO, USER_PASSWORD, \"\", 100, " + ini + ")",
                  "GetPrivateProfileStringA(QUICK_JOIN, QUICK_JOIN, \"\", 100, " + ini + ")",
                  "GetCommandLineA()",
                  "CreateProcessA(\"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 "
                  "+playerName Rookie)",
              }));
}

struct NameCase {
    const char* path;
    const char* settings_path;  // nullptr: the launcher stops before reading settings
    const char* game_command_line;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << testing::printable(c.path); }
};

class LauncherNameTest : public RunTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LauncherNameTest, OnlyANameEndingInKorvelExeRuns) {
    const NameCase& c = GetParam();
    launch_as(c.path, "+port 1");
    if (c.settings_path) platform.files[c.settings_path] = "[USER_INFO]\nUSER_NAME=Found\n";
    EXPECT_EQ(run(platform), 0);
    if (c.settings_path == nullptr) {
        EXPECT_EQ(platform.calls, (Calls{"GetModuleHandleA(NULL)", "GetModuleFileNameA(0x400000, 1024)"}));
        EXPECT_TRUE(platform.started.empty());
    } else {
        EXPECT_EQ(platform.started, Calls{c.game_command_line});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherNameTest,
    ::testing::Values(
        NameCase{"C:\\G\\KORVEL.EXE", "C:\\G\\korvel.ini", "\"C:\\G\\BF2.exe\" +restart 1 +port 1 +playerName Found"},
        NameCase{"C:\\G\\KorVel.Exe", "C:\\G\\korvel.ini", "\"C:\\G\\BF2.exe\" +restart 1 +port 1 +playerName Found"},
        NameCase{"C:\\G\\xkorvel.exe", "C:\\G\\xkorvel.ini",
                 "\"C:\\G\\xBF2.exe\" +restart 1 +port 1 +playerName Found"},
        // A bare file name is looked up in the Windows folder, as the profile reader does.
        NameCase{"xkorvel.exe", "C:\\windows\\xkorvel.ini", "\"xBF2.exe\" +restart 1 +port 1 +playerName Found"},
        NameCase{"korvel.exe", nullptr, nullptr}, NameCase{"C:\\G\\korvel2.exe", nullptr, nullptr},
        NameCase{"C:\\G\\korvel.exe.bak", nullptr, nullptr}, NameCase{"C:\\G\\korvel.ex", nullptr, nullptr},
        NameCase{"C:\\G\\BF2.exe", nullptr, nullptr}, NameCase{"", nullptr, nullptr}));

TEST_F(RunTest, TellsAnObserverWhatItFoundAtEachStage) {
    launch_as("C:\\G\\korvel.exe", "+port 1");
    platform.files["C:\\G\\korvel.ini"] = "[USER_INFO]\nUSER_NAME=Rookie\n";
    RecordingObserver observer;
    EXPECT_EQ(run(platform, &observer), 0);
    EXPECT_EQ(observer.events, (Calls{"located C:\\G\\ C:\\G\\korvel.ini", "settings Rookie 0",
                                      "rewritten +restart 1 +port 1 +playerName Rookie from 7",
                                      "finished 5 C:\\G\\korvel.exe"}));

    const std::pair<std::string, Calls> stops[] = {
        {"C:\\G\\other.exe", {"finished 2 C:\\G\\other.exe"}},
        {"C:" + std::string(2000, 'd') + "\\korvel.exe", {"finished 1 "}},
    };
    for (const auto& [path, events] : stops) {
        platform = FakePlatform{};
        launch_as(path, "+port 1");
        RecordingObserver stopped;
        run(platform, &stopped);
        EXPECT_EQ(stopped.events, events);
    }

    platform = FakePlatform{};
    launch_as("C:\\G\\korvel.exe", std::string(1024, 'x'));
    RecordingObserver refused;
    run(platform, &refused);
    EXPECT_EQ(refused.events, (Calls{"located C:\\G\\ C:\\G\\korvel.ini", "settings  0",
                                     "rewritten (refused) from 1024", "finished 3 C:\\G\\korvel.exe"}));
}

TEST_F(RunTest, NoSettingsFileStartsTheGameWithoutLogin) {
    launch_as("C:\\Games\\Game\\korvel.exe", "+joinServer 10.0.0.5 +port 16567");
    EXPECT_EQ(run(platform), 0);
    EXPECT_EQ(platform.started, Calls{"\"C:\\Games\\Game\\BF2.exe\" +joinServer 10.0.0.5 +port 16567"});
}

TEST_F(RunTest, EmptyInputKeepsOneBlankAfterTheGamePath) {
    launch_as("C:\\Games\\Game\\korvel.exe", "");
    EXPECT_EQ(run(platform), 0);
    EXPECT_EQ(platform.started, Calls{"\"C:\\Games\\Game\\BF2.exe\" "});
}

TEST_F(RunTest, QuickJoinWithoutAGameWindowStartsTheGameAsUsual) {
    const std::string arguments = "+joinServer 10.0.0.5 +port 16567 +password pw";
    launch_as("C:\\Games\\Game\\korvel.exe", arguments);
    const Calls plain = (run(platform), platform.started);

    platform = FakePlatform{};
    launch_as("C:\\Games\\Game\\korvel.exe", arguments);
    platform.files["C:\\Games\\Game\\korvel.ini"] = "[QUICK_JOIN]\nQUICK_JOIN=1\nSEQ_AUTO_CALC=1\n";
    platform.windows.push_back({0x10, "BF2", 0, {}, true});
    platform.windows.push_back({0x20, "bf2 (v1.5)", 0, {}, true});
    EXPECT_EQ(run(platform), 0);
    EXPECT_EQ(platform.started, plain);
    EXPECT_EQ(platform.count("EnumWindows"), 1);
    EXPECT_EQ(platform.count("GetWindowTextA"), 2);
    EXPECT_EQ(platform.count("SetCursorPos") + platform.count("keybd_event"), 0);
}

TEST_F(RunTest, LongestPathRunsAndAPathThatFillsTheBufferDoesNot) {
    const std::string tail = "\\korvel.exe";
    const std::string longest = "C:" + std::string(kPathSize - 1 - 2 - tail.size(), 'd') + tail;
    ASSERT_EQ(longest.size(), kPathSize - 1);
    launch_as(longest, "+port 1");
    EXPECT_EQ(run(platform), 0);
    EXPECT_EQ(platform.started.size(), 1u);

    // 1024 characters and more fill the buffer without a terminator, as Windows XP leaves it.
    for (std::size_t length : {kPathSize, kPathSize + 1, std::size_t{5000}}) {
        platform = FakePlatform{};
        launch_as("C:" + std::string(length - 2 - tail.size(), 'd') + tail, "+port 1");
        EXPECT_EQ(run(platform), 0);
        EXPECT_EQ(platform.calls, (Calls{"GetModuleHandleA(NULL)", "GetModuleFileNameA(0x400000, 1024)"})) << length;
    }
}

TEST_F(RunTest, InputLongerThanTheSplitterTakesStartsNothing) {
    for (std::size_t length : {std::size_t{1023}, std::size_t{1024}, std::size_t{2048}, std::size_t{30000}}) {
        platform = FakePlatform{};
        launch_as("C:\\Games\\Game\\korvel.exe", "+port 1 +menu " + std::string(length - 14, 'x'));
        EXPECT_EQ(run(platform), 0);
        EXPECT_EQ(platform.started.size(), length <= 1023 ? 1u : 0u) << length;
    }
}

// The browser's options whose quoting would run on into the options after them: the game is
// not started at all. Balanced quoting goes through as before.
TEST_F(RunTest, AnOptionThatLeavesQuotingOpenStartsNothing) {
    struct Case {
        const char* arguments;
        const char* started;  // nullptr: nothing
    };
    const Case cases[] = {
        {"+joinServer 10.0.0.5 +password a\"b", nullptr},
        {"+joinServer 10.0.0.5 +password \"x +joinServer 6.6.6.6 +port 1", nullptr},
        {"+joinServer \"10.0.0.5 +port 1", nullptr},
        {"+playerName Bob\\\\\" +port 1", nullptr},
        {"+menu \"1 +joinServer 10.0.0.5", nullptr},
        {"+joinServer 10.0.0.5 +password \"p w!\"",
         "\"C:\\Games\\Game\\BF2.exe\" +joinServer 10.0.0.5 +password \"p w!\" +playerName Rookie"},
        {"+joinServer 10.0.0.5 +password a\\\"b",
         "\"C:\\Games\\Game\\BF2.exe\" +joinServer 10.0.0.5 +password a\\\"b +playerName Rookie"},
        // The value of a restart option is never written out: +restart 1 is.
        {"+restart \"0", "\"C:\\Games\\Game\\BF2.exe\" +restart 1 +playerName Rookie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        platform = FakePlatform{};
        launch_as("C:\\Games\\Game\\korvel.exe", c.arguments);
        platform.files["C:\\Games\\Game\\korvel.ini"] = "[USER_INFO]\nUSER_NAME=Rookie\n";
        RecordingObserver observer;
        EXPECT_EQ(run(platform, &observer), 0);
        if (c.started) {
            EXPECT_EQ(platform.started, Calls{c.started});
            EXPECT_EQ(observer.events.back(), "finished 5 C:\\Games\\Game\\korvel.exe");
        } else {
            EXPECT_EQ(platform.count("CreateProcessA"), 0);
            EXPECT_EQ(observer.events.back(), "finished 6 C:\\Games\\Game\\korvel.exe");
            EXPECT_EQ(platform.calls.back(), "GetCommandLineA()");
        }
    }
}

TEST_F(RunTest, AStoredLoginValueThatLeavesQuotingOpenIsNotSent) {
    const std::string ini = "C:\\Games\\Game\\korvel.ini";
    const std::pair<std::string, std::string> cases[] = {
        {"USER_NAME=Roo\"kie\nUSER_PASSWORD=acct-secret\n",
         "\"C:\\Games\\Game\\BF2.exe\" +joinServer 10.0.0.5 +port 16567 +playerPassword acct-secret"},
        {"USER_NAME=Rookie\nUSER_PASSWORD=acct\\\\\"secret\n",
         "\"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie"},
        {"USER_NAME=\"Rookie\nUSER_PASSWORD=\"\"\"\n",
         "\"C:\\Games\\Game\\BF2.exe\" +joinServer 10.0.0.5 +port 16567"},
        {"USER_NAME=Big \"Rookie\"\nUSER_PASSWORD=a\\\"b\n",
         "\"C:\\Games\\Game\\BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Big \"Rookie\" "
         "+playerPassword a\\\"b"},
    };
    for (const auto& [login, started] : cases) {
        SCOPED_TRACE(login);
        platform = FakePlatform{};
        launch_as("C:\\Games\\Game\\korvel.exe", "+joinServer 10.0.0.5 +port 16567");
        platform.files[ini] = "[USER_INFO]\n" + login;
        EXPECT_EQ(run(platform), 0);
        EXPECT_EQ(platform.started, Calls{started});
    }
}

TEST_F(RunTest, EveryPlatformFailureOnTheLaunchPathEndsQuietly) {
    struct FaultCase {
        const char* call;
        int nth;
        std::size_t games_started;
    };
    const FaultCase cases[] = {
        {"GetModuleHandleA", 1, 0}, {"GetModuleFileNameA", 1, 0},
        // A failed settings read counts as an empty value; the game is still started.
        {"GetPrivateProfileStringA", 1, 1}, {"GetPrivateProfileStringA", 3, 1},
        // GetCommandLineA failing reads as empty input.
        {"GetCommandLineA", 1, 1}, {"CreateProcessA", 1, 0},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " #" + std::to_string(c.nth));
        platform = FakePlatform{};
        launch_as("C:\\Games\\Game\\korvel.exe", "+port 1");
        platform.files["C:\\Games\\Game\\korvel.ini"] = "[USER_INFO]\nUSER_NAME=Rookie\n";
        platform.fail_call(c.call, c.nth, true);
        EXPECT_EQ(run(platform), 0);
        EXPECT_EQ(platform.started.size(), c.games_started);
    }
}

}  // namespace
}  // namespace korvel
