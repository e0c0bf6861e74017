#pragma once
// The gameplay controller: one per mission scene. It holds every scene reference of the five
// levels, sets up the chosen level, runs the opening and the background monitor, boards the
// character and carries the in-mission commands (pause, loading waits, volume, speed modes,
// camera cycle, ad requests). Other mission components reach it through `Gameplay::instance`
// and name its fields as they are written here (`Other.audio[3]`, `AllLevel[1].Parking[3]`).
//
// Nothing here tests a reference or an index: a missing one ends the step or timed sequence
// where it is used, and the engine logs it.

#include <string>

#include "engine/engine.h"
#include "engine/services/services.h"
#include "engine/data/store.h"
#include "stand_ins/vehicle.h"
#include "state/statics.h"

// One level's objects; `AllLevel[level index]`.
struct Levels {
  eng::Ref<eng::SceneObject> Main_Level;
  eng::List<eng::Ref<eng::SceneObject>> Man;        // [0] on-foot spawn point
  eng::List<eng::Ref<eng::SceneObject>> Truck;      // vehicle and trailer anchors
  eng::List<eng::Ref<eng::SceneObject>> Animation;  // cutscenes and stations
  eng::List<eng::Ref<eng::SceneObject>> Parking;    // destination markers
  static void Describe(eng::RecordBuilder<Levels>& r);
};

// The player vehicle's objects; `Truck`.
struct vehicle {
  eng::Ref<eng::SceneObject> Main_Player;
  eng::Ref<eng::ChaseCamera> ChaseCamera;
  eng::Ref<eng::SceneObject> canves;
  eng::Ref<eng::SceneObject> Ui;
  eng::List<eng::Ref<eng::SceneObject>> Drag;
  static void Describe(eng::RecordBuilder<vehicle>& r);
};

// The on-foot character's objects; `Man`.
struct controller {
  eng::Ref<eng::SceneObject> Main_Player;
  eng::Ref<eng::SceneObject> Ui;
  eng::Ref<eng::SceneObject> Camera;
  static void Describe(eng::RecordBuilder<controller>& r);
};

// Shared mission objects; `Other`.
struct things {
  eng::Ref<eng::SceneObject> Canves;
  eng::Ref<eng::SceneObject> Door;
  eng::Ref<eng::SceneObject> DoorParticles;
  eng::Ref<eng::SceneObject> Instruction;
  eng::Ref<eng::SceneObject> listner;
  eng::Ref<eng::SceneObject> Skip;
  eng::Ref<eng::SceneObject> Traffic;
  eng::Ref<eng::SceneObject> Map;
  eng::Ref<eng::SceneObject> cranecontrol;
  eng::Ref<eng::SceneObject> cylinder;
  eng::Ref<eng::SceneObject> Sandcontrol;
  eng::Ref<eng::SceneObject> Pause;
  eng::Ref<eng::SceneObject> Complete;
  eng::Ref<eng::SceneObject> Victory;
  eng::Ref<eng::SceneObject> loading;
  eng::Ref<eng::SceneObject> arrowbrake;
  eng::Ref<eng::Text> InstructionText;
  eng::Ref<eng::Slider> Sound;
  eng::Ref<eng::Slider> Music;
  eng::Ref<eng::AudioSource> BG;
  eng::Ref<eng::Material> dusttex;
  eng::Ref<eng::Material> cleantex;
  eng::List<eng::Ref<eng::SceneObject>> Trailer;
  eng::List<eng::Ref<eng::SceneObject>> Cars;
  eng::List<eng::Ref<eng::SceneObject>> Bodytexture;
  eng::List<eng::Ref<eng::SceneObject>> Wheel;
  eng::List<eng::Ref<eng::SceneObject>> Slidres;
  eng::List<eng::Ref<eng::SceneObject>> speedxx;
  eng::List<eng::Ref<eng::AudioSource>> audio;
  static void Describe(eng::RecordBuilder<things>& r);
};

class Gameplay : public eng::Component {
  ROADHAUL_COMPONENT(Gameplay)
 public:
  static void Describe(eng::TypeBuilder<Gameplay>& t);

  static inline eng::Ref<Gameplay>& instance = statics::gameplay;
  eng::List<Levels> AllLevel;
  vehicle Truck;
  controller Man;
  things Other;
  bool Enter = false;
  bool ForLevel = false;
  int Level = 0;
  int Cars = 0;
  int a = 0;
  int change = 0;

  // Life steps.
  void OnCreate() override;
  void OnFirstFrame() override;

  // Background monitor and opening.
  eng::TimedSequence UpdateWork();
  eng::TimedSequence StartWait();
  eng::TimedSequence RewardWait();
  void rewardSkip();
  void skip();

  // Boarding.
  void Man_Setting();

  // In-mission commands.
  void Pause();
  void Resume();
  void Home();
  void Next();
  void Restart();
  eng::TimedSequence HomeWait();
  eng::TimedSequence NextWait();
  eng::TimedSequence RestartWait();
  void Sound();
  void Muisc();
  void x1();
  void x2();
  void x3();
  void CameraChange();
  void inter();
  void rect();
  void Hiderect();

  // Level 1's car carrier: a trailer car's entry and exit, each with the count it made.
  void For2Level();
  void For2LevelEnding();
  eng::TimedSequence Lvel2Wait(int count);
  eng::TimedSequence Wait3();
  eng::TimedSequence Lvel2WaitEnd(int count);

  // Level 2's garage buttons.
  void Wash();
  void BodeTexture(int i);
  void ColorSave();
  void Wheel(int i);
  void AfterRim();
  eng::TimedSequence WashWait();
  eng::TimedSequence ColorWait();
  eng::TimedSequence RimWait();

 private:
  void Man_Enter();
  void Man_Exit();
  void xfalse();
  void SpeedMode(int indicator, float torque, float topSpeed);
  // Step 3 of the opening: control passes to the on-foot character.
  void HandOver(int level);
  // The paint of the stored "Texture" on the body (and level 2's dirty and clean looks).
  void PaintSetUp(int level);
  // Pause panel and the loading panel (the wait cannot be cancelled), then the interstitial and the 6 s wait.
  eng::TimedSequence LoadingWait();
};
