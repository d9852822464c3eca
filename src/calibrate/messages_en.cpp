/*
 * Holds korvel-calibrate's main English texts and joins the catalogs of both languages into the
 * Messages object that its texts are taken from. The rows of the table become kEnglish; messages()
 * sets that beside the picture page's words and the shared ones, and words() gives a function
 * either its caller's object or a lasting English one. The catalogs are const, so what is shared
 * is only read. Some texts repeat as plain words what is settled elsewhere, such as the exit
 * codes, the order of the eight clicks and the length limits, so a change to one of those has to
 * be made here by hand too.
 */
#include "calibrate/messages.h"

#include "tools_shared/shared_messages.h"

namespace korvel::calibrate {

namespace {

const tools::Message kMessages[] = {
    // --write's failures.
    {"write.no_copy",
     "cannot keep a copy of {0} as it was in {1} (the folder is read-only, or one such as Program Files that needs "
     "administrator rights)"},
    {"write.no_copy_name",
     "cannot keep a copy of {0} as it was: {0}.bak to {0}.bak{1} are there already with other contents (move the "
     "old copies away)"},
    {"write.no_read_back", "cannot read {0} back"},
    {"write.read_as", "korvel would read {0} in [{1}] as {2}, not {3}"},
    {"write.as_it_was", "{0}; {1} is as it was before"},
    {"write.copy_left", " (the copy {0} is left beside it)"},
    {"write.new_left", " (the new file {0} is left beside it: delete it)"},
    {"write.folder", "{0} is a folder, not a file; korvel.ini was not written"},
    {"write.new_is_folder", "{0} is a folder, in the way of korvel-calibrate's new file of that name"},
    {"write.read_only",
     "{0} is read-only; it was not written (clear \"Read-only\" in the file's properties to let korvel-calibrate "
     "write it)"},
    {"write.no_read", "cannot read {0}; it was not written"},
    {"write.read_in_use",
     "cannot read {0}: it is in use by another program, which holds it locked; it was not written"},
    {"write.utf16",
     "{0} is saved as {1} text (\"Unicode\" in Notepad), which korvel-calibrate does not edit; it was not written "
     "(korvel reads it all the same)"},
    {"write.nothing", "{0}; nothing was written"},
    {"write.cannot",
     "cannot write {0} (the folder is read-only, or one such as Program Files that needs administrator rights)"},
    {"write.disk_full", "cannot write {0}: the disk is full"},
    {"write.in_use",
     "{0} is in use by another program, which holds it open so that it cannot be replaced (an editor, a sync or "
     "backup tool); close that program and run korvel-calibrate again"},
    {"write.changed_meanwhile",
     "another program changed {0} after korvel-calibrate read it; its change is kept (run korvel-calibrate again)"},
    {"write.lost",
     "the system took {0} away but could not put the new file in its place: the new file {1} holds what was to be "
     "written and {2} the file as it was; rename one of them to {0}"},
    {"write.swap_failed", "cannot put the new file {0} in the place of {1} (error {2})"},
    {"write.new_differs", "the new file {0} does not read back as it was written ({1})"},
    {"write.new_differs_plain", "the new file {0} does not read back as it was written"},
    {"write.own_edit", "changing only the calibration's lines of {0} would change another line too ({1})"},
    {"write.leftover",
     "Note: {0} was left by a run of korvel-calibrate that was stopped while writing. It holds that run's new "
     "lines; {1} itself is whole (as it was before that run). It is replaced by this run's new file.\n"},
    {"write.leftover_stays", "cannot remove {0}, which a run of korvel-calibrate that was stopped left"},
    {"write.linked_copy",
     "Note: {0} is another name of {1} itself (a link), not a copy of it; it is left as it is, and the copy goes "
     "to another name.\n"},
    {"write.attributes_lost", "Note: the attributes of {0} (hidden, system, archive) could not be set again.\n"},
    {"write.line_gone", "line {0} ({1}) is gone"},
    {"write.line_added", "a line was added as line {0} ({1})"},
    {"write.line_became", "line {0} changed: it was {1}, it is now {2}"},
    {"write.line_end", "the line end of line {0} ({1}) changed"},
    {"write.blank_dropped", "the blank line {0} was dropped"},
    {"write.blanks_dropped", "{1} blank lines from line {0} on were dropped"},
    {"write.form_blank", "a blank line"},
    {"write.form_header", "the section header [{0}]"},
    {"write.form_header_unnamed", "a section header"},
    {"write.form_key", "the key {0}=, its value not shown"},
    {"write.form_key_unnamed", "a key line, not shown"},
    {"write.form_other", "a comment or other text, not shown"},
    {"settings_file", "Settings file: {0}\n"},
    {"quick_join_off",
     "Note: quick join is off in it (QUICK_JOIN is 0 or missing). korvel-calibrate leaves it so;\n"
     "set QUICK_JOIN=1 yourself for korvel to use the points.\n"},
    {"no_window",
     "no game window: no window of {0} has \"{1}\" in its title. Start the game, then run korvel-calibrate "
     "again. Nothing was written."},
    {"passed_over", "  It passed over the window \"{0}\": it has \"{1}\" in its title, but belongs to {2}, not {3}.\n"},
    {"passed_over_unknown",
     "  It passed over the window \"{0}\": it has \"{1}\" in its title, but its owner cannot be asked, so it is "
     "not taken for the game's.\n"},
    {"not_answering",
     "the game window does not answer (it may be busy, loading a map). Wait until it reacts, then run "
     "korvel-calibrate again. Nothing was written."},
    {"window_closed", "the game window closed. Nothing was written."},
    {"found_caption",
     "Game window found: a picture of {0} x {1}, with a title bar (points are counted from the picture's top-left "
     "corner).\n"},
    {"found_plain", "Game window found: a picture of {0} x {1}, without a title bar (points are screen coordinates).\n"},
    {"walk",
     "Walk the game's menus to join a server, clicking where korvel is to click; every click\n"
     "reaches the game. Type the address, the port and the password into their fields yourself.\n"
     "The next eight left-button presses in the game window are recorded. Esc cancels (nothing is\n"
     "written); F8 takes back the last press.\n"},
    {"paste_by_hand", "korvel-calibrate: paste the lines above into {0} by hand, as they say where.\n"},
    {"remember_off", "Remember: QUICK_JOIN is off in {0}; set QUICK_JOIN=1 to use quick join.\n"},
    {"no_hooks", "cannot watch the mouse and the keyboard (SetWindowsHookExA failed). Nothing was written."},
    {"step_prompt", "Step {0}: click {1}.\n"},
    {"stays_behind",
     "The game window did not come to the front: bring it there yourself (click on it, or\n"
     "Alt+Tab to it). Recording begins once it is in front.\n"},
    {"now_in_front", "The game window is in front. "},
    {"cancelled", "cancelled with Esc after {0} of 8 presses. Nothing was written."},
    {"nothing_back", "Nothing to take back.\n"},
    {"taken_back", "Step {0} taken back: click it again.\n"},
    {"closed_before_front", "the game window closed before it came to the front. Nothing was written."},
    {"closed_during", "the game window closed during the recording. Nothing was written."},
    {"left_front",
     "the game window left the front during the recording (another window came in front). Nothing was written; "
     "run korvel-calibrate again."},
    {"no_window_there", "no window"},
    {"window_topmost_titled", "the always-on-top window \"{0}\""},
    {"window_topmost_untitled", "the always-on-top window without a title"},
    {"window_titled", "the window \"{0}\""},
    {"window_untitled", "the window without a title"},
    {"window_owner", "{0} of {1}"},
    {"window_owner_unknown", "{0} (its owner cannot be asked)"},
    {"point_under",
     "after the last press, the point of step {0} {1} lies under {2}, not the game window: korvel would end the "
     "join there. Close or move that window, or turn off its always-on-top, then run korvel-calibrate again. "
     "Nothing was written."},
    {"outside", "the press at {0} is outside the game window {1}-{2}. Nothing was written; run korvel-calibrate again."},
    {"reached_other",
     "the press at {0} reached {1}, not the game window: it is not recorded, and korvel would not click there "
     "either (it ends the join at such a point). Close or move that window, or turn off its always-on-top, then "
     "run korvel-calibrate again. Nothing was written."},
    {"recorded", "Step {0} (click {1} of 8) at {2}: {3}={4} {5}={6}; {7}.\n"},
    {"after_last", "the last click: korvel is done"},
    {"after_then", "korvel then {0}"},
    {"after_next", "korvel then goes on to the next click"},
    {"distances", "\nHow far each press lies from the point SEQ_AUTO_CALC=1 would click in this window:\n"},
    {"distance", "  step {0}: pressed {1}, automatic {2}: {3}, {4} ({5} px)\n"},
    {"farthest", "Farthest: step {0}, {1} px.\n"},
    {"verdict_close",
     "Every press lies within {0} px of the automatic point, as close as a hand presses: the automatic\n"
     "points fit. SEQ_AUTO_CALC=1 does just as well and needs no lines at all (it also follows the\n"
     "window when you change its size).\n"},
    {"verdict_far",
     "That is more than {0} px, more than a hand misses by: the automatic points do not fit this\n"
     "game's screen here, so use the configured points below.\n"},
    {"block_intro",
     "\nLines for korvel.ini. Do not paste them at the end of the file: only the first section of a\n"
     "name is read, so a second [QUICK_JOIN] or [{0}] there changes nothing.\n"},
    {"block_quick_join",
     "\n1. In the section [QUICK_JOIN], change the lines SEQ_AUTO_CALC= and SEQ_NAME= to these two\n"
     "   (add them below the header [QUICK_JOIN] where they are missing):\n\n"},
    {"block_replace",
     "\n2. {0} already has the section [{1}]: replace its lines SEQ00_X= to SEQ07_Y= with these sixteen\n"
     "   (add any that are missing):\n\n"},
    {"block_add",
     "\n2. Add the section at the end of the file: a line [{0}], and below it these sixteen lines:\n\n"},
    {"block_end",
     "\nSave the file, and check the points with korvel-explain. korvel-calibrate --write does all this itself.\n"},
    {"written", "Written to {0}: SEQ_AUTO_CALC=0 and SEQ_NAME={1} in [QUICK_JOIN], and the section [{1}]"},
    {"written_rest_same", "; every other line is as it was.\n"},
    {"written_end", ".\n"},
    {"signatures_not_captured",
     "No screen signatures: the screen could not be captured here. korvel waits the fixed pauses (SEQ_WATCH "
     "has nothing to watch).\n"},
    {"signatures_unreadable",
     "No screen signatures written: every piece of the screen captured was of one colour. Screen capture cannot read "
     "some full-screen modes (it gets black); run the game in a window or borderless window and calibrate "
     "again to use SEQ_WATCH. korvel waits the fixed pauses.\n"},
    {"signature_one_colour",
     "No screen signature for step {0}: the screen around its point is all of one colour, which a plain screen "
     "(black while the game loads) would match as well, so korvel could not tell its screen from another. It "
     "waits the fixed pause there.\n"},
    {"signature_same_as_before",
     "No screen signature for step {0}: its screen looks the same as step {1}'s, though the click before it opens "
     "another screen, so korvel could not tell them apart. It waits the fixed pause there.\n"},
    {"signatures_written",
     "Screen signatures (SEQnn_SIG) of {0} steps are in the section too; SEQ_WATCH=1 in [QUICK_JOIN] makes korvel "
     "wait for each screen instead of the whole pause.\n"},
    {"backup", "The file as it was before is kept in {0}.\n"},
    {"no_own_folder", "cannot find the folder of korvel-calibrate itself; name the game folder with --dir"},
    {"code_page",
     "the folder's name cannot be given in this system's code page: korvel-calibrate got it as {0}, with a '?' for "
     "each character the code page lacks. Rename the folder with letters of the code page (or plain ASCII) and run "
     "korvel-calibrate again. Nothing was written."},
    {"no_folder", "there is no folder {0}"},
    {"too_long", "the path of {0} is longer than korvel reads (1023 characters)"},
    {"unseen",
     "korvel-calibrate: nobody can watch it here (it was started hidden, or without a console window), so it "
     "records and writes nothing. Run it from a command prompt, a terminal or by a double click.\n"},
    {"no_windows",
     "korvel-calibrate: it records clicks in the running game's window, so it needs Windows or Wine:\n"
     "run korvel-calibrate.exe there. Nothing was done.\n"},
    {"dir_empty", "--dir needs a folder"},
    {"section_bad", "--section {0}: {1}"},
    {"section_empty", "the section name is empty"},
    {"section_long", "the section name is longer than 99 characters"},
    {"section_blank", "the section name begins or ends with a blank"},
    {"section_comment", "the section name begins with ; or #, which would make it a comment"},
    {"section_brackets", "the section name holds one of [ ] \" '"},
    {"section_ascii",
     "the section name is not all printable ASCII: only letters a to z, digits and ASCII signs can stand in it"},
    {"usage_steps", "The eight clicks, in order (and what korvel does after a click besides the next one):\n"},
    {"usage_step", "  step {0}  {1}\n"},
    {"usage_step_after", "  step {0}  {1}; after it korvel {2}\n"},
    {"usage_step_last", "  step {0}  {1}: the last click (the join)\n"},
    {"usage_dir_label", "--dir FOLDER"},
    {"usage_dir",
     "the game folder with korvel.exe and korvel.ini (default: the\n"
     "{0}folder korvel-calibrate.exe is in)\n"
     "{0}korvel-calibrate serves korvel.exe by that name only: for a\n"
     "{0}launcher renamed with a prefix (xkorvel.exe, which reads\n"
     "{0}xkorvel.ini and starts xBF2.exe) it reads korvel.ini and looks\n"
     "{0}for BF2.exe's window all the same"},
    {"usage_section_label", "--section NAME"},
    {"usage_section",
     "the section of korvel.ini for the points (default: named after\n"
     "{0}the game's picture size, e.g. SEQ_800x600)"},
    {"usage_write",
     "store the points in korvel.ini (SEQ_AUTO_CALC=0, SEQ_NAME=NAME and\n"
     "{0}the section NAME; every other line stays as it is), after keeping\n"
     "{0}a copy of the file as it was in korvel.ini.bak; without it the\n"
     "{0}lines are only printed, with where each goes, to put in by hand"},
    {"usage",
     "korvel-calibrate: records the eight click points of korvel's quick join from the running game.\n"
     "\n"
     "usage: korvel-calibrate [--dir FOLDER] [--section NAME] [--write] [--picture FILE] [--lang ja|en] [--help] [--version]\n"
     "\n"
     "{0}"
     "\n"
     "Start the game first and go to the screen where korvel's quick join begins. Then run\n"
     "korvel-calibrate: it brings the game to the front, and you walk the game's menus to join\n"
     "a server, clicking exactly where korvel is to click, and typing the address, the port and\n"
     "the password into their fields yourself. Every click reaches the game. Once the game\n"
     "window is in front, the next eight left-button presses in it are recorded. Only a press\n"
     "that reaches the game counts: a press on a window of another program (beside the game,\n"
     "or an always-on-top window over it) stops the run, naming that window, with nothing\n"
     "written, and after the eighth press every point is checked once more. Under Wine, a\n"
     "press where no window of Wine lies (the Linux desktop, another Linux program) is not\n"
     "seen at all: it neither counts nor stops the run.\n"
     "\n"
     "{1}"
     "\n"
     "Esc cancels, and nothing is written. F8 takes back the last press. Both keys reach the\n"
     "game too.\n"
     "\n"
     "In a console window of its own (started by a double click) it ends with \"Press Enter to\n"
     "close this window.\" and waits for Enter; from a command prompt, in a terminal under\n"
     "Wine or with its output redirected it ends by itself.\n"
     "\n"
     "Exit codes: 0 done; 1 nothing recorded or written; 2 bad command line or no such folder;\n"
     "3 not on Windows or Wine; 4 nobody can watch it (started hidden, or without a console\n"
     "window): nothing recorded or written.\n"},
    {"jis_mismatch",
     "Note: KEY_LAYOUT is JIS (or not set), but on the game window's keyboard layout ({0}) the keys of the JIS\n"
     "tables give other characters: {1}.\n"
     "A password with them fails. Set KEY_LAYOUT=AUTO in [QUICK_JOIN] of korvel.ini (korvel-calibrate does not\n"
     "change it).\n"},
};

}  // namespace

// The array goes in without a count, so a new row needs no change here. The table has to stay
// above this line, and it sits in the unnamed namespace so that the picture files can have a
// kMessages of their own without a clash. A const object at namespace scope is private to its file
// by default; the extern declaration in calibrate/messages.h is what lets other files link to
// kEnglish, so that include must stay.
const tools::Catalog kEnglish = tools::catalog_of(kMessages);

// Builds a new object at each call and returns it by value, so it belongs to the caller. Both
// languages' catalogs go in whichever language is asked for. The picture catalogs and kJapanese
// are defined in other source files, and C++ does not fix the order in which globals of different
// files are initialised; so call this once main has begun, not from the initialiser of another
// global.
tools::Messages messages(tools::Language language) {
    // The first list is English, the second Japanese, each in the order main words, picture page,
    // shared words. Keep the two alike: kEnglish and kJapanese are of one type, so the compiler
    // would accept them swapped and the tool would speak the wrong language. A new catalog needs
    // an extern line in messages.h and a place in both lists. A new row in kMessages likewise
    // needs a Japanese row with the same key and the same numbers in braces, since a caller fills
    // either text with the same values.
    return tools::Messages(language, {kEnglish, kPictureEnglish, tools::kSharedEnglish},
                           {kJapanese, kPictureJapanese, tools::kSharedJapanese});
}

// Returns a reference, not a copy: to the caller's own object, or for null to an English one that
// lasts until the program ends. A reference to a given object is good only while that object
// lives, so it should not be kept beyond the call that brought the pointer. A function with an
// optional Messages pointer can look up its texts through this without testing for null at each
// one. A given object keeps its own language: a Japanese one is not turned into English.
const tools::Messages& words(const tools::Messages* messages) {
    // Static, because the function returns a reference and a plain local would be gone by then. It
    // is built at the first call, even when that call brings an object of its own, and reused
    // later; C++ runs this first build once even with several threads. Built on first use rather
    // than as a global, it does not read the other files' catalogs while globals are still being
    // initialised. The calibrate:: is needed: the parameter messages hides the function of that
    // name, so a bare messages(...) would try to call the pointer.
    static const tools::Messages english = calibrate::messages(tools::Language::English);
    // Both arms are const objects of the same type that outlive this call, so the choice gives a
    // reference and nothing is copied. Building a new object in either arm would make the result a
    // temporary and leave the caller with a dangling reference.
    return messages != nullptr ? *messages : english;
}

}  // namespace korvel::calibrate
