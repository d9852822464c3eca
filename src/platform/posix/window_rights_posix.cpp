// A window's rights on Linux: there are no Windows processes to weigh.
#include "platform/tools/window_rights.h"

namespace korvel {

Rights window_process_rights(WindowHandle) { return Rights::Unknown; }

bool window_always_on_top(WindowHandle) { return false; }

}  // namespace korvel
