/*
 * Converts Euler degrees to a rotation and back, using the same axis order both ways.
 */
#include "engine/core/math.h"

#include <cmath>

namespace eng {

Quat FromEulerDegrees(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // Keeps rounding noise from reading as a full turn: -0.00005 wraps to about 359.99995 and
  // becomes 0.
  if (w >= 360.0f - 1e-4f) w = 0.0f;
  return w;
}
}  // namespace

Vec3 EulerDegrees(const Quat& q) {
  // Inverse of qy * qx * qz, read from the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near 90 degrees of pitch, yaw and roll share an axis, so yaw takes both: pitch 90, yaw 50,
    // roll 20 reads back as yaw 30, roll 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace eng
