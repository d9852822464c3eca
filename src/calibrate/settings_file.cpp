#include "calibrate/settings_file.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "windows_model/profile_file.h"

namespace korvel::calibrate {

namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A line as the profile reader takes it: a section header (its name), a key line (its
// name), or neither.
struct LineMeaning {
    bool header = false;
    std::string name;  // lower case
};

LineMeaning meaning(const std::string& raw) {
    const std::string line = windows_model::trim_profile_space(raw);
    LineMeaning result;
    if (line.empty()) return result;
    if (line[0] == '[') {
        const std::size_t close = line.rfind(']');
        if (close != std::string::npos) {
            result.header = true;
            result.name = lower(windows_model::trim_profile_space(line.substr(1, close - 1)));
            return result;
        }
    }
    result.name = lower(windows_model::trim_profile_space(line.substr(0, line.find('='))));
    return result;
}

// The text of a line as the reader sees it: the first line without a UTF-8 mark.
std::string readable(const FileLine& line, bool first) {
    if (first && line.text.compare(0, 3, kUtf8Mark) == 0) return line.text.substr(3);
    return line.text;
}

}  // namespace

std::string utf16_form(const std::string& file) {
    if (file.compare(0, 2, "\xFF\xFE") == 0) return "UTF-16 LE";
    if (file.compare(0, 2, "\xFE\xFF") == 0) return "UTF-16 BE";
    return std::string();
}

std::string shown_line(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string shown = "\"";
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xF];
        }
    }
    return shown + "\"";
}

std::vector<FileLine> split_lines(const std::string& file) {
    std::vector<FileLine> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(FileLine{file.substr(start), ""});
            break;
        }
        std::size_t after = end + 1;
        if (file[end] == '\r' && after < file.size() && file[after] == '\n') ++after;
        lines.push_back(FileLine{file.substr(start, end - start), file.substr(end, after - end)});
        start = after;
    }
    return lines;
}

std::vector<FileLine> other_lines(const std::string& file, const std::vector<OwnKey>& keys,
                                  const std::vector<std::string>& added_sections) {
    std::set<std::string> added;
    for (const std::string& section : added_sections) added.insert(lower(windows_model::trim_profile_space(section)));
    std::set<std::pair<std::string, std::string>> pending;  // own keys not met yet
    for (const OwnKey& key : keys)
        pending.insert(
            {lower(windows_model::trim_profile_space(key.section)), lower(windows_model::trim_profile_space(key.key))});

    std::vector<FileLine> kept;
    std::set<std::string> seen_sections;
    std::string section;       // the section the lines belong to, "" before the first header
    bool first_of_name = true;  // whether it is the first section of its name
    const std::vector<FileLine> lines = split_lines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineMeaning line = meaning(readable(lines[i], i == 0));
        if (line.header) {
            section = line.name;
            first_of_name = seen_sections.insert(section).second;
            if (first_of_name && added.count(section) != 0) continue;
        } else if (!line.name.empty() && first_of_name && pending.erase({section, line.name}) != 0) {
            continue;
        }
        kept.push_back(lines[i]);
    }
    return kept;
}

std::vector<std::string> missing_sections(const std::string& file, const std::vector<OwnKey>& keys) {
    std::set<std::string> present;
    const std::vector<FileLine> lines = split_lines(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineMeaning line = meaning(readable(lines[i], i == 0));
        if (line.header) present.insert(line.name);
    }
    std::vector<std::string> missing;
    for (const OwnKey& key : keys) {
        const std::string name = lower(windows_model::trim_profile_space(key.section));
        if (present.insert(name).second) missing.push_back(key.section);
    }
    return missing;
}

std::string edit_own_lines(const std::string& file, const std::vector<OwnValue>& values) {
    std::vector<FileLine> lines = split_lines(file);
    // The line end of new lines after line i: its own, or its nearest neighbour's.
    auto end_after = [&lines](std::size_t i) -> std::string {
        for (std::size_t n = i + 1; n-- > 0;) {
            if (!lines[n].end.empty()) return lines[n].end;
        }
        for (std::size_t n = i + 1; n < lines.size(); ++n) {
            if (!lines[n].end.empty()) return lines[n].end;
        }
        return "\r\n";
    };

    // Where each own key's line is, and where each section's lines end, in the first section
    // of each name.
    std::map<std::pair<std::string, std::string>, std::size_t> key_lines;
    std::map<std::string, std::size_t> section_ends;  // the line after which a key may go
    std::set<std::string> seen_sections;
    std::string section;
    bool first_of_name = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = readable(lines[i], i == 0);
        const LineMeaning line = meaning(text);
        if (line.header) {
            section = line.name;
            first_of_name = seen_sections.insert(section).second;
            if (first_of_name) section_ends[section] = i;
            continue;
        }
        if (line.name.empty() || !first_of_name || section.empty()) continue;
        const char lead = windows_model::trim_profile_space(text)[0];
        if (lead == ';' || lead == '#') continue;
        section_ends[section] = i;
        key_lines.insert({{section, line.name}, i});
    }

    std::map<std::size_t, std::vector<std::string>> inserted;  // new lines after line i
    std::vector<std::string> appended;                         // new sections at the end
    std::vector<std::string> appended_sections;
    for (const OwnValue& own : values) {
        const std::string section_name = lower(windows_model::trim_profile_space(own.key.section));
        const std::string key_name = lower(windows_model::trim_profile_space(own.key.key));
        auto found = key_lines.find({section_name, key_name});
        if (found != key_lines.end()) {
            std::string& text = lines[found->second].text;
            const std::size_t equals = text.find('=');
            if (equals == std::string::npos) {
                text += "=" + own.value;  // a key line without a value
                continue;
            }
            std::size_t cut = equals + 1;
            while (cut < text.size() && (text[cut] == ' ' || text[cut] == '\t')) ++cut;
            text = text.substr(0, cut) + own.value;
            continue;
        }
        const std::string line = own.key.key + "=" + own.value;
        auto end = section_ends.find(section_name);
        if (end != section_ends.end()) {
            inserted[end->second].push_back(line);
            continue;
        }
        if (std::find(appended_sections.begin(), appended_sections.end(), section_name) == appended_sections.end()) {
            appended_sections.push_back(section_name);
            appended.push_back("[" + own.key.section + "]");
        }
        appended.push_back(line);
    }

    std::string edited;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto more = inserted.find(i);
        const bool followed = more != inserted.end() || i + 1 < lines.size() || !appended.empty();
        const std::string line_end = end_after(i);
        edited += lines[i].text + (lines[i].end.empty() && followed ? line_end : lines[i].end);
        if (more == inserted.end()) continue;
        for (const std::string& line : more->second) edited += line + line_end;
    }
    const std::string last_end = lines.empty() ? std::string("\r\n") : end_after(lines.size() - 1);
    for (const std::string& line : appended) edited += line + last_end;
    return edited;
}

bool kept_other_lines(const std::string& before, const std::string& after, const std::vector<OwnKey>& keys,
                      std::string& first_change) {
    const std::vector<FileLine> old_lines = other_lines(before, keys, {});
    const std::vector<FileLine> new_lines = other_lines(after, keys, missing_sections(before, keys));
    auto shown = [](const FileLine& line) { return shown_line(line.text); };
    std::size_t n = 0;  // the new line that answers to the old line i
    for (std::size_t i = 0; i < old_lines.size() || n < new_lines.size(); ++i, ++n) {
        // A blank line the writer added (before a new section, say) changes no other line.
        while (n < new_lines.size() && new_lines[n].text.empty() &&
               (i >= old_lines.size() || !old_lines[i].text.empty())) {
            ++n;
        }
        if (i >= old_lines.size() && n >= new_lines.size()) break;
        if (n >= new_lines.size()) {
            first_change = "the line " + shown(old_lines[i]) + " is gone";
            return false;
        }
        if (i >= old_lines.size()) {
            first_change = "the line " + shown(new_lines[n]) + " was added";
            return false;
        }
        const FileLine& was = old_lines[i];
        const FileLine& is = new_lines[n];
        const bool last_without_end = i + 1 == old_lines.size() && was.end.empty();
        if (was.text != is.text) {
            first_change = "the line " + shown(was) + " became " + shown(is);
            return false;
        }
        if (was.end != is.end && !last_without_end) {
            first_change = "the line end of " + shown(was) + " changed";
            return false;
        }
    }
    return true;
}

}  // namespace korvel::calibrate
