// The run itself: the launcher's one pass over an ExplainPlatform on the real system (or the
// tests' fake), which fills the record of explanation.h.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "explain/explanation.h"

namespace korvel::explain {

// Answers whether a file exists, for the notes about the launcher, korvel.ini and the game.
using FileCheck = std::function<bool(const std::string& path)>;
// The whole file, for what the profile reads cannot tell (which sections it has); none when
// it cannot be read.
using FileRead = std::function<std::optional<std::string>(const std::string& path)>;

// Runs the launcher's one pass over an ExplainPlatform on reality and collects what it did.
// Reality is only read from.
// Which real windows are always-on-top is told by always_on_top (none without it), and the
// text a key gives on the layout by key_text (with the JIS tables, the layout is checked by it;
// without it, not at all).
Explanation explain(Platform& reality, Machine machine, const Scenario& scenario, const FileCheck& file_exists,
                    const FileRead& read_file = FileRead(), const AlwaysOnTopTest& always_on_top = AlwaysOnTopTest(),
                    const KeyTextCall& key_text = KeyTextCall());

}  // namespace korvel::explain
