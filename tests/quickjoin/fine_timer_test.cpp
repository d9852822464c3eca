#include "quickjoin/fine_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace korvel {
namespace {

using testing::FakePlatform;
using testing::join_lines;
using Calls = std::vector<std::string>;

const Calls kFunctionsFound = {"GetProcAddress(0x70000000, timeBeginPeriod)",
                               "GetProcAddress(0x70000000, timeEndPeriod)"};
const std::string kFromSystemFolder = "LoadLibraryExA(winmm.dll, 0x800)";
const std::string kByFullPath = "LoadLibraryExA(C:\\windows\\system32\\winmm.dll, 0x08)";
const Calls kFlagRefused = {kFromSystemFolder, "GetLastError()", "GetSystemDirectoryA(1024)"};

Calls joined(std::vector<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct TimerCase {
    const char* name;
    std::function<void(FakePlatform&)> scene;
    bool granted;
    Calls begin_calls;
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
};

class FineTimerTest : public ::testing::TestWithParam<TimerCase> {};

// Whatever fails, the module is loaded from the system folder or not at all, nothing stays
// loaded when the timer was not granted, and what was granted is handed back.
TEST_P(FineTimerTest, TakesTheTimerOnlyFromTheSystemFolder) {
    const TimerCase& c = GetParam();
    FakePlatform platform;
    c.scene(platform);
    FineTimer timer;
    EXPECT_EQ(timer.begin(platform, 1), c.granted);
    EXPECT_EQ(join_lines(platform.calls), join_lines(c.begin_calls));
    EXPECT_EQ(platform.timer_periods, c.granted ? 1 : 0);
    EXPECT_EQ(platform.loaded.size(), c.granted ? 1u : 0u);

    platform.calls.clear();
    timer.end(platform);
    timer.end(platform);  // a second end does nothing
    EXPECT_EQ(platform.calls, c.granted ? (Calls{"timeEndPeriod(1)", "FreeLibrary(0x70000000)"}) : Calls{});
    EXPECT_EQ(platform.timer_periods, 0);
    EXPECT_TRUE(platform.loaded.empty());
}

void flag_refused(FakePlatform& platform) { platform.search_system32 = false; }

INSTANTIATE_TEST_SUITE_P(
    Cases, FineTimerTest,
    ::testing::Values(
        TimerCase{"FromTheSystemFolder", [](FakePlatform&) {}, true,
                  joined({{kFromSystemFolder}, kFunctionsFound, {"timeBeginPeriod(1)"}})},
        // Windows 7 without KB2533623: the full path in the system folder instead.
        TimerCase{"FlagRefusedFullPath", flag_refused, true,
                  joined({kFlagRefused, {kByFullPath}, kFunctionsFound, {"timeBeginPeriod(1)"}})},
        TimerCase{"FlagRefusedSystemFolderWithBackslash",
                  [](FakePlatform& p) {
                      flag_refused(p);
                      p.system_folder = "D:\\";
                      p.system_modules = {{"WINMM.DLL", {"timeBeginPeriod", "timeEndPeriod"}}};
                  },
                  true,
                  joined({kFlagRefused, {"LoadLibraryExA(D:\\winmm.dll, 0x08)"}, kFunctionsFound,
                          {"timeBeginPeriod(1)"}})},
        // Any other failure would be the same by the full path: no second try.
        TimerCase{"LoadFails", [](FakePlatform& p) { p.fail_call("LoadLibraryExA", 1); }, false,
                  {kFromSystemFolder, "GetLastError()"}},
        TimerCase{"NotInTheSystemFolder", [](FakePlatform& p) { p.system_modules.clear(); }, false,
                  {kFromSystemFolder, "GetLastError()"}},
        TimerCase{"LastErrorUnreadable",
                  [](FakePlatform& p) {
                      flag_refused(p);
                      p.fail_call("GetLastError", 1);
                  },
                  false, {kFromSystemFolder, "GetLastError()"}},
        TimerCase{"FlagRefusedSystemFolderUnreadable",
                  [](FakePlatform& p) {
                      flag_refused(p);
                      p.fail_call("GetSystemDirectoryA", 1);
                  },
                  false, kFlagRefused},
        TimerCase{"FlagRefusedSystemFolderTooLong",
                  [](FakePlatform& p) {
                      flag_refused(p);
                      p.system_folder = "C:\\" + std::string(1021, 's');
                  },
                  false, kFlagRefused},
        TimerCase{"FlagRefusedNoRoomForTheFileName",
                  [](FakePlatform& p) {
                      flag_refused(p);
                      p.system_folder = "C:\\" + std::string(1020, 's');
                  },
                  false, kFlagRefused},
        // A folder without its drive would be looked up from the current folder.
        TimerCase{"FlagRefusedRelativeSystemFolder",
                  [](FakePlatform& p) {
                      flag_refused(p);
                      p.system_folder = "windows\\system32";
                  },
                  false, kFlagRefused},
        TimerCase{"FlagRefusedFullPathFails",
                  [](FakePlatform& p) {
                      flag_refused(p);
                      p.fail_call("LoadLibraryExA", 2);
                  },
                  false, joined({kFlagRefused, {kByFullPath}})},
        TimerCase{"NoTimeBeginPeriod", [](FakePlatform& p) { p.fail_call("GetProcAddress", 1); }, false,
                  joined({{kFromSystemFolder}, kFunctionsFound, {"FreeLibrary(0x70000000)"}})},
        TimerCase{"NoTimeEndPeriod", [](FakePlatform& p) { p.fail_call("GetProcAddress", 2); }, false,
                  joined({{kFromSystemFolder}, kFunctionsFound, {"FreeLibrary(0x70000000)"}})},
        TimerCase{"TimerRefused", [](FakePlatform& p) { p.fail_call("timeBeginPeriod", 1); }, false,
                  joined({{kFromSystemFolder}, kFunctionsFound, {"timeBeginPeriod(1)", "FreeLibrary(0x70000000)"}})}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(FineTimerTest, FailuresAtTheEndAreNotRetried) {
    for (const char* call : {"timeEndPeriod", "FreeLibrary"}) {
        SCOPED_TRACE(call);
        FakePlatform platform;
        platform.fail_call(call, 1, true);
        FineTimer timer;
        ASSERT_TRUE(timer.begin(platform, 1));
        platform.calls.clear();
        timer.end(platform);
        timer.end(platform);
        EXPECT_EQ(platform.calls, (Calls{"timeEndPeriod(1)", "FreeLibrary(0x70000000)"}));
    }
}

TEST(LoadSystemLibraryTest, ABareNameIsNeverLoadedFromTheSearchPath) {
    FakePlatform platform;
    platform.search_system32 = false;
    platform.fail_call("LoadLibraryExA", 2, true);
    EXPECT_EQ(load_system_library(platform, "winmm.dll"), 0u);
    for (const std::string& call : platform.only({"LoadLibraryExA"})) {
        EXPECT_TRUE(call == kFromSystemFolder || call == kByFullPath) << call;
    }
}

}  // namespace
}  // namespace korvel
