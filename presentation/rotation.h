#pragma once
// Turns its object between two orientations after a slider: the slider's share of its maximum
// picks the goal between `minRotation` and `maxRotation`, and the local rotation eases toward it.
// Without a slider the component switches itself off.

#include "engine/engine.h"
#include "engine/services/services.h"

class rotation : public eng::Component {
  ROADHAUL_COMPONENT(rotation)
 public:
  static void Describe(eng::TypeBuilder<rotation>& t);

  eng::Ref<eng::Slider> rotationSlider;
  eng::Quat minRotation = eng::kIdentity;
  eng::Quat maxRotation = eng::kIdentity;
  float smoothSpeed = 8.0f;

  void OnFirstFrame() override;
  void OnFrame() override;
  // The orientation the slider asks for.
  eng::Quat Goal() const;
};
