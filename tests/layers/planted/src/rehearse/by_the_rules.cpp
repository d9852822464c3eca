// The rehearsal over the settings' names and the tools' shared code: within its layers.
#include "rehearse/verdict.h"
#include "settings/settings.h"
#include "tools_shared/messages.h"
