#pragma once
// Vector conversions used across the app.

#include <glm/glm.hpp>

namespace HExt {

inline glm::vec2 XY(glm::vec3 v) { return {v.x, v.y}; }

}  // namespace HExt
