#pragma once
// The full-body IK package, our own small stand-in: a rig whose hand effectors pull the hand
// bones toward their targets by a position weight and a rotation weight (0 none, 1 all the way).
//
// Each late step, for each hand with a bone and a target, the bone's world position moves to
// lerp(rest, target, positionWeight) and its rotation to slerp(rest, target, rotationWeight),
// where the rest pose is the bone's pose when the rig was enabled. Weights are used as they
// stand (the package clamps them to 0..1 itself, as a solver would). No allocation per frame.
//
// A hand whose bone, target and weights are as they were after its last solve (no pose stamp of
// either moved) keeps its pose: solving again from the rest pose would give the same bits.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

struct IKEffector {
  float positionWeight = 0.0f;
  float rotationWeight = 0.0f;
  Ref<SceneObject> bone;
  Ref<SceneObject> target;
  static void Describe(RecordBuilder<IKEffector>& r);
};

class IKRig : public Component {
  ROADHAUL_COMPONENT(IKRig)
 public:
  static void Describe(TypeBuilder<IKRig>& t);

  IKEffector leftHand;
  IKEffector rightHand;

  void OnEnable() override;
  void OnLateFrame() override;

 private:
  struct Rest {
    Vec3 position{0.0f};
    Quat rotation = kIdentity;
    bool known = false;
  };
  // What a hand's last solve left behind; a solve with the same inputs is skipped.
  struct Solved {
    const SceneObject* bone = nullptr;
    const SceneObject* target = nullptr;
    uint64_t boneStamp = 0, targetStamp = 0;
    uint32_t positionWeight = 0, rotationWeight = 0;  // the clamped weights' bits
    bool valid = false;
  };
  static void Solve(const IKEffector& e, const Rest& rest, Solved& solved);
  Rest leftRest_, rightRest_;
  Solved leftSolved_, rightSolved_;
};

}  // namespace eng
