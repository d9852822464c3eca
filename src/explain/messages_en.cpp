/*
 * Holds most of korvel-explain's English wording and joins the catalogs into the object that the
 * rest of the program takes its words from. The table of keys and texts is private to this file
 * and leaves it only as the catalog kEnglish. messages() puts that catalog beside the quick-join,
 * rehearse and shared ones, in both languages, and english() keeps one ready-made English object
 * for functions that are given no words of their own. Text and layout live here together: many
 * entries carry their own indentation, blank lines and line ends, so changing a text can also
 * change the shape of the report.
 */
#include "explain/messages.h"

#include "tools_shared/shared_messages.h"

namespace korvel::explain {

namespace {

// Each row is a key and its text. A number in braces names a value, not a position, so a text may
// use its values in another order, as "{2} Computed: x {0}, y {1}" does. Renumbering one changes
// which value lands there. Some rows are pieces of others, so their outer blanks and punctuation
// count: "{0} characters, " suits the {0} of road.too_long, which has no blank after it. With 600
// and 500 as sample numbers it reads "the input has 600 characters, more than the 500 korvel
// takes", and with an empty piece "the input has more than the 500 korvel takes".
const tools::Message kMessages[] = {
    // The command line and the errors before the report.
    {"args.dir_empty", "--dir needs a folder"},
    {"args.exe", "--exe needs a file name without a folder: {0}"},
    {"args.window", "{0} needs WIDTHxHEIGHT[+X+Y][,caption], such as 800x600 or 800x600+100+50,caption: {1}"},
    {"no_folder", "there is no folder {0}"},
    {"no_full_path", "cannot find the full path of the folder {0}"},
    // --help.
    {"usage.intro",
     "Usage: korvel-explain [OPTION...] [--] [GAME OPTION...]\n"
     "\n"
     "Shows what korvel.exe would do if a server browser started it with the GAME OPTIONs\n"
     "(such as +joinServer 10.0.0.5 +port 16567 +password secret), and why: the settings it\n"
     "reads, the game command line it builds, whether it starts the game or joins through the\n"
     "running game's window, and then the window, the eight click points and the keys it sends.\n"
     "It runs korvel's own code, but starts nothing, clicks nothing, types nothing and writes\n"
     "nothing; it only reads the settings file, the windows, the system metrics and the keyboard.\n"
     "The game window is assumed to come to the front when korvel asks for it.\n"},
    {"usage.browser",
     "\n"
     "To see what your server browser sends, set the browser's game executable to\n"
     "korvel-explain.exe (beside korvel.exe in the game folder) once, join a server, read,\n"
     "and set it back to korvel.exe. Started with nothing of its own (no argument, or a\n"
     "first argument beginning with '+'), korvel-explain takes its command line as korvel\n"
     "does, exactly as the browser sent it, and its own folder as the game folder. In a\n"
     "console window of its own that you see (the browser has none), it ends with \"Press\n"
     "Enter to close this window.\" and waits for Enter; from a command prompt, in a terminal\n"
     "under Wine, with its output redirected, or started by a program without any console\n"
     "window it ends by itself.\n"},
    {"usage.dir",
     "\n"
     "Options:\n"
     "  --dir GAME_FOLDER   the folder korvel.exe is in (default: the current folder);\n"
     "                      put a folder with blanks in double quotes: --dir \"C:\\Games\\My Game\"\n"},
    {"usage.dir_own",
     "\n"
     "Options:\n"
     "  --dir GAME_FOLDER   the folder korvel.exe is in (default: the current folder,\n"
     "                      or korvel-explain's own when it is started with nothing of its own);\n"
     "                      put a folder with blanks in double quotes: --dir \"C:\\Games\\My Game\"\n"},
    {"usage.options",
     "  --exe FILE_NAME     korvel's file name there (default: korvel.exe)\n"
     "  --window WIDTHxHEIGHT[+X+Y][,caption]\n"
     "                      take this as the running game's window instead of looking for\n"
     "                      one. WIDTHxHEIGHT is its outer size, frame and title bar included\n"
     "                      (an x or the multiplication sign between them); +X+Y its top-left\n"
     "                      corner on the screen (default +0+0; -N is a negative coordinate);\n"
     "                      with \",caption\" (in any letter case) it has a title bar, otherwise\n"
     "                      none\n"
     "  --client WIDTHxHEIGHT[+X+Y][,caption]\n"
     "                      the same, but WIDTHxHEIGHT is the game's picture (the window's\n"
     "                      inside: the resolution set in the game); the frame and title\n"
     "                      bar of this system are added to it, +X+Y is still the outer corner\n"
     "  --caps-lock         take Caps Lock as on, whatever the keyboard says\n"
     "  --show-secrets      show passwords as they are. Without it each password is shown as\n"
     "                      *** whatever its length: the values of +password and\n"
     "                      +playerPassword (with every part after a '+' inside them) and of\n"
     "                      USER_PASSWORD, wherever they appear; the keys typed for the\n"
     "                      password are not shown\n"
     "  --verbose           also show the values Windows has for the game window: its handle,\n"
     "                      its style bits, the id of its thread and its keyboard layout\n"},
    {"usage.tail",
     "  --                  what follows is the game options, joined with single blanks (an\n"
     "                      argument beginning with '+' starts them too)\n"
     "\n"
     "Keys are shown as Windows' key codes: 0x30 to 0x39 are the digit keys, 0x41 to 0x5A the\n"
     "letter keys, the others punctuation keys (such as 0xBE for the period); Shift+ means\n"
     "the key is pressed with Shift held.\n"
     "\n"
     "A missing korvel.ini is no error: korvel runs without one (no stored login, quick join\n"
     "off), and korvel-explain shows that run.\n"
     "\n"
     "Exit codes: 0 the explanation was written; 1 it could not be written (started with no\n"
     "console and no output to write to), or the --picture page could not be; 2 bad\n"
     "arguments or a folder that does not exist.\n"},
    {"usage.linux",
     "\n"
     "On Linux: korvel-explain sees no windows, so quick join finds the game only when\n"
     "--window or --client describes it; the system metrics are Wine's defaults (SM_CXFRAME 4,\n"
     "SM_CYFRAME 4, SM_CYCAPTION 19), the keyboard layout is US as under Xvfb, and Caps Lock\n"
     "is off unless --caps-lock is given. korvel.ini is read by Windows' profile rules. A\n"
     "shell's quoting changes the game options on their way: to see what a browser sends,\n"
     "let it start korvel-explain.exe under Wine instead.\n"},
    // The report's opening and its headings.
    {"report.title",
     "korvel-explain: what korvel.exe would do, and why. Nothing is started, clicked, typed or written.\n"},
    {"report.as_the_game",
     "Started in the game's place: the input below is the command line exactly as the program that started "
     "korvel-explain sent it, and this folder is taken as the game folder. Set the browser's game back to "
     "korvel.exe when you have read it.\n"},
    {"report.secrets_shown", "Passwords are shown as they are (--show-secrets).\n"},
    {"report.secrets_hidden",
     "Passwords are shown as {0}, whatever their length, and the keys typed for them are not shown "
     "(--show-secrets shows them).\n"},
    {"heading.launcher", "\nLauncher\n"},
    {"heading.settings", "\nSettings\n"},
    {"heading.options", "\nOptions for the game\n"},
    {"heading.road", "\nWhat korvel does: {0}\n"},
    {"heading.window", "\nGame window\n"},
    {"heading.sequence", "\nQuick-join sequence\n"},
    // The labels of the opening sections' "label   value" lines.
    {"label.path", "path"},
    {"label.input", "input"},
    {"label.note", "note"},
    {"label.file", "file"},
    {"label.values_read", "values read"},
    {"label.login", "login"},
    {"label.quick_join", "quick join"},
    {"label.configured_points", "configured points"},
    {"label.arguments", "arguments"},
    {"label.command_line", "game command line"},
    // Words and units of any section.
    {"value.unset", "(unset)"},
    {"list.comma", ", "},
    {"unit.seconds", "{0} s"},
    // The launcher.
    {"launcher.missing", "there is no such file; shown is what korvel would do if it were there\n"},
    {"launcher.length_one", " ({0} character)"},
    {"launcher.length", " ({0} characters)"},
    {"outcome.no_module", "nothing (no module)"},
    {"outcome.no_path", "nothing (path too long)"},
    {"outcome.wrong_name", "nothing (wrong file name)"},
    {"outcome.input_refused", "nothing (input refused)"},
    {"outcome.quick_join", "quick join"},
    {"outcome.start", "start the game"},
    {"outcome.quoting_refused", "nothing (quoting refused)"},
    // The road's reasons.
    {"road.off_absent", "QUICK_JOIN in [QUICK_JOIN] is absent or empty"},
    {"road.off_no_file", "there is no settings file"},
    {"road.off_value", "QUICK_JOIN in [QUICK_JOIN] reads {0}, which is not a non-zero number"},
    {"road.off_not_read", "QUICK_JOIN was not read"},
    {"road.no_module", "  - korvel could not have its own module: it does nothing and exits\n"},
    {"road.no_path", "  - the launcher's path has {0} characters; korvel reads at most {1}: it does nothing and exits\n"},
    {"road.wrong_name",
     "  - the launcher's path does not end in korvel.exe (in any letter case): it does nothing and exits, without "
     "reading settings or starting the game\n"},
    {"road.runs", "  - the file is named korvel.exe, so korvel goes on\n"},
    {"road.no_file", "  - there is no settings file: no stored login, quick join off\n"},
    {"road.characters", "{0} characters, "},
    {"road.too_long",
     "  - the input has {0}more than the {1} korvel takes: it refuses it whole (rather than pass on a part) and "
     "starts nothing, quick join or not\n"},
    {"road.no_fit", "  - the rewritten input does not fit korvel's buffers: it starts nothing\n"},
    {"road.within", "within the {0} characters korvel takes"},
    {"road.of_at_most", "{0} of at most {1} characters"},
    {"road.rewritten", "  - the input ({0}) is rewritten into the game command line\n"},
    {"road.off", "  - quick join is off: {0}\n"},
    {"road.looked_at_one", "1 window looked at"},
    {"road.looked_at", "{0} windows looked at"},
    {"road.no_window_of", "  - quick join is on, but no window of {0} has {1} in its title ({2})\n"},
    {"road.no_window", "  - quick join is on, but no window's title contains {0} ({1}){2}\n"},
    {"road.linux_no_windows", "; on Linux korvel-explain sees no windows: give the game's with --window"},
    {"road.would_start", "  - so korvel would start the game, as with quick join off\n"},
    {"road.starts", "  - so korvel starts the game, as with quick join off\n"},
    {"road.no_answer",
     "  - quick join is on and the game window is found, but the game window did not answer within {0} (it may be "
     "busy, loading a map): korvel clicks and types nothing, and does not start the game\n"},
    {"road.drives", "  - quick join is on and the game window is found: korvel drives it and does not start the game\n"},
    {"road.stopped_answering",
     "  - the game window stopped answering before step {0}: korvel clicks and types nothing more\n"},
    {"road.quoting_refused",
     "  - korvel starts nothing: the game would split its command line into other options than the browser sent\n"},
    {"road.started", "  - korvel starts the game with the game command line (CreateProcessA) and exits at once\n"},
    {"road.no_game", "  - note: there is no {0}: starting it would fail, and korvel would not say so\n"},
    // The settings and the option table.
    {"settings.not_found", " (not found: no stored login, quick join off)"},
    {"settings.values_read",
     "each key korvel asks for, in its section, and the value it gets (\"\": the key is absent or empty)\n"},
    {"settings.in_section", "{0} in [{1}]"},
    {"settings.no_section", "{0} (no section: SEQ_NAME is empty)"},
    {"settings.login", "USER_NAME {0}, USER_PASSWORD {1}"},
    {"settings.quick_join_off", "off\n"},
    {"settings.quick_join_on", "on; click points {0}; step interval {1} ms; keys {2}\n"},
    {"settings.points_automatic", "automatic (SEQ_AUTO_CALC)"},
    {"settings.points_configured", "configured (SEQ_NAME)"},
    {"settings.keys_by_layout", "by the game window's layout (KEY_LAYOUT=AUTO)"},
    {"settings.keys_by_jis", "by the JIS tables"},
    {"note.point_section_unnamed",
     "SEQ_NAME in [QUICK_JOIN] is absent or empty, so it names no section: all {0} point keys read as 0 and every "
     "click goes to one corner. Add that section with SEQ00_X to SEQ07_Y, or set SEQ_AUTO_CALC=1 for automatic "
     "points\n"},
    {"note.point_section_missing",
     "SEQ_NAME names the section [{0}], which {1} does not have: all {2} point keys read as 0 and every click goes "
     "to one corner. Add that section with SEQ00_X to SEQ07_Y, or set SEQ_AUTO_CALC=1 for automatic points\n"},
    {"note.points_not_numbers",
     "{0} of the {1} point keys are absent, empty or not a number in that section, and read as 0\n"},
    {"options.about",
     "  korvel's own options and the value each gets (the browser's, or the stored login's); the arguments "
     "are the browser's other options, as they came, then korvel's own in this order\n"},
    {"options.not_written", "(not written)"},
    {"options.none", "(none)"},
    {"options.not_shown",
     "  (not shown: the input uses every byte that could stand for its passwords; --show-secrets shows it)\n"},
    // The notes.
    {"note.interval_zero", "0 (or below)"},
    {"note.interval_missing", "absent or empty, so 0"},
    {"note.interval",
     "SEQ_INTERVAL is {0}: korvel waits only the pointer's rest of {1} ms before each "
     "click, and most games have not opened the next page by then, so clicks land on the page before. Set "
     "SEQ_INTERVAL=500 in [QUICK_JOIN] (the recommended start; raise it when a click still comes too early)\n"},
    {"note.stored_name",
     "the stored USER_NAME {0} holds a blank or a '+', and korvel writes it without "
     "quotes, so the game splits it: +playerName gets {1}, and {2} {3}"},
    {"note.stored_name_one", "comes as an argument of its own (one beginning with '+' is an option)."},
    {"note.stored_name_more", "come as arguments of their own (one beginning with '+' is an option)."},
    {"note.stored_password",
     "the stored USER_PASSWORD holds a blank or a '+', and korvel writes it without quotes, so the game splits it: "
     "+playerPassword gets only its part before the first blank or '+', and the rest comes as arguments of its own, "
     "so the login fails{0}."},
    {"note.stored_password_pieces", " ({0})"},
    {"note.stored_remedy",
     " Such a value cannot be stored in korvel.ini: leave the key empty and let the browser send it, or log "
     "in inside the game\n"},
    {"note.given_window",
     "  - note: --window gives a game window, but quick join is off, so korvel does not look for a window: it "
     "starts the game, and the window gets nothing"},
    {"note.given_window_would",
     ". With QUICK_JOIN=1 in [QUICK_JOIN] of korvel.ini, korvel would bring it to the front, click its {0} "
     "points and type the address {1}, the port {2} and the password {3} into it (run korvel-explain again "
     "after setting it, to see the points and keys)"},
    {"note.split_password_one",
     "a '+' inside a password splits it: the password ends before the '+', and the field after it goes to the game "
     "as an option of its own ({0}), ahead of korvel's options. The game gets +password {1} and +playerPassword {2}; "
     "quick join types only the +password part. A password with a '+' in it cannot be passed this way: choose one "
     "without '+'\n"},
    {"note.split_password_many",
     "a '+' inside a password splits it: the password ends before the '+', and the fields after it, up to the next "
     "option korvel knows, go to the game as options of their own ({0}), ahead of korvel's options. The game gets "
     "+password {1} and +playerPassword {2}; quick join types only the +password part. A password with a '+' in it "
     "cannot be passed this way: choose one without '+'\n"},
    {"note.missing_address", "no address (+joinServer)"},
    {"note.missing_port", "no port (+port)"},
    {"note.missing_password", "no password (+password)"},
    {"note.nothing_to_type_one",
     "  - note: quick join is on, but the browser sent {0}: when it joins through the game window, korvel clears "
     "that field and types nothing there\n"},
    {"note.nothing_to_type_password",
     "  - note: quick join is on, but the browser sent {0}: when it joins through the game window, korvel clears "
     "that field and types nothing there (right for a server without a password)\n"},
    {"note.nothing_to_type_many",
     "  - note: quick join is on, but the browser sent {0}: when it joins through the game window, korvel clears "
     "those fields and types nothing there\n"},
    // Quoting that stays open, and windows that are not the game's.
    {"quoting.runs_on", "leaves its quoting open at its end (a double quote not closed; \\\" is a literal quote)"},
    {"quoting.slot", "  - the browser's {0} value {1}: in the game's command line it would take in the options after it\n"},
    {"quoting.pass_through",
     "  - the option {0} passed through {1}: in the game's command line it would take in the options after it{2}\n"},
    {"quoting.pass_through_hidden",
     "  - an option within a hidden password passed through {0}: in the game's command line it would take in the "
     "options after it{1}\n"},
    {"quoting.more", " (and {0} more such)"},
    {"quoting.refuses",
     "  - korvel does not start the game with such an option; quick join still types the values into their own "
     "fields\n"},
    {"quoting.user_name", "  - the stored USER_NAME {0}: it is not sent as +playerName\n"},
    {"quoting.user_password", "  - the stored USER_PASSWORD {0}: it is not sent as +playerPassword\n"},
    {"skipped.other_owner", "    window {0} {1} belongs to {2}, not {3}, so it is not the game's: skipped\n"},
    {"skipped.unaskable", "    window {0} {1}: its owner cannot be asked, so it is not the game's: skipped\n"},
    {"near_miss", "    window {0} {1} has no {2} (the test is case-sensitive, blank and parenthesis included)\n"},
    {"layout.line", "  keyboard layout    {0} ({1}), {2}{3}\n"},
    {"layout.verbose", "; in full {0}, of the game window's thread {1}"},
    {"layout.japanese", "Japanese"},
    {"layout.not_japanese", "not Japanese"},
    {"layout.host", "assumed: on Linux the US layout, as Wine has it under Xvfb"},
    {"layout.given", "this console's: a window given with --window has no layout of its own"},
    {"layout.window", "the game window's"},
    {"label.jis_tables", "JIS tables"},
    {"layout.jis_fit", "fit this layout: each of their keys gives its character here"},
    {"layout.jis_misfit", "do not fit this layout: {0} of their characters would come out wrong here"},
    {"note.jis_layout",
     "KEY_LAYOUT is JIS (or not set), but the keys of the JIS tables give other characters on this layout: {0} "
     "(a password with them fails). Set KEY_LAYOUT=AUTO in [QUICK_JOIN] of korvel.ini to type by the game "
     "window's layout"},
    {"usage.picture",
     "  --picture FILE      also write FILE: one web page (HTML, nothing outside it) with the\n"
     "                      game window's picture and the eight points on it; no password is\n"
     "                      on it\n"},
    {"picture.written", "The page with the points is written to {0}\n"},
    {"picture.not_written", "The page could not be written to {0}\n"},
    {"picture.title", "Where korvel clicks"},
    {"picture.no_window", "The game window's place cannot be told (it is not found or its rectangle cannot be read), so there is no picture: the report says why."},
    {"picture.window_place", "The game window: {0} x {1} pixels, its top-left corner at {2} on the screen."},
    {"picture.captured", "The picture is the game window as it shows on the screen now."},
    {"picture.given", "The picture is a drawn frame of the window given with --window: the game's screen is not captured."},
    {"picture.not_captured", "The screen could not be captured here: the picture is a drawn frame of the window's size."},
    {"picture.band", "A band across the window, {0} pixels high, around the password field's point (step 6) is blanked in the picture, so that no password shows."},
    {"picture.time", "The join takes about {0} once the game window is found, and {1} ms more for each key of the password; before it the window may take up to {2} to come to the front."},
    {"picture.alt", "The game window"},
    {"picture.no_plan", "korvel makes no quick-join plan here, so there are no points: the report says why."},
    {"picture.points", "The eight points"},
    {"picture.points_automatic", "The points are automatic: computed from fractions of the game picture's width and height (as korvel estimates it), from its corner."},
    {"picture.points_configured", "The points are configured in korvel.ini, plus the offset korvel adds to each."},
    {"picture.step", "Step {0}"},
    {"picture.source_automatic", "{2} Computed: x {0}, y {1} of the game picture."},
    {"picture.source_configured", "{2} Configured: {0} plus the offset {1}."},
    {"picture.outside", "Outside the game window: the click there misses the game."},
    {"picture.covered", "Covered by {0}."},
    {"picture.window", "\"{0}\" of {1}"},
    {"picture.window_on_top", "\"{0}\" of {1}, always on top"},
    {"picture.owner_unknown", "a program that cannot be asked"},
    {"picture.covering", "Windows of other programs over the points"},
    {"picture.none_covering", "No window of another program lies over a point."},
    {"picture.step_is", "{0}."},
    {"picture.step_does", "{0}; after it korvel {1}."},
    {"args.picture_empty", "--picture needs a file name"},
    {"picture.watch_matches", "Watched (SEQ_WATCH): the screen around it matches its recorded signature now."},
    {"picture.watch_differs", "Watched (SEQ_WATCH): the screen around it does NOT match its recorded signature now."},
};

}  // namespace

// The table above has internal linkage, so this catalog is how other files reach it. A const at
// namespace scope would be internal too; the extern declaration in explain/messages.h is what
// makes kEnglish visible to them, so that include has to stay. The array states no size, so a row
// added to it needs no count changed. The definition also has to stay below the table, which it
// reads.
const tools::Catalog kEnglish = tools::catalog_of(kMessages);

// Builds a new object on each call and chooses no wording itself: both languages' catalogs are
// handed over whatever the language is, and tools::Messages gets the language beside them. The
// catalogs other than kEnglish are defined elsewhere, and C++ sets no order between the dynamic
// initialization of objects in different source files. A call from another global's initializer
// could therefore meet a catalog that is not filled yet, so call this once main has begun.
tools::Messages messages(tools::Language language) {
    // The two lists run in step: the program's own words, quick join, rehearse, then the shared
    // ones, with the English catalog and its Japanese counterpart at the same place in each. A new
    // pair of catalogs has to be added to both lists; put into one alone, its keys would be handed
    // over for that language only.
    return tools::Messages(language, {kEnglish, kQuickJoinEnglish, kRehearseEnglish, tools::kSharedEnglish},
                          {kJapanese, kQuickJoinJapanese, kRehearseJapanese, tools::kSharedJapanese});
}

// Returns the same object on every call, by reference, so a caller may keep the reference while
// the program runs and pays for no copy. It is meant as a fallback: code that knows the user's
// language should pass on what messages() gives for it, since what comes from here is built for
// English whatever language was chosen elsewhere.
const tools::Messages& english() {
    // A local static is built when control first reaches it, not at program start, so the catalogs
    // from other files are ready as long as the first call comes after main begins. Since C++11,
    // threads that arrive during that first call wait until the object is complete, so no lock is
    // needed here. Should the construction throw, the object counts as not built and the next call
    // tries again.
    static const tools::Messages words = messages(tools::Language::English);
    // The reference outlives the call because the object is static; made an ordinary local, it
    // would be destroyed on return and leave the caller with a dangling reference. It ends with
    // the other static objects at program exit, so a destructor that runs later than that must not
    // use it.
    return words;
}

}  // namespace korvel::explain
