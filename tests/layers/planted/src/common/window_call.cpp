// Not a Win32 backend file, yet it includes <windows.h>.
#include <windows.h>
