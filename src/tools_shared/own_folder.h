// The folder of the running tool's own file: where korvel-calibrate looks for the game by
// default, and korvel-explain's game folder when a browser started it in the game's place.
#pragma once

#include <string>

#include "platform/platform.h"

namespace korvel::tools {

// The folder of the program's own file (GetModuleFileNameA of its own module), with its
// separator at the end. False when there is no such path, it has no folder, or it cannot be
// had whole: a path that fills the whole buffer may have been cut, as korvel itself holds.
bool own_folder(Platform& platform, std::string& folder);

}  // namespace korvel::tools
