#pragma once
// Copies two weights onto the hand effectors of an IK rig every frame, so that the driver's
// hands blend onto their targets by what the scene sets or animates.

#include "engine/engine.h"
#include "stand_ins/ik.h"

class EffectMan : public eng::Component {
  ROADHAUL_COMPONENT(EffectMan)
 public:
  static void Describe(eng::TypeBuilder<EffectMan>& t);

  eng::Ref<eng::IKRig> IK;
  bool left = false;
  bool Right = false;
  float weights = 0.0f;  // position weight
  float weightr = 0.0f;  // rotation weight

  void OnFrame() override;
};
