// A core file with a stream.
#include <cstddef>
#include <sstream>

#include "game/identity.h"
