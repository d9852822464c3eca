// korvel-explain's system on Linux: text is UTF-8 already, and there are no
// Windows processes to weigh.
#include "platform/tools/explain_system.h"

namespace korvel::explain {

std::string system_text_as_utf8(const std::string& text) { return text; }

std::vector<std::string> multiplication_signs() { return {"\xC3\x97"}; }

Rights window_process_rights(WindowHandle) { return Rights::Unknown; }

bool window_always_on_top(WindowHandle) { return false; }

}  // namespace korvel::explain
