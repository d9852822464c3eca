// A winmm.dll planted beside korvel.exe or korvel-explain.exe, under Wine told to prefer a
// program's own winmm.dll (WINEDLLOVERRIDES=winmm=n,b, as Windows' search order has it for
// any DLL that is not a known one): neither program loads it, on the launch road or on the
// quick-join road. A control program that imports winmm.dll the ordinary way does load it
// from its folder, so the plant is where it would be found.
//
// Wine reads the overrides from the environment it was started with, so this program must be
// started with them (CTest does: KORVEL_WINE_EXTRA_OVERRIDES for wine-run.sh).
//
// The plant leaves a line with the loading program's path in a marker file when it is
// loaded (winmm_marker.cpp).
#include <cstring>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "game_window.h"
#include "process_run.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

constexpr const char* kOverridesVariable = "WINEDLLOVERRIDES";
constexpr const char* kMarkerVariable = "KORVEL_TEST_WINMM_MARKER";
constexpr const char* kPreferPlanted = "winmm=n,b";
constexpr unsigned long kRunTimeoutMs = 30000;

std::string built(const char* path) { return windows_path(path); }

// Sets an environment variable of this process (and so of every program it starts) for the
// life of the object, and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        char old[4096];
        const DWORD length = GetEnvironmentVariableA(name, old, sizeof old);
        had_ = length > 0 && length < sizeof old;
        if (had_) old_.assign(old, length);
        SetEnvironmentVariableA(name, value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableA(name_, had_ ? old_.c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// A scene whose game folder holds the plant, with Wine told to prefer it and the plant told
// where to leave its marker.
class PlantedScene {
public:
    PlantedScene() : marker_path_(scene_.root() + "winmm-loaded.txt"), marker_(kMarkerVariable, marker_path_) {
        char overrides[1024];
        const DWORD length = GetEnvironmentVariableA(kOverridesVariable, overrides, sizeof overrides);
        preferred_ = length > 0 && length < sizeof overrides && std::strstr(overrides, kPreferPlanted) != nullptr;
        planted_ = copy_file(built(KORVEL_E2E_WINMM_MARKER), scene_.game_folder() + "winmm.dll");
    }

    Scene& scene() { return scene_; }
    // Planted, and Wine started so as to prefer it.
    bool planted() const { return planted_ && preferred_; }
    // The programs that loaded the plant, one path each.
    std::vector<std::string> loaded_by() const {
        std::vector<std::string> programs;
        const std::string text = read_file(marker_path_);
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            programs.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return programs;
    }
    bool loaded_by(const std::string& program) const {
        for (const std::string& loaded : loaded_by()) {
            if (lstrcmpiA(loaded.c_str(), program.c_str()) == 0) return true;
        }
        return false;
    }
    std::string report() const {
        std::string text = "the plant was loaded by:";
        for (const std::string& loaded : loaded_by()) text += "\n  " + loaded;
        return text;
    }

private:
    Scene scene_;
    std::string marker_path_;
    ScopedVariable marker_;
    bool planted_ = false;
    bool preferred_ = false;
};

constexpr const char* kNotPreferred =
    "no winmm.dll planted, or Wine not started with WINEDLLOVERRIDES holding winmm=n,b";

const std::string kJoin = " +joinServer 10.0.0.5 +port 16567 +password pw";
const std::string kQuickJoin = "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=0\r\n";

// Each case in a scene of its own with the plant in the game folder.
class PlantedWinmmTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(planted.planted()) << kNotPreferred; }

    // korvel.exe and the stand-in game in the game folder; the launcher's path.
    std::string install_korvel() {
        Scene& scene = planted.scene();
        EXPECT_TRUE(scene.install_launcher("korvel.exe"));
        EXPECT_TRUE(scene.install_game("BF2.exe"));
        return scene.game_folder() + "korvel.exe";
    }
    ProcessRun run_korvel(const std::string& launcher) {
        const ProcessRun run = planted.scene().launch("\"" + launcher + "\"" + kJoin, planted.scene().browser_folder());
        EXPECT_TRUE(run.created) << run.create_error;
        EXPECT_EQ(run.exit_code, 0u);
        return run;
    }

    PlantedScene planted;
};

class PlantedWinmmDesktopTest : public PlantedWinmmTest {};

TEST_F(PlantedWinmmTest, AProgramThatImportsWinmmLoadsThePlantFromItsFolder) {
    const std::string importer = planted.scene().game_folder() + "importer.exe";
    ASSERT_TRUE(copy_file(built(KORVEL_E2E_WINMM_IMPORTER), importer));
    const ProcessRun run = run_process("\"" + importer + "\"", planted.scene().browser_folder(), kRunTimeoutMs);
    ASSERT_TRUE(run.created) << run.create_error;
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_TRUE(planted.loaded_by(importer)) << planted.report();
}

TEST_F(PlantedWinmmTest, KorvelStartingTheGameDoesNotLoadIt) {
    const std::string launcher = install_korvel();
    run_korvel(launcher);
    bool ok = false;
    EXPECT_EQ(planted.scene().game_starts(ok).size(), 1u) << "the game was not started";
    EXPECT_FALSE(planted.loaded_by(launcher)) << planted.report();
}

// korvel-explain, beside the plant, on both roads (the quick-join one with a given window).
TEST_F(PlantedWinmmTest, KorvelExplainDoesNotLoadIt) {
    Scene& scene = planted.scene();
    const std::string explain = scene.game_folder() + "korvel-explain.exe";
    ASSERT_TRUE(copy_file(explain_program(), explain));
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    for (const bool quick_join : {false, true}) {
        SCOPED_TRACE(quick_join ? "quick join" : "launch");
        if (quick_join) ASSERT_TRUE(scene.write_game_file("korvel.ini", kQuickJoin));
        const std::string window = quick_join ? " --window 800x600+100+80,caption" : "";
        const std::string output = scene.root() + "explained.txt";
        // Its report goes to a file, through the command interpreter.
        const std::string command = "cmd /c \"\"" + explain + "\" --dir \"" + folder + "\"" + window + " --" + kJoin +
                                    " > \"" + output + "\"\"";
        const ProcessRun run = run_process(command, scene.browser_folder(), kRunTimeoutMs);
        ASSERT_TRUE(run.created) << run.create_error;
        const std::string report = read_file(output);
        EXPECT_EQ(run.exit_code, 0u) << report;
        EXPECT_NE(report.find(quick_join ? "What korvel does: quick join" : "What korvel does: start the game"), std::string::npos) << report;
        EXPECT_FALSE(planted.loaded_by(explain)) << planted.report();
    }
}

// On the desktop: the stand-in game's window is up and korvel drives it.
TEST_F(PlantedWinmmDesktopTest, KorvelQuickJoiningDoesNotLoadIt) {
    const std::string launcher = install_korvel();
    Scene& scene = planted.scene();
    ASSERT_TRUE(scene.write_game_file("korvel.ini", kQuickJoin));
    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", GameWindowOptions{}, 20000))
        << game.record();
    const ProcessRun run = run_korvel(launcher);
    EXPECT_EQ(run.processes, 1) << "korvel started a program";
    ASSERT_TRUE(game.close(10000)) << game.record();
    // The join went ahead: eight presses reached the desktop.
    EXPECT_EQ(only(game.events(), {"press"}).size(), 8u) << game.record();
    EXPECT_FALSE(planted.loaded_by(launcher)) << planted.report();
}

// The fake's rule for GetSystemDirectoryA, checked against the real call: a buffer too small
// gets the size needed, terminator included.
TEST(SystemFolderTest, ABufferTooSmallGetsTheSizeNeeded) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    ASSERT_GT(length, 3u);
    ASSERT_LT(length, sizeof folder);
    char small[3] = {'x', 'x', 'x'};
    EXPECT_EQ(GetSystemDirectoryA(small, sizeof small), length + 1);
    // And a system module loaded by its bare name from the system folder only is the one there.
    HMODULE module = LoadLibraryExA("winmm.dll", nullptr, 0x00000800);
    ASSERT_NE(module, nullptr) << GetLastError();
    char path[MAX_PATH];
    const DWORD path_length = GetModuleFileNameA(module, path, sizeof path);
    EXPECT_EQ(lstrcmpiA(std::string(path, path_length).c_str(), (std::string(folder, length) + "\\winmm.dll").c_str()),
              0)
        << path;
    FreeLibrary(module);
}

}  // namespace
}  // namespace korvel::e2e
