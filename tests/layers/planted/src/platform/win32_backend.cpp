// A Win32 backend file: the one kind that includes <windows.h>.
#include <windows.h>

#include "platform/platform.h"
