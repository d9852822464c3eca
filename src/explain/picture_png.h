// The page's picture as bytes: the tools' own PNG and base64 (tools_shared/page_png.h), which
// korvel-calibrate's page uses too.
#pragma once

#include "tools_shared/page_png.h"

namespace korvel::explain {

using tools::base64;
using tools::png_of;

}  // namespace korvel::explain
