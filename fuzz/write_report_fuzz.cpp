// Fuzzes what korvel-calibrate's --write says when a file reads back other than it was
// written: the input is a password (its characters taken into an alphabet that no message
// uses, so that any piece of it in a message is the password's), the layout of its line in
// korvel.ini (a blank line before it, blanks around '='), more lines of the player's, and
// faults that change lines of a file on its way back (a line gone, doubled, cut, joined to the
// next, its end or blanks changed), each before a chosen read of the original, its copy or the
// new file.
//
// Checks, in English and in Japanese: no piece of three characters or more of the password is
// in the notes, the report or the failure, and an English message is printable ASCII.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calibrate/fake_desktop.h"
#include "calibrate/messages.h"
#include "calibrate/settings_write.h"
#include "fuzz_support.h"
#include "platform/fake_platform.h"

using namespace korvel;
using namespace korvel::fuzzing;

namespace {

const std::string kFolder = "C:\\Games\\Game";
const std::string kPath = kFolder + "\\korvel.ini";
const char kAlphabet[] = "@$%^&*~|`=;[]#+!";

std::vector<std::string> split_lines(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t end = file.find('\n', at);
        end = end == std::string::npos ? file.size() : end + 1;
        lines.push_back(file.substr(at, end - at));
        at = end;
    }
    return lines;
}

// One change of a line of bytes, as a fault on the way to or from the disk makes it.
void change_lines(std::string& file, unsigned what, unsigned where, unsigned how) {
    std::vector<std::string> lines = split_lines(file);
    if (lines.empty()) return;
    const std::size_t i = where % lines.size();
    std::string& line = lines[i];
    switch (what % 7) {
        case 0:
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        case 1:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), line);
            break;
        case 2:
            line = line.substr(how % (line.size() + 1));  // its start cut off
            break;
        case 3:
            line = line.substr(0, how % (line.size() + 1));  // its end cut off
            break;
        case 4:
            if (i + 1 < lines.size()) {
                const std::size_t end = line.find_first_of("\r\n");
                line = line.substr(0, end) + lines[i + 1];
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i + 1));
            }
            break;
        case 5:
            if (!line.empty() && line.back() == '\n') line.insert(line.size() - 1, how % 2 ? "\r" : " ");
            break;
        case 6: {
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos) line.insert(equals + (how % 2), " ");
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), "\r\n");
            break;
        }
    }
    file.clear();
    for (const std::string& kept : lines) file += kept;
}

bool shows_piece(const std::string& text, const std::string& secret) {
    for (std::size_t at = 0; at + 3 <= secret.size(); ++at) {
        if (text.find(secret.substr(at, 3)) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = split_parts(data, size, 3);
    const std::string control = parts[0] + std::string(16, '\0');
    auto byte = [&control](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(control[i])); };
    std::string password;
    for (char c : parts[1].substr(0, 40)) password += kAlphabet[static_cast<unsigned char>(c) % (sizeof kAlphabet - 1)];
    while (password.size() < 3) password += kAlphabet[password.size()];

    const std::string end = (byte(0) & 1) ? "\n" : "\r\n";
    std::string original = "[USER_INFO]" + end + "USER_NAME=Rookie" + end;
    if (byte(0) & 2) original += end;  // a blank line before the password
    original += std::string("USER_PASSWORD") + ((byte(0) & 4) ? " = " : "=") + password + end;
    original += parts[2].substr(0, 400);
    if (!original.empty() && original.back() != '\n') original += end;
    original += "[QUICK_JOIN]" + end + "QUICK_JOIN=1" + end;

    const std::vector<calibrate::ProfileValue> values = {{{"QUICK_JOIN", "SEQ_AUTO_CALC"}, "0"},
                                                             {{"QUICK_JOIN", "SEQ_NAME"}, "SEQ_800x600"},
                                                             {{"SEQ_800x600", "SEQ00_X"}, "12"},
                                                             {{"SEQ_800x600", "SEQ00_Y"}, "34"}};
    const std::string names[] = {kPath, kPath + ".bak", kPath + calibrate::kNewFileEnding};
    for (const tools::Language language : {tools::Language::English, tools::Language::Japanese}) {
        const tools::Messages say = tools::Messages(language);
        testing::FakePlatform platform;
        testing::FakeDesktop desktop(platform);
        desktop.folders = {"C:\\Games", kFolder};
        platform.files[kPath] = original;
        // Up to three faults, each before a read (the original, its copy, the new file, the
        // original again) of one of the files.
        for (std::size_t fault = 0; fault < 3; ++fault) {
            const std::size_t at = 1 + fault * 4;
            if ((byte(at) & 0x80) == 0) continue;
            const std::string target = names[byte(at) % 3];
            const unsigned what = byte(at + 1);
            const unsigned where = byte(at + 2);
            const unsigned how = byte(at + 3);
            desktop.before_call("ReadFile", 1 + static_cast<int>((byte(at) >> 2) % 4), [&platform, target, what, where, how] {
                auto found = platform.files.find(target);
                if (found != platform.files.end()) change_lines(found->second, what, where, how);
            });
        }
        const calibrate::WriteOutcome outcome =
            calibrate::write_calibration_values(platform, desktop, kPath, values, &say);
        const std::string said = outcome.notes + outcome.failure;
        FUZZ_CHECK(!shows_piece(said, password), "a piece of the password " + password + " is in: " + said);
        if (language == tools::Language::English) FUZZ_CHECK(printable_ascii(said), said);
    }
    return 0;
}
