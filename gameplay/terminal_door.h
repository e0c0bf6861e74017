#pragma once
// An automatic terminal door: open while a collider tagged "Player" stays in its volume, closed
// when it leaves, its door sound (the audio source on the same object) played as it enters.

#include "engine/engine.h"
#include "engine/services/services.h"

class terminalDoor : public eng::Component {
  ROADHAUL_COMPONENT(terminalDoor)
 public:
  static void Describe(eng::TypeBuilder<terminalDoor>& t);

  eng::Ref<eng::Animator> Door;

  void OnContactEnter(eng::SceneObject& other) override;
  void OnContactStay(eng::SceneObject& other) override;
  void OnContactLeave(eng::SceneObject& other) override;
};
