// Not a Win32 side (platform/win32/) nor the entry, yet it includes <windows.h>.
#include <windows.h>
