// The opening sequence of each level, its skip by rewarded video, and boarding.
#include "gameplay/gameplay.h"
#include "gameplay/mission_access.h"
#include "gameplay/mission_ads.h"
#include "gameplay/player.h"
#include "state/keys.h"

namespace {

struct Opening {
  double wait;              // game seconds of the cutscene
  bool level2Looks;         // the garage level also prepares its dirty and clean body looks
  const char* instruction;  // the instruction line once the character is free
  bool trailerDrag;         // the trailer is held with drag 100 for the on-foot phase
};

constexpr Opening kOpenings[5] = {
    {9.9, false, "Follow The Girl", true},
    {41.0, false, "Enter in truck", true},
    {19.0, true, "Follow The Arrow", true},
    {14.0, false, "Enter in truck", false},
    {12.0, false, "Enter in truck", false},
};

bool IsLevel(int L) { return L >= 0 && L < 5; }

}  // namespace

void Gameplay::PaintSetUp(int level) {
  Player& player = *Player::Instance;
  const int P = world().store().GetInt(keys::kTexture);
  if (kOpenings[level].level2Looks) {
    Other.dusttex->SetTexture("_MainTex", player.dust[P]);
    Other.cleantex->SetTexture("_MainTex", player.ChaneTexture[P]);
  }
  player.Forbody->SetMainTexture(player.ChaneTexture[P]);
}

eng::TimedSequence Gameplay::StartWait() {
  const int L = mission::LevelNo();
  if (!IsLevel(L)) co_return;
  if (L == 0) Other.Trailer[0]->SetActive(false);
  // The skip button comes first, so that a bad stored paint still leaves the skip.
  Other.Skip->SetActive(true);
  PaintSetUp(L);
  AllLevel[L].Animation[0]->SetActive(true);
  co_await eng::Wait(kOpenings[L].wait);
  HandOver(L);
}

void Gameplay::HandOver(int L) {
  AllLevel[L].Animation[0]->SetActive(false);
  Man.Ui->SetActive(true);
  Man.Camera->SetActive(true);
  Man.Main_Player->SetActive(true);
  Other.Canves->SetActive(true);
  if (kOpenings[L].trailerDrag) mission::Body(Other.Trailer[L]).drag = 100.0f;
  Other.Instruction->SetActive(true);
  Other.InstructionText->SetText(kOpenings[L].instruction);
  if (L == 2) Other.audio[3]->Play();
  Other.Skip->SetActive(false);
  if (L == 0) {
    Other.Trailer[0]->SetActive(true);
    Other.audio[0]->Play();
  }
}

void Gameplay::rewardSkip() { mission_ads::RequestSkipReward(); }

void Gameplay::skip() { StartSequence("RewardWait"); }

eng::TimedSequence Gameplay::RewardWait() {
  co_await eng::Wait(0.2);
  StopSequence("StartWait");
  const int L = mission::LevelNo();
  if (IsLevel(L)) {
    eng::SetTimeScale(1.0f);
    Other.Skip->SetActive(false);
    HandOver(L);
  }
  Other.Skip->SetActive(false);
}

void Gameplay::Man_Setting() {
  if (Enter) Man_Exit();
  else Man_Enter();
}

void Gameplay::Man_Enter() {
  Player& player = *Player::Instance;
  player.Man->SetActive(true);
  if (mission::LevelNo() == 2) {
    AllLevel[2].Parking[3]->SetActive(true);
    AllLevel[2].Parking[2]->SetActive(false);
  }
  Other.Door->SetActive(false);
  Other.DoorParticles->SetActive(false);
  Truck.canves->SetActive(true);
  Man.Ui->SetActive(false);
  player.intriorCamera->SetActive(true);
  Man.Camera->SetActive(false);
  Enter = false;
  Man.Main_Player->SetActive(false);
  Other.InstructionText->SetText("Press the Start Engine");
  Other.audio[2]->Play();
}

void Gameplay::Man_Exit() {
  Player::Instance->Man->SetActive(false);
  Other.DoorParticles->SetActive(true);
  Truck.ChaseCamera->object().SetActive(false);
  Truck.canves->SetActive(false);
  Man.Ui->SetActive(true);
  Man.Camera->SetActive(true);
  Enter = true;
}
