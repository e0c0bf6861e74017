#pragma once
// The on-foot character's own behaviour: short gestures on request, and the vehicle's door zone
// (a volume tagged "Door") turned into the boarding prompt.

#include "engine/engine.h"
#include "engine/services/services.h"

class Man : public eng::Component {
  ROADHAUL_COMPONENT(Man)
 public:
  static void Describe(eng::TypeBuilder<Man>& t);

  eng::Ref<eng::Animator> animator;

  // Gesture i: 0 "bye", 1 "Sad", 2 "strong", 3 "back-jump", 4 "footwork"; cleared after 2 s.
  void Animation(int i);
  eng::TimedSequence AnimationWait();

  void OnContactEnter(eng::SceneObject& other) override;
  void OnContactStay(eng::SceneObject& other) override;
  void OnContactLeave(eng::SceneObject& other) override;

 private:
  void ClearGestures();
  eng::TimedSequence DoorCue();
};
