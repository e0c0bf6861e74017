#pragma once
// The shipped scenes in a world of their own: the scene folder's build list and assets, the boot
// scene's ads manager on the simulated network, and the mission scene.

#include <gtest/gtest.h>

#include <string>

#include "ads/admob_ads_manager.h"
#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "stand_ins/ad_network.h"
#include "engine/engine.h"
#include "engine/data/scene_file.h"
#include "engine/services/services.h"
#include "engine/data/store.h"
#include "state/keys.h"
#include "state/statics.h"

namespace missionfix {

constexpr double kFrame = 1.0 / 60.0;

class Mission : public ::testing::Test {
 protected:
  void SetUp() override {
    statics::ResetStatics();
    eng::LoadErrors errors;
    static const eng::SceneFolder folder = eng::SceneFolder::Load(std::string(ROADHAUL_SOURCE_DIR) + "/scenes", errors);
    ASSERT_TRUE(errors.empty()) << eng::ToString(errors);
    ASSERT_TRUE(folder.AddTo(world, errors)) << eng::ToString(errors);
    world.service<eng::AdNetwork>().SetShownAdBehaviour(eng::AdNetwork::ShownAd::ClosedAtOnce);
  }
  void TearDown() override { statics::ResetStatics(); }

  // The shipped boot scene: its ads manager stays across loads. Without it the mission's ad
  // requests fault.
  void Boot() {
    LaunchSeen();
    ASSERT_TRUE(world.Launch());
    Frames(3);
    ASSERT_NE(AdmobAdsManager::Instance.get(), nullptr);
  }

  // Level L of the mission, with the ads manager unless asked otherwise; after its first frame.
  void Start(int level, bool withAds = true) {
    if (withAds) Boot();
    statics::LevelNo = level;
    LaunchSeen();
    ASSERT_TRUE(world.LoadSceneNow(scenes::kGamePlay));
    world.Frame(kFrame);
  }

  // The mission as reached from the menu: the launch flow is behind the player, so the mission
  // scene shows its regular content, not the first-launch intro.
  void LaunchSeen() {
    if (!store().HasKey(keys::kFor1Animation)) store().SetInt(keys::kFor1Animation, 1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Seconds(double s) { world.RunFor(s, kFrame); }

  Gameplay& G() { return *world.FindComponent<Gameplay>(true); }
  Player& P() { return *world.FindComponent<Player>(true); }
  Levels& Lvl(int L) { return G().AllLevel[L]; }
  eng::SceneObject& Truck() { return *G().Truck.Main_Player; }
  eng::RigidBody& Body(const eng::Ref<eng::SceneObject>& o) { return *o->Get<eng::RigidBody>(); }
  eng::PersistentStore& store() { return world.store(); }
  std::string Instruction() { return G().Other.InstructionText->text; }
  int Played(int cue) { return G().Other.audio[cue]->timesStarted(); }

  // Runs the opening of the current level to its end.
  void PastOpening(double openingSeconds) { Seconds(openingSeconds + 0.2); }

  // Puts the vehicle on the volume of `name` in level L's root and lets the physics see it.
  void DriveInto(int L, const std::string& name) {
    eng::SceneObject* v = world.FindObject("Level" + std::to_string(L) + "/" + name);
    ASSERT_NE(v, nullptr) << name;
    Truck().SetPosition(v->position());
    Frames(2);
  }

  eng::World world;
};

}  // namespace missionfix
