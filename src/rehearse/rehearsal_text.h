// The rehearsal in words and on a page: its section of korvel-explain's text and its page
// (--picture with --rehearse), in the player's language.
#pragma once

#include <string>

#include "rehearse/verdict.h"
#include "tools_shared/messages.h"

namespace korvel::rehearse {

// The rehearsal's section of the report, in the words of say.
std::string rehearsal_text(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say);

// The verdict, one sentence (a line of the section, the page's last paragraph).
std::string verdict_text(const Verdict& verdict, const tools::Messages& say);

// What korvel-explain --rehearse says where the system shows it no windows (on the host): why
// there is no practice join, and the verdict of one that did not run as meant.
std::string unavailable_text(const tools::Messages& say);

// What the section says of one step the join reached: where its press arrived, how its field's
// characters arrived, and where the join stopped.
std::string step_verdict_text(const Rehearsal& rehearsal, const StepVerdict& judged, const tools::Messages& say);

// The page of the rehearsal (--picture with --rehearse): one HTML file with nothing outside
// it, a drawn frame of the practice window (nothing of the screen is on it) with each step's
// point and where the practice window got its press over it, and what the section says of
// each step, in the words of say. Each step reached is one group <g class="point press"
// data-step="N" data-x="X" data-y="Y" data-pressed-x="PX" data-pressed-y="PY">: X, Y the
// screen point korvel pressed, PX, PY the screen point where the press arrived (no
// data-pressed-* when none arrived).
std::string rehearsal_page(const Rehearsal& rehearsal, const Verdict& verdict, const tools::Messages& say);

}  // namespace korvel::rehearse
