// One press korvel-calibrate recorded in the game window: where it was made, the numbers
// korvel.ini gets for it, and the screen around it at the press.
#pragma once

#include <cstdint>

#include "settings_records/quick_join_settings.h"

namespace korvel::calibrate {

struct RecordedPress {
    std::int32_t screen_x = 0;
    std::int32_t screen_y = 0;
    std::int32_t seq_x = 0;  // what korvel.ini gets
    std::int32_t seq_y = 0;
    // The screen around the point at the press, as korvel watches for it; none when it could
    // not be captured.
    bool captured = false;
    ScreenSignature signature;
};

}  // namespace korvel::calibrate
