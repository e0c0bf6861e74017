#pragma once
// What the two touch orbit cameras share: the orbit pose and the pinch's gap change.

#include "engine/core/math.h"
#include "engine/services/input.h"

namespace orbit {

// The rotation for (pitch, yaw): Euler x = pitch, y = yaw, z = 0.
inline eng::Quat Rotation(float pitch, float yaw) { return eng::FromEulerDegrees(eng::Vec3(pitch, yaw, 0.0f)); }

// Where a camera looking along `rotation` at `target` from `distance` stands.
inline eng::Vec3 Position(const eng::Vec3& target, const eng::Quat& rotation, float distance) {
  return target - rotation * eng::Vec3(0.0f, 0.0f, 1.0f) * distance;
}

// Previous gap less current gap of two touches: positive when the fingers close in.
inline float GapChange(const eng::Touch& a, const eng::Touch& b) {
  const float previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  const float current = glm::length(a.position - b.position);
  return previous - current;
}

}  // namespace orbit
