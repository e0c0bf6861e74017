// Level set-up, the background monitor and the failures that must stay contained.
#include "mission_fixture.h"

using missionfix::Mission;

namespace {

// Set-up happens in two steps, and these tests check each one and what remains when it fails. The
// creation step sets the speed mode, hides the cameras and controls and starts a repeating
// monitor. The first-frame step then reads the chosen level, places the vehicle and character and
// starts the opening. A fault ends the step it occurs in, but the other step and sequences already
// running carry on. The monitor works in short passes, so its effects are checked after waits of
// 0.1 to 0.3 s.
TEST_F(Mission, SetUpPlacesTheLevelsVehicleAndCharacterAndShowsItsRootAndTrailer) {
  Start(3);
  EXPECT_EQ(Gameplay::instance.get(), &G());
  EXPECT_TRUE(Lvl(3).Main_Level->activeSelf());
  EXPECT_FALSE(Lvl(0).Main_Level->activeSelf());
  EXPECT_TRUE(G().Other.Trailer[3]->activeSelf());
  EXPECT_EQ(Truck().position(), Lvl(3).Truck[0]->position());
  EXPECT_EQ(G().Man.Main_Player->position(), Lvl(3).Man[0]->position());
  EXPECT_EQ(G().Man.Main_Player->rotation(), Lvl(3).Man[0]->rotation());
  // Creation: speed mode 2, cameras and controls off.
  EXPECT_TRUE(G().Other.speedxx[1]->activeSelf());
  EXPECT_FLOAT_EQ(Truck().Get<eng::Car>()->engineTorque, 140.0f);
  EXPECT_FALSE(G().Truck.ChaseCamera->object().activeSelf());
  EXPECT_FALSE(G().Man.Main_Player->activeSelf());
  EXPECT_TRUE(G().Other.Skip->activeSelf());
}

// The scene is loaded by hand because the override fields must be set after loading and before the
// first frame. Start would run that frame at once.
TEST_F(Mission, ForcedLevelOverridesTheChosenOne) {
  Boot();
  statics::LevelNo = 4;
  ASSERT_TRUE(world.LoadSceneNow(scenes::kGamePlay));
  G().ForLevel = true;
  G().Level = 2;
  // The forced number is also written back to the shared static, so code that reads LevelNo later
  // sees 2 and not 4.
  world.Frame(missionfix::kFrame);
  EXPECT_EQ(statics::LevelNo, 2);
  EXPECT_TRUE(Lvl(2).Main_Level->activeSelf());
  EXPECT_FALSE(Lvl(4).Main_Level->activeSelf());
}

TEST_F(Mission, LevelIndexOutsideTheLevelsStopsSetUpBeforeTheOpening) {
  eng::ScopedCapture log;
  Start(7);
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "Fault in Gameplay on 'GameplayController' (first-frame step)"));
  EXPECT_FALSE(G().Other.Skip->activeSelf());
  // Longer than the 41 s opening of level 1, so a late hand-over would have shown by now.
  Seconds(45);
  EXPECT_FALSE(G().Man.Main_Player->activeSelf()) << "control never passes to the character";
  // The monitor keeps running: the listener follows the chase camera object.
  G().Truck.ChaseCamera->object().SetActive(true);
  Seconds(0.2);
  EXPECT_TRUE(G().Other.listner->activeSelf());
}

// The first-frame step does not need the ads manager, so a fault during creation costs the hiding
// and the monitor but not the level itself.
TEST_F(Mission, MissingAdsManagerEndsTheCreationStepAtHiderect) {
  eng::ScopedCapture log;
  Start(0, /*withAds=*/false);
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "(creation step): missing reference to AdmobAdsManager"));
  // x2 ran; the cameras and controls stay as the scene left them; no monitor.
  EXPECT_TRUE(G().Other.speedxx[1]->activeSelf());
  EXPECT_TRUE(G().Truck.ChaseCamera->object().activeSelf());
  EXPECT_TRUE(G().Man.Main_Player->activeSelf());
  EXPECT_EQ(G().RunningSequences("UpdateWork"), 0);
  // Set-up and the opening still run.
  EXPECT_TRUE(Lvl(0).Animation[0]->activeSelf());
}

TEST_F(Mission, MonitorSwitchesListenerAndHintWithTheChaseCameraAndKeepsOneEarOn) {
  Start(0);
  auto& chase = G().Truck.ChaseCamera->object();
  auto& own = *G().Other.listner->Get<eng::AudioListener>();
  auto& chaseEar = *chase.Get<eng::AudioListener>();
  Seconds(0.2);
  EXPECT_FALSE(G().Other.listner->activeSelf());
  EXPECT_FALSE(G().Truck.Drag[0]->activeSelf());
  // Exactly one of the two listeners may be on, whichever one it is.
  EXPECT_NE(own.enabled(), chaseEar.enabled());

  chase.SetActive(true);
  Seconds(0.2);
  EXPECT_TRUE(G().Other.listner->activeSelf());
  EXPECT_TRUE(G().Truck.Drag[0]->activeSelf());
  // Turning one listener off by hand leaves none on, and the next monitor pass has to answer by
  // enabling the other.
  own.SetEnabled(false);
  Seconds(0.2);
  EXPECT_TRUE(chaseEar.enabled());
}

// The watch compares with exactly 2, which only works because the value is set to precisely that
// number. At 1.99 both panels and both animations stay as they were.
TEST_F(Mission, LevelThreeSliderWatchSwapsPanelsOnlyAtExactlyTwo) {
  Start(3);
  auto& slider = *G().Other.Slidres[0]->Child(0).Get<eng::Slider>();
  slider.SetValue(1.99f);
  Seconds(0.3);
  EXPECT_TRUE(G().Other.Slidres[0]->activeSelf());
  EXPECT_FALSE(Lvl(3).Animation[3]->activeSelf());

  slider.SetValue(2.0f);
  Seconds(0.15);
  EXPECT_FALSE(G().Other.Slidres[0]->activeSelf());
  EXPECT_TRUE(G().Other.Slidres[1]->activeSelf());
  EXPECT_FALSE(Lvl(3).Animation[1]->activeSelf());
  EXPECT_TRUE(Lvl(3).Animation[3]->activeSelf());
  // The swap is applied again on every later pass while the value stays 2.
  Lvl(3).Animation[3]->SetActive(false);
  Seconds(0.15);
  EXPECT_TRUE(Lvl(3).Animation[3]->activeSelf());
}

}  // namespace
