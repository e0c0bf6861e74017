#pragma once
// The third-person character package, our own small stand-in: an on-foot character that walks
// where the player pushes the stick, and the camera that follows it.
//
// OnFootCharacter: each physics step the stick (FootInput) is turned into a walking velocity,
// relative to the view's heading when a view is set (the usual third-person feel) or to the
// world axes; the character eases its velocity toward it and turns to face where it walks. With
// a rigid body the velocity goes to the body, so the body's drag brakes the walk; without one
// the character moves its transform itself.
//
// OnFootCamera: every late step eases its object to a point behind and above its target,
// looking at it.
//
// No allocation per frame.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"

namespace eng {

// The on-foot stick: x to the right, y forward, each -1 .. 1.
class FootInput : public Service {
 public:
  Vec2 stick{0.0f};
  bool run = false;
  void Release() {
    stick = Vec2(0.0f);
    run = false;
  }
};

class OnFootCharacter : public Component {
  ROADHAUL_COMPONENT(OnFootCharacter)
 public:
  static void Describe(TypeBuilder<OnFootCharacter>& t);

  float walkSpeed = 2.2f;    // m/s
  float runSpeed = 5.0f;     // m/s
  float acceleration = 8.0f; // easing rate of the velocity
  float turnRate = 10.0f;    // easing rate of the facing
  Ref<SceneObject> view;     // the camera the stick is read against

  // Where the stick sends the character now, on the ground, m/s.
  Vec3 DesiredVelocity() const;
  void OnPhysicsStep() override;

 private:
  Vec3 velocity_{0.0f};  // without a rigid body
};

class OnFootCamera : public Component {
  ROADHAUL_COMPONENT(OnFootCamera)
 public:
  static void Describe(TypeBuilder<OnFootCamera>& t);

  Ref<SceneObject> target;
  float distance = 4.0f;
  float height = 2.0f;
  float followRate = 8.0f;

  void OnLateFrame() override;
};

}  // namespace eng
