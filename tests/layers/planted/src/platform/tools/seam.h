#pragma once
// A tools' seam over the platform that reaches up into the tools' shared code.
#include "platform/platform.h"
#include "platform/tools/console.h"
#include "tools_shared/console_hold.h"
