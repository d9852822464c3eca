// korvel-calibrate's --write: storing the calibration's keys in korvel.ini so that either all of them are
// written and every other line keeps its bytes, or the file ends byte for byte as it was; and
// the player is told in every case where the file as it was can be found.
#pragma once

#include <string>
#include <vector>

#include "platform/tools/calibrate_desktop.h"
#include "platform/platform.h"
#include "tools_shared/messages.h"
#include "windows_model/profile_edit.h"

namespace korvel::calibrate {

// What came of a write.
struct WriteOutcome {
    bool written = false;
    std::string report;   // when written: what was done, for the output
    std::string failure;  // when not: why, and where the file as it was is
    bool as_it_was = false;  // when not: whether the file is as it was (or not there, as before)
    std::string backup;   // the copy of the file as it was that is left, "" when none is
};

// The first other line a write changed, as the player is told it in the words of say
// (English when null): each line in quotes, every byte beyond printable ASCII as \xNN.
std::string line_change_words(const windows_model::LineChange& change, const tools::Messages* say = nullptr);

// The copy of the file as it was, before the first write: path + ".bak", or when a file of
// that name holds other bytes (an older copy, or the player's own), the first of
// path + ".bak2" to ".bak9" that is free or holds the same bytes.
constexpr int kBackupNames = 9;

// Writes values into the profile file at path (which need not exist):
// 1. a file that begins with a UTF-16 byte order mark is left alone (the lines to paste are
//    for the player to put in);
// 2. an existing file is copied to its backup first, and the copy read back; without a good
//    copy nothing is written;
// 3. the system's profile writer writes each key; the file is read back and held to the
//    rule that only the calibration's lines changed and the profile reader reads each of its keys
//    as meant;
// 4. when the writer changed other lines too (Wine's writes the whole file out again), the
//    original with only the calibration's lines changed (edit_key_lines) is written over it, and held
//    to the same rule;
// 5. when neither holds, the file is put back as it was (deleted when it did not exist) and
//    read back. A backup this write made is removed when the file is as it was again (one
//    found there already with the same bytes stays as it was); otherwise it stays, and the
//    failure names it. After a write that succeeded it stays, and the report names it.
// The failures and the report are in the words of say (English when null).
WriteOutcome write_calibration_values(Platform& platform, Desktop& desktop, const std::string& path,
                                      const std::vector<windows_model::ProfileValue>& values,
                                      const tools::Messages* say = nullptr);

}  // namespace korvel::calibrate
