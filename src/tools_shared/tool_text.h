// Texts both players' tools print the same way: a screen point, and what korvel does after
// each step's click, in words from the quick join's own step table.
#pragma once

#include <cstdint>
#include <string>

namespace korvel::tools {

// "(x, y)".
std::string point_text(std::int64_t x, std::int64_t y);

// What korvel does right after the click of a step, from the step table: "waits
// SEQ_INTERVAL once more", "empties the field and types the port"; empty when it goes on to
// the next step at once.
std::string what_follows_step(int step);

}  // namespace korvel::tools
