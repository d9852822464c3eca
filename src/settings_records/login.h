// The stored login record: what the settings reader (settings/) fills from korvel.ini and the
// rewrite (launch/) puts into the game's command line.
#pragma once

#include "common/text.h"

namespace korvel {

// The stored login, each value trimmed; empty when not set.
struct Login {
    char user_name[kSettingSize] = {};
    char user_password[kSettingSize] = {};
};

}  // namespace korvel
