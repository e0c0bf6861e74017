// Level 1's second stage: each car driven onto the trailer is put away behind a short cutscene
// and the next one handed over; after the fourth the truck drives again, and after the eighth
// event (the four cars driven off at the drop) the level completes.
//
// Each sequence works on the count its own event made. Read after the one-second wait, two events
// within a second would both see the later count, skipping one car's step and running the
// other's twice.
#include "gameplay/gameplay.h"
#include "gameplay/level2_cars.h"
#include "gameplay/mission_access.h"
#include "state/keys.h"

using mission::On;

namespace {

// The car just driven: its scene object goes.
void PutAwayCurrentCar() { Level2Cars::ins->object().SetActive(false); }

void MoveTo(const eng::Ref<eng::SceneObject>& o, const eng::SceneObject& anchor) {
  mission::PlaceAt(*o, anchor);
  mission::Body(o).SetPosition(o->position());
  mission::Body(o).SetRotation(o->rotation());
}

}  // namespace

void Gameplay::For2Level() { StartSequence("Lvel2Wait", eng::OpArg::Int(Cars)); }

void Gameplay::For2LevelEnding() { StartSequence("Lvel2WaitEnd", eng::OpArg::Int(Cars)); }

eng::TimedSequence Gameplay::Lvel2Wait(int count) {
  Levels& level = AllLevel[1];
  co_await eng::Wait(1.0);
  Truck.Ui->SetActive(false);
  Truck.ChaseCamera->object().SetActive(false);
  if (count == 1) {
    PutAwayCurrentCar();
    level.Animation[4]->SetActive(true);
    mission::EnableNamed(*Other.Cars[1], "Level2Cars");
  }
  if (count == 2) {
    level.Parking[9]->SetActive(false);
    level.Parking[10]->SetActive(true);
    PutAwayCurrentCar();
    level.Animation[5]->SetActive(true);
    mission::EnableNamed(*Other.Cars[2], "Level2Cars");
  }
  if (count == 3) {
    PutAwayCurrentCar();
    level.Animation[6]->SetActive(true);
    mission::EnableNamed(*Other.Cars[3], "Level2Cars");
  }
  if (count == 4) {
    PutAwayCurrentCar();
    level.Animation[7]->SetActive(true);
    StartSequence("Wait3");
  }
  co_await eng::Wait(3.0);

  for (int i = 4; i <= 7; ++i) level.Animation[i]->SetActive(false);
  Truck.Ui->SetActive(true);
  Truck.ChaseCamera->object().SetActive(true);
  level.Parking[3]->SetActive(true);
  if (count == 2) {
    MoveTo(Other.Trailer[1], *level.Truck[5]);
    MoveTo(Truck.Main_Player, *level.Truck[6]);
  }
}

eng::TimedSequence Gameplay::Wait3() {
  co_await eng::Wait(3.0);
  mission::Body(Truck.Main_Player).drag = 0.0f;
  mission::Body(Other.Trailer[1]).drag = 0.0f;
  eng::ChaseCamera& chase = *Truck.ChaseCamera;
  eng::Car& truck = On<eng::Car>(*Truck.Main_Player);
  chase.pitchAngle = 3.33f;
  chase.distance = 25.14f;
  chase.height = 5.79f;
  chase.car = eng::Ref<eng::Car>(truck);
  truck.StartEngine();
  AllLevel[1].Parking[1]->SetActive(true);
  truck.SetEnabled(true);
  chase.occlusion = false;
  On<eng::AudioListener>(*Other.listner).SetEnabled(true);
}

eng::TimedSequence Gameplay::Lvel2WaitEnd(int count) {
  Levels& level = AllLevel[1];
  co_await eng::Wait(1.0);
  if (count == 5) {
    PutAwayCurrentCar();
    level.Parking[6]->SetActive(true);
    mission::Body(Other.Cars[5]).kinematic = false;
    mission::EnableNamed(*Other.Cars[5], "Level2Cars");
    Other.Cars[8]->SetActive(true);
  }
  if (count == 6) {
    PutAwayCurrentCar();
    level.Parking[7]->SetActive(true);
    mission::Body(Other.Cars[6]).kinematic = false;
    mission::Body(Other.Cars[7]).kinematic = false;
    mission::EnableNamed(*Other.Cars[6], "Level2Cars");
    On<eng::Animator>(*level.Animation[8]).SetEnabled(true);
    Other.Cars[9]->SetActive(true);
    Truck.ChaseCamera->occlusion = true;
  }
  if (count == 7) {
    PutAwayCurrentCar();
    level.Parking[8]->SetActive(true);
    mission::EnableNamed(*Other.Cars[7], "Level2Cars");
    Other.Cars[10]->SetActive(true);
  }
  if (count != 8) co_return;

  PutAwayCurrentCar();
  Other.Cars[11]->SetActive(true);
  Truck.Ui->SetActive(false);
  Truck.ChaseCamera->object().SetActive(false);
  level.Animation[9]->SetActive(true);
  world().store().SetInt(keys::Level(mission::LevelNo()), 1);
  co_await eng::Wait(4.0);
  Other.Victory->SetActive(true);
  co_await eng::Wait(6.0);
  Other.Complete->SetActive(true);
  inter();
  rect();
}
