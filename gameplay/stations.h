#pragma once
// The loading stations of levels 3 and 4: a machine on its rig, steered with on-screen sliders,
// whose grab picks up a load at a volume tagged "PickCyc" and puts it down at one tagged
// "DropCyc". The station component sits on the rig; the grab's contacts reach it through the
// rig's body. After the third load the station hands control back to driving.
//
// Cylinderaa: the crane of level 3 carries three cylinders one by one; each contact switches
// the scene objects at once. Soil: the excavator of level 4 scoops three loads from a heap; each
// contact runs a timed sequence that also moves the control sliders to preset poses.

#include "engine/engine.h"
#include "engine/services/services.h"

// One cylinder: its markers (`Park[0]` pick-up spot, `[1]` its place) and its three looks
// (`Cylind[0]` waiting, `[1]` in the grab, `[2]` standing in its place).
struct AA {
  eng::List<eng::Ref<eng::SceneObject>> Park;
  eng::List<eng::Ref<eng::SceneObject>> Cylind;
  static void Describe(eng::RecordBuilder<AA>& r);
};

class Cylinderaa : public eng::Component {
  ROADHAUL_COMPONENT(Cylinderaa)
 public:
  static void Describe(eng::TypeBuilder<Cylinderaa>& t);

  int dropint = 0;
  eng::List<AA> Cyc;
  eng::Ref<eng::Animator> Panga;

  void OnFirstFrame() override;
  void OnContactEnter(eng::SceneObject& other) override;
  void ForStart();
};

// Slider poses of one stage: at pick-up (`[3]`, record 0 only: where `sliders[1]` glides back
// to after unloading) and at unloading.
struct Sssvalue {
  eng::List<float> PickValue;
  eng::List<float> DropValue;
  static void Describe(eng::RecordBuilder<Sssvalue>& r);
};

class Soil : public eng::Component {
  ROADHAUL_COMPONENT(Soil)
 public:
  static void Describe(eng::TypeBuilder<Soil>& t);

  int DropSoil = 0;
  eng::Ref<eng::Animator> MainSoil;
  eng::Ref<eng::Animator> manja;
  eng::Ref<eng::SceneObject> SoilinCrane;
  eng::Ref<eng::SceneObject> particl;
  eng::List<eng::Ref<eng::SceneObject>> Parking;
  eng::List<eng::Ref<eng::SceneObject>> truckSoil;
  eng::List<Sssvalue> SliderValue;
  eng::List<eng::Ref<eng::Slider>> sliders;
  float smoothSpeed = 5.0f;

  void OnFrame() override;
  void OnContactEnter(eng::SceneObject& other) override;
  eng::TimedSequence Contact(eng::Ref<eng::SceneObject> other);
  // Eases `slider` to `target` a frame at a time; within 0.001 it lands on the target.
  eng::TimedSequence SmoothUpdateSlider(eng::Ref<eng::Slider> slider, float target);
};

// Raises and lowers its object (local height) after a slider, keeping one orientation in the world.
class SmoothPositionControl : public eng::Component {
  ROADHAUL_COMPONENT(SmoothPositionControl)
 public:
  static void Describe(eng::TypeBuilder<SmoothPositionControl>& t);

  eng::Ref<eng::Slider> positionSlider;
  float minYPosition = 0.0f;
  float maxYPosition = 5.0f;
  float smoothSpeed = 8.0f;

  void OnFirstFrame() override;
  void OnFrame() override;
  // The height the slider asks for.
  float TargetHeight() const;
};

namespace mission {
// The station is done: the machine's controls go and the drive goes on toward the drop.
// `stationObject` is the level's `Animation` entry the station hides.
void ReturnToDriving(int stationObject);
}  // namespace mission
