// How both tools write a point: "(x, y)".
#pragma once

#include <cstdint>
#include <string>

namespace korvel::tools {

inline std::string point_text(std::int64_t x, std::int64_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace korvel::tools
