// A Win32 side of a seam: the one kind of file in src/platform/ that includes <windows.h>.
#include <windows.h>

#include "platform/platform.h"
#include "platform/tools/console.h"
