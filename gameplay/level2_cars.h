#pragma once
// A car of level 1's car-carrier job. Enabled one at a time by the mission: it takes the
// driver's controls and the chase camera, and reports each drive onto the trailer ("EnterTrailer")
// and off it ("ExitTrailer") to the gameplay controller, which counts them in `Gameplay.Cars`.
// At the foot of the ramp ("cameravalue") the chase camera eases in close over one second.

#include "engine/engine.h"
#include "state/statics.h"

namespace eng {
class ChaseCamera;
}

class Level2Cars : public eng::Component {
  ROADHAUL_COMPONENT(Level2Cars)
 public:
  static void Describe(eng::TypeBuilder<Level2Cars>& t);

  static inline eng::Ref<Level2Cars>& ins = statics::level2Cars;
  float Distance = 6.0f;
  float Hight = 2.0f;
  float PitchAngle = 5.0f;

  void OnFirstFrame() override;
  void OnContactEnter(eng::SceneObject& other) override;

  // Distance and height glide from where they are to the targets over `duration` game seconds.
  eng::TimedSequence SmoothCameraChange(float targetDistance, float targetHeight, float duration);
};
