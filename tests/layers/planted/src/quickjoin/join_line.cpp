// A quick-join file that reaches up into the rewrite.
#include "quickjoin/driver.h"
#include "settings_records/quick_join_settings.h"
#include "launch/field_splitter.h"
#include "common/text.h"
