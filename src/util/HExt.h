#pragma once
// Vector conversions and comparisons used across the app.

#include <glm/glm.hpp>
#include <glm/gtx/norm.hpp>

namespace HExt {

// Squared distance below which two vectors count as equal (the platform's vector equality).
inline constexpr float kVectorTolerance = 9.99999944e-11f;

inline glm::vec2 XY(glm::vec3 v) { return {v.x, v.y}; }

// a == b within kVectorTolerance.
inline bool NearlyEqual(glm::vec3 a, glm::vec3 b) { return glm::length2(a - b) < kVectorTolerance; }

}  // namespace HExt
