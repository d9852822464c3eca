// A quick-join file that reaches up into the rewrite.
#include "quickjoin/driver.h"
#include "quickjoin/quick_join_settings.h"
#include "launch/field_splitter.h"
#include "common/text.h"
