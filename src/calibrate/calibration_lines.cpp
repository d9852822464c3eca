/*
 * Turns recorded presses into the keys and values meant for korvel.ini. One key list sets the
 * order and one lookup gives each key its value; the text to paste and the values to store both go
 * through these two, so they cannot drift apart. Signature lines are built separately and handed
 * in by the caller, and they come last in either form.
 */
#include "calibrate/calibration_lines.h"

#include "settings/settings.h"

namespace korvel::calibrate {

std::string key_name(int step, char axis) {
    char key[kPointKeySize];
    point_key(key, step, axis);
    return key;
}

std::string signature_key_name(int step) {
    char key[kSignatureKeySize];
    signature_key(key, step);
    return key;
}

namespace {

// The keys the calibration writes: how korvel is to take its points, and the points.
std::vector<ProfileKey> calibration_keys(const std::string& section) {
    // The two fixed keys belong to the quick join section whatever the point section is called, so
    // the list spans two sections and key_lines has to filter it.
    std::vector<ProfileKey> keys = {{kQuickJoinSection, kAutomaticPointsKey}, {kQuickJoinSection, kSequenceNameKey}};
    for (int step = 0; step < kStepCount; ++step) {
        keys.push_back({section, key_name(step, 'X')});
        keys.push_back({section, key_name(step, 'Y')});
    }
    return keys;
}

// Works from the key's text: the two fixed names are matched first, and what remains of
// calibration_keys is a point key, parsed back into the step and axis that key_name built it from.
// The key for step 3 and 'Y' thus gives presses[3].seq_y. The index is not checked, so presses
// must hold an entry for each step.
std::string value_of(const ProfileKey& key, const std::string& section, const std::vector<RecordedPress>& presses) {
    if (key.key == kAutomaticPointsKey) return "0";
    if (key.key == kSequenceNameKey) return section;
    int step = 0;
    char axis = 'X';
    parse_point_key(key.key.c_str(), step, axis);
    return std::to_string(axis == 'X' ? presses[step].seq_x : presses[step].seq_y);
}

}  // namespace

std::vector<ProfileValue> signature_values(const std::string& section, const std::vector<RecordedPress>& presses,
                                           const std::array<bool, kStepCount>& kept,
                                           const std::array<bool, kStepCount>& stale) {
    std::vector<ProfileValue> values;
    for (int step = 0; step < kStepCount; ++step) {
        // A new signature wins over a stale mark, and a step with neither mark gets no line.
        if (kept[step]) {
            char text[kSignatureTextSize];
            signature_text(presses[step].signature, text);
            values.push_back({{section, signature_key_name(step)}, text});
        } else if (stale[step]) {
            values.push_back({{section, signature_key_name(step)}, ""});
        }
    }
    return values;
}

std::string key_lines(const std::string& section, const std::string& of_section,
                      const std::vector<RecordedPress>& presses, const std::vector<ProfileValue>& signatures) {
    std::string text;
    for (const ProfileKey& key : calibration_keys(section)) {
        if (key.section == of_section) text += key.key + "=" + value_of(key, section, presses) + "\n";
    }
    // Signatures are taken to belong to the point section; their own section field is not compared
    // here.
    if (of_section == section) {
        for (const ProfileValue& signature : signatures) text += signature.key.key + "=" + signature.value + "\n";
    }
    return text;
}

std::vector<ProfileValue> calibration_values(const std::string& section, const std::vector<RecordedPress>& presses,
                                             const std::vector<ProfileValue>& signatures) {
    std::vector<ProfileValue> values;
    for (const ProfileKey& key : calibration_keys(section)) values.push_back({key, value_of(key, section, presses)});
    values.insert(values.end(), signatures.begin(), signatures.end());
    return values;
}

}  // namespace korvel::calibrate
