// korvel.exe's entry: its own row lets it make the launcher's run over the Win32 backend.
#include <windows.h>

#include "app/run.h"
#include "platform/win32/win32_platform.h"
