// The commands that work at any time in a mission.
#include "mission_fixture.h"

using missionfix::Mission;

namespace {

// The cycle keeps its position in `change`, which counts 1, 2, 3, 4 and then returns to 0.
TEST_F(Mission, CameraCyclePressedFiveTimesReturnsToThirdPersonFramedByWhetherATrailerWasEverCoupled) {
  Start(0);
  auto& chase = *G().Truck.ChaseCamera;
  auto& cab = *P().intriorCamera;
  struct Step {
    bool cab, chase;
    eng::ChaseMode mode;
    int change;
  };
  // In the fourth row the cab camera replaces the chase camera. The chase object is switched off
  // but its mode stays Top, and the fifth press turns it on again in third person.
  const Step steps[] = {{false, true, eng::ChaseMode::Wheel, 1},
                        {false, true, eng::ChaseMode::Fixed, 2},
                        {false, true, eng::ChaseMode::Top, 3},
                        {true, false, eng::ChaseMode::Top, 4},
                        {false, true, eng::ChaseMode::ThirdPerson, 0}};
  for (const Step& s : steps) {
    G().CameraChange();
    EXPECT_EQ(cab.activeSelf(), s.cab) << s.change;
    EXPECT_EQ(chase.object().activeSelf(), s.chase) << s.change;
    EXPECT_EQ(chase.mode, s.mode) << s.change;
    EXPECT_EQ(G().change, s.change);
  }
  EXPECT_FLOAT_EQ(chase.distance, 9.51f);
  EXPECT_FLOAT_EQ(chase.height, 3.71f);
  EXPECT_FLOAT_EQ(chase.pitchAngle, 4.62f);

  // The flag is set by hand, and the framing is chosen on the return to third person. Five more
  // presses go once round, and distance changes from 9.51 to 25.14.
  P().attach = true;  // coupled once, whether or not still coupled
  for (int i = 0; i < 5; ++i) G().CameraChange();
  EXPECT_FLOAT_EQ(chase.distance, 25.14f);
  EXPECT_FLOAT_EQ(chase.height, 5.79f);
  EXPECT_FLOAT_EQ(chase.pitchAngle, 3.33f);

  // 9 is no position of the cycle, so the press matches no case and leaves the number as it is.
  G().change = 9;
  G().CameraChange();
  EXPECT_EQ(G().change, 9);
}

TEST_F(Mission, LastSpeedModeWinsWithOnlyItsIndicatorShown) {
  Start(0);
  // The faster mode comes first, so a leftover indicator, torque or top speed from it would show
  // up in the checks.
  G().x3();
  G().x1();
  EXPECT_TRUE(G().Other.speedxx[0]->activeSelf());
  EXPECT_FALSE(G().Other.speedxx[1]->activeSelf());
  EXPECT_FALSE(G().Other.speedxx[2]->activeSelf());
  auto& car = *Truck().Get<eng::Car>();
  EXPECT_FLOAT_EQ(car.engineTorque, 90.0f);
  EXPECT_FLOAT_EQ(car.maxSpeed, 40.0f);
}

TEST_F(Mission, PauseBrakesBothBodiesWithoutStoppingTheOpeningAndResumeReleasesThem) {
  Start(0);
  Seconds(2);
  G().Pause();
  EXPECT_TRUE(G().Other.Pause->activeSelf());
  EXPECT_FALSE(G().Man.Ui->Child(0).activeSelf());
  EXPECT_FALSE(G().Truck.canves->activeSelf());
  EXPECT_FLOAT_EQ(Body(G().Man.Main_Player).drag, 5.0f);
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 5.0f);
  EXPECT_GE(world.service<eng::AdNetwork>().RequestCount(eng::AdFormat::Interstitial), 1);
  // 2 + 8.1 = 10.1 s after the start the player has appeared. Pausing holds the bodies through
  // drag and does not stop the clock the opening runs on.
  Seconds(8.1);
  EXPECT_TRUE(G().Man.Main_Player->activeSelf()) << "the opening ran on under the pause panel";

  Body(G().Truck.Main_Player).drag = 10.0f;  // a coupling glide in progress
  // Resume does not restore the drag from before the pause. It writes 0 to both bodies, whatever
  // they hold, so the 10 is lost as well.
  G().Resume();
  EXPECT_FALSE(G().Other.Pause->activeSelf());
  EXPECT_TRUE(G().Man.Ui->Child(0).activeSelf());
  EXPECT_TRUE(G().Truck.canves->activeSelf());
  EXPECT_FLOAT_EQ(Body(G().Man.Main_Player).drag, 0.0f);
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 0.0f);
}

TEST_F(Mission, NextOnTheLastLevelGoesToTheMenuAndKeepsTheLevel) {
  Start(4);
  // No level follows 4, so Next leaves the number alone and loads the menu, between 5.9 and 6.1 s
  // after the press.
  G().Next();
  EXPECT_TRUE(G().Other.loading->activeSelf());
  Seconds(5.9);
  EXPECT_EQ(world.activeScene().name(), scenes::kGamePlay);
  Seconds(0.2);
  EXPECT_EQ(world.activeScene().name(), scenes::kMainMenu);
  EXPECT_EQ(statics::LevelNo, 4);
  EXPECT_EQ(Gameplay::instance.get(), nullptr) << "the unloaded controller counts as absent";
}

TEST_F(Mission, NextOnLevelZeroReloadsTheMissionWithLevelOne) {
  Start(0);
  G().Other.Complete->SetActive(true);
  G().Next();
  EXPECT_FALSE(G().Other.Complete->activeSelf());
  Seconds(6.1);
  EXPECT_EQ(world.activeScene().name(), scenes::kGamePlay);
  EXPECT_EQ(statics::LevelNo, 1);
  // The reloaded scene needs a frame to start and show its level; Lvl() then reads from the new
  // controller.
  world.Frame(missionfix::kFrame);
  EXPECT_TRUE(Lvl(1).Main_Level->activeSelf());
}

TEST_F(Mission, RestartAndHomeLoadTheirScenesAfterTheLoadingWait) {
  Start(2);
  G().Restart();
  Seconds(6.1);
  EXPECT_EQ(world.activeScene().name(), scenes::kGamePlay);
  EXPECT_EQ(statics::LevelNo, 2);
  // Home() is called on the controller of the reloaded scene, so that scene gets a frame to start
  // first.
  world.Frame(missionfix::kFrame);
  G().Home();
  Seconds(6.1);
  EXPECT_EQ(world.activeScene().name(), scenes::kMainMenu);
}

TEST_F(Mission, VolumeSlidersOnThePausePanelApplyAndStoreTheirValues) {
  Start(0);
  G().Pause();
  // The drag has to succeed before the values mean anything, so a refused one ends the test. Sound
  // sets the master volume for everything, while Music changes only the background source.
  ASSERT_TRUE(G().Other.Sound->DragTo(0.25f));
  EXPECT_FLOAT_EQ(world.service<eng::Audio>().masterVolume(), 0.25f);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kSound), 0.25f);
  ASSERT_TRUE(G().Other.Music->DragTo(0.4f));
  EXPECT_FLOAT_EQ(G().Other.BG->volume, 0.4f);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kMusic), 0.4f);
}

}  // namespace
