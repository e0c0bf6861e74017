#pragma once
// Swing: turns its object back and forth about one of its local axes, the way a wiper arm or a
// hanging sign moves: the angle runs from `fromAngle` to `toAngle` and back once every `period`
// game seconds, easing in and out at each end (a cosine). The turn is applied on top of the
// local rotation the object had when the swing first ran. The time counts only while the
// component is active and enabled, so the swing pauses with it and with the time scale.
// Cost: one rotation per frame.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Swing : public Component {
  ROADHAUL_COMPONENT(Swing)
 public:
  static void Describe(TypeBuilder<Swing>& t);

  Vec3 axis{0.0f, 0.0f, 1.0f};  // local; need not be of unit length
  float fromAngle = -45.0f;     // degrees
  float toAngle = 45.0f;
  float period = 2.0f;          // seconds for there and back; 0 or less holds at fromAngle
  float time = 0.0f;            // seconds into the swing

  // The angle at `time`.
  float Angle() const;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Apply();
  Quat rest_ = kIdentity;
};

}  // namespace eng
