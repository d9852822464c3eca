// korvel-calibrate's words for its page of the presses (--picture), in English.
#include "calibrate/messages.h"

namespace korvel::calibrate {

namespace {

// In usage_picture each further line begins with {0}, the place for its indent, so a line added
// there needs it too. picture.press has {0} before a capital letter, so {0} has to be a whole
// sentence with its own stop, like picture.step_is and picture.step_does. Its pixel distance is
// {3}, while the console's distance row has it last, in {5}. picture.verdict_far opens with "That"
// and so has to follow picture.farthest; picture.verdict_close can stand by itself.
const tools::Message kMessages[] = {
    {"picture_empty", "--picture needs a file name"},
    {"usage_picture_label", "--picture FILE"},
    {"usage_picture",
     "also write FILE: one web page (HTML, nothing outside it) with the\n"
     "{0}game window's picture, your eight presses and korvel's automatic\n"
     "{0}points on it; no password is on it"},
    {"picture.written", "The page with your presses is written to {0}\n"},
    {"picture.not_written", "The page could not be written to {0}\n"},
    {"picture.title", "Where you pressed, beside korvel's automatic points"},
    {"picture.window_place", "The game window: {0} x {1} pixels, its top-left corner at {2} on the screen."},
    {"picture.captured", "The picture is the game window as it showed on the screen right after your eighth press."},
    {"picture.not_captured",
     "The screen could not be captured here: the picture is a drawn frame of the window's size."},
    {"picture.band",
     "Bands across the window, {0} pixels high, around the password field's points (step 6: where you pressed and "
     "the automatic point) are blanked in the picture, so that no password shows."},
    {"picture.legend",
     "Each numbered circle is where you pressed; each ring is the point korvel clicks by itself (SEQ_AUTO_CALC=1), "
     "joined to your press of the same step by a line."},
    {"picture.alt", "The game window"},
    {"picture.presses", "The eight presses"},
    {"picture.farthest", "The farthest press is step {0}'s, {1} px from its automatic point."},
    {"picture.verdict_close",
     "Every press lies within {0} px of its automatic point, as close as a hand presses: the automatic points fit, "
     "and SEQ_AUTO_CALC=1 does just as well."},
    {"picture.verdict_far",
     "That is more than {0} px, more than a hand misses by: the automatic points do not fit this game's screen here, "
     "so use the points you pressed (korvel-calibrate --write stores them)."},
    {"picture.step", "Step {0}"},
    {"picture.step_is", "{0}."},
    {"picture.step_does", "{0}; after it korvel {1}."},
    {"picture.press", "{0} Pressed at {1}, the automatic point at {2}: {3} px apart ({4}, {5})."},
};

}  // namespace

// Only this name leaves the file; messages() puts it between the main English words and the shared
// ones, and the Japanese list has its twin in the same place.
const tools::Catalog kPictureEnglish = tools::catalog_of(kMessages);

}  // namespace korvel::calibrate
