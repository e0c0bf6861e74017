/*
 * Gives one trailer car the controls and the chase camera, then turns its contacts into progress
 * for the gameplay controller. The first frame claims the shared `ins` and starts the engine;
 * after that tagged volumes drive the work. The two trailer volumes raise the controller's `Cars`
 * before calling it, so it sees the new count, and the camera volume starts a timed glide.
 */
#include "gameplay/level2_cars.h"

#include <algorithm>

#include "gameplay/gameplay.h"
#include "gameplay/mission_access.h"

ROADHAUL_REGISTER(Level2Cars)

using mission::On;

void Level2Cars::Describe(eng::TypeBuilder<Level2Cars>& t) {
  t.Static("ins", &Level2Cars::ins);
  t.Field("Distance", &Level2Cars::Distance).Field("Hight", &Level2Cars::Hight).Field("PitchAngle", &Level2Cars::PitchAngle);
}

void Level2Cars::OnFirstFrame() {
  ins = this;
  eng::Car& car = On<eng::Car>(object());
  car.SetEnabled(true);
  car.StartEngine();
  eng::ChaseCamera& chase = *Gameplay::instance->Truck.ChaseCamera;
  chase.distance = Distance;
  chase.height = Hight;
  chase.pitchAngle = PitchAngle;
}

void Level2Cars::OnContactEnter(eng::SceneObject& other) {
  Gameplay& g = *Gameplay::instance;
  if (other.HasTag("EnterTrailer")) {
    other.SetActive(false);  // each volume counts once
    g.Cars += 1;
    On<eng::RigidBody>(object()).drag = 8.0f;
    g.AllLevel[1].Parking[3]->SetActive(false);
    g.For2Level();
  }
  if (other.HasTag("ExitTrailer")) {
    g.Other.arrowbrake->SetActive(true);
    other.SetActive(false);
    g.Cars += 1;
    On<eng::RigidBody>(object()).drag = 20.0f;
    g.For2LevelEnding();
  }
  if (other.HasTag("cameravalue")) {
    g.Other.arrowbrake->SetActive(false);
    StartSequence(SmoothCameraChange(8.03f, 1.24f, 1.0f));
  }
}

eng::TimedSequence Level2Cars::SmoothCameraChange(float targetDistance, float targetHeight, float duration) {
  eng::ChaseCamera& chase = *Gameplay::instance->Truck.ChaseCamera;
  const float startDistance = chase.distance, startHeight = chase.height;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // Time is added before it is used, so the first pass already moves the camera. Halfway
    // through, a height of 2.0 bound for 1.24 stands at 1.62.
    elapsed += eng::DeltaTime();
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    chase.distance = startDistance + (targetDistance - startDistance) * t;
    chase.height = startHeight + (targetHeight - startHeight) * t;
    co_await eng::NextFrame();
  }
  // Sets the exact targets, also when a duration of zero or less skips the loop.
  chase.distance = targetDistance;
  chase.height = targetHeight;
}
