/*
 * Swings an object by a cosine-eased angle. The first frame records the rest rotation, and each
 * later frame advances the time and rebuilds the whole rotation from that rest, so rounding errors
 * do not pile up.
 */
#include "engine/services/swing.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/scene/world.h"

namespace eng {

ROADHAUL_REGISTER(Swing)

void Swing::Describe(TypeBuilder<Swing>& t) {
  t.Field("axis", &Swing::axis)
      .Field("fromAngle", &Swing::fromAngle)
      .Field("toAngle", &Swing::toAngle)
      .Field("period", &Swing::period)
      .Field("time", &Swing::time);
}

float Swing::Angle() const {
  if (!(period > 0.0f)) return fromAngle;
  const double phase = std::fmod(static_cast<double>(time), static_cast<double>(period)) / period;
  // With period 2 and time 0.5 the phase is 0.25 and k is 0.5, so a swing from -45 to 45 stands at
  // 0.
  const double k = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * phase);  // 0 -> 1 -> 0
  return fromAngle + (toAngle - fromAngle) * static_cast<float>(k);
}

void Swing::Apply() {
  const float len = glm::length(axis);
  // A zero or NaN axis has no direction to normalise, so the rotation is left as it is.
  if (!(len > 0.0f)) return;
  object().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(Angle()), axis / len));
}

void Swing::OnFirstFrame() {
  rest_ = object().localRotation();
  Apply();
}

void Swing::OnFrame() {
  time += DeltaTime();
  // Wrapping keeps the float small, so that adding a short frame time does not lose precision.
  if (period > 0.0f && time >= period) time = std::fmod(time, period);
  Apply();
}

}  // namespace eng
