// Fuzzes korvel-calibrate's --write over the recording fake: the input is korvel.ini's bytes
// (any encoding, line ends, sections and keys) and a scene around it: whether the file is
// there, held open by another program (sharing reading and writing, or reading only),
// whether older copies are in the way or the copy cannot be written, a copy name that is a
// link to the file, a new file left by a stopped run, a disk that fills up, a swap that must
// move, the section name, the values, and one failing call (its name, which call, and
// whether every later one fails too).
//
// Checks, by a reading of the files of its own: when the write is reported done, the copy it
// names holds the original's bytes, every line of the original is still there byte for byte
// (a last line may have gained a line end) save own key lines changed in place, every line
// added is an own key line or the header of an own section, and the profile reader reads
// each own key as meant; when it is reported failed, the file is as it was (or not there, as
// before), with no copy left unless the failure names it; the new file is gone unless the
// failure names it; a UTF-16 file is never written; no other file changes; and no message
// carries a byte other than printable ASCII.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "calibrate/arguments.h"
#include "calibrate/fake_desktop.h"
#include "calibrate/settings_write.h"
#include "fuzz_support.h"
#include "platform/fake_platform.h"
#include "platform/model/profile_file.h"

using namespace korvel;
using namespace korvel::fuzzing;

namespace {

const std::string kFolder = "C:\\Games\\Game";
const std::string kPath = kFolder + "\\korvel.ini";

struct Line {
    std::string text;
    std::string end;
};

std::vector<Line> lines_of(const std::string& file) {
    std::vector<Line> lines;
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t end = at;
        while (end < file.size() && file[end] != '\r' && file[end] != '\n') ++end;
        std::size_t next = end;
        if (next < file.size()) next += (file[next] == '\r' && next + 1 < file.size() && file[next + 1] == '\n') ? 2 : 1;
        lines.push_back({file.substr(at, end - at), file.substr(end, next - end)});
        at = next;
    }
    return lines;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

struct Own {
    std::vector<std::string> sections;  // lower case
    std::vector<std::string> keys;      // lower case
};

// Whether the line (with a UTF-8 mark taken off the first) is an own key line, or, when
// headers count, the header of an own section.
bool own_line(const Own& own, std::string text, bool first, bool headers) {
    if (first && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text = text.substr(3);
    text = windows_model::trim_profile_space(text);
    if (text.empty()) return false;
    if (text[0] == '[' && text.rfind(']') != std::string::npos) {
        if (!headers) return false;
        const std::string name = lower(windows_model::trim_profile_space(text.substr(1, text.rfind(']') - 1)));
        for (const std::string& section : own.sections) {
            if (section == name) return true;
        }
        return false;
    }
    const std::string name = lower(windows_model::trim_profile_space(text.substr(0, text.find('='))));
    for (const std::string& key : own.keys) {
        if (key == name) return true;
    }
    return false;
}

void check_kept(const std::string& before, const std::string& after, const Own& own) {
    const std::vector<Line> was = lines_of(before);
    const std::vector<Line> is = lines_of(after);
    std::size_t i = 0;
    for (std::size_t j = 0; j < is.size(); ++j) {
        if (i < was.size() && was[i].text == is[j].text &&
            (was[i].end == is[j].end || (i + 1 == was.size() && was[i].end.empty()))) {
            ++i;
            continue;
        }
        const bool own_after = own_line(own, is[j].text, j == 0, true);
        if (i < was.size() && own_after && own_line(own, was[i].text, i == 0, false) &&
            own_line(own, is[j].text, j == 0, false)) {
            ++i;  // an own key line changed in place
            continue;
        }
        FUZZ_CHECK(own_after, "line " + std::to_string(j + 1) + " of the written file is neither the original's "
                                  "nor an own line: " + is[j].text);
    }
    FUZZ_CHECK(i == was.size(), "a line of the original is gone: " + (i < was.size() ? was[i].text : std::string()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = split_parts(data, size, 2);
    const std::string control = parts[0] + std::string(8, '\0');
    const std::string& original = parts[1];
    auto byte = [&control](std::size_t i) { return static_cast<unsigned char>(control[i]); };

    testing::FakePlatform platform;
    testing::FakeDesktop desktop(platform);
    desktop.folders = {"C:\\Games", kFolder};
    const bool existed = (byte(0) & 0x01) == 0;
    if (existed) platform.files[kPath] = original;
    if (byte(0) & 0x02) desktop.held[kPath] = testing::FakeDesktop::Holder{};
    if (byte(0) & 0x04) {
        desktop.held[kPath] = testing::FakeDesktop::Holder{testing::FakeDesktop::kRead, testing::FakeDesktop::kRead};
    }
    if (byte(0) & 0x08) platform.files[kPath + ".bak"] = "an older copy";
    if (byte(0) & 0x10) platform.files[kPath + ".bak"] = original;
    if (byte(0) & 0x20) desktop.unwritable.insert(kPath + ".bak");
    if (byte(0) & 0x40) desktop.unwritable.insert(kPath);
    if (byte(0) & 0x80) platform.files["C:\\Games\\Game\\other.ini"] = original;
    static const char* calls[] = {"ReplaceFileW", "ReadFile", "WriteFile", "DeleteFileA", "MoveFileExW",
                                  "CreateFileW", "CloseHandle", "SetFileInformationByHandle", "SystemFunction036",
                                  "GetFileInformationByHandle", "FindFirstFileW", "GetFinalPathNameByHandleW"};
    constexpr int kCalls = sizeof calls / sizeof calls[0];
    if (byte(1) % (kCalls + 1) != 0) {
        // ReplaceFileW may fail as Windows documents it can: taking the file away.
        const std::uint32_t error = (byte(1) & 0x80) ? kErrorUnableToMoveReplacement
                                                     : testing::FakeDesktop::kGeneralFailure;
        desktop.fail_call(calls[byte(1) % (kCalls + 1) - 1], 1 + byte(2) % 16, (byte(3) & 1) != 0, error);
    }
    if (byte(3) & 2) platform.files[kPath + calibrate::kNewFileEnding] = "left by a stopped run";
    if ((byte(3) & 4) && (byte(0) & 0x18) == 0) desktop.links[kPath + ".bak"] = kPath;
    // A dangling link at a copy's name, and a second hard link of the file.
    const std::string elsewhere = "C:\\Elsewhere\\stolen.txt";
    if ((byte(3) & 0x20) && (byte(3) & 4) == 0 && (byte(0) & 0x18) == 0) desktop.links[kPath + ".bak"] = elsewhere;
    const bool hard_linked = existed && (byte(4) & 0x80) != 0;
    if (hard_linked) {
        desktop.links["C:\\Users\\korvel.ini"] = kPath;
        desktop.hard_links.insert("C:\\Users\\korvel.ini");
    }
    if (byte(3) & 8) desktop.free_space = original.size() + (byte(3) >> 4);
    if (byte(3) & 0x10) desktop.replace_unsupported = kErrorNotSupported;

    std::string section = "SEQ_800x600";
    const std::string named = control.substr(5, control.find('\0', 5) - 5);
    std::string why;
    if (byte(4) & 1 && calibrate::valid_section_name(named, why)) section = named;
    std::vector<calibrate::ProfileValue> values = {{{"QUICK_JOIN", "SEQ_AUTO_CALC"}, "0"},
                                               {{"QUICK_JOIN", "SEQ_NAME"}, section}};
    Own own;
    own.sections = {"quick_join", lower(section)};
    own.keys = {"seq_auto_calc", "seq_name"};
    for (int step = 0; step < 8; ++step) {
        for (char axis : {'X', 'Y'}) {
            char key[16];
            std::snprintf(key, sizeof key, "SEQ%02d_%c", step, axis);
            values.push_back({{section, key}, std::to_string(static_cast<int>(byte(4)) * (step + 1) - 300)});
            own.keys.push_back(lower(key));
        }
    }
    const auto files_before = platform.files;

    const calibrate::WriteOutcome outcome = calibrate::write_calibration_values(platform, desktop, kPath, values);

    FUZZ_CHECK(printable_ascii(outcome.failure), outcome.failure);
    FUZZ_CHECK(outcome.written != !outcome.failure.empty(), outcome.failure);
    // A new file of this run (its name has a random part) is gone after every run, but where the
    // failure says it is left; what was there before (a stopped run's) stays as it was.
    const std::string ending = calibrate::kNewFileEnding;
    const auto runs_new_file = [&](const std::string& name) {
        return files_before.count(name) == 0 && name.size() > kPath.size() + ending.size() &&
               name.compare(0, kPath.size() + 1, kPath + ".") == 0 &&
               name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
    };
    for (const auto& [name, bytes] : platform.files) {
        if (runs_new_file(name)) {
            // A new file left behind is named, whole on a line of its own, after a line that
            // says it is the new file.
            const std::string shown = "\n" + tools::wrap_for_console(outcome.failure, 0) + "\n";
            bool told = false;
            for (std::size_t at = shown.find("\n  " + name + "\n"); at != std::string::npos && !told;
                 at = shown.find("\n  " + name + "\n", at + 1)) {
                const std::size_t line = at == 0 ? std::string::npos : shown.rfind('\n', at - 1);
                told = line != std::string::npos && shown.substr(line, at - line).find("new file") != std::string::npos;
            }
            FUZZ_CHECK(told, "left: " + name + "\n" + outcome.failure);
            continue;
        }
        if (name == kPath || name.compare(0, kPath.size() + 4, kPath + ".bak") == 0) continue;
        FUZZ_CHECK(files_before.count(name) && files_before.at(name) == bytes, "changed: " + name);
    }
    for (const auto& [name, bytes] : files_before) {
        if (name == kPath || name == outcome.backup) continue;
        FUZZ_CHECK(platform.files.count(name) && platform.files.at(name) == bytes, "changed or gone: " + name);
    }
    FUZZ_CHECK(platform.files.count(elsewhere) == 0, "a copy went through a dangling link");
    FUZZ_CHECK(platform.count("DeleteFileA") == 0, "a file was deleted by its name");
    const bool utf16 = existed && (original.compare(0, 2, "\xFF\xFE") == 0 || original.compare(0, 2, "\xFE\xFF") == 0);
    const bool now_there = platform.files.count(kPath) != 0;
    if (!outcome.backup.empty()) {
        FUZZ_CHECK(existed && platform.files.count(outcome.backup) && platform.files.at(outcome.backup) == original,
                   "the copy " + outcome.backup + " does not hold the original");
    }
    if (outcome.written) {
        FUZZ_CHECK(!utf16, "a UTF-16 file was written");
        FUZZ_CHECK(!hard_linked, "a file with a second hard link was written");
        FUZZ_CHECK(now_there, "written, but no file");
        FUZZ_CHECK(!existed || !outcome.backup.empty(), "written without a copy");
        const std::string& after = platform.files.at(kPath);
        check_kept(existed ? original : std::string(), after, own);
        for (const calibrate::ProfileValue& value : values) {
            std::string found;
            FUZZ_CHECK(windows_model::lookup_profile(after, value.key.section, value.key.key, found) &&
                           windows_model::trim_profile_space(found) == value.value,
                       value.key.section + "/" + value.key.key + " reads as " + found);
        }
        return 0;
    }
    if (!outcome.as_it_was) {
        // The swap took the file away: the copy holds the original, and the failure names it.
        FUZZ_CHECK(!existed || (!outcome.backup.empty() && outcome.failure.find(outcome.backup) != std::string::npos),
                   outcome.failure);
        return 0;
    }
    FUZZ_CHECK(now_there == existed && (!existed || platform.files.at(kPath) == original),
               "failed, and the file is not as it was: " + outcome.failure);
    FUZZ_CHECK(outcome.backup.empty() || outcome.failure.find(outcome.backup) != std::string::npos, outcome.failure);
    if (utf16) {
        FUZZ_CHECK(platform.count("ReplaceFileW") == 0 && platform.count("MoveFileExW") == 0 &&
                       platform.count("WriteFile") == 0,
                   "a UTF-16 file was written to");
        FUZZ_CHECK(outcome.failure.find("UTF-16") != std::string::npos ||
                       outcome.failure.find("cannot read") != std::string::npos ||
                       (hard_linked && outcome.failure.find("(hard links)") != std::string::npos),
                   outcome.failure);
    }
    return 0;
}
