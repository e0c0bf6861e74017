/*
 * Prepares the mission scene for the chosen level, then leaves a monitor running for as long as
 * the scene lives. OnCreate hides the screens, cameras and character and starts UpdateWork.
 * OnFirstFrame then publishes the controller, settles the level number, places truck and character
 * at that level's anchors and starts the opening, StartWait. The level number indexes both
 * AllLevel and Other.Trailer, so each list needs an entry for every level that can be chosen. The
 * Describe functions give the engine the names of fields, commands and sequences.
 */
#include "gameplay/gameplay.h"

#include "gameplay/mission_access.h"
#include "gameplay/player.h"

ROADHAUL_REGISTER(Gameplay)

using mission::On;

// This record and the three after it describe the groups Gameplay holds by value, so a member
// added to one of those structs needs its own line in the matching function.
void Levels::Describe(eng::RecordBuilder<Levels>& r) {
  r.Field("Main_Level", &Levels::Main_Level)
      .Field("Man", &Levels::Man)
      .Field("Truck", &Levels::Truck)
      .Field("Animation", &Levels::Animation)
      .Field("Parking", &Levels::Parking);
}

void vehicle::Describe(eng::RecordBuilder<vehicle>& r) {
  r.Field("Main_Player", &vehicle::Main_Player)
      .Field("ChaseCamera", &vehicle::ChaseCamera)
      .Field("canves", &vehicle::canves)
      .Field("Ui", &vehicle::Ui)
      .Field("Drag", &vehicle::Drag);
}

void controller::Describe(eng::RecordBuilder<controller>& r) {
  r.Field("Main_Player", &controller::Main_Player).Field("Ui", &controller::Ui).Field("Camera", &controller::Camera);
}

void things::Describe(eng::RecordBuilder<things>& r) {
  r.Field("Canves", &things::Canves)
      .Field("Door", &things::Door)
      .Field("DoorParticles", &things::DoorParticles)
      .Field("Instruction", &things::Instruction)
      .Field("listner", &things::listner)
      .Field("Skip", &things::Skip)
      .Field("Traffic", &things::Traffic)
      .Field("Map", &things::Map)
      .Field("cranecontrol", &things::cranecontrol)
      .Field("cylinder", &things::cylinder)
      .Field("Sandcontrol", &things::Sandcontrol)
      .Field("Pause", &things::Pause)
      .Field("Complete", &things::Complete)
      .Field("Victory", &things::Victory)
      .Field("loading", &things::loading)
      .Field("arrowbrake", &things::arrowbrake)
      .Field("InstructionText", &things::InstructionText)
      .Field("Sound", &things::Sound)
      .Field("Music", &things::Music)
      .Field("BG", &things::BG)
      .Field("dusttex", &things::dusttex)
      .Field("cleantex", &things::cleantex)
      .Field("Trailer", &things::Trailer)
      .Field("Cars", &things::Cars)
      .Field("Bodytexture", &things::Bodytexture)
      .Field("Wheel", &things::Wheel)
      .Field("Slidres", &things::Slidres)
      .Field("speedxx", &things::speedxx)
      .Field("audio", &things::audio);
}

void Gameplay::Describe(eng::TypeBuilder<Gameplay>& t) {
  t.Static("instance", &Gameplay::instance);
  t.Field("AllLevel", &Gameplay::AllLevel)
      .Field("Truck", &Gameplay::Truck)
      .Field("Man", &Gameplay::Man)
      .Field("Other", &Gameplay::Other)
      .Field("Enter", &Gameplay::Enter)
      .Field("ForLevel", &Gameplay::ForLevel)
      .Field("Level", &Gameplay::Level)
      .Field("Cars", &Gameplay::Cars)
      .Field("a", &Gameplay::a)
      .Field("change", &Gameplay::change);
  // StartSequence finds a sequence by this text, so a renamed entry must be changed at its call
  // sites too. LoadingWait has no entry because the other sequences await it directly and nothing
  // starts it by name.
  t.Sequence("UpdateWork", &Gameplay::UpdateWork)
      .Sequence("StartWait", &Gameplay::StartWait)
      .Sequence("RewardWait", &Gameplay::RewardWait)
      .Op("rewardSkip", &Gameplay::rewardSkip)
      .Op("skip", &Gameplay::skip)
      .Op("Man_Setting", &Gameplay::Man_Setting)
      .Op("Pause", &Gameplay::Pause)
      .Op("Resume", &Gameplay::Resume)
      .Op("Home", &Gameplay::Home)
      .Op("Next", &Gameplay::Next)
      .Op("Restart", &Gameplay::Restart)
      .Sequence("HomeWait", &Gameplay::HomeWait)
      .Sequence("NextWait", &Gameplay::NextWait)
      .Sequence("RestartWait", &Gameplay::RestartWait)
      .Op("Sound", &Gameplay::Sound)
      .Op("Muisc", &Gameplay::Muisc)
      .Op("x1", &Gameplay::x1)
      .Op("x2", &Gameplay::x2)
      .Op("x3", &Gameplay::x3)
      .Op("CameraChange", &Gameplay::CameraChange)
      .Op("inter", &Gameplay::inter)
      .Op("rect", &Gameplay::rect)
      .Op("Hiderect", &Gameplay::Hiderect)
      .Op("For2Level", &Gameplay::For2Level)
      .Op("For2LevelEnding", &Gameplay::For2LevelEnding)
      .Sequence("Lvel2Wait", &Gameplay::Lvel2Wait)
      .Sequence("Wait3", &Gameplay::Wait3)
      .Sequence("Lvel2WaitEnd", &Gameplay::Lvel2WaitEnd)
      .Op("Wash", &Gameplay::Wash)
      .Op("BodeTexture", &Gameplay::BodeTexture)
      .Op("ColorSave", &Gameplay::ColorSave)
      .Op("Wheel", &Gameplay::Wheel)
      .Op("AfterRim", &Gameplay::AfterRim)
      .Sequence("WashWait", &Gameplay::WashWait)
      .Sequence("ColorWait", &Gameplay::ColorWait)
      .Sequence("RimWait", &Gameplay::RimWait);
}

void Gameplay::OnCreate() {
  // Needs Player::Instance to be set already, because SpeedMode reaches the car through it. A
  // missing reference would end OnCreate here, with nothing hidden and the monitor not started.
  x2();
  Hiderect();
  Truck.ChaseCamera->object().SetActive(false);
  Truck.Ui->SetActive(false);
  Man.Ui->SetActive(false);
  Man.Camera->SetActive(false);
  Other.Canves->SetActive(false);
  Man.Main_Player->SetActive(false);
  StartSequence("UpdateWork");
}

void Gameplay::OnFirstFrame() {
  // Set on the first frame, not in OnCreate, so other components cannot count on finding this
  // scene's controller during their own OnCreate.
  instance = this;
  // The override must come before the level number is read below, since the trailer, the anchors
  // and the level object are all picked with that one value.
  if (ForLevel) statics::LevelNo = Level;
  const int L = mission::LevelNo();
  Other.Trailer[L]->SetActive(true);
  eng::SceneObject& truck = *Truck.Main_Player;
  mission::PlaceAt(truck, *AllLevel[L].Truck[0]);
  eng::SceneObject& man = *Man.Main_Player;
  mission::PlaceAt(man, *AllLevel[L].Man[0]);
  AllLevel[L].Main_Level->SetActive(true);
  StartSequence("StartWait");
}

// Polls instead of being told, so whoever switches the chase camera need not touch the objects
// tied to it. When CameraChange moves to the cab view, for example, the listner object and Drag[0]
// go off on the next pass, about 0.1 s later at most.
eng::TimedSequence Gameplay::UpdateWork() {
  for (;;) {
    eng::SceneObject& chase = Truck.ChaseCamera->object();
    if (chase.activeSelf()) {
      Other.listner->SetActive(true);
      Truck.Drag[0]->SetActive(true);
    } else {
      Truck.Drag[0]->SetActive(false);
      Other.listner->SetActive(false);
    }
    // Exactly one of the two ears is switched on.
    On<eng::AudioListener>(chase).SetEnabled(!On<eng::AudioListener>(*Other.listner).enabled());

    // Level 3: the first crane slider pushed to its end hands over to the second panel.
    if (mission::LevelNo() == 3 && On<eng::Slider>(Other.Slidres[0]->Child(0)).value == 2.0f) {
      // The test wants exactly 2.0, so 1.9 does not hand over. Hiding the panel does not reset the
      // slider: while it still reads 2.0 on level 3, these four switches are set again on every
      // pass.
      Other.Slidres[0]->SetActive(false);
      Other.Slidres[1]->SetActive(true);
      AllLevel[3].Animation[1]->SetActive(false);
      AllLevel[3].Animation[3]->SetActive(true);
    }
    // The wait is what gives control back to the engine; without it this endless loop would never
    // let the frame finish.
    co_await eng::Wait(0.1);
  }
}
