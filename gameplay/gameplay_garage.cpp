// Level 2's garage: wash, paint and rims, bound to the station buttons. The paint chosen here
// becomes the stored paint ("Texture") when the rims are confirmed.
#include "gameplay/gameplay.h"
#include "gameplay/mission_access.h"
#include "gameplay/player.h"
#include "gameplay/wheel_change.h"
#include "state/keys.h"

namespace {

int StoredPaint() { return eng::TheWorld().store().GetInt(keys::kTexture); }

}  // namespace

void Gameplay::Wash() {
  mission::On<eng::TimelinePlayer>(*AllLevel[2].Animation[3]).Play();
  StartSequence("WashWait");
}

eng::TimedSequence Gameplay::WashWait() {
  co_await eng::Wait(6.0);
  AllLevel[2].Animation[3]->SetActive(false);
  AllLevel[2].Animation[4]->SetActive(true);
  Player& player = *Player::Instance;
  player.notEffect[0]->SetMainTexture(player.dust[StoredPaint()]);
}

void Gameplay::BodeTexture(int i) {
  a = i;
  for (auto& highlight : Other.Bodytexture) highlight->SetActive(false);
  Other.Bodytexture[i]->SetActive(true);
  Player& player = *Player::Instance;
  player.Forbody->SetMainTexture(player.ChaneTexture[a]);
  player.notEffect[0]->SetMainTexture(player.ChaneTexture[a]);
  player.notEffect[1]->SetMainTexture(player.ChaneTexture[a]);
}

void Gameplay::ColorSave() {
  Player& player = *Player::Instance;
  player.notEffect[0]->SetMainTexture(player.dust[StoredPaint()]);  // still the old paint's dirt
  mission::On<eng::TimelinePlayer>(*AllLevel[2].Animation[4]).Play();
  StartSequence("ColorWait");
}

eng::TimedSequence Gameplay::ColorWait() {
  co_await eng::Wait(6.0);
  AllLevel[2].Animation[4]->SetActive(false);
  AllLevel[2].Animation[5]->SetActive(true);
}

void Gameplay::Wheel(int i) {
  for (auto& highlight : Other.Wheel) highlight->SetActive(false);
  Other.Wheel[i]->SetActive(true);
  WheelChange::ins->ChangeWheel(i);
}

void Gameplay::AfterRim() { StartSequence("RimWait"); }

eng::TimedSequence Gameplay::RimWait() {
  // A paint the vehicle has no texture for would end every later opening at its paint set-up:
  // such a choice keeps the paint stored before.
  const Player& player = *Player::Instance;
  if (a >= 0 && a < player.ChaneTexture.Count() && a < player.dust.Count()) {
    world().store().SetInt(keys::kTexture, a);
  } else {
    eng::Log::Warning("Garage: paint " + std::to_string(a) + " is not offered; the stored paint stays " +
                      std::to_string(StoredPaint()));
  }
  AllLevel[2].Animation[6]->SetActive(true);
  co_await eng::Wait(9.5);

  AllLevel[2].Animation[6]->SetActive(false);
  AllLevel[2].Animation[5]->SetActive(false);
  eng::SceneObject& truck = *Truck.Main_Player;
  truck.SetActive(true);
  mission::PlaceAt(truck, *AllLevel[2].Truck[3]);
  eng::RigidBody& body = mission::Body(Truck.Main_Player);
  body.SetPosition(truck.position());
  body.SetRotation(truck.rotation());
  body.drag = 0.0f;
  Player::Instance->intriorCamera->SetActive(true);
  Truck.Ui->SetActive(true);
  AllLevel[2].Parking[0]->SetActive(true);
  Other.Instruction->SetActive(true);
  Other.audio[3]->Play();
}
