// The commands that work at any time in a mission: pause, leaving, volumes, speed modes, the
// camera cycle and the mission's ad requests.
#include "gameplay/gameplay.h"
#include "gameplay/mission_access.h"
#include "gameplay/mission_ads.h"
#include "gameplay/player.h"
#include "state/keys.h"

using mission::Body;
using mission::On;

namespace {
// Seconds the loading panel stays up before the scene changes, the same for home, next and
// restart.
constexpr double kLoadingWait = 6.0;
}  // namespace

void Gameplay::Pause() {
  // Only the first child of Man.Ui and the truck's canvas are hidden, not Man.Ui or Truck.Ui, so
  // Resume can show both again without knowing whether the player is on foot or driving.
  Man.Ui->Child(0).SetActive(false);
  Truck.canves->SetActive(false);
  Other.Pause->SetActive(true);
  // Only the character and the vehicle are braked; the world keeps running.
  Body(Man.Main_Player).drag = 5.0f;
  Body(Truck.Main_Player).drag = 5.0f;
  rect();
  inter();
}

void Gameplay::Resume() {
  Man.Ui->Child(0).SetActive(true);
  Truck.canves->SetActive(true);
  Other.Pause->SetActive(false);
  // Writes zero instead of a saved value, so a drag set before the pause does not come back.
  Body(Man.Main_Player).drag = 0.0f;
  Body(Truck.Main_Player).drag = 0.0f;
  Hiderect();
}

void Gameplay::Home() { StartSequence("HomeWait"); }
void Gameplay::Next() { StartSequence("NextWait"); }
void Gameplay::Restart() { StartSequence("RestartWait"); }

eng::TimedSequence Gameplay::LoadingWait() {
  Other.Pause->SetActive(false);
  Other.Complete->SetActive(false);
  Other.loading->SetActive(true);
  inter();
  co_await eng::Wait(kLoadingWait);
}

eng::TimedSequence Gameplay::HomeWait() {
  co_await LoadingWait();
  world().LoadScene(scenes::kMainMenu);
}

eng::TimedSequence Gameplay::RestartWait() {
  co_await LoadingWait();
  world().LoadScene(scenes::kGamePlay);
}

eng::TimedSequence Gameplay::NextWait() {
  co_await LoadingWait();
  // With five levels, index 3 moves on to 4, and index 4 goes to the main menu.
  if (mission::LevelNo() < AllLevel.Count() - 1) {
    // Raised before the load because the same scene serves the next level and reads the number on
    // its first frame. If ForLevel is set there, Level replaces it.
    statics::LevelNo += 1;
    world().LoadScene(world().activeScene().buildIndex());
  } else {
    world().LoadScene(scenes::kMainMenu);
  }
}

void Gameplay::Sound() {
  const float v = Other.Sound->value;
  world().service<eng::Audio>().SetMasterVolume(v);
  world().store().SetFloat(keys::kSound, v);
}

void Gameplay::Muisc() {
  const float v = Other.Music->value;
  Other.BG->volume = v;
  world().store().SetFloat(keys::kMusic, v);
}

void Gameplay::xfalse() {
  for (auto& indicator : Other.speedxx) indicator->SetActive(false);
}

void Gameplay::SpeedMode(int indicator, float torque, float topSpeed) {
  // Clearing them all first leaves just the chosen indicator lit, whichever mode was on before.
  xfalse();
  Other.speedxx[indicator]->SetActive(true);
  eng::Car& car = On<eng::Car>(Player::Instance->object());
  car.engineTorque = torque;
  car.maxSpeed = topSpeed;
}

void Gameplay::x1() { SpeedMode(0, 90.0f, 40.0f); }
// The mode each mission starts in, as OnCreate calls it.
void Gameplay::x2() { SpeedMode(1, 140.0f, 70.0f); }
void Gameplay::x3() { SpeedMode(2, 190.0f, 100.0f); }

// The field change holds the view the next call will show, not the current one. From 0, five calls
// give Wheel, Fixed, Top, the cab and ThirdPerson, then it is 0 again.
void Gameplay::CameraChange() {
  eng::SceneObject& cab = *Player::Instance->intriorCamera;
  eng::ChaseCamera& chase = *Truck.ChaseCamera;
  switch (change) {
    case 0:
      cab.SetActive(false);
      chase.object().SetActive(true);
      chase.mode = eng::ChaseMode::Wheel;
      change = 1;
      break;
    case 1:
      cab.SetActive(false);
      chase.object().SetActive(true);
      chase.mode = eng::ChaseMode::Fixed;
      change = 2;
      break;
    case 2:
      cab.SetActive(false);
      chase.object().SetActive(true);
      chase.mode = eng::ChaseMode::Top;
      change = 3;
      break;
    case 3:
      cab.SetActive(true);
      chase.object().SetActive(false);
      change = 4;
      break;
    case 4:
      cab.SetActive(false);
      chase.object().SetActive(true);
      chase.mode = eng::ChaseMode::ThirdPerson;
      // Framed for the trailer once one has ever been coupled in this mission.
      if (Player::Instance->attach) {
        // The same framing that Wait3 sets when the loaded truck drives again, so change both
        // together.
        chase.distance = 25.14f;
        chase.height = 5.79f;
        chase.pitchAngle = 3.33f;
      } else {
        chase.distance = 9.51f;
        chase.height = 3.71f;
        chase.pitchAngle = 4.62f;
      }
      change = 0;
      break;
    // Any value outside 0 to 4 leaves the view and the counter as they are.
    default:
      break;
  }
}

void Gameplay::inter() { mission_ads::Interstitial(); }
void Gameplay::rect() { mission_ads::MediumBanner(); }
void Gameplay::Hiderect() { mission_ads::HideMediumBanner(); }
