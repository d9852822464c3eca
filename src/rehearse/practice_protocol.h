// The practice window's process and what it tells the rehearsal: the option that starts it,
// its window's title, its arguments, and the records it writes to the rehearsal's pipe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tools/practice_window.h"

namespace korvel::rehearse {

// The option that makes korvel-explain the practice window's process (not in --help: only
// the rehearsal gives it), and the window's title, which never carries the game's mark.
constexpr const char* kPracticeOption = "--practice-window";
constexpr const char16_t* kPracticeTitle = u"korvel-explain practice window";

// The records' pipe: its buffer (the records of a whole join fit in it many times over, so the
// practice window never waits on a write while the driver runs between two reads), and the
// most one read takes.
constexpr std::uint32_t kPracticePipeBuffer = 65536;
constexpr std::uint32_t kPracticeReadChunk = 4096;

// One event as a line of the records, and the records' lines read back (a line cut short at
// the end is left out).
std::string event_line(const PracticeEvent& event);
std::vector<PracticeEvent> events_of(const std::string& bytes);

// The practice window's process: its arguments after kPracticeOption, and its whole run.
// write_end is the records' pipe's write end, as the practice window's process inherits it.
std::string practice_arguments(const PracticeShape& shape, std::uint32_t parent_process, std::uint64_t write_end);
// Returns the process's exit code: 0 when the window was shown, 2 for arguments it cannot use.
int practice_main(PracticeDesktop& desktop, const std::vector<std::string>& arguments);

}  // namespace korvel::rehearse
