#include "platform/profile_writer.h"

#include <vector>

#include "common/text.h"
#include "platform/model/profile_lines.h"

namespace korvel::windows_model {

namespace {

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

// The file's lines as Wine's writer holds them: blank lines dropped, the keys before the first
// header in a section without one.
std::vector<Section> parse(const std::string& file) {
    std::vector<Section> sections(1);  // the keys before the first header
    for (const ProfileLine& line : profile_file_lines(file)) {
        if (line.kind == ProfileLineKind::Header) {
            Section section;
            section.name = line.name;
            section.has_header = true;
            sections.push_back(section);
        } else if (line.kind == ProfileLineKind::Key) {
            sections.back().keys.push_back(KeyLine{line.name, line.has_value, line.value});
        }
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
    const bool marked = begins_with_utf8_mark(file);
    std::vector<Section> sections = parse(file);
    const std::string wanted_section = trim_profile_space(section);
    const std::string wanted_key = trim_profile_space(key);

    Section* target = nullptr;
    for (Section& candidate : sections) {
        if (candidate.has_header && equal_ignoring_case(candidate.name, wanted_section)) {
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
        if (equal_ignoring_case(candidate.name, wanted_key)) {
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
