#include "stand_ins/ik.h"

#include <algorithm>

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
}

void IKRig::Solve(const IKEffector& e, const Rest& rest) {
  SceneObject* bone = e.bone.get();
  const SceneObject* target = e.target.get();
  if (!bone || !target || !rest.known) return;
  // Back to the rest pose first, so the weights blend from it rather than from the last frame.
  bone->SetLocalPosition(rest.position);
  bone->SetLocalRotation(rest.rotation);
  const float pw = std::clamp(e.positionWeight, 0.0f, 1.0f);
  const float rw = std::clamp(e.rotationWeight, 0.0f, 1.0f);
  bone->SetPosition(Lerp(bone->position(), target->position(), pw));
  bone->SetRotation(glm::normalize(Slerp(bone->rotation(), target->rotation(), rw)));
}

void IKRig::OnLateFrame() {
  Solve(leftHand, leftRest_);
  Solve(rightHand, rightRest_);
}

}  // namespace eng
