#include "windows_model/profile_writer.h"

#include <vector>

#include "windows_model/profile_file.h"

namespace korvel::windows_model {

namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

struct KeyLine {
    std::string name;
    bool has_value = false;
    std::string value;
};

struct Section {
    std::string name;
    bool has_header = false;
    std::vector<KeyLine> keys;
};

std::vector<Section> parse(const std::string& text) {
    std::vector<Section> sections(1);  // the keys before the first header
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim_profile_space(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        if (line[0] == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string::npos) {
                Section section;
                section.name = trim_profile_space(line.substr(1, close - 1));
                section.has_header = true;
                sections.push_back(section);
                continue;
            }
        }
        KeyLine key;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            key.name = line;
        } else {
            key.name = trim_profile_space(line.substr(0, equals));
            key.value = trim_profile_space(line.substr(equals + 1));
            key.has_value = true;
        }
        sections.back().keys.push_back(key);
    }
    return sections;
}

std::string print(const std::vector<Section>& sections) {
    std::string text;
    for (const Section& section : sections) {
        if (section.has_header) text += "[" + section.name + "]\r\n";
        for (const KeyLine& key : section.keys) {
            text += key.name;
            if (key.has_value) text += "=" + key.value;
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace

bool write_profile_value(std::string& file, const std::string& section, const std::string& key,
                         const std::string& value) {
    const bool marked = file.compare(0, 3, kUtf8Mark) == 0;
    std::vector<Section> sections = parse(marked ? file.substr(3) : file);
    const std::string wanted_section = trim_profile_space(section);
    const std::string wanted_key = trim_profile_space(key);

    Section* target = nullptr;
    for (Section& candidate : sections) {
        if (candidate.has_header && same_profile_name(candidate.name, wanted_section)) {
            target = &candidate;
            break;
        }
    }
    if (target == nullptr) {
        Section added;
        added.name = wanted_section;
        added.has_header = true;
        sections.push_back(added);
        target = &sections.back();
    }
    KeyLine* line = nullptr;
    for (KeyLine& candidate : target->keys) {
        if (same_profile_name(candidate.name, wanted_key)) {
            line = &candidate;
            break;
        }
    }
    if (line != nullptr && line->has_value && line->value == value) return false;
    if (line == nullptr) {
        target->keys.push_back(KeyLine{wanted_key, true, value});
    } else {
        line->has_value = true;
        line->value = value;
    }
    file = (marked ? std::string(kUtf8Mark) : std::string()) + print(sections);
    return true;
}

}  // namespace korvel::windows_model
