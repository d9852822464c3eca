// The launcher's run reaching for the Win32 backend, which only the entry's row allows.
#include "app/run.h"
#include "launch/game_command.h"
#include "platform/win32/win32_platform.h"
