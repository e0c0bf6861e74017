/*
 * Switches scene objects, animator flags and sliders as a machine's grab touches the pick-up and
 * unloading volumes, and moves a third object up and down after a slider. Each of the two stations
 * keeps one load counter: a pick-up contact only reads it to choose the entries to switch, while
 * an unloading contact reads it and then raises it. The crane finishes its work inside the contact
 * call; the excavator spreads it over timed sequences that start further ones to glide the
 * sliders. Unloading the load with index 2 also calls the shared `ReturnToDriving`.
 */
#include "gameplay/stations.h"

#include <algorithm>
#include <cmath>

#include "gameplay/gameplay.h"
#include "gameplay/mission_access.h"
#include "gameplay/player.h"

ROADHAUL_REGISTER(Cylinderaa)
ROADHAUL_REGISTER(Soil)
ROADHAUL_REGISTER(SmoothPositionControl)

using mission::On;

void AA::Describe(eng::RecordBuilder<AA>& r) { r.Field("Park", &AA::Park).Field("Cylind", &AA::Cylind); }

void Sssvalue::Describe(eng::RecordBuilder<Sssvalue>& r) {
  r.Field("PickValue", &Sssvalue::PickValue).Field("DropValue", &Sssvalue::DropValue);
}

namespace mission {

// Undoes the station's hold on the level in one go: the station object and interior camera go off,
// the truck interface, the marker `Parking[1]` and the chase camera come on. Drag is zeroed on
// both the trailer and the player's body, since drag left on either would keep slowing the pair.
void ReturnToDriving(int stationObject) {
  Gameplay& g = *Gameplay::instance;
  const int L = LevelNo();
  g.AllLevel[L].Animation[stationObject]->SetActive(false);
  g.Truck.Ui->SetActive(true);
  g.AllLevel[L].Parking[1]->SetActive(true);
  Player::Instance->intriorCamera->SetActive(false);
  g.Truck.ChaseCamera->object().SetActive(true);
  g.Other.audio[3]->Play();
  Body(g.Other.Trailer[L]).drag = 0.0f;
  On<eng::RigidBody>(Player::Instance->object()).drag = 0.0f;
}

}  // namespace mission

// ---------------------------------------------------------------------------------------------
// The crane.

void Cylinderaa::Describe(eng::TypeBuilder<Cylinderaa>& t) {
  t.Field("dropint", &Cylinderaa::dropint).Field("Cyc", &Cylinderaa::Cyc).Field("Panga", &Cylinderaa::Panga);
  t.Op("ForStart", &Cylinderaa::ForStart);
}

void Cylinderaa::OnFirstFrame() {
  // `Open` and `Close` are separate animator flags, so each change of the grab writes both and
  // keeps them opposite.
  Panga->SetBool("Open", true);
  Panga->SetBool("Close", false);
  ForStart();
}

// Shows the pick-up marker of the current load. Once the third load is down `dropint` is 3, and
// the range test makes the call do nothing.
void Cylinderaa::ForStart() {
  if (dropint >= 0 && dropint <= 2) Cyc[dropint].Park[0]->SetActive(true);
}

void Cylinderaa::OnContactEnter(eng::SceneObject& other) {
  if (other.HasTag("PickCyc")) {
    const int i = dropint;
    Panga->SetBool("Open", false);
    Panga->SetBool("Close", true);
    // The grab closes on any pick-up contact, but objects are switched only while the counter
    // names one of the three entries.
    if (i >= 0 && i <= 2) {
      Cyc[i].Park[0]->SetActive(false);
      Cyc[i].Park[1]->SetActive(true);
      Cyc[i].Cylind[0]->SetActive(false);
      Cyc[i].Cylind[1]->SetActive(true);
    }
  }
  if (other.HasTag("DropCyc")) {
    const int i = dropint;
    Panga->SetBool("Open", true);
    Panga->SetBool("Close", false);
    if (i == 0 || i == 1) {
      Cyc[i].Park[1]->SetActive(false);
      Cyc[i].Cylind[1]->SetActive(false);
      Cyc[i].Cylind[2]->SetActive(true);
    }
    // The last cylinder never shows its standing look: all three single ones are hidden and one
    // combined object takes their place.
    if (i == 2) {
      Cyc[2].Park[1]->SetActive(false);
      Cyc[2].Cylind[1]->SetActive(false);
      Cyc[2].Cylind[2]->SetActive(false);
      Cyc[0].Cylind[2]->SetActive(false);
      Cyc[1].Cylind[2]->SetActive(false);
      Gameplay& g = *Gameplay::instance;
      g.Other.cylinder->SetActive(true);  // the three as one load
      mission::ReturnToDriving(3);
      g.Other.cranecontrol->SetActive(false);
      On<eng::Slider>(g.Other.cranecontrol->Child(0).Child(0)).SetValue(0.5f);
    }
    // The counter must rise before `ForStart`, which reads it: after the first drop it goes from 0
    // to 1 and the marker of `Cyc[1]` lights up.
    dropint += 1;
    ForStart();
  }
}

// ---------------------------------------------------------------------------------------------
// The excavator.

void Soil::Describe(eng::TypeBuilder<Soil>& t) {
  t.Field("DropSoil", &Soil::DropSoil)
      .Field("MainSoil", &Soil::MainSoil)
      .Field("manja", &Soil::manja)
      .Field("SoilinCrane", &Soil::SoilinCrane)
      .Field("particl", &Soil::particl)
      .Field("Parking", &Soil::Parking)
      .Field("truckSoil", &Soil::truckSoil)
      .Field("SliderValue", &Soil::SliderValue)
      .Field("sliders", &Soil::sliders)
      .Field("smoothSpeed", &Soil::smoothSpeed);
}

void Soil::OnFrame() {
  // The first slider pushed to its end while the first heap marker shows: the next panel.
  if (Parking[0]->activeSelf() && sliders[0]->value == 2.0f) {
    if (eng::SceneObject* p = sliders[0]->object().parent()) p->SetActive(false);
    if (eng::SceneObject* p = sliders[1]->object().parent()) p->SetActive(true);
  }
}

void Soil::OnContactEnter(eng::SceneObject& other) { StartSequence(Contact(eng::Ref<eng::SceneObject>(other))); }

// Runs across several frames, so the other object is held as a ref and not as the plain reference
// the contact gives.
eng::TimedSequence Soil::Contact(eng::Ref<eng::SceneObject> other) {
  static constexpr const char* kHeap[3] = {"1", "2", "3"};
  if (other->HasTag("PickCyc")) {
    for (int k = 0; k < 3; ++k) {
      // Picks the one stage equal to the counter; from 3 on, no stage matches and the sliders are
      // left alone.
      if (DropSoil != k) continue;
      // The second slider is locked while the grab closes, so the player cannot pull it out of the
      // pick-up pose during the half second.
      sliders[1]->interactable = false;
      sliders[0]->SetValue(SliderValue[k].PickValue[0]);
      sliders[1]->SetValue(SliderValue[k].PickValue[1]);
      sliders[2]->SetValue(SliderValue[k].PickValue[2]);
      co_await eng::Wait(0.5);
      manja->SetBool("Close", true);
      manja->SetBool("Open", false);
      MainSoil->SetBool(kHeap[k], true);
      SoilinCrane->SetActive(true);
      Parking[k]->SetActive(false);
      Parking[3]->SetActive(true);
      sliders[1]->interactable = true;
      co_await eng::Wait(0.5);
      // Started as its own sequence, so the glide runs on while this one continues.
      StartSequence(SmoothUpdateSlider(sliders[0], SliderValue[0].DropValue[0]));
    }
  }
  // A pick-up has waited a full second by now, so the ref is tested again before its tag is read.
  if (!other || !other->HasTag("DropCyc")) co_return;
  Parking[3]->SetActive(false);
  for (int k = 0; k < 3; ++k) {
    if (DropSoil != k) continue;
    // Loads 0 and 2 unload at the pose of record 0, load 1 at that of record 1.
    const Sssvalue& pose = SliderValue[k == 1 ? 1 : 0];
    sliders[0]->SetValue(pose.DropValue[0]);
    sliders[1]->SetValue(pose.DropValue[1]);
    sliders[2]->SetValue(pose.DropValue[2]);
    manja->SetBool("Close", false);
    manja->SetBool("Open", true);
    // Entries 0 to 2 of `Parking` mark the pick-ups and entry 3 the unloading spot, so load 0
    // lights entry 1, load 1 lights entry 2 and the last lights none.
    if (k < 2) Parking[k + 1]->SetActive(true);
    particl->SetActive(true);
    co_await eng::Wait(1.5);
    particl->SetActive(false);
    SoilinCrane->SetActive(false);
    truckSoil[k]->SetActive(true);
    if (k < 2) {
      co_await eng::Wait(0.5);
      StartSequence(SmoothUpdateSlider(sliders[1], SliderValue[0].PickValue[3]));
      StartSequence(SmoothUpdateSlider(sliders[0], SliderValue[0].PickValue[0]));
    } else {
      Gameplay& g = *Gameplay::instance;
      mission::ReturnToDriving(1);
      g.Other.Sandcontrol->SetActive(false);
      sliders[1]->SetValue(1.0f);
    }
  }
  // Raised only after the waits above, so the whole unloading works with one index.
  DropSoil += 1;
}

eng::TimedSequence Soil::SmoothUpdateSlider(eng::Ref<eng::Slider> slider, float target) {
  // Each pass covers a share of the remaining gap, so the steps shrink and would not reach the
  // target by themselves. With a share of 0.1, a gap of 1 becomes 0.9, then 0.81; the 0.001 limit
  // ends the loop.
  while (std::abs(slider->value - target) > 0.001f) {
    slider->SetValue(slider->value + (target - slider->value) * eng::EaseFactor(smoothSpeed, eng::DeltaTime()));
    co_await eng::NextFrame();
  }
  slider->SetValue(target);
}

// ---------------------------------------------------------------------------------------------
// The height follower.

void SmoothPositionControl::Describe(eng::TypeBuilder<SmoothPositionControl>& t) {
  t.Field("positionSlider", &SmoothPositionControl::positionSlider)
      .Field("minYPosition", &SmoothPositionControl::minYPosition)
      .Field("maxYPosition", &SmoothPositionControl::maxYPosition)
      .Field("smoothSpeed", &SmoothPositionControl::smoothSpeed);
}

void SmoothPositionControl::OnFirstFrame() {
  if (!positionSlider) {
    eng::Log::Error("Position Slider assign nahi hua! Please Inspector mein slider assign karein.");
    SetEnabled(false);
  }
}

float SmoothPositionControl::TargetHeight() const {
  // Turns the slider value into a share of its maximum: value 1 of 2 gives 0.5, which is height
  // 2.5 in the default range 0 to 5.
  const float t = std::clamp(positionSlider->value / positionSlider->maxValue, 0.0f, 1.0f);
  return minYPosition + (maxYPosition - minYPosition) * t;
}

void SmoothPositionControl::OnFrame() {
  if (!positionSlider) return;
  // Only `y` is replaced, so the local `x` and `z` set elsewhere survive.
  eng::Vec3 local = object().localPosition();
  local.y = eng::Ease(local.y, TargetHeight(), smoothSpeed, eng::DeltaTime());
  object().SetLocalPosition(local);
  // Built once and applied after each move, so a turning parent does not tilt the object.
  static const eng::Quat kFixed = eng::FromEulerDegrees(eng::Vec3(-89.0f, -44.005f, 55.598f));
  object().SetRotation(kFixed);
}
