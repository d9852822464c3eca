// The real korvel.exe under Wine against bad input from each of its three sources: the
// command-line text a browser passes, korvel.ini, and the folder it lies in. Whatever the
// input, the launcher must end with exit code 0 and leave the game folder as it was (names,
// sizes, contents), start nothing but the game beside it and that with exactly the command
// line the rewrite's rules give, or start nothing at all. None of these cases needs a window.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/printable.h"
#include "common/profile_cases.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

using korvel::testing::printable;

struct BadInputCase {
    std::string name;
    // What the browser passes after the launcher's quoted path and one blank.
    std::string input;
    // The game command line expected, {folder} standing for the game folder (with its
    // trailing backslash); none: no game may start.
    std::optional<std::string> game_command_line;
    std::vector<std::pair<std::string, std::string>> files;  // written into the game folder
    std::string folder_name = "game";
    // When set, the game folder lies so deep below the scene that the launcher's full path
    // has exactly this many characters.
    std::size_t launcher_path_length = 0;
    // When set, the whole command line is filled up to this many characters with a last
    // option "+fill xx...x".
    std::size_t command_line_length = 0;
    // When not empty, the browser's own CreateProcessA must refuse with one of these errors:
    // the launcher never runs.
    std::vector<unsigned long> browser_errors;

    BadInputCase file(std::string file_name, std::string bytes) const {
        BadInputCase changed = *this;
        changed.files.emplace_back(std::move(file_name), std::move(bytes));
        return changed;
    }
    BadInputCase in_folder(std::string folder) const {
        BadInputCase changed = *this;
        changed.folder_name = std::move(folder);
        return changed;
    }
    BadInputCase launcher_path_of(std::size_t length) const {
        BadInputCase changed = *this;
        changed.launcher_path_length = length;
        return changed;
    }
    BadInputCase command_line_of(std::size_t length) const {
        BadInputCase changed = *this;
        changed.command_line_length = length;
        return changed;
    }
};

void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }

BadInputCase starts(std::string name, std::string input, std::string game_command_line) {
    BadInputCase c;
    c.name = std::move(name);
    c.input = std::move(input);
    c.game_command_line = std::move(game_command_line);
    return c;
}

BadInputCase starts_nothing(std::string name, std::string input) {
    BadInputCase c;
    c.name = std::move(name);
    c.input = std::move(input);
    return c;
}

BadInputCase browser_refused(std::string name, std::string input, std::vector<unsigned long> errors) {
    BadInputCase c;
    c.name = std::move(name);
    c.input = std::move(input);
    c.browser_errors = std::move(errors);
    return c;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The bytes from first to last, in order, less those listed in except.
std::string bytes(unsigned first, unsigned last, const std::string& except = "") {
    std::string text;
    for (unsigned byte = first; byte <= last; ++byte) {
        if (except.find(static_cast<char>(byte)) == std::string::npos) text += static_cast<char>(byte);
    }
    return text;
}

std::string repeated(const std::string& piece, std::size_t length) {
    std::string text;
    while (text.size() < length) text += piece;
    text.resize(length);
    return text;
}

// Bytes of no particular form, the same every run: every value from 0 to 255, brackets,
// equals signs and line ends among them.
std::string garbage(std::size_t length, unsigned seed) {
    std::string text;
    unsigned state = seed;
    for (std::size_t i = 0; i < length; ++i) {
        state = state * 1103515245u + 12345u;
        text += static_cast<char>((state >> 16) & 0xFF);
    }
    return text;
}

const std::string kRookie = "[USER_INFO]\r\nUSER_NAME=Rookie\r\n";
const std::string kJoin = "+joinServer 10.0.0.5 +port 16567";
const std::string kJoined = "\"{folder}BF2.exe\" +joinServer 10.0.0.5 +port 16567";
const std::string kJoinedAsRookie =
    "\"{folder}BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie";

std::vector<BadInputCase> command_line_cases() {
    // 1023 characters of every option kind: blanks and tabs around values, a restart field,
    // all slots, options the launcher does not know, and one long option to fill it up.
    const std::string mixed = "+restart 0 +joinServer \t10.0.0.5 +port 16567\t+password \"se cret\" +menu 1"
                              " +playerName  Me +playerPassword pw +fullscreen 0 +fill ";
    const std::string fill_1023 = std::string(1023 - mixed.size(), 'f');
    const std::string no_plus = bytes(0x01, 0xFF, "+");
    // Every byte holds one double quote (0x22), which leaves quoting open: one more at the end
    // closes it again, so that the game reads the value as one.
    const std::string no_plus_closed = no_plus + "\"";
    return {
        // Longer than the 1023 characters the launcher takes: refused whole, not cut short.
        starts_nothing("InputOf2KBOfPlusSigns", std::string(2048, '+')).file("korvel.ini", kRookie),
        starts_nothing("InputOf30KBOfEveryByte", kJoin + " +password " + repeated(bytes(0x01, 0xFF), 30 * 1024))
            .file("korvel.ini", kRookie),
        starts_nothing("InputOf32000Characters", kJoin + " +fill " + std::string(32000 - kJoin.size() - 7, 'x'))
            .file("korvel.ini", kRookie),
        // CreateProcessA takes at most 32767 characters with the terminator: the longest
        // command line a browser can pass still reaches the launcher, which starts nothing;
        // one character more and the browser's own call fails (ERROR_INVALID_PARAMETER).
        starts_nothing("CommandLineOfCreateProcessLimit", kJoin).command_line_of(32766).file("korvel.ini", kRookie),
        browser_refused("CommandLineBeyondCreateProcessLimit", kJoin, {87}).command_line_of(32767),
        starts("InputOf1023CharactersOfEveryKind", mixed + fill_1023,
               "\"{folder}BF2.exe\" +menu 1 +fullscreen 0 +fill " + fill_1023 +
                   " +restart 1 +joinServer 10.0.0.5 +port 16567 +password \"se cret\" +playerName Me"
                   " +playerPassword pw"),
        // Nothing but empty fields: the game starts with only what the login adds.
        starts("Input1023PlusSigns", std::string(1023, '+'), "\"{folder}BF2.exe\" "),
        starts("Input1023PlusSignsWithStoredLogin", std::string(1023, '+'),
               "\"{folder}BF2.exe\" +playerName Rookie +playerPassword pw")
            .file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD=pw\r\n"),
        // Every byte from 0x01 to 0xFF in a value, with a second quote after the first run of
        // bytes so that quoting is closed. The '+' splits it: what stands after it is an
        // option of its own and passes on first; the password keeps the bytes before it, the
        // blank after its name trimmed, tab, line feed and carriage return inside kept.
        starts("EveryByteInAPassword", "+password " + bytes(0x01, 0x2A) + "\"" + bytes(0x2B, 0xFF),
               "\"{folder}BF2.exe\" +" + bytes(0x2C, 0xFF) + " +password " + bytes(0x01, 0x2A) + "\""),
        // Without the '+', an option the launcher does not know passes on whole, only its
        // ends trimmed; the blanks, tabs and line ends after its name are inside and stay.
        starts("EveryByteInAnUnknownOptionWithTrimmedEnds", "+menu \t\r\n " + no_plus_closed + " \n\r\t",
               "\"{folder}BF2.exe\" +menu \t\r\n " + no_plus_closed),
        // A slot's value is trimmed on its own: it starts at the first byte that is not a
        // blank, tab, carriage return or line feed.
        starts("EveryByteInASlotValueWithTrimmedEnds", "+password \t\r\n " + no_plus_closed + "\r\n \t",
               "\"{folder}BF2.exe\" +password " + no_plus_closed),
        // The same bytes with their one quote left open would run on into the options after
        // them in the game's command line: nothing is started.
        starts_nothing("EveryByteInAPasswordLeavesAQuoteOpen", "+password " + bytes(0x01, 0xFF)),
        starts_nothing("EveryByteInAnUnknownOptionLeavesAQuoteOpen", "+menu \t\r\n " + no_plus + " \n\r\t"),
        starts_nothing("EveryByteInASlotValueLeavesAQuoteOpen", "+password \t\r\n " + no_plus + "\r\n \t"),
        starts("HighBytesInTheCallersNameWinOverTheStoredOne", kJoin + " +playerName " + bytes(0x80, 0xFF),
               "\"{folder}BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName " + bytes(0x80, 0xFF))
            .file("korvel.ini", kRookie),
    };
}

// Where the launcher lies. Wine starts a program whose path has at most 259 characters (the
// longest that fits MAX_PATH with its terminator); for a longer one the browser's own
// CreateProcessA fails with ERROR_FILE_NOT_FOUND, so the launcher never runs: the browser's
// failure, not the launcher's. The game's path is three characters shorter than the
// launcher's, so it starts wherever the launcher did.
std::vector<BadInputCase> folder_cases() {
    return {
        starts("LongestLauncherPathWineStarts", kJoin, kJoinedAsRookie)
            .launcher_path_of(259)
            .file("korvel.ini", kRookie),
        // Wine refuses it as a file not found (2) in some runs and as an invalid name (123) in
        // others, the same path length in both.
        browser_refused("LauncherPathOneLongerIsRefused", kJoin, {2, 123}).launcher_path_of(260),
        // Code page 1252: blanks, letters with accents, the euro sign, the no-break space.
        starts("FolderWithBlanksAndHighBytes", kJoin, kJoinedAsRookie)
            .in_folder("Spiele  \xC4rger \x80 caf\xE9\xA0\xFF (x86)")
            .file("korvel.ini", kRookie),
    };
}

std::vector<BadInputCase> settings_cases() {
    using korvel::testing::profile_files::utf16;
    const std::string long_name = repeated("Rookie", 500);
    const std::string tail = "\r\n[USER_INFO]\r\nUSER_NAME=Rookie\r\n";
    // Quick join on, everything else unreadable: numbers beyond any range, no digits, a
    // section name of control and high bytes, lines without '=', unclosed brackets.
    const std::string quick_join_garbage =
        garbage(4000, 7) + "\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=yes please\r\n"
        "SEQ_INTERVAL=99999999999999999999\r\nKEY_LAYOUT=\xFF\x01\r\nSEQ_NAME=\x01\x7F\xFF[]\r\n"
        "[\x01\x7F\xFF[]]\r\nSEQ00_X=-99999999999999\r\nSEQ00_Y=\x80\r\nSEQ01_X\r\n[SEQ\r\n" +
        garbage(4000, 11);
    return {
        starts("BinaryGarbage", kJoin, kJoined).file("korvel.ini", garbage(64 * 1024, 1)),
        starts("BinaryGarbageThenLogin", kJoin, kJoinedAsRookie).file("korvel.ini", garbage(64 * 1024, 3) + tail),
        starts("TenMegabytesThenLogin", kJoin, kJoinedAsRookie)
            .file("korvel.ini", "[FILLER]\r\n" + repeated("KEY=the same key over and over again\r\n", 10 << 20) + tail),
        starts("Utf16LittleEndianWithByteOrderMark", kJoin, kJoinedAsRookie)
            .file("korvel.ini", utf16(u"[USER_INFO]\r\nUSER_NAME=Rookie\r\n")),
        starts("NoFinalLineEnd", kJoin, kJoinedAsRookie).file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=Rookie"),
        // The first of two keys wins, and a second section of the same name adds nothing.
        starts("DuplicateSectionsAndKeys", kJoin,
               "\"{folder}BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName First")
            .file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=First\r\nUSER_NAME=Second\r\n[QUICK_JOIN]\r\n"
                                "[USER_INFO]\r\nUSER_NAME=Third\r\nUSER_PASSWORD=pw\r\n"),
        starts("UserNameOf500CharactersIsCutTo99", kJoin,
               "\"{folder}BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName " + long_name.substr(0, 99))
            .file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=" + long_name + "\r\n"),
        // No game window is open: the game is started as with quick join off.
        starts("QuickJoinOnGarbageElsewhereNoGameWindow", kJoin, kJoinedAsRookie)
            .file("korvel.ini", kRookie + quick_join_garbage),
    };
}

// The nested folder in which a launcher path of exactly length characters lies: folders of
// at most 200 characters below root.
std::string folder_for_launcher_path(const std::string& root, std::size_t length) {
    std::string folder = root;
    const std::size_t wanted = length - std::string("korvel.exe").size();
    while (folder.size() + 1 < wanted) {
        const std::size_t left = wanted - folder.size();  // names and their backslashes
        const std::size_t name = left <= 201 ? left - 1 : std::min<std::size_t>(200, left - 3);
        folder += std::string(name, 'd') + "\\";
    }
    return folder;
}

// Names that differ between two snapshots: added, gone or changed.
std::string changes(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::string changed;
    for (const auto& [name, contents] : before) {
        auto found = after.find(name);
        if (found == after.end()) changed += " gone:" + printable(name);
        else if (found->second != contents) changed += " changed:" + printable(name);
    }
    for (const auto& [name, contents] : after) {
        if (before.find(name) == before.end()) changed += " added:" + printable(name);
    }
    return changed;
}

class BadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, EndsWithZeroAndStartsOnlyTheExpectedGame) {
    const BadInputCase& c = GetParam();
    Scene scene(c.folder_name);
    std::string folder = scene.game_folder();
    if (c.launcher_path_length != 0) {
        folder = folder_for_launcher_path(scene.root(), c.launcher_path_length);
        ASSERT_TRUE(make_folders(folder)) << folder.size() << " " << folder;
    }
    const std::string launcher = folder + "korvel.exe";
    if (c.launcher_path_length != 0) ASSERT_EQ(launcher.size(), c.launcher_path_length);
    ASSERT_TRUE(copy_file(launcher_program(), launcher)) << launcher;
    ASSERT_TRUE(copy_file(stand_in_game_program(), folder + "BF2.exe")) << folder;
    for (const auto& [name, bytes] : c.files) ASSERT_TRUE(write_file(folder + name, bytes)) << name;

    std::string command_line = "\"" + launcher + "\" " + c.input;
    if (c.command_line_length != 0) {
        command_line += " +fill ";
        ASSERT_LT(command_line.size(), c.command_line_length);
        command_line += std::string(c.command_line_length - command_line.size(), 'x');
    }
    const FolderSnapshot before = snapshot(folder);

    const ProcessRun run = scene.launch(command_line, scene.browser_folder());

    bool record_ok = false;
    const std::vector<GameStart> starts = scene.game_starts(record_ok);
    EXPECT_TRUE(record_ok) << "malformed record " << scene.record_path();
    EXPECT_EQ(changes(before, snapshot(folder)), "") << "the game folder changed";
    if (!c.browser_errors.empty()) {
        EXPECT_FALSE(run.created) << "the browser started " << printable(command_line, 100);
        EXPECT_NE(std::find(c.browser_errors.begin(), c.browser_errors.end(), run.create_error), c.browser_errors.end())
            << "error " << run.create_error;
        EXPECT_TRUE(starts.empty());
        return;
    }
    ASSERT_TRUE(run.created) << "CreateProcessA failed with error " << run.create_error << " for "
                             << printable(command_line, 200);
    EXPECT_TRUE(run.all_ended) << "the launcher or the game was still running after the time limit";
    EXPECT_EQ(run.exit_code, 0u);
    if (c.game_command_line) {
        EXPECT_EQ(run.processes, 2) << "the launcher and the game, nothing else";
        ASSERT_EQ(starts.size(), 1u);
        const std::string expected = replace_all(*c.game_command_line, "{folder}", folder);
        EXPECT_EQ(printable(starts[0].command_line, 2000), printable(expected, 2000));
        EXPECT_EQ(starts[0].module, folder + "BF2.exe");
        EXPECT_EQ(starts[0].current_directory, scene.browser_folder());
    } else {
        EXPECT_EQ(run.processes, 1) << "only the launcher";
        EXPECT_TRUE(starts.empty()) << printable(starts.front().command_line, 200);
    }
}

std::string case_name(const ::testing::TestParamInfo<BadInputCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(BadCommandLine, BadInputTest, ::testing::ValuesIn(command_line_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(BadFolder, BadInputTest, ::testing::ValuesIn(folder_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(BadSettings, BadInputTest, ::testing::ValuesIn(settings_cases()), case_name);

}  // namespace
}  // namespace korvel::e2e
