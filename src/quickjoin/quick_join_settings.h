// Quick join's name for the settings record, which lies below both the settings reader and
// quick join: settings_records/quick_join_settings.h. For the files that include it by this name.
#pragma once

#include "settings_records/quick_join_settings.h"
