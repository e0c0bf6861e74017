/*
 * Drives a walker from the stick and trails a camera behind a target. The character writes its
 * velocity and facing in the physics step; the camera reads its target's transform in the late
 * frame and writes only its own object.
 */
#include "stand_ins/character.h"

#include <algorithm>

#include "engine/scene/physics.h"
#include "engine/core/scene_object.h"
#include "stand_ins/vehicle.h"

namespace eng {

ROADHAUL_REGISTER(OnFootCharacter)
ROADHAUL_REGISTER(OnFootCamera)

void OnFootCharacter::Describe(TypeBuilder<OnFootCharacter>& t) {
  t.Field("walkSpeed", &OnFootCharacter::walkSpeed)
      .Field("runSpeed", &OnFootCharacter::runSpeed)
      .Field("acceleration", &OnFootCharacter::acceleration)
      .Field("turnRate", &OnFootCharacter::turnRate)
      .Field("view", &OnFootCharacter::view);
}

Vec3 OnFootCharacter::DesiredVelocity() const {
  const FootInput& in = world().service<FootInput>();
  Vec2 s = in.stick;
  const float len = glm::length(s);
  if (len < 1e-3f) return Vec3(0.0f);
  // Only a stick longer than 1 is scaled, so (1, 1) is no faster than (0, 1), while a half push
  // still gives half speed.
  if (len > 1.0f) s /= len;
  Vec3 fwd(0, 0, 1);
  if (const SceneObject* v = view.get()) {
    const Vec3 f = Flat(v->forward());
    if (f != Vec3(0.0f)) fwd = f;
  }
  // A quarter turn of fwd on the ground: (0, 0, 1) gives (1, 0, 0).
  const Vec3 right(fwd.z, 0.0f, -fwd.x);
  return (fwd * s.y + right * s.x) * (in.run ? runSpeed : walkSpeed);
}

void OnFootCharacter::OnPhysicsStep() {
  const float dt = static_cast<float>(Clock::kPhysicsStep);
  const Vec3 want = DesiredVelocity();
  RigidBody* body = Get<RigidBody>();
  Vec3 v = body ? body->velocity : velocity_;
  // Only the horizontal part is eased; v.y passes through, so walking does not cancel a fall.
  const Vec3 flat = Ease(Vec3(v.x, 0.0f, v.z), want, acceleration, dt);
  v = Vec3(flat.x, v.y, flat.z);
  if (body) {
    body->velocity = v;
  } else {
    velocity_ = v;
    object().SetPosition(object().position() + v * dt);
  }
  // A released stick gives no direction to look along, so the last facing is kept.
  if (glm::length(want) > 0.1f)
    object().SetRotation(glm::normalize(Ease(object().rotation(), LookAlong(want), turnRate, dt)));
}

void OnFootCamera::Describe(TypeBuilder<OnFootCamera>& t) {
  t.Field("target", &OnFootCamera::target)
      .Field("distance", &OnFootCamera::distance)
      .Field("height", &OnFootCamera::height)
      .Field("followRate", &OnFootCamera::followRate);
}

void OnFootCamera::OnLateFrame() {
  const SceneObject* t = target.get();
  if (!t) return;
  Vec3 fwd = Flat(t->forward());
  if (fwd == Vec3(0.0f)) fwd = Vec3(0, 0, 1);
  const Vec3 at = t->position();
  const Vec3 goal = at - fwd * distance + Vec3(0, height, 0);
  const float dt = world().deltaTime();
  object().SetPosition(Ease(object().position(), goal, followRate, dt));
  // Aims from the position just set, at a point 1 above the target's origin.
  object().SetRotation(LookAlong(at + Vec3(0, 1.0f, 0) - object().position()));
}

}  // namespace eng
