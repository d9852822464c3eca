// The words both tools say alike (the command line, --help's common lines, the held console,
// the steps of quick join), in English and Japanese: the same keys in each.
#pragma once

#include "tools_shared/messages.h"

namespace korvel::tools {

extern const Catalog kSharedEnglish;
extern const Catalog kSharedJapanese;

// The shared words alone, in English: what the tools' functions say when no catalog of the
// tool is given (and what their unit tests read).
const Messages& english_shared();

}  // namespace korvel::tools
