// stb's image headers as the tools include them (tools_shared/stb_headers.h).
#pragma once

#include "tools_shared/stb_headers.h"
