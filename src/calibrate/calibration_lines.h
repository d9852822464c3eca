// The lines korvel-calibrate prints to paste and writes into korvel.ini: how korvel is to take
// its points, each step's point, and the screen signatures that are kept.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calibrate/profile_edit.h"
#include "calibrate/recorded_press.h"
#include "settings_records/quick_join_settings.h"

namespace korvel::calibrate {

// A step's point key, SEQnn_X or SEQnn_Y.
std::string key_name(int step, char axis);
// A step's screen signature key, SEQnn_SIG.
std::string signature_key_name(int step);

// The screen signature lines: each step's that is kept, and an empty value for a refused step
// whose section holds an older one (it would be the screen of other points).
std::vector<ProfileValue> signature_values(const std::string& section,
                                                          const std::vector<RecordedPress>& presses,
                                                          const std::array<bool, kStepCount>& kept,
                                                          const std::array<bool, kStepCount>& stale);

// The key lines for one section of the keys the calibration writes (SEQ_AUTO_CALC and SEQ_NAME
// in [QUICK_JOIN], then the points), in that order; the point section's end with the screen
// signatures.
std::string key_lines(const std::string& section, const std::string& of_section,
                      const std::vector<RecordedPress>& presses,
                      const std::vector<ProfileValue>& signatures = {});

// Every value --write stores: the keys of key_lines in their order, then the screen signature
// lines.
std::vector<ProfileValue> calibration_values(const std::string& section,
                                                            const std::vector<RecordedPress>& presses,
                                                            const std::vector<ProfileValue>& signatures);

}  // namespace korvel::calibrate
