/*
 * Runs the truck's part of a level, from engine start to the recorded completion. Trigger contacts
 * choose the stage: the pickup volume starts the glide that couples the trailer, the level's own
 * volume starts the car loading or the garage, and the drop volume starts the ending. The stages
 * are timed sequences that switch controls, cameras and markers between waits. Drag on the rigid
 * body serves as their brake, raised when a stage begins and zeroed at the end of a full pickup.
 * Scene objects come from the gameplay controller, which must therefore exist before any stage
 * runs.
 */
#include "gameplay/player.h"

#include <algorithm>

#include "gameplay/gameplay.h"
#include "gameplay/mission_access.h"
#include "state/keys.h"

ROADHAUL_REGISTER(Player)

using mission::On;

namespace {

// Where each level's trailer waits to be coupled, in its level's `Truck` anchors.
constexpr int kTrailerAnchor[5] = {3, 7, 4, 3, 3};

Gameplay& G() { return *Gameplay::instance; }

}  // namespace

void Player::Describe(eng::TypeBuilder<Player>& t) {
  t.Static("Instance", &Player::Instance);
  t.Field("intriorCamera", &Player::intriorCamera)
      .Field("body", &Player::body)
      .Field("Light", &Player::Light)
      .Field("Man", &Player::Man)
      .Field("start", &Player::start)
      .Field("forsteering", &Player::forsteering)
      .Field("Forengine", &Player::Forengine)
      .Field("ForEngine", &Player::ForEngine)
      .Field("Forbody", &Player::Forbody)
      .Field("notEffect", &Player::notEffect)
      .Field("Engine", &Player::Engine)
      .Field("dust", &Player::dust)
      .Field("ChaneTexture", &Player::ChaneTexture)
      .Field("attach", &Player::attach)
      .Field("control", &Player::control);
  t.Op("SwitchControl", &Player::SwitchControl)
      .Op("Enginestart", &Player::Enginestart)
      .Sequence("StartWait", &Player::StartWait)
      .Sequence("OtherWait", &Player::OtherWait)
      .Sequence("EndWait", &Player::EndWait);
}

eng::Car& Player::car() const { return On<eng::Car>(object()); }
eng::RigidBody& Player::rigidBody() const { return On<eng::RigidBody>(object()); }

void Player::OnEnable() { Instance = this; }

// The mode is a global vehicle setting, not a field of this object, so it applies to whatever
// vehicle reads it.
void Player::ApplyInputMode(int stored) {
  switch (stored) {
    case 0: eng::VehicleSettings::inputMode = eng::InputMode::Tilt; break;
    case 1: eng::VehicleSettings::inputMode = eng::InputMode::SteeringWheel; break;
    case 2: eng::VehicleSettings::inputMode = eng::InputMode::TouchButtons; break;
    default: break;  // anything else keeps the controller's current mode
  }
}

void Player::OnFirstFrame() {
  ForEngine->SetMainTexture(Engine[0]);
  forsteering->object().SetActive(true);
  Forengine->object().SetActive(false);
  ApplyInputMode(world().store().GetInt(keys::kControl));
}

// `control` holds the mode the next press will apply, not the one in force. A press at 0 stores
// and applies 0 and leaves 1; a press at 2 wraps round to 0.
void Player::SwitchControl() {
  if (control < 0 || control > 2) return;
  world().store().SetInt(keys::kControl, control);
  ApplyInputMode(control);
  control = (control + 1) % 3;
}

// Swaps the steering rig for the engine rig while the start timeline plays; StartWait swaps them
// back a second later.
void Player::Enginestart() {
  forsteering->object().SetActive(false);
  Forengine->object().SetActive(true);
  start->Play();
  car().StartEngine();
  StartSequence("StartWait");
}

eng::TimedSequence Player::StartWait() {
  co_await eng::Wait(0.5);
  On<eng::Animator>(*body).SetEnabled(true);
  co_await eng::Wait(0.5);
  // The second engine texture replaces the one set on the first frame, and only now do the driving
  // controls appear, so the truck's controls stay hidden during the start.
  ForEngine->SetMainTexture(Engine[1]);
  G().Truck.Ui->SetActive(true);
  forsteering->object().SetActive(true);
  Forengine->object().SetActive(false);
  G().Other.InstructionText->SetText("Follow the Arrow");
  G().Other.audio[3]->Play();
}

// The tags are tested one by one and handled on entry only. Stages that need time are started as
// sequences, so the contact itself returns at once.
void Player::OnContactEnter(eng::SceneObject& other) {
  if (other.HasTag("PickTrailer")) {
    const int L = mission::LevelNo();
    if (L >= 0 && L < 5) {
      eng::SceneObject& trailer = *G().Other.Trailer[L];
      // The anchor's index differs by level: level 1 takes `Truck[7]`, level 2 takes `Truck[4]`
      // and the others `Truck[3]`.
      const eng::SceneObject& anchor = *G().AllLevel[L].Truck[kTrailerAnchor[L]];
      mission::PlaceAt(trailer, anchor);
    }
    StartSequence(HandleTrailerPickup());
  }
  if (other.HasTag("DropTrailer")) {
    On<eng::AudioListener>(*G().Other.listner).SetEnabled(false);
    G().AllLevel[mission::LevelNo()].Parking[1]->SetActive(false);
    // High drag brings the truck towards rest during the two seconds EndWait waits before moving
    // it.
    rigidBody().drag = 10.0f;
    StartSequence("EndWait");
  }
  if (other.HasTag("LeftTurn")) {
    other.SetActive(false);  // each cue plays once
    G().Other.audio[7]->Play();
  }
  if (other.HasTag("RightTurn")) {
    other.SetActive(false);
    G().Other.audio[8]->Play();
  }
  if (other.HasTag("Other Animation")) {
    rigidBody().drag = 3.0f;
    if (mission::LevelNo() == 1) {
      // Level 1 goes on to the car loading, so its trailer is braked along with the truck and the
      // marker opened by the pickup is closed.
      G().Truck.ChaseCamera->occlusion = true;
      mission::Body(G().Other.Trailer[1]).drag = 10.0f;
      G().AllLevel[1].Parking[2]->SetActive(false);
    }
    StartSequence("OtherWait");
  }
}

// Brakes the truck, switches to the coupling view, glides it into place and attaches the trailer.
// Levels 3 and 4 then stop at their own machine controls; the others get the chase camera, the
// next marker and, last, their freedom to move.
eng::TimedSequence Player::HandleTrailerPickup() {
  attach = true;
  rigidBody().drag = 10.0f;
  G().AllLevel[mission::LevelNo()].Parking[0]->SetActive(false);
  co_await eng::Wait(0.1);

  intriorCamera->SetActive(false);
  G().AllLevel[mission::LevelNo()].Animation[1]->SetActive(true);
  G().Truck.Ui->SetActive(false);

  const eng::SceneObject& from = *G().AllLevel[mission::LevelNo()].Truck[1];
  const eng::SceneObject& to = *G().AllLevel[mission::LevelNo()].Truck[2];
  // Both poses are copied before the first wait, so the path stays fixed even if the anchors move
  // during the glide.
  const eng::Vec3 startPosition = from.position(), endPosition = to.position();
  const eng::Quat startRotation = from.rotation(), endRotation = to.rotation();
  const float duration = kGlideSeconds;
  float elapsed = 0.0f;
  object().SetPosition(startPosition);
  object().SetRotation(startRotation);

  while (elapsed < duration) {
    // Time is read before it is advanced, so the first pass stands at the start pose; after 1.25
    // of the 5 seconds `t` is 0.25.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    object().SetPosition(startPosition + (endPosition - startPosition) * t);
    object().SetRotation(eng::Slerp(startRotation, endRotation, t));
    elapsed += eng::DeltaTime();
    co_await eng::NextFrame();
  }
  // The last pass of the loop has `t` below 1, so the end pose is set here. It must come before
  // the attachment, which couples the trailer to the truck where it then stands.
  object().SetPosition(endPosition);
  object().SetRotation(endRotation);
  On<eng::Trailer>(*G().Other.Trailer[mission::LevelNo()]).AttachTo(car());
  co_await eng::Wait(1.0);

  // The crane and the excavator take over from here, the vehicle still held by drag 10.
  if (mission::LevelNo() == 3) {
    G().Other.Instruction->SetActive(false);
    G().Other.cranecontrol->SetActive(true);
    co_return;
  }
  if (mission::LevelNo() == 4) {
    G().Other.Instruction->SetActive(false);
    G().Other.Sandcontrol->SetActive(true);
    co_return;
  }

  const int L = mission::LevelNo();
  eng::ChaseCamera& chase = *G().Truck.ChaseCamera;
  chase.pitchAngle = 3.33f;
  chase.distance = 25.14f;
  chase.height = 5.79f;
  G().AllLevel[L].Animation[1]->SetActive(false);
  G().Truck.Ui->SetActive(true);
  intriorCamera->SetActive(false);
  chase.object().SetActive(true);
  chase.mode = eng::ChaseMode::ThirdPerson;
  // Level 1 opens the marker of its loading stage, closed again on "Other Animation"; the others
  // open the drop marker, closed on "DropTrailer".
  if (L == 1) G().AllLevel[1].Parking[2]->SetActive(true);
  else G().AllLevel[L].Parking[1]->SetActive(true);
  G().Other.audio[3]->Play();
  co_await eng::Wait(1.0);

  // Drag is released last, a second after the controls and camera return, for trailer and truck
  // together; one still braked would hold the other back.
  mission::Body(G().Other.Trailer[mission::LevelNo()]).drag = 0.0f;
  rigidBody().drag = 0.0f;
}

// Plays the middle stage of levels 1 and 2; on other levels it ends at once without changing
// anything.
eng::TimedSequence Player::OtherWait() {
  const int L = mission::LevelNo();
  if (L == 1) {
    // The car-loading introduction: the truck parks and the first car takes over.
    co_await eng::Wait(1.0);
    // The truck's engine and controller go off before the first car is enabled, so that only one
    // vehicle answers the driver.
    car().KillEngine();
    car().SetEnabled(false);
    On<eng::AudioListener>(*G().Other.listner).SetEnabled(false);
    G().Truck.Ui->SetActive(false);
    G().Truck.ChaseCamera->object().SetActive(false);

    eng::SceneObject& trailer = *G().Other.Trailer[1];
    const eng::SceneObject& trailerSpot = *G().AllLevel[1].Truck[3];
    mission::PlaceAt(trailer, trailerSpot);
    // PlaceAt moves only the transform, so the rigid body is given the same pose; otherwise the
    // two would disagree about where the trailer stands. The truck below needs the same pair of
    // steps.
    mission::Body(G().Other.Trailer[1]).SetPosition(trailerSpot.position());
    mission::Body(G().Other.Trailer[1]).SetRotation(trailerSpot.rotation());

    const eng::SceneObject& truckSpot = *G().AllLevel[1].Truck[4];
    mission::PlaceAt(object(), truckSpot);
    rigidBody().SetPosition(object().position());
    rigidBody().SetRotation(object().rotation());

    G().AllLevel[1].Animation[3]->SetActive(true);
    co_await eng::Wait(3.0);
    G().AllLevel[1].Animation[3]->SetActive(false);
    G().Truck.Ui->SetActive(true);
    G().Truck.ChaseCamera->object().SetActive(true);
    // Comes after the chase camera is active again, since the car writes its own distance, height
    // and pitch to it on its first frame.
    mission::EnableNamed(*G().Other.Cars[0], "Level2Cars");
  } else if (L == 2) {
    // Into the garage: the stations take the vehicle from here.
    co_await eng::Wait(2.0);
    G().Other.Instruction->SetActive(false);
    intriorCamera->SetActive(false);
    G().Truck.Ui->SetActive(false);
    G().AllLevel[2].Parking[3]->SetActive(false);
    G().AllLevel[2].Animation[3]->SetActive(true);
    // Kept as the last step, because deactivating the object also ends the waits it runs.
    object().SetActive(false);
  }
}

eng::TimedSequence Player::EndWait() {
  co_await eng::Wait(2.0);
  G().Truck.Ui->SetActive(false);
  G().Other.Traffic->SetActive(false);
  G().Other.Map->SetActive(false);
  // The controller's own scene position marks where the truck is put; its rotation is left as it
  // was. Transform and body are both moved to keep them together.
  const eng::Vec3 drop = G().object().position();
  object().SetPosition(drop);
  rigidBody().SetPosition(drop);

  const int L = mission::LevelNo();
  if (L == 1) {
    // Level 1 unloads its cars here; the trailer cars complete it.
    G().Other.audio[6]->Play();
    G().AllLevel[1].Parking[3]->SetActive(false);
    G().AllLevel[1].Parking[4]->SetActive(true);
    // Enables the car at index 4 to begin the unloading. The return below skips the completion
    // steps, so level 1 is not recorded as done here.
    mission::EnableNamed(*G().Other.Cars[4], "Level2Cars");
    G().Truck.Ui->SetActive(true);
    G().Other.arrowbrake->SetActive(true);
    co_return;
  }
  G().Truck.ChaseCamera->object().SetActive(false);
  G().AllLevel[L].Animation[2]->SetActive(true);
  co_await eng::Wait(4.0);

  // Records the completion under this level's key before the victory screen, so leaving during the
  // six seconds that follow does not skip it.
  world().store().SetInt(keys::Level(mission::LevelNo()), 1);
  G().Other.Victory->SetActive(true);
  co_await eng::Wait(6.0);

  G().Other.Complete->SetActive(true);
  G().inter();
  G().rect();
}
