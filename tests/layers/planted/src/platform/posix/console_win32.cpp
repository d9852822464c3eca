// A file named as a Win32 side, yet outside platform/win32/: it must not include <windows.h>.
#include "platform/tools/console.h"
#include <windows.h>
