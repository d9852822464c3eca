// The settings reader reaching up into quick join, whose record lies below them both.
#include "settings/settings.h"
#include "settings_records/quick_join_settings.h"
#include "quickjoin/driver.h"
#include "platform/platform.h"
