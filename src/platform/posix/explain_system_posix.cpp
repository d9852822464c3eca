// korvel-explain's system on Linux: there are no Windows processes to weigh.
#include "platform/tools/explain_system.h"

namespace korvel::explain {

std::vector<std::string> multiplication_signs() { return {"\xC3\x97"}; }

Rights window_process_rights(WindowHandle) { return Rights::Unknown; }

bool window_always_on_top(WindowHandle) { return false; }

}  // namespace korvel::explain
