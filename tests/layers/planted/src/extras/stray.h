#pragma once
// A folder the table does not know.
#include "common/text.h"
