#include "tools_shared/shared_messages.h"

namespace korvel::tools {

namespace {

const Message kMessages[] = {
    {"args.unknown", "unknown option {0}"},
    {"args.unknown_game", "unknown option {0} (the game's options begin with '+', or go after --)"},
    {"args.blanks", "{0} takes one value, and {1} follows {2}: a name with blanks goes in double quotes, such as {0} \"{2} {1}\""},
    {"args.no_value", "{0} needs a value: {1} after it"},
    {"args.value_follows", "{0} needs {1} after it, but {2} follows: give the value right after {0}"},
    {"args.twice", "{0} is given twice"},
    {"args.language", "--lang takes ja (Japanese) or en (English), not {0}"},
    {"args.bad", "{0}: {1}\n({0} --help shows how to use it)\n"},
    {"value.folder", "a folder"},
    {"value.file", "a file name"},
    {"value.section", "a section name"},
    {"value.size", "a size"},
    {"value.language", "ja or en"},
    {"usage.help", "show this help"},
    {"usage.version", "show the program's name and version"},
    {"usage.lang", "the language of what it prints: ja (Japanese) or en (English);\n{0}default: the user's (Windows: the display language; Linux: LANG)"},
    {"hold.prompt", "\nPress Enter to close this window.\n"},
    {"step.purpose.0", "the multiplayer entry of the menu bar along the top of the game's screen"},
    {"step.purpose.1", "any other entry of that menu bar to its right (which one does not matter: step 2 goes back to the multiplayer entry)"},
    {"step.purpose.2", "the multiplayer entry again, at the same point as step 0"},
    {"step.purpose.3", "the button at the left of the multiplayer page that opens the box for joining a server by its address"},
    {"step.purpose.4", "the address field of that box"},
    {"step.purpose.5", "the port field"},
    {"step.purpose.6", "the password field"},
    {"step.purpose.7", "the button below the fields that joins the server"},
    {"field.joinServer", "the server's address (the host of +joinServer)"},
    {"field.port", "the port (+port, or the one in +joinServer)"},
    {"field.password", "the password"},
    {"follows.types", "empties the field and types {0}"},
    {"follows.waits_once", "waits SEQ_INTERVAL once more"},
    {"follows.waits_times", "waits SEQ_INTERVAL {0} times more"},
    {"follows.then", "{0}, then {1}"},
    // A character the JIS tables type that the game window's layout gives otherwise.
    {"jis.comes_out_as", "'{0}' would come out as '{1}'"},
    {"jis.types_nothing", "'{0}' would type nothing"},
    {"jis.separator", ", "},
};

}  // namespace

const Catalog kSharedEnglish = catalog_of(kMessages);

const Messages& english_shared() {
    static const Messages messages(Language::English, {kSharedEnglish}, {});
    return messages;
}

}  // namespace korvel::tools
