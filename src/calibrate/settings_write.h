// korvel-calibrate's --write: storing the calibration's keys in korvel.ini so that the file is
// replaced whole by one in which only those keys' lines changed, or not at all; and the player
// is told in every case where the file as it was can be found.
#pragma once

#include <string>
#include <vector>

#include "calibrate/profile_edit.h"
#include "platform/tools/input_hooks_and_files.h"
#include "platform/platform.h"
#include "platform/tools/code_page.h"
#include "tools_shared/messages.h"

namespace korvel::calibrate {

// What came of a write.
struct WriteOutcome {
    bool written = false;
    std::string notes;    // in either case: what was found on the way (a file left by a stopped run, a link)
    std::string file;     // when written: the file replaced (a symbolic link's target)
    std::string failure;  // when not: why, and where the file as it was is
    bool as_it_was = false;  // when not: whether the file is as it was (or not there, as before)
    std::string backup;   // the copy of the file as it was that is left, "" when none is
};

// The first other line a write changed, as the player is told it in the words of say
// (English when null): by its number and its form (a blank line, a section header [NAME], a
// key NAME= whose value is never shown, or other text, never shown), so that no message
// carries any part of a password.
std::string line_change_words(const LineChange& change, const tools::Messages* say = nullptr);

// The copy of the file as it was, before the first write: path + ".bak", or when a file of
// that name holds other bytes (an older copy, or the player's own) or is the file itself under
// another name (a hard or symbolic link), the first of path + ".bak2" to ".bak9" that is free
// or holds the same bytes in a file of its own.
constexpr int kBackupNames = 9;

// The ending of the new file beside the profile file: path + "." + eight random hex digits +
// kNewFileEnding, created new, written whole, then swapped in. The fixed name path +
// kNewFileEnding is what a stopped run of an earlier version left; it is named and left alone.
constexpr const char* kNewFileEnding = ".korvel-new";

// Writes values into the profile file at path (which need not exist), replacing it whole:
// 1. a folder, a read-only file, a file with a second name (a hard link: replacing it would
//    part the names) and a file in UTF-16 (with a byte order mark or without) are left alone
//    (the lines to paste are for the player to put in); a symbolic link is kept, and the file
//    it points to is the one read, copied and replaced, its copy and new file beside it;
// 2. the new bytes are the original with only the calibration's lines changed
//    (edit_key_lines), held to the rule that every other line keeps its bytes before anything
//    is written;
// 3. an existing file is copied to its backup first (another file, not another name of the
//    same one, created new: a name that is taken, by a link or a dangling link too, is passed
//    over), and the copy read back; without a good copy nothing is written;
// 4. the new bytes go to a new file of the run's own beside it (created new under a name with
//    a random part), flushed to the disk and read back; the profile reader must read each key
//    from it as meant;
// 5. when the file still holds the bytes that were read, the new file takes its place in one
//    step (replace_file; move_file_replacing where that cannot be used), with the file's
//    attributes. At every moment the file is the old one or the new one.
// On a failure the new file is removed, and a backup this write made too (one found there
// already with the same bytes stays as it was), each only while its name is still the file
// this run created. Nothing else is removed: what a stopped run left is named and stays. Only where the system's swap took the file
// away and nothing could put the new one there (ReplaceFileW's ERROR_UNABLE_TO_MOVE_REPLACEMENT,
// then a failed move) both stay, and the failure names them. The failures and notes are in the
// words of say (English when null), with the paths they name read through code_page.
WriteOutcome write_calibration_values(Platform& platform, Desktop& desktop, const std::string& path,
                                      const std::vector<ProfileValue>& values,
                                      const tools::Messages* say = nullptr,
                                      const tools::CodePage& code_page = tools::system_code_page());

}  // namespace korvel::calibrate
