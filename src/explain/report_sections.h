// The sections of korvel-explain's report and the notes they share, each written into a
// ReportText: the opening sections (report.cpp), the road (report_outcome.cpp) and what it
// finds wrong (report_diagnosis.cpp), and for quick join the game window
// (report_window.cpp), the sequence (report_sequence.cpp) and the keys (report_keys.cpp).
#pragma once

#include <cstddef>

#include "explain/report_text.h"

namespace korvel::explain {

void header_section(ReportText& r);
void launcher_section(ReportText& r);
void settings_section(ReportText& r);
void option_table_section(ReportText& r);
void road_section(ReportText& r);
void game_window_section(ReportText& r);
void sequence_section(ReportText& r);
void keys_section(ReportText& r);

// The diagnosis, for the sections that come upon it.
void split_password_note(ReportText& r);  // a '+' inside a password splits it
void stored_login_notes(ReportText& r);   // a stored name or password the game splits
void given_window_note(ReportText& r);    // --window while quick join is off
void quoting(ReportText& r);              // options held back for their quoting
void nothing_to_type(ReportText& r);      // quick join on, a field with nothing to type
void skipped_windows(ReportText& r);      // windows with the mark that are not the game's
void near_misses(ReportText& r);          // titles like the game's without the mark

// What is typed after a step's click, and the keys of every character of it.
void typed_text(ReportText& r, std::size_t step, const Step& recorded);

}  // namespace korvel::explain
