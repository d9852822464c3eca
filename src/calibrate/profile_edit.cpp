/*
 * Changes chosen key lines in the text of an ini file and checks that the rest of the text stayed
 * the same. edit_key_lines makes the new text; kept_other_lines takes the old and the new one, has
 * other_lines leave out what the edit was for, with missing_sections naming the headers it had to
 * add, and compares what remains line by line. Editing and checking both use SectionWalk, so they
 * agree that only the first section of a name counts. The first difference goes out as a
 * LineChange, and line_form can describe such a line without its value. Everything works on
 * strings in memory.
 */
#include "calibrate/profile_edit.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "common/text.h"

namespace korvel::calibrate {

using windows_model::kUtf16BeMark;
using windows_model::kUtf16LeMark;
using windows_model::profile_file_lines;
using windows_model::profile_lines;
using windows_model::ProfileLineKind;
using windows_model::trim_profile_space;

namespace {

// Ignores case, so [quick_join] and [QUICK_JOIN] are one section to the code here.
bool has_name(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&name](const std::string& other) { return equal_ignoring_case(other, name); });
}

// Walks the lines of a file and tells for each the section it belongs to ("" before the first
// header; a header belongs to its own) and whether that section is the first of its name, the
// one the profile reader reads.
class SectionWalk {
public:
    // Call it for each line in file order, before asking about that line. With [A], x=1, [B], [a],
    // y=2 the first three lines lie in first sections; at [a] the name is already in seen_, so [a]
    // and y=2 do not.
    void step(const ProfileLine& line) {
        if (line.kind != ProfileLineKind::Header) return;
        section_ = line.name;
        // Looked up before it is added, or each header would find itself.
        first_of_name_ = !has_name(seen_, section_);
        if (first_of_name_) seen_.push_back(section_);
    }
    const std::string& section() const { return section_; }
    bool first_of_name() const { return first_of_name_; }

private:
    std::vector<std::string> seen_;
    std::string section_;
    // True from the start, so the lines above the first header count as a first section with an
    // empty name.
    bool first_of_name_ = true;
};

}  // namespace

// Gives an empty string for text with neither mark; a file shorter than a mark just compares
// unequal.
std::string utf16_form(const std::string& file) {
    if (file.compare(0, std::strlen(kUtf16LeMark), kUtf16LeMark) == 0) return "UTF-16 LE";
    if (file.compare(0, std::strlen(kUtf16BeMark), kUtf16BeMark) == 0) return "UTF-16 BE";
    return std::string();
}

// A quote or a backslash in the text stays as it is, so the result is for reading, not for turning
// back into bytes.
std::string shown_line(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string shown = "\"";
    for (char c : text) {
        // A plain char may be signed: 0xE3 would then be negative and give a wrong index into
        // digits.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // Byte 0xE3 becomes \xE3: shifted by 4 it gives 14, the digit E, and its low half
            // gives 3.
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xF];
        }
    }
    return shown + "\"";
}

// Leaves out the first line of each key in the first section of its name, and the first header of
// each added section. A second SEQ_NAME= line in the same section is kept, because its key left
// pending at the first one; an edit has no business with it.
std::vector<ProfileLine> other_lines(const std::string& file, const std::vector<ProfileKey>& keys,
                                     const std::vector<std::string>& added_sections) {
    std::vector<std::string> added;
    for (const std::string& section : added_sections) added.push_back(trim_profile_space(section));
    std::vector<ProfileKey> pending;  // keys not met yet
    for (const ProfileKey& key : keys) {
        pending.push_back({trim_profile_space(key.section), trim_profile_space(key.key)});
    }

    std::vector<ProfileLine> kept;
    SectionWalk walk;
    for (const ProfileLine& line : profile_file_lines(file)) {
        walk.step(line);
        if (line.kind == ProfileLineKind::Header) {
            if (walk.first_of_name() && has_name(added, line.name)) continue;
        } else if (line.kind == ProfileLineKind::Key && !line.name.empty() && walk.first_of_name()) {
            const auto is_this = [&](const ProfileKey& key) {
                return equal_ignoring_case(key.section, walk.section()) && equal_ignoring_case(key.key, line.name);
            };
            // Takes out all pending entries that match, so a key listed twice is still met by a
            // single line.
            const auto met = std::remove_if(pending.begin(), pending.end(), is_this);
            if (met != pending.end()) {
                pending.erase(met, pending.end());
                continue;
            }
        }
        kept.push_back(line);
    }
    return kept;
}

std::vector<std::string> missing_sections(const std::string& file, const std::vector<ProfileKey>& keys) {
    std::vector<std::string> present;
    for (const ProfileLine& line : profile_file_lines(file)) {
        if (line.kind == ProfileLineKind::Header) present.push_back(line.name);
    }
    std::vector<std::string> missing;
    for (const ProfileKey& key : keys) {
        const std::string name = trim_profile_space(key.section);
        if (has_name(present, name)) continue;
        // Noted as present, so sixteen keys of one new section name it only once.
        present.push_back(name);
        missing.push_back(key.section);
    }
    return missing;
}

// Works in three passes: find the lines, decide where each value goes, then write the text.
// Existing key lines are changed in place, while new lines are kept aside by line number, so that
// the indices from the first pass stay right.
std::string edit_key_lines(const std::string& file, const std::vector<ProfileValue>& values) {
    std::vector<ProfileLine> lines = profile_file_lines(file);
    // The line end of new lines after line i: its own, or its nearest neighbour's.
    auto end_after = [&lines](std::size_t i) -> std::string {
        // Goes from i down to 0. n is tested before it is lowered, since an unsigned n >= 0 would
        // hold forever.
        for (std::size_t n = i + 1; n-- > 0;) {
            if (!lines[n].end.empty()) return lines[n].end;
        }
        for (std::size_t n = i + 1; n < lines.size(); ++n) {
            if (!lines[n].end.empty()) return lines[n].end;
        }
        return "\r\n";
    };

    // Where each key's first line is, and where each section's lines end, in the first
    // section of each name.
    struct KeyLineAt {
        std::string section;
        std::string key;
        std::size_t line;
    };
    std::vector<KeyLineAt> key_lines;
    std::vector<std::pair<std::string, std::size_t>> section_ends;  // the line after which a key may go
    auto section_end = [&section_ends](const std::string& name) {
        return std::find_if(section_ends.begin(), section_ends.end(),
                            [&name](const auto& end) { return equal_ignoring_case(end.first, name); });
    };
    SectionWalk walk;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ProfileLine& line = lines[i];
        walk.step(line);
        if (line.kind == ProfileLineKind::Header) {
            // Starts at the header itself, so in a section without keys a new key goes right below
            // it.
            if (walk.first_of_name()) section_ends.push_back({line.name, i});
            continue;
        }
        if (line.kind != ProfileLineKind::Key || line.name.empty() || !walk.first_of_name() ||
            walk.section().empty()) {
            continue;
        }
        if (line.name[0] == ';' || line.name[0] == '#') continue;  // a comment, to the player
        // The entry is there: the first header of this name pushed it. It moves with key lines
        // only, so in [A], x=1, a blank line, [B] a new key of A goes under x=1, above the blank
        // line.
        section_end(walk.section())->second = i;
        key_lines.push_back({walk.section(), line.name, i});
    }

    std::map<std::size_t, std::vector<std::string>> inserted;  // new lines after line i
    std::vector<std::string> appended;                         // new sections at the end
    std::vector<std::string> appended_sections;
    for (const ProfileValue& wanted : values) {
        const std::string section_name = trim_profile_space(wanted.key.section);
        const std::string key_name = trim_profile_space(wanted.key.key);
        // key_lines is in file order, so this finds the first line of the key; later lines of the
        // same key stay as they are.
        const auto found = std::find_if(key_lines.begin(), key_lines.end(), [&](const KeyLineAt& at) {
            return equal_ignoring_case(at.section, section_name) && equal_ignoring_case(at.key, key_name);
        });
        if (found != key_lines.end()) {
            std::string& text = lines[found->line].text;
            const std::size_t equals = text.find('=');
            if (equals == std::string::npos) {
                text += "=" + wanted.value;  // a key line without a value
                continue;
            }
            // Keeps the blanks after the '=' and replaces all that follows. In "SEQ_NAME = old"
            // the '=' is at 9, so cut goes from 10 to 11 and the new value starts where "old" did.
            std::size_t cut = equals + 1;
            while (cut < text.size() && (text[cut] == ' ' || text[cut] == '\t')) ++cut;
            text = text.substr(0, cut) + wanted.value;
            continue;
        }
        const std::string line = wanted.key.key + "=" + wanted.value;
        const auto end = section_end(section_name);
        if (end != section_ends.end()) {
            inserted[end->second].push_back(line);
            continue;
        }
        // The header is written once, at the section's first value, and each later value goes to
        // the end of appended. So values has to list the keys of one new section together, or a
        // line would land under another header.
        if (!has_name(appended_sections, section_name)) {
            appended_sections.push_back(section_name);
            appended.push_back("[" + wanted.key.section + "]");
        }
        appended.push_back(line);
    }

    std::string edited;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto more = inserted.find(i);
        // A last line without a line end needs one as soon as something follows, or x=1 and a new
        // y=2 would run together as x=1y=2. With nothing after it, it stays without.
        const bool followed = more != inserted.end() || i + 1 < lines.size() || !appended.empty();
        const std::string line_end = end_after(i);
        edited += lines[i].text + (lines[i].end.empty() && followed ? line_end : lines[i].end);
        if (more == inserted.end()) continue;
        for (const std::string& line : more->second) edited += line + line_end;
    }
    // An empty text has no line to take an end from, and lines.size() - 1 would wrap around.
    const std::string last_end = lines.empty() ? std::string("\r\n") : end_after(lines.size() - 1);
    for (const std::string& line : appended) edited += line + last_end;
    return edited;
}

namespace {

// Compares with ASCII ranges, so the answer does not depend on the locale and a byte above 0x7F
// fails.
bool plain_name(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letter && c != '_' && c != '.' && c != '-') return false;
    }
    return true;
}

// The names of the file's headers and of its key lines with a '='.
std::vector<std::string> line_names(const std::string& file) {
    std::vector<std::string> names;
    for (const ProfileLine& line : profile_file_lines(file)) {
        // A line without '=' may be any stray text, so its words do not become a name that
        // line_form may give out.
        if (line.kind == ProfileLineKind::Header || (line.kind == ProfileLineKind::Key && line.has_value)) {
            names.push_back(line.name);
        }
    }
    return names;
}

bool blank(const ProfileLine& line) { return line.kind == ProfileLineKind::Other; }

}  // namespace

// Gives a name only when it is plain and stands in names, so a caller can describe a line without
// repeating unknown text from it. Only the first line found in text counts.
ProfileLineForm line_form(const std::string& text, bool first_line, const std::vector<std::string>& names) {
    const std::vector<ProfileLine> lines = first_line ? profile_file_lines(text) : profile_lines(text);
    ProfileLineForm form;
    if (lines.empty() || lines[0].kind == ProfileLineKind::Other) {
        form.form = ProfileLineForm::Form::Blank;
        return form;
    }
    const ProfileLine& line = lines[0];
    const bool comment = line.name[0] == ';' || line.name[0] == '#';
    if (line.kind == ProfileLineKind::Header) {
        form.form = ProfileLineForm::Form::Header;
    } else if (line.has_value && !comment) {
        form.form = ProfileLineForm::Form::Key;
    } else {
        return form;  // other text: never named
    }
    if (plain_name(line.name) && has_name(names, line.name)) form.name = line.name;
    return form;
}

// Texts are compared byte for byte, and line ends too. The walk stops at the first difference, and
// on true first_change is left in its reset state.
bool kept_other_lines(const std::string& before, const std::string& after, const std::vector<ProfileKey>& keys,
                      LineChange& first_change) {
    using Kind = LineChange::Kind;
    first_change = LineChange{};
    const std::vector<ProfileLine> old_lines = other_lines(before, keys, {});
    // Missing sections are looked for in the old text, so only a header that was not there before
    // may be new.
    const std::vector<ProfileLine> new_lines = other_lines(after, keys, missing_sections(before, keys));
    auto changed = [&](Kind kind, const ProfileLine* was, const ProfileLine* is) {
        first_change.kind = kind;
        if (was != nullptr) first_change.before = was->text;
        if (is != nullptr) first_change.after = is->text;
        // An added line has no old number, so it gets the one it has in the new text.
        first_change.line = was != nullptr ? was->number : is->number;
        first_change.names = line_names(before);
        return false;
    };
    // Blank lines from old line i on that are gone, the next old line (if any) being the new
    // line n: how many, or 0 when that is not what happened.
    auto blanks_gone = [&](std::size_t i, std::size_t n) -> std::size_t {
        std::size_t k = 0;
        while (i + k < old_lines.size() && blank(old_lines[i + k])) ++k;
        if (k == 0) return 0;
        if (i + k == old_lines.size()) return n >= new_lines.size() ? k : 0;
        // Old lines blank, blank, x=1 against a new x=1 give 2. Against a new y=2 they give 0, and
        // the first blank line is then reported as changed, not as dropped.
        return n < new_lines.size() && old_lines[i + k].text == new_lines[n].text ? k : 0;
    };
    std::size_t n = 0;  // the new line that answers to the old line i
    for (std::size_t i = 0; i < old_lines.size() || n < new_lines.size(); ++i, ++n) {
        // A blank line the writer added (before a new section, say) changes no other line.
        while (n < new_lines.size() && new_lines[n].text.empty() &&
               (i >= old_lines.size() || !old_lines[i].text.empty())) {
            ++n;
        }
        // Skipping added blank lines may have used up the new lines after the loop's own test had
        // passed.
        if (i >= old_lines.size() && n >= new_lines.size()) break;
        if (i < old_lines.size() && (n >= new_lines.size() || old_lines[i].text != new_lines[n].text)) {
            if (const std::size_t gone = blanks_gone(i, n)) {
                changed(Kind::BlanksDropped, &old_lines[i], nullptr);
                first_change.blank_lines = gone;
                return false;
            }
        }
        // At most one side has run out here, and past these two returns both lines exist.
        if (n >= new_lines.size()) return changed(Kind::Gone, &old_lines[i], nullptr);
        if (i >= old_lines.size()) return changed(Kind::Added, nullptr, &new_lines[n]);
        const ProfileLine& was = old_lines[i];
        const ProfileLine& is = new_lines[n];
        // edit_key_lines gives a last line its missing end when it adds lines below it, so a new
        // end there is no change to report.
        const bool last_without_end = i + 1 == old_lines.size() && was.end.empty();
        if (was.text != is.text) return changed(Kind::Became, &was, &is);
        if (was.end != is.end && !last_without_end) return changed(Kind::EndChanged, &was, nullptr);
    }
    return true;
}

}  // namespace korvel::calibrate
