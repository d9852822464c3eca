#include "tools_shared/page_write.h"

#include <cctype>
#include <cstdio>

#include "platform/tools/input_hooks_and_files.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/system_text.h"

namespace korvel::tools {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string last_name(const std::string& path) {
    std::size_t at = path.size();
    while (at > 0 && !is_separator(path[at - 1])) --at;
    return path.substr(at);
}

std::string folder_of(const std::string& path) { return path.substr(0, path.size() - last_name(path).size()); }

// Whether name is a device's name on Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9), with any
// ending and in any letter case: a file call on it reaches the device, not a file.
bool device_name(const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && (stem.back() == ' ')) stem.pop_back();
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$") {
        return true;
    }
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

// The ending of the page's own new file, and the fixed name the tools' earlier versions used.
constexpr const char* kNewPageEnding = ".new";
// Room the new file's name needs beyond the page's: "." and eight hex digits, and the ending.
constexpr std::size_t kNewNameRoom = 9 + 4;

}  // namespace

std::vector<std::string> files_a_page_never_takes(const std::string& settings_path, const std::string& launcher_path,
                                                  const std::vector<std::string>& tool_folders) {
    std::vector<std::string> kept{settings_path, settings_path + ".bak"};
    for (int n = 2; n <= 9; ++n) kept.push_back(settings_path + ".bak" + std::to_string(n));
    kept.push_back(launcher_path);
    for (const std::string& folder : tool_folders) {
        for (const char* tool : {"korvel-explain", "korvel-calibrate", "korvel.exe"}) {
            kept.push_back(folder + tool);
            if (tool[6] == '-') kept.push_back(folder + tool + ".exe");
        }
    }
    return kept;
}

NewFileHandle create_beside(NewFiles& files, const std::string& path, const std::string& ending, std::string& name,
                            FileIdentity& made) {
    // A taken name is passed over; four tries at random names end it.
    for (int attempt = 0; attempt < 4; ++attempt) {
        unsigned char random[4];
        if (!files.random_bytes(random, sizeof random)) return kNoNewFile;
        char part[16];
        std::snprintf(part, sizeof part, ".%02x%02x%02x%02x", random[0], random[1], random[2], random[3]);
        name = path + part + ending;
        const NewFileHandle file = files.create_new(name.c_str(), made);
        if (file != kNoNewFile) return file;
        const std::uint32_t error = files.files_error();
        if (error != kErrorFileExists && error != kErrorAlreadyExists) return kNoNewFile;
    }
    return kNoNewFile;
}

std::vector<std::string> leftovers_beside(NewFiles& files, const std::string& path, const std::string& ending) {
    const std::string folder = folder_of(path);
    std::vector<std::string> names;
    if (!files.names_in_folder(folder.empty() ? "." : folder.c_str(), names)) return {};
    return leftovers_among(names, path, ending);
}

std::vector<std::string> leftovers_among(const std::vector<std::string>& names, const std::string& path,
                                         const std::string& ending) {
    std::vector<std::string> found;
    const std::string folder = folder_of(path);
    const std::string own = last_name(path);
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string start = lower(own);
    const std::string end = lower(ending);
    for (const std::string& name : names) {
        const std::string text = lower(name);
        if (text.size() < start.size() + end.size() || text.compare(0, start.size(), start) != 0 ||
            text.compare(text.size() - end.size(), end.size(), end) != 0) {
            continue;
        }
        const std::string middle = text.substr(start.size(), text.size() - start.size() - end.size());
        bool random = middle.size() == 9 && middle[0] == '.';
        for (std::size_t i = 1; random && i < middle.size(); ++i) random = std::isxdigit(static_cast<unsigned char>(middle[i])) != 0;
        if (middle.empty() || random) found.push_back(folder + name);
    }
    return found;
}

std::string page_refusal(NewFiles& files, const std::string& path, const std::vector<std::string>& kept,
                         const Messages& say, const CodePage& code_page, std::string* notes) {
    const std::string shown = indented_whole_line(utf8_of_system_text(code_page, path));
    const std::string name = last_name(path);
    if (name.empty()) return say(Message::picture_folder, {shown});
    if (device_name(name)) return say(Message::picture_device, {shown});
    // No file name holds a '?': the program's ANSI command line carries one for each
    // character the system's code page lacks.
    if (path.find('?') != std::string::npos) return say(Message::picture_code_page, {shown});
    if (path.size() + kNewNameRoom > kLongestPath) {
        return say(Message::picture_too_long, {shown, std::to_string(kLongestPath - kNewNameRoom)});
    }
    FileFacts target;
    if (!files.file_facts(path.c_str(), target)) {
        const std::uint32_t error = files.files_error();
        if (error == kErrorPathNotFound) return say(Message::picture_no_folder, {shown});
        if (error != kErrorFileNotFound) return say(Message::picture_unknown, {shown});
        FileFacts folder;
        const std::string where = folder_of(path);
        if (!where.empty() && (!files.file_facts(where.c_str(), folder) || !folder.folder)) {
            return say(Message::picture_no_folder, {shown});
        }
    } else {
        if (target.folder) return say(Message::picture_folder, {shown});
        for (const std::string& file : kept) {
            FileFacts facts;
            if (files.file_facts(file.c_str(), facts) && facts.identity == target.identity) {
                return say(Message::picture_kept, {shown, indented_whole_line(utf8_of_system_text(code_page, file))});
            }
        }
        std::string start;
        if (!files.read_start(path.c_str(), kPageMarkerReach, start)) return say(Message::picture_unknown, {shown});
        if (start.find(kPageMarker) == std::string::npos) return say(Message::picture_foreign, {shown});
    }
    // New files of stopped runs (or someone's own file of such a name): named, never touched.
    if (notes != nullptr) {
        for (const std::string& leftover : leftovers_beside(files, path, kNewPageEnding)) {
            *notes += say(Message::picture_leftover, {indented_whole_line(utf8_of_system_text(code_page, leftover))});
        }
    }
    return std::string();
}

bool write_page_file(NewFiles& files, const std::string& path, const std::string& page,
                     const std::vector<std::string>& kept, const Messages& say, const CodePage& code_page,
                     std::string& said) {
    said = page_refusal(files, path, kept, say, code_page);
    if (!said.empty()) return false;
    const std::string shown = indented_whole_line(utf8_of_system_text(code_page, path));
    std::string name;
    FileIdentity made;
    const NewFileHandle file = create_beside(files, path, kNewPageEnding, name, made);
    if (file == kNoNewFile) {
        said = say(Message::picture_not_written, {shown});
        return false;
    }
    bool ok = files.write_new(file, page);
    ok = files.close_new(file) && ok;
    // Looked at once more just before the swap: what took the name meanwhile is kept too.
    if (ok) said = page_refusal(files, path, kept, say, code_page);
    if (ok && said.empty() && files.move_new(name.c_str(), path.c_str())) return true;
    if (said.empty()) said = say(Message::picture_not_written, {shown});
    if (!files.remove_own(name.c_str(), made)) {
        said += say(Message::picture_new_left, {indented_whole_line(utf8_of_system_text(code_page, name))});
    }
    return false;
}

}  // namespace korvel::tools
