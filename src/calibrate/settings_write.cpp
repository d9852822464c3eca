#include "calibrate/settings_write.h"

#include "common/text.h"
#include "settings/settings.h"

namespace korvel::calibrate {

namespace {

using windows_model::ProfileKey;
using windows_model::ProfileValue;

class CalibrationValuesWrite {
public:
    CalibrationValuesWrite(Platform& platform, Desktop& desktop, const std::string& path,
                           const std::vector<ProfileValue>& values)
        : platform_(platform), desktop_(desktop), path_(path), values_(values) {
        for (const ProfileValue& wanted : values) keys_.push_back(wanted.key);
    }

    WriteOutcome run();

private:
    bool keep_backup(std::string& problem);
    std::string check_written(bool& other_lines_changed);
    bool put_back();
    void give_up(const std::string& problem);

    Platform& platform_;
    Desktop& desktop_;
    const std::string& path_;
    const std::vector<ProfileValue>& values_;
    std::vector<ProfileKey> keys_;
    bool existed_ = false;
    bool made_backup_ = false;  // whether the copy is this write's own, not one found there
    std::string original_;
    WriteOutcome outcome_;
};

// The file as it was, in a file of its own beside it, read back before anything is written.
bool CalibrationValuesWrite::keep_backup(std::string& problem) {
    for (int n = 1; n <= kBackupNames; ++n) {
        const std::string name = path_ + ".bak" + (n == 1 ? std::string() : std::to_string(n));
        const std::uint32_t attributes = desktop_.file_attributes(name.c_str());
        std::string there;
        if (attributes != kNoFile) {
            // A folder of that name, a file that cannot be read, or one with other bytes: a
            // name further on.
            if ((attributes & kFolderAttribute) != 0 || !desktop_.read_file(name.c_str(), there) ||
                there != original_) {
                continue;
            }
        } else if (!desktop_.write_file(name.c_str(), original_) || !desktop_.read_file(name.c_str(), there) ||
                   there != original_) {
            if (desktop_.file_attributes(name.c_str()) != kNoFile) desktop_.delete_file(name.c_str());
            problem = "cannot keep a copy of " + path_ + " as it was in " + name +
                      " (the folder is read-only, or one such as Program Files that needs administrator rights)";
            return false;
        } else {
            made_backup_ = true;
        }
        outcome_.backup = name;
        return true;
    }
    problem = "cannot keep a copy of " + path_ + " as it was: " + path_ + ".bak to " + path_ + ".bak" +
              std::to_string(kBackupNames) + " are there already with other contents (move the old copies away)";
    return false;
}

// Empty when the file holds every other line as it was and the profile reader reads each of
// the calibration's keys as meant; what is wrong when not, with other_lines_changed set when
// that is what is.
std::string CalibrationValuesWrite::check_written(bool& other_lines_changed) {
    other_lines_changed = false;
    std::string written;
    if (!desktop_.read_file(path_.c_str(), written)) return "cannot read " + path_ + " back";
    std::string change;
    if (!windows_model::kept_other_lines(original_, written, keys_, change)) {
        other_lines_changed = true;
        return change;
    }
    for (const ProfileValue& wanted : values_) {
        char value[kSettingSize];
        read_setting(platform_, path_.c_str(), wanted.key.section.c_str(), wanted.key.key.c_str(), value);
        if (value != wanted.value) {
            return "korvel would read " + wanted.key.key + " in [" + wanted.key.section + "] as " +
                   windows_model::shown_line(value) + ", not " + wanted.value;
        }
    }
    return std::string();
}

// The file as it was again, read back; removed when it was not there.
bool CalibrationValuesWrite::put_back() {
    const char* path = path_.c_str();
    if (!existed_) {
        if (desktop_.file_attributes(path) == kNoFile) return true;
        return desktop_.delete_file(path);
    }
    std::string now;
    if (desktop_.read_file(path, now) && now == original_) return true;
    if (!desktop_.write_file(path, original_)) return false;
    return desktop_.read_file(path, now) && now == original_;
}

void CalibrationValuesWrite::give_up(const std::string& problem) {
    if (!put_back()) {
        outcome_.failure = existed_ ? problem + "; and " + path_ +
                                          " could not be put back as it was: the file as it was is kept in " +
                                          outcome_.backup + ", copy it over " + path_ +
                                          " (the lines above are what was to be written)"
                                    : problem + "; and " + path_ +
                                          ", which was not there before, could not be removed again: delete it "
                                          "(the lines above are what was to be written)";
        return;
    }
    outcome_.failure = problem + "; " + path_ + " is as it was before";
    outcome_.as_it_was = true;
    // A copy that was there before stays as it was found.
    if (made_backup_ && !desktop_.delete_file(outcome_.backup.c_str())) {
        outcome_.failure += " (the copy " + outcome_.backup + " is left beside it)";
        return;
    }
    outcome_.backup.clear();
}

WriteOutcome CalibrationValuesWrite::run() {
    const char* path = path_.c_str();
    const std::uint32_t attributes = desktop_.file_attributes(path);
    if (attributes != kNoFile && (attributes & kFolderAttribute) != 0) {
        outcome_.failure = path_ + " is a folder, not a file; korvel.ini was not written";
        outcome_.as_it_was = true;
        return outcome_;
    }
    existed_ = attributes != kNoFile;
    if (existed_ && !desktop_.read_file(path, original_)) {
        outcome_.failure = "cannot read " + path_ + "; it was not written";
        outcome_.as_it_was = true;
        return outcome_;
    }
    const std::string form = windows_model::utf16_form(original_);
    if (!form.empty()) {
        outcome_.failure = path_ + " is saved as " + form +
                           " text (\"Unicode\" in Notepad), which korvel-calibrate does not edit; it was not "
                           "written (korvel reads it all the same)";
        outcome_.as_it_was = true;
        return outcome_;
    }
    std::string problem;
    if (existed_ && !keep_backup(problem)) {
        outcome_.failure = problem + "; nothing was written";
        outcome_.as_it_was = true;
        return outcome_;
    }

    for (const ProfileValue& wanted : values_) {
        if (!desktop_.write_profile_string(wanted.key.section.c_str(), wanted.key.key.c_str(), wanted.value.c_str(),
                                           path)) {
            problem = "cannot write " + path_ +
                      " (read-only, in use, or in a folder such as Program Files that needs administrator "
                      "rights)";
            break;
        }
    }
    bool other_lines_changed = false;
    if (problem.empty()) {
        // Flushes the writer's cache where it keeps one; the answer is of no interest.
        desktop_.write_profile_string(nullptr, nullptr, nullptr, path);
        problem = check_written(other_lines_changed);
    }
    if (problem.empty()) {
        outcome_.written = true;
        return outcome_;
    }
    if (other_lines_changed) {
        // The writer wrote the whole file out again in a form of its own (Wine's does): the
        // original with only the calibration's lines changed goes over it, held to the same checks.
        const std::string change = problem;
        problem = "the system's profile writer changed other lines of " + path_ + " too (" + change + ")";
        if (desktop_.write_file(path, windows_model::edit_key_lines(original_, values_))) {
            const std::string second = check_written(other_lines_changed);
            if (second.empty()) {
                outcome_.written = true;
                outcome_.report = "The system's profile writer would have changed other lines too (" + change +
                                  "), so only these lines were changed; every other line is as it was.\n";
                return outcome_;
            }
            problem += ", and changing only the calibration's own lines failed (" + second + ")";
        } else {
            problem += ", and changing only the calibration's own lines failed (cannot write " + path_ + ")";
        }
    }
    give_up(problem);
    return outcome_;
}

}  // namespace

WriteOutcome write_calibration_values(Platform& platform, Desktop& desktop, const std::string& path,
                                      const std::vector<ProfileValue>& values) {
    CalibrationValuesWrite write(platform, desktop, path, values);
    return write.run();
}

}  // namespace korvel::calibrate
