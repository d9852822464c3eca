#include "calibrate/settings_write.h"

#include <algorithm>

#include "calibrate/messages.h"
#include "common/text.h"
#include "tools_shared/page_write.h"
#include "settings/settings.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/system_text.h"
#include "tools_shared/wine.h"

namespace korvel::calibrate {

namespace {

bool in_use(std::uint32_t error) { return error == kErrorSharingViolation || error == kErrorLockViolation; }
bool disk_full(std::uint32_t error) { return error == kErrorDiskFull || error == kErrorHandleDiskFull; }

// A message's next paragraph, on the line after the text before it: the one place a failure's
// paragraphs are put together.
std::string next_line(const std::string& before, const std::string& paragraph) { return before + "\n" + paragraph; }

// The form of a file in UTF-16 without a byte order mark: its first characters ASCII with a
// zero byte beside each (after it, LE; before it, BE). "" for any other file.
std::string utf16_form_unmarked(const std::string& file) {
    const std::size_t pairs = std::min<std::size_t>(file.size() / 2, 32);
    if (pairs == 0) return std::string();
    bool little = true;
    bool big = true;
    for (std::size_t i = 0; i < pairs; ++i) {
        const char first = file[2 * i];
        const char second = file[2 * i + 1];
        little = little && first != '\0' && second == '\0';
        big = big && first == '\0' && second != '\0';
    }
    return little ? "UTF-16 LE" : big ? "UTF-16 BE" : std::string();
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

class CalibrationValuesWrite {
public:
    CalibrationValuesWrite(Platform& platform, Desktop& desktop, const std::string& path,
                           const std::vector<ProfileValue>& values, const tools::Messages& say,
                           const tools::CodePage& code_page)
        : platform_(platform), desktop_(desktop), path_(path), values_(values), say_(say), code_page_(code_page) {
        for (const ProfileValue& wanted : values) keys_.push_back(wanted.key);
    }

    WriteOutcome run();

private:
    WriteOutcome refused(const std::string& failure);
    bool no_leftover(std::string& problem);
    bool follow_link(std::string& problem);
    bool remove_own(const std::string& name, const FileIdentity& made);
    bool keep_backup(std::string& problem);
    bool same_file(const std::string& name);
    std::string write_new_file();
    std::string unchanged_since_read();
    std::string swap();
    std::string cannot_write(const std::string& name, std::uint32_t error);
    void give_up(const std::string& problem);
    // A path as the player reads it: the system's text, read whole through its code page.
    // A path as the messages take it: read whole through the code page, and marked to stand
    // whole on its line of the message, however narrow the console.
    std::string shown(const std::string& path) const {
        return tools::indented_whole_line(tools::utf8_of_system_text(code_page_, path));
    }

    Platform& platform_;
    Desktop& desktop_;
    std::string path_;  // the file itself: a symbolic link's target
    std::string new_path_;
    FileIdentity new_made_;
    FileIdentity backup_made_;
    const std::vector<ProfileValue>& values_;
    const tools::Messages& say_;
    const tools::CodePage& code_page_;
    std::vector<ProfileKey> keys_;
    std::uint32_t attributes_ = kNoFile;
    bool existed_ = false;
    bool made_backup_ = false;  // whether the copy is this write's own, not one found there
    bool made_new_file_ = false;
    bool lost_ = false;  // the swap took the file away and could not put the new one there
    std::string original_;
    std::string new_bytes_;
    std::string empty_copies_;  // the empty copies stopped runs left, as the player reads them
    WriteOutcome outcome_;
};

// Nothing written, the file as it was.
WriteOutcome CalibrationValuesWrite::refused(const std::string& failure) {
    outcome_.failure = failure;
    outcome_.as_it_was = true;
    return outcome_;
}

std::string CalibrationValuesWrite::cannot_write(const std::string& name, std::uint32_t error) {
    if (disk_full(error)) return say_(Message::write_disk_full, {shown(name)});
    if (in_use(error)) return say_(Message::write_in_use, {shown(name)});
    return say_(Message::write_cannot, {shown(name)});
}

// What a stopped run left beside the file: the new file of an earlier version under its fixed
// name, and an empty copy. Each is named to the player and stays as it is.
bool CalibrationValuesWrite::no_leftover(std::string&) {
    std::vector<std::string> names;
    std::size_t name_at = path_.size();
    while (name_at > 0 && !is_separator(path_[name_at - 1])) --name_at;
    const std::string folder = path_.substr(0, name_at);
    if (!desktop_.names_in_folder(folder.empty() ? "." : folder.c_str(), names)) return true;
    for (const std::string& leftover : tools::leftovers_among(names, path_, kNewFileEnding)) {
        outcome_.notes += say_(Message::write_leftover, {shown(leftover), shown(path_)});
    }
    // Wine's ReplaceFileW moves the old file to a temporary name rf*.tmp beside it and can leave
    // one behind (empty, when the file was held open).
    for (const std::string& name : names) {
        if (name.size() > 6 && (name[0] == 'r' || name[0] == 'R') && (name[1] == 'f' || name[1] == 'F') &&
            equal_ignoring_case(name.substr(name.size() - 4), ".tmp")) {
            outcome_.notes += say_(Message::write_replace_leftover, {shown(folder + name)});
        }
    }
    return true;
}

// A symbolic link is kept: the file it points to is the one read, copied and replaced. A file
// with a second name (a hard link) is left alone: a new file in its place would part the names.
bool CalibrationValuesWrite::follow_link(std::string& problem) {
    FileFacts facts;
    if (!desktop_.file_facts(path_.c_str(), facts)) {
        // Not there: written new. There but not to be told: left alone, links and all.
        const std::uint32_t error = desktop_.files_error();
        if (error == kErrorFileNotFound || error == kErrorPathNotFound) return true;
        problem = say_(in_use(error) ? Message::write_read_in_use : Message::write_no_read, {shown(path_)});
        return false;
    }
    if (facts.folder) return true;  // said as a folder below
    if (facts.links > 1) {
        problem = say_(Message::write_hard_link, {shown(path_), std::to_string(facts.links)});
        return false;
    }
    std::string final;
    std::string folder_final;
    std::size_t name_at = path_.size();
    while (name_at > 0 && !is_separator(path_[name_at - 1])) --name_at;
    const std::string folder = name_at == 0 ? std::string(".") : path_.substr(0, name_at);
    if (!desktop_.final_path(path_.c_str(), final) || !desktop_.final_path(folder.c_str(), folder_final)) {
        problem = say_(Message::write_no_read, {shown(path_)});
        return false;
    }
    std::string plain = folder_final;
    if (!plain.empty() && !is_separator(plain.back())) plain += '\\';
    plain += path_.substr(name_at);
    if (equal_ignoring_case(plain, final)) return true;
    if (final.size() >= kPathSize - 16) {
        problem = say_(Message::too_long, {shown(final)});
        return false;
    }
    outcome_.notes += say_(Message::write_symbolic_link, {shown(path_), shown(final)});
    path_ = final;
    return true;
}

bool CalibrationValuesWrite::remove_own(const std::string& name, const FileIdentity& made) {
    return desktop_.remove_own(name.c_str(), made);
}

// Whether name is the file at path itself under another name: a hard link, or a symbolic link
// to it. A name whose file cannot be told is taken as the same, to be passed over.
bool CalibrationValuesWrite::same_file(const std::string& name) {
    FileFacts file;
    FileFacts other;
    if (!desktop_.file_facts(path_.c_str(), file) || !desktop_.file_facts(name.c_str(), other)) return true;
    return file.identity == other.identity;
}

// The file as it was, in a file of its own beside it, created new and read back before
// anything is written.
bool CalibrationValuesWrite::keep_backup(std::string& problem) {
    for (int n = 1; n <= kBackupNames; ++n) {
        const std::string name = path_ + ".bak" + (n == 1 ? std::string() : std::to_string(n));
        const std::uint32_t attributes = desktop_.file_attributes(name.c_str());
        std::string there;
        if (attributes != kNoFile) {
            if ((attributes & kFolderAttribute) != 0) continue;
            if (same_file(name)) {
                outcome_.notes += say_(Message::write_linked_copy, {shown(name), shown(path_)});
                continue;
            }
            // A file that cannot be read, or one with other bytes: a name further on.
            if (!desktop_.read_file(name.c_str(), there)) continue;
            if (there.empty() && !original_.empty()) {
                outcome_.notes += say_(Message::write_empty_copy, {shown(name)});
                empty_copies_ += (empty_copies_.empty() ? "" : "\n") + shown(name);
            }
            if (there != original_) continue;
            outcome_.backup = name;
            return true;
        }
        const NewFileHandle file = desktop_.create_new(name.c_str(), backup_made_);
        if (file == kNoNewFile) {
            // Taken since, or a dangling link: never written through, a name further on.
            const std::uint32_t error = desktop_.files_error();
            if (error == kErrorFileExists || error == kErrorAlreadyExists) {
                outcome_.notes += say_(Message::write_copy_name_taken, {shown(name)});
                continue;
            }
            problem = disk_full(error) ? say_(Message::write_disk_full, {shown(name)})
                                       : say_(Message::write_no_copy, {shown(path_), shown(name)});
            return false;
        }
        bool whole = desktop_.write_new(file, original_);
        const std::uint32_t write_error = desktop_.files_error();
        whole = desktop_.close_new(file) && whole;
        if (!whole || !desktop_.read_file(name.c_str(), there) || there != original_) {
            const std::uint32_t error = whole ? desktop_.last_error() : write_error;
            remove_own(name, backup_made_);
            problem = disk_full(error) ? say_(Message::write_disk_full, {shown(name)})
                                       : say_(Message::write_no_copy, {shown(path_), shown(name)});
            return false;
        }
        made_backup_ = true;
        outcome_.backup = name;
        return true;
    }
    problem = say_(Message::write_no_copy_name, {shown(path_), std::to_string(kBackupNames)});
    if (!empty_copies_.empty()) problem = next_line(problem, say_(Message::write_may_delete, {empty_copies_}));
    return false;
}

// The new bytes in the new file, flushed and read back, and read by the profile reader as
// meant; what is wrong when not.
std::string CalibrationValuesWrite::write_new_file() {
    const NewFileHandle file = tools::create_beside(desktop_, path_, kNewFileEnding, new_path_, new_made_);
    if (file == kNoNewFile) return cannot_write(path_ + kNewFileEnding, desktop_.files_error());
    made_new_file_ = true;
    bool whole = desktop_.write_new(file, new_bytes_);
    const std::uint32_t error = desktop_.files_error();
    whole = desktop_.close_new(file) && whole;
    if (!whole) return cannot_write(new_path_, error);
    std::string back;
    if (!desktop_.read_file(new_path_.c_str(), back)) return say_(Message::write_no_read_back, {shown(new_path_)});
    if (back != new_bytes_) {
        LineChange change;
        if (!kept_other_lines(original_, back, keys_, change)) {
            return say_(Message::write_new_differs, {shown(new_path_), line_change_words(change, &say_)});
        }
        return say_(Message::write_new_differs_plain, {shown(new_path_)});
    }
    for (const ProfileValue& wanted : values_) {
        char value[kSettingSize];
        read_setting(platform_, new_path_.c_str(), wanted.key.section.c_str(), wanted.key.key.c_str(), value);
        if (value != wanted.value) {
            return say_(Message::write_read_as,
                        {wanted.key.key, wanted.key.section, shown_line(value), wanted.value});
        }
    }
    return std::string();
}

// Whether the file still holds the bytes that were read (or is still not there): an edit of
// another program since would be lost by the swap. Between this look and the swap another
// program can still write the file: no call of every Windows closes that moment (a handle
// held without FILE_SHARE_WRITE would keep the swap out as well), so it is kept as short as
// the two calls.
std::string CalibrationValuesWrite::unchanged_since_read() {
    if (!existed_) {
        return desktop_.file_attributes(path_.c_str()) == kNoFile ? std::string()
                                                                  : say_(Message::write_changed_meanwhile, {shown(path_)});
    }
    std::string now;
    if (!desktop_.read_file(path_.c_str(), now)) {
        return in_use(desktop_.last_error()) ? say_(Message::write_in_use, {shown(path_)})
                                             : say_(Message::write_no_read_back, {shown(path_)});
    }
    return now == original_ ? std::string() : say_(Message::write_changed_meanwhile, {shown(path_)});
}

// The new file in the place of the file, in one step.
std::string CalibrationValuesWrite::swap() {
    // Wine's ReplaceFileW moves the old file to a temporary name and deletes it before it moves
    // the new one in: a run stopped in between would leave no korvel.ini at all. Its MoveFileExW
    // is one rename, so under Wine the move comes first (and the attributes are put back after).
    const bool move_first = !existed_ || tools::runs_under_wine(platform_);
    bool done = move_first && desktop_.move_file_replacing(new_path_.c_str(), path_.c_str());
    // Wine's rename refuses a file that another program holds open even when it shares
    // deleting, which Windows lets through; ReplaceFileW gets past such a holder there.
    const bool held = move_first && !done && desktop_.last_error() == kErrorAccessDenied;
    if (existed_ && !done && (!move_first || held)) {
        done = desktop_.replace_file(path_.c_str(), new_path_.c_str());
        const std::uint32_t error = desktop_.last_error();
        // Where ReplaceFileW cannot be used (a file system without it); any other failure,
        // another program holding the file above all, would stop a move just the same.
        const bool unsupported = error == kErrorInvalidFunction || error == kErrorNotSupported ||
                                 error == kErrorInvalidParameter || error == kErrorFileNotFound;
        if (!done && unsupported && !move_first) {
            done = desktop_.move_file_replacing(new_path_.c_str(), path_.c_str());
        }
        if (!done && error == kErrorUnableToMoveReplacement) {
            // The old file is gone and the new one kept its name: it goes to the file's name.
            if (desktop_.move_file_replacing(new_path_.c_str(), path_.c_str())) {
                made_new_file_ = false;
                return std::string();
            }
            lost_ = true;
            return say_(Message::write_lost, {shown(path_), shown(new_path_), shown(outcome_.backup)});
        }
    }
    if (done) {
        made_new_file_ = false;
        return std::string();
    }
    const std::uint32_t error = desktop_.last_error();
    if (in_use(error) || error == kErrorAccessDenied || error == kErrorUnableToRemoveReplaced) {
        return say_(Message::write_in_use, {shown(path_)});
    }
    if (disk_full(error)) return say_(Message::write_disk_full, {shown(path_)});
    return say_(Message::write_swap_failed, {shown(new_path_), shown(path_), std::to_string(error)});
}

void CalibrationValuesWrite::give_up(const std::string& problem) {
    if (lost_) {
        // Both files are kept: the player puts one of them in place.
        outcome_.failure = problem;
        return;
    }
    outcome_.failure = next_line(problem, say_(Message::write_as_it_was, {shown(path_)}));
    outcome_.as_it_was = true;
    if (made_new_file_ && !remove_own(new_path_, new_made_)) {
        outcome_.failure = next_line(outcome_.failure, say_(Message::write_new_left, {shown(new_path_)}));
    }
    // A copy that was there before stays as it was found.
    if (made_backup_ && !remove_own(outcome_.backup, backup_made_)) {
        outcome_.failure = next_line(outcome_.failure, say_(Message::write_copy_left, {shown(outcome_.backup)}));
        return;
    }
    outcome_.backup.clear();
}

WriteOutcome CalibrationValuesWrite::run() {
    // The new file's name is the longest the write uses: "." and eight hex digits more.
    if (path_.size() + 9 + std::string(kNewFileEnding).size() > kLongestPath) {
        return refused(say_(Message::write_too_long,
                            {shown(path_), std::to_string(kLongestPath - 9 - std::string(kNewFileEnding).size())}));
    }
    std::string link_problem;
    if (!follow_link(link_problem)) return refused(link_problem);
    const char* path = path_.c_str();
    attributes_ = desktop_.file_attributes(path);
    existed_ = attributes_ != kNoFile;
    if (existed_ && (attributes_ & kFolderAttribute) != 0) return refused(say_(Message::write_folder, {shown(path_)}));
    if (existed_ && (attributes_ & kReadOnlyAttribute) != 0) {
        return refused(say_(Message::write_read_only, {shown(path_)}));
    }
    if (existed_ && !desktop_.read_file(path, original_)) {
        const bool locked = in_use(desktop_.last_error());
        return refused(say_(locked ? Message::write_read_in_use : Message::write_no_read, {shown(path_)}));
    }
    std::string form = utf16_form(original_);
    if (form.empty()) form = utf16_form_unmarked(original_);
    if (!form.empty()) return refused(say_(Message::write_utf16, {shown(path_), form}));

    new_bytes_ = edit_key_lines(original_, values_);
    LineChange change;
    std::string problem;
    if (!kept_other_lines(original_, new_bytes_, keys_, change)) {
        problem = say_(Message::write_own_edit, {shown(path_), line_change_words(change, &say_)});
    }
    if (problem.empty() && no_leftover(problem) && (!existed_ || keep_backup(problem))) {
        problem = write_new_file();
        if (problem.empty()) problem = unchanged_since_read();
        if (problem.empty()) problem = swap();
        if (problem.empty()) {
            // ReplaceFileW keeps them on Windows; a move takes the new file's.
            if (existed_ && desktop_.file_attributes(path) != attributes_ &&
                !desktop_.set_file_attributes(path, attributes_)) {
                outcome_.notes += say_(Message::write_attributes_lost, {shown(path_)});
            }
            outcome_.written = true;
            outcome_.file = path_;
            return outcome_;
        }
        give_up(problem);
        return outcome_;
    }
    return refused(next_line(problem, say_(Message::write_nothing)));
}

std::string form_words(const std::string& text, bool first_line, const std::vector<std::string>& names,
                       const tools::Messages& say) {
    using Form = ProfileLineForm::Form;
    const ProfileLineForm form = line_form(text, first_line, names);
    switch (form.form) {
        case Form::Blank:
            return say(Message::write_form_blank);
        case Form::Header:
            return form.name.empty() ? say(Message::write_form_header_unnamed) : say(Message::write_form_header, {form.name});
        case Form::Key:
            return form.name.empty() ? say(Message::write_form_key_unnamed) : say(Message::write_form_key, {form.name});
        case Form::Other:
            break;
    }
    return say(Message::write_form_other);
}

}  // namespace

std::string line_change_words(const LineChange& change, const tools::Messages* messages) {
    const tools::Messages& say = tools::or_english(messages);
    using Kind = LineChange::Kind;
    const std::string line = std::to_string(change.line);
    const bool first = change.line == 1;
    switch (change.kind) {
        case Kind::Gone:
            return say(Message::write_line_gone, {line, form_words(change.before, first, change.names, say)});
        case Kind::Added:
            return say(Message::write_line_added, {line, form_words(change.after, first, change.names, say)});
        case Kind::Became:
            return say(Message::write_line_became, {line, form_words(change.before, first, change.names, say),
                                             form_words(change.after, first, change.names, say)});
        case Kind::EndChanged:
            return say(Message::write_line_end, {line, form_words(change.before, first, change.names, say)});
        case Kind::BlanksDropped:
            return say(Message::write_blanks_dropped, {line, std::to_string(change.blank_lines)});
        case Kind::None:
            break;
    }
    return std::string();
}

WriteOutcome write_calibration_values(Platform& platform, Desktop& desktop, const std::string& path,
                                      const std::vector<ProfileValue>& values, const tools::Messages* say,
                                      const tools::CodePage& code_page) {
    CalibrationValuesWrite write(platform, desktop, path, values, tools::or_english(say), code_page);
    return write.run();
}

}  // namespace korvel::calibrate
