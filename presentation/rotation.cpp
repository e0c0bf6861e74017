/*
 * Eases an object's local rotation toward a goal worked out anew each frame from a slider, so
 * moving the slider mid-turn just bends the path.
 */
#include "presentation/rotation.h"

#include <algorithm>

ROADHAUL_REGISTER(rotation)

void rotation::Describe(eng::TypeBuilder<rotation>& t) {
  t.Field("rotationSlider", &rotation::rotationSlider)
      .Field("minRotation", &rotation::minRotation)
      .Field("maxRotation", &rotation::maxRotation)
      .Field("smoothSpeed", &rotation::smoothSpeed);
}

void rotation::OnFirstFrame() {
  if (!rotationSlider) SetEnabled(false);
}

eng::Quat rotation::Goal() const {
  // Value 25 of a maximum of 100 gives 0.25, a quarter turn between the ends.
  const float t = rotationSlider->value / rotationSlider->maxValue;
  return eng::Slerp(minRotation, maxRotation, std::clamp(t, 0.0f, 1.0f));
}

void rotation::OnFrame() {
  if (!rotationSlider) return;
  object().SetLocalRotation(eng::Ease(object().localRotation(), Goal(), smoothSpeed, eng::DeltaTime()));
}
