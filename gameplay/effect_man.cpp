/*
 * Each frame, writes the shared position and rotation weights to each hand of the IK rig that is
 * switched on; a hand switched off keeps its last weights.
 */
#include "gameplay/effect_man.h"

ROADHAUL_REGISTER(EffectMan)

void EffectMan::Describe(eng::TypeBuilder<EffectMan>& t) {
  t.Field("IK", &EffectMan::IK)
      .Field("left", &EffectMan::left)
      .Field("Right", &EffectMan::Right)
      .Field("weights", &EffectMan::weights)
      .Field("weightr", &EffectMan::weightr);
}

void EffectMan::OnFrame() {
  if (left) {
    IK->leftHand.positionWeight = weights;
    IK->leftHand.rotationWeight = weightr;
  }
  if (Right) {
    IK->rightHand.positionWeight = weights;
    IK->rightHand.rotationWeight = weightr;
  }
}
