#pragma once
// Vectors, rotations and colours, and the few conventions of our own on top of GLM.
//
// Axes: +Y is up, +Z is forward, +X is right. Euler angles are in degrees and are applied
// roll (Z), then pitch (X), then yaw (Y); read back, each angle lies in [0, 360).

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

Quat FromEulerDegrees(const Vec3& degrees);
Vec3 EulerDegrees(const Quat& rotation);

inline Vec3 Forward(const Quat& q) { return q * Vec3(0, 0, 1); }
inline Vec3 Up(const Quat& q) { return q * Vec3(0, 1, 0); }
inline Vec3 Right(const Quat& q) { return q * Vec3(1, 0, 0); }

// The easing step: value moves toward goal by clamp(rate * dt, 0, 1) of the gap each frame.
inline float EaseFactor(float rate, float dt) { return std::clamp(rate * dt, 0.0f, 1.0f); }
inline float Ease(float value, float goal, float rate, float dt) {
  return value + (goal - value) * EaseFactor(rate, dt);
}
inline Vec3 Ease(const Vec3& value, const Vec3& goal, float rate, float dt) {
  return value + (goal - value) * EaseFactor(rate, dt);
}
inline Quat Ease(const Quat& value, const Quat& goal, float rate, float dt) {
  return glm::slerp(value, goal, EaseFactor(rate, dt));
}

inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, t); }

}  // namespace eng
