#include "stand_ins/ik.h"

#include <algorithm>
#include <bit>

#include "engine/core/scene_object.h"

namespace eng {

ROADHAUL_REGISTER(IKRig)

void IKEffector::Describe(RecordBuilder<IKEffector>& r) {
  r.Field("positionWeight", &IKEffector::positionWeight)
      .Field("rotationWeight", &IKEffector::rotationWeight)
      .Field("bone", &IKEffector::bone)
      .Field("target", &IKEffector::target);
}

void IKRig::Describe(TypeBuilder<IKRig>& t) {
  t.Field("leftHand", &IKRig::leftHand).Field("rightHand", &IKRig::rightHand);
}

void IKRig::OnEnable() {
  auto remember = [](const IKEffector& e, Rest& rest) {
    if (const SceneObject* b = e.bone.get()) {
      rest.position = b->localPosition();
      rest.rotation = b->localRotation();
      rest.known = true;
    }
  };
  remember(leftHand, leftRest_);
  remember(rightHand, rightRest_);
  leftSolved_ = rightSolved_ = Solved{};
}

void IKRig::Solve(const IKEffector& e, const Rest& rest, Solved& solved) {
  SceneObject* bone = e.bone.get();
  const SceneObject* target = e.target.get();
  if (!bone || !target || !rest.known) return;
  const float pw = std::clamp(e.positionWeight, 0.0f, 1.0f);
  const float rw = std::clamp(e.rotationWeight, 0.0f, 1.0f);
  const uint32_t pwBits = std::bit_cast<uint32_t>(pw), rwBits = std::bit_cast<uint32_t>(rw);
  // Every solve starts from the rest pose, so with nothing moved since the last one (the stamps
  // cover the bone's and the target's parent chains, the target under the bone included) it
  // would write what the bone holds already.
  if (solved.valid && solved.bone == bone && solved.target == target && solved.positionWeight == pwBits &&
      solved.rotationWeight == rwBits && bone->PoseStamp() == solved.boneStamp &&
      target->PoseStamp() == solved.targetStamp)
    return;
  // Back to the rest pose first, so the weights blend from it rather than from the last frame.
  bone->SetLocalPosition(rest.position);
  bone->SetLocalRotation(rest.rotation);
  bone->SetPosition(Lerp(bone->position(), target->position(), pw));
  bone->SetRotation(glm::normalize(Slerp(bone->rotation(), target->rotation(), rw)));
  solved = {bone, target, bone->PoseStamp(), target->PoseStamp(), pwBits, rwBits, true};
}

void IKRig::OnLateFrame() {
  Solve(leftHand, leftRest_, leftSolved_);
  Solve(rightHand, rightRest_, rightSolved_);
}

}  // namespace eng
