// The player vehicle: input mode, engine start, route triggers, coupling and completion.
#include "mission_fixture.h"

using missionfix::Mission;

namespace {

// These tests follow the vehicle through a mission: input mode, engine start, coupling, loading
// and the drop. Most of them put the truck on a named volume and let two frames pass so that the
// physics reports the contact, then step through the timed sequence it starts. Drag serves as the
// brake and is a useful sign of progress: it is raised when a sequence takes the truck and goes
// back to 0 when the drive is returned. Level objects are reached by list index, and the same
// index can mean different things in different levels.
TEST_F(Mission, StoredControlPicksTheInputModeAndTheSwitchAppliesItsOwnCounter) {
  store().SetInt(keys::kControl, 1);
  Start(0);
  EXPECT_EQ(eng::VehicleSettings::inputMode, eng::InputMode::SteeringWheel);
  // Counter 2 is a valid mode, so it is stored and applied and the counter wraps to 0. Counter 3
  // below matches no mode: the stored value, the input mode and the counter all stay as they were.
  P().control = 2;
  P().SwitchControl();
  EXPECT_EQ(store().GetInt(keys::kControl), 2);
  EXPECT_EQ(eng::VehicleSettings::inputMode, eng::InputMode::TouchButtons);
  EXPECT_EQ(P().control, 0);
  P().control = 3;
  P().SwitchControl();
  EXPECT_EQ(store().GetInt(keys::kControl), 2);
  EXPECT_EQ(eng::VehicleSettings::inputMode, eng::InputMode::TouchButtons);
  EXPECT_EQ(P().control, 3);
}

// The mode is static, so it can be set before the scene loads. A stored 7 selects nothing and must
// leave it alone.
TEST_F(Mission, StoredControlOutsideTheModesKeepsTheCurrentMode) {
  eng::VehicleSettings::inputMode = eng::InputMode::SteeringWheel;
  store().SetInt(keys::kControl, 7);
  Start(0);
  EXPECT_EQ(eng::VehicleSettings::inputMode, eng::InputMode::SteeringWheel);
}

// The start takes about a second in two stages. At 0.55 s the body's animator is on but the
// driving interface is still hidden. By 1.05 s the engine texture has changed, and the steering
// object has replaced the engine one.
TEST_F(Mission, EngineStartRunsTheStartAnimationThenShowsTheDrivingInterface) {
  Start(0);
  PastOpening(9.9);
  G().Man_Setting();
  P().Enginestart();
  EXPECT_TRUE(Truck().Get<eng::Car>()->engineRunning);
  EXPECT_TRUE(P().start->isPlaying());
  EXPECT_TRUE(P().Forengine->object().activeSelf());
  EXPECT_FALSE(P().forsteering->object().activeSelf());
  Seconds(0.55);
  EXPECT_TRUE(P().body->Get<eng::Animator>()->enabled());
  EXPECT_FALSE(G().Truck.Ui->activeSelf());
  Seconds(0.5);
  EXPECT_EQ(P().ForEngine->mainTexture(), P().Engine[1]);
  EXPECT_TRUE(G().Truck.Ui->activeSelf());
  EXPECT_TRUE(P().forsteering->object().activeSelf());
  EXPECT_FALSE(P().Forengine->object().activeSelf());
  EXPECT_EQ(Instruction(), "Follow the Arrow");
  EXPECT_EQ(Played(3), 1);
}

// The glide must depend on elapsed time and not on the number of frames, and must finish on the
// exact anchor pose, so positions and rotations are compared for equality.
TEST_F(Mission, CouplingGlideStartsOnTheFirstAnchorAndEndsExactlyOnTheSecondWhateverTheFrameTimes) {
  Start(0);
  PastOpening(9.9);
  DriveInto(0, "PickTrailer");
  EXPECT_TRUE(P().attach);
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 10.0f);
  EXPECT_EQ(G().Other.Trailer[0]->position(), Lvl(0).Truck[3]->position());
  EXPECT_FALSE(Lvl(0).Parking[0]->activeSelf());
  while (!Lvl(0).Animation[1]->activeSelf()) world.Frame(missionfix::kFrame);
  EXPECT_EQ(Truck().position(), Lvl(0).Truck[1]->position()) << "the first step writes the start pose";
  EXPECT_EQ(Truck().rotation(), Lvl(0).Truck[1]->rotation());

  // The clock is read just after the glide's first step, so the duration below is counted from
  // there and not from the contact.
  const double glideStart = world.gameTime();
  const double uneven[] = {0.013, 0.051, 0.0333, 0.007, 0.029};
  // Steps between 7 and 51 ms repeat until 5.05 s have passed, so the last step of the glide falls
  // at an arbitrary point and overshoots its end.
  for (int i = 0; world.gameTime() < glideStart + 5.05; ++i) world.Frame(uneven[i % 5]);
  EXPECT_EQ(Truck().position(), Lvl(0).Truck[2]->position());
  EXPECT_EQ(Truck().rotation(), Lvl(0).Truck[2]->rotation());
  auto* trailer = G().Other.Trailer[0]->Get<eng::Trailer>();
  // The trailer is joined to the car once the glide is over. The drive comes back in the two
  // seconds that follow, when both drags return to 0.
  EXPECT_EQ(trailer->car(), Truck().Get<eng::Car>());
  Seconds(2.1);
  // Levels 0 to 2 hand the drive back behind the chase camera.
  EXPECT_TRUE(G().Truck.ChaseCamera->object().activeSelf());
  EXPECT_EQ(G().Truck.ChaseCamera->mode, eng::ChaseMode::ThirdPerson);
  EXPECT_FLOAT_EQ(G().Truck.ChaseCamera->distance, 25.14f);
  EXPECT_TRUE(Lvl(0).Parking[1]->activeSelf());
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 0.0f);
  EXPECT_FLOAT_EQ(Body(G().Other.Trailer[0]).drag, 0.0f);
}

TEST_F(Mission, FrameLongerThanTheGlideEndsItAfterOneStep) {
  Start(0);
  PastOpening(9.9);
  DriveInto(0, "PickTrailer");
  Seconds(0.1);
  // The limit on a frame's time is raised above 6 s, so the long frame below reaches the glide as
  // a single step.
  world.SetMaxDelta(10.0f);
  world.Frame(6.0);  // this frame's step, then the glide is over
  world.Frame(missionfix::kFrame);
  EXPECT_EQ(Truck().position(), Lvl(0).Truck[2]->position());
}

// The parameter is the level number, used for the level's objects and to choose which station
// panel is expected.
class StationLevel : public Mission, public ::testing::WithParamInterface<int> {};

// Levels 3 and 4 couple like the others but do not give the drive back: the drag stays at 10 and
// the chase camera stays off, because the load has to be placed first.
TEST_P(StationLevel, EndsTheCouplingAtItsStationWithTheVehicleHeld) {
  const int L = GetParam();
  Start(L);
  DriveInto(L, "PickTrailer");
  Seconds(7);
  EXPECT_TRUE((L == 3 ? G().Other.cranecontrol : G().Other.Sandcontrol)->activeSelf());
  EXPECT_FALSE(G().Other.Instruction->activeSelf());
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 10.0f);
  EXPECT_FALSE(G().Truck.ChaseCamera->object().activeSelf());
  EXPECT_FALSE(Lvl(L).Parking[1]->activeSelf()) << "the station shows the drop marker";
  EXPECT_TRUE(Lvl(L).Animation[1]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, StationLevel, ::testing::Values(3, 4));

// Level 1 places its trailer at Truck[7], where level 0 uses Truck[3]. It also lights Parking[2]
// instead of Parking[1], since loading comes before the drop.
TEST_F(Mission, LevelOneCouplingShowsTheMarkerTowardTheLoadingPlace) {
  Start(1);
  DriveInto(1, "PickTrailer");
  EXPECT_EQ(G().Other.Trailer[1]->position(), Lvl(1).Truck[7]->position());
  Seconds(6.5);
  EXPECT_TRUE(Lvl(1).Parking[2]->activeSelf());
  EXPECT_FALSE(Lvl(1).Parking[1]->activeSelf());
}

// Two waits follow the contact: about one second of rolling, then three seconds of cutscene. The
// checks fall at 0.9 and 1.1 s for the first and at 3.9 and 4.1 s for the second.
TEST_F(Mission, LevelOneCarLoadingParksTruckAndTrailerForTheCutsceneThenGivesTheDriveBack) {
  Start(1);
  PastOpening(41);
  G().Man_Setting();
  P().Enginestart();
  Seconds(1.1);
  eng::ScopedCapture log;  // the hand-over to the first car faults until the trailer cars are in
  // Both off their cutscene poses, so the placement shows.
  G().Other.Trailer[1]->SetPosition({5, 0, 5});
  G().Other.Trailer[1]->SetEulerAngles({0, 90, 0});
  Truck().SetEulerAngles({0, 90, 0});
  DriveInto(1, "LoadingPlace");
  eng::Car& car = *Truck().Get<eng::Car>();
  EXPECT_TRUE(G().Truck.ChaseCamera->occlusion);
  EXPECT_FLOAT_EQ(Body(G().Other.Trailer[1]).drag, 10.0f);
  Seconds(0.9);
  EXPECT_TRUE(car.engineRunning) << "the truck rolls to a stop for a second first";
  EXPECT_TRUE(car.enabled());

  Seconds(0.2);
  EXPECT_FALSE(car.engineRunning);
  EXPECT_FALSE(car.enabled());
  EXPECT_FALSE(G().Other.listner->Get<eng::AudioListener>()->enabled());
  EXPECT_FALSE(G().Truck.Ui->activeSelf());
  EXPECT_FALSE(G().Truck.ChaseCamera->object().activeSelf());
  EXPECT_EQ(G().Other.Trailer[1]->position(), Lvl(1).Truck[3]->position());
  EXPECT_EQ(G().Other.Trailer[1]->rotation(), Lvl(1).Truck[3]->rotation());
  // Truck and trailer go to separate anchors, Truck[4] and Truck[3], so swapped indices would show
  // here.
  EXPECT_EQ(Truck().position(), Lvl(1).Truck[4]->position());
  EXPECT_EQ(Truck().rotation(), Lvl(1).Truck[4]->rotation());
  EXPECT_TRUE(Lvl(1).Animation[3]->activeSelf());

  Seconds(2.8);
  EXPECT_TRUE(Lvl(1).Animation[3]->activeSelf()) << "the cutscene runs its 3 seconds";
  EXPECT_FALSE(G().Truck.Ui->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(Lvl(1).Animation[3]->activeSelf());
  EXPECT_TRUE(G().Truck.Ui->activeSelf());
  EXPECT_TRUE(G().Truck.ChaseCamera->object().activeSelf());
  // Getting the interface and camera back does not mean the truck can move: its car component
  // stays disabled at this point.
  EXPECT_FALSE(car.enabled()) << "the truck waits while the cars are loaded";
}

TEST_F(Mission, TurnCueTouchedTwicePlaysOnce) {
  Start(0);
  // The truck must leave the volume before the second visit, otherwise there would be no new entry
  // to react to.
  const eng::Vec3 before = Truck().position();
  DriveInto(0, "CueLeft");
  Truck().SetPosition(before);
  Frames(2);
  DriveInto(0, "CueLeft");
  EXPECT_EQ(Played(7), 1);
  // The cue's object turns itself off after the first touch, which is what keeps the second visit
  // silent.
  EXPECT_FALSE(world.FindObject("Level0/CueLeft")->activeSelf());
}

// The completion runs in steps counted from the contact: the traffic and map are hidden by 2.05 s,
// the key is still unwritten at 5.95 s, the key and victory are there at 6.15 s, and the final
// panel is up by 12.15 s.
TEST_F(Mission, LevelZeroDropCompletesTheLevelWritingOnlyItsKey) {
  Start(0);
  DriveInto(0, "Drop");
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 10.0f);
  EXPECT_FALSE(G().Other.listner->Get<eng::AudioListener>()->enabled());
  Seconds(2.05);
  EXPECT_FALSE(G().Other.Traffic->activeSelf());
  EXPECT_FALSE(G().Other.Map->activeSelf());
  // The truck is moved to the position of the controller's own object, not to a level anchor.
  EXPECT_EQ(Truck().position(), G().object().position());
  EXPECT_TRUE(Lvl(0).Animation[2]->activeSelf());
  Seconds(3.9);
  EXPECT_FALSE(store().HasKey(keys::Level(0)));
  Seconds(0.2);
  EXPECT_EQ(store().GetInt(keys::Level(0)), 1);
  EXPECT_TRUE(G().Other.Victory->activeSelf());
  EXPECT_FALSE(G().Other.Complete->activeSelf());
  Seconds(6);
  EXPECT_TRUE(G().Other.Complete->activeSelf());
  for (int L = 1; L < 5; ++L) EXPECT_FALSE(store().HasKey(keys::Level(L)));
}

TEST_F(Mission, LevelOneDropWritesNoKeyAndShowsNoVictory) {
  Start(1);
  DriveInto(1, "Drop");
  // Thirteen seconds is longer than level 0 needs for its whole completion, so an absent key is
  // not merely a late one.
  Seconds(13);
  EXPECT_TRUE(Lvl(1).Parking[4]->activeSelf());
  EXPECT_FALSE(Lvl(1).Parking[3]->activeSelf());
  EXPECT_EQ(Played(6), 1);
  EXPECT_FALSE(G().Other.Victory->activeSelf());
  for (int L = 0; L < 5; ++L) EXPECT_FALSE(store().HasKey(keys::Level(L)));
}

// This trigger uses a lighter drag of 3, not 10, so the truck slows while the two-second wait
// runs. The whole vehicle is then switched off.
TEST_F(Mission, LevelTwoGarageTriggerHidesTheVehicleBehindTheWashStation) {
  Start(2);
  DriveInto(2, "Garage");
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 3.0f);
  Seconds(2.1);
  EXPECT_TRUE(Lvl(2).Animation[3]->activeSelf());
  EXPECT_FALSE(Lvl(2).Parking[3]->activeSelf());
  EXPECT_FALSE(Truck().activeSelf());
}

TEST_F(Mission, CouplingOutsideTheLevelsFailsAtItsFirstListAccess) {
  Start(0);
  eng::ScopedCapture log;
  // Changed after set-up, so level 0 is built normally and the coupling is the first to meet the
  // bad index.
  statics::LevelNo = 6;
  G().Other.Trailer[0]->SetPosition({5, 0, 5});
  DriveInto(0, "PickTrailer");
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "Fault in Player on 'Truck'"));
  // The attach flag and the drag are set before the first list access, so both survive the fault
  // and the truck stays held.
  EXPECT_TRUE(P().attach);
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 10.0f);
  EXPECT_EQ(G().Other.Trailer[0]->position(), eng::Vec3(5, 0, 5)) << "no trailer is placed";
}

}  // namespace
