#include "calibrate/settings_write.h"

#include "calibrate/messages.h"
#include "common/text.h"
#include "settings/settings.h"

namespace korvel::calibrate {

namespace {

using windows_model::ProfileKey;
using windows_model::ProfileValue;

class CalibrationValuesWrite {
public:
    CalibrationValuesWrite(Platform& platform, Desktop& desktop, const std::string& path,
                           const std::vector<ProfileValue>& values, const tools::Messages& say)
        : platform_(platform), desktop_(desktop), path_(path), values_(values), say_(say) {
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
    const tools::Messages& say_;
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
            problem = say_("write.no_copy", {path_, name});
            return false;
        } else {
            made_backup_ = true;
        }
        outcome_.backup = name;
        return true;
    }
    problem = say_("write.no_copy_name", {path_, std::to_string(kBackupNames)});
    return false;
}

// Empty when the file holds every other line as it was and the profile reader reads each of
// the calibration's keys as meant; what is wrong when not, with other_lines_changed set when
// that is what is.
std::string CalibrationValuesWrite::check_written(bool& other_lines_changed) {
    other_lines_changed = false;
    std::string written;
    if (!desktop_.read_file(path_.c_str(), written)) return say_("write.no_read_back", {path_});
    windows_model::LineChange change;
    if (!windows_model::kept_other_lines(original_, written, keys_, change)) {
        other_lines_changed = true;
        return line_change_words(change, &say_);
    }
    for (const ProfileValue& wanted : values_) {
        char value[kSettingSize];
        read_setting(platform_, path_.c_str(), wanted.key.section.c_str(), wanted.key.key.c_str(), value);
        if (value != wanted.value) {
            return say_("write.read_as",
                        {wanted.key.key, wanted.key.section, windows_model::shown_line(value), wanted.value});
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
        outcome_.failure = existed_ ? say_("write.not_put_back", {problem, path_, outcome_.backup})
                                    : say_("write.not_removed", {problem, path_});
        return;
    }
    outcome_.failure = say_("write.as_it_was", {problem, path_});
    outcome_.as_it_was = true;
    // A copy that was there before stays as it was found.
    if (made_backup_ && !desktop_.delete_file(outcome_.backup.c_str())) {
        outcome_.failure += say_("write.copy_left", {outcome_.backup});
        return;
    }
    outcome_.backup.clear();
}

WriteOutcome CalibrationValuesWrite::run() {
    const char* path = path_.c_str();
    const std::uint32_t attributes = desktop_.file_attributes(path);
    if (attributes != kNoFile && (attributes & kFolderAttribute) != 0) {
        outcome_.failure = say_("write.folder", {path_});
        outcome_.as_it_was = true;
        return outcome_;
    }
    existed_ = attributes != kNoFile;
    if (existed_ && !desktop_.read_file(path, original_)) {
        outcome_.failure = say_("write.no_read", {path_});
        outcome_.as_it_was = true;
        return outcome_;
    }
    const std::string form = windows_model::utf16_form(original_);
    if (!form.empty()) {
        outcome_.failure = say_("write.utf16", {path_, form});
        outcome_.as_it_was = true;
        return outcome_;
    }
    std::string problem;
    if (existed_ && !keep_backup(problem)) {
        outcome_.failure = say_("write.nothing", {problem});
        outcome_.as_it_was = true;
        return outcome_;
    }

    for (const ProfileValue& wanted : values_) {
        if (!desktop_.write_profile_string(wanted.key.section.c_str(), wanted.key.key.c_str(), wanted.value.c_str(),
                                           path)) {
            problem = say_("write.cannot", {path_});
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
        problem = say_("write.other_lines", {path_, change});
        if (desktop_.write_file(path, windows_model::edit_key_lines(original_, values_))) {
            const std::string second = check_written(other_lines_changed);
            if (second.empty()) {
                outcome_.written = true;
                outcome_.report = say_("write.own_lines", {change});
                return outcome_;
            }
            problem += say_("write.own_failed", {second});
        } else {
            problem += say_("write.own_failed", {say_("write.cannot_plain", {path_})});
        }
    }
    give_up(problem);
    return outcome_;
}

}  // namespace

std::string line_change_words(const windows_model::LineChange& change, const tools::Messages* messages) {
    const tools::Messages& say = words(messages);
    using Kind = windows_model::LineChange::Kind;
    const std::string before = windows_model::shown_line(change.before);
    const std::string after = windows_model::shown_line(change.after);
    switch (change.kind) {
        case Kind::Gone:
            return say("write.line_gone", {before});
        case Kind::Added:
            return say("write.line_added", {after});
        case Kind::Became:
            return say("write.line_became", {before, after});
        case Kind::EndChanged:
            return say("write.line_end", {before});
        case Kind::None:
            break;
    }
    return std::string();
}

WriteOutcome write_calibration_values(Platform& platform, Desktop& desktop, const std::string& path,
                                      const std::vector<ProfileValue>& values, const tools::Messages* say) {
    CalibrationValuesWrite write(platform, desktop, path, values, words(say));
    return write.run();
}

}  // namespace korvel::calibrate
