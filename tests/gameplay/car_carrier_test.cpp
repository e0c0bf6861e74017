// Level 1's car carrier: the trailer cars and the hand-over after each car event.
#include "mission_fixture.h"

#include "gameplay/level2_cars.h"
#include "gameplay/mission_access.h"

using missionfix::Mission;

namespace {

// The tests reach a stage of the level in two ways: by moving a car onto a trailer volume, or by
// setting the car count by hand and calling the step that reads it.
class CarCarrier : public Mission {
 protected:
  eng::SceneObject& Car(int i) { return *G().Other.Cars[i]; }
  eng::SceneObject& OnTrailer(const std::string& name) { return *world.FindObject("Trailers/Trailer1/" + name); }
  Level2Cars& Stage(int i) { return *Car(i).Get<Level2Cars>(); }
  // Car i takes over, as the mission hands it to the player.
  void HandOver(int i) {
    // Enabling the component by name is what starts the hand-over; the frame after it lets the
    // component take effect before anything is checked.
    mission::EnableNamed(Car(i), "Level2Cars");
    Frames(1);
  }
  // Puts car i on the volume `o` and lets the physics see it.
  void Touch(int i, const eng::SceneObject& o) {
    // Moving the object alone triggers nothing. The overlap is noticed only when the physics runs,
    // hence the two frames.
    Car(i).SetPosition(o.position());
    Frames(2);
  }
  eng::ChaseCamera& Chase() { return *G().Truck.ChaseCamera; }
  // Game seconds: the loading cutscenes have their slow moments.
  void GameSeconds(double s) {
    // In slow motion the game clock falls behind real time: at a time scale of 0.3, one game
    // second takes about 3.3 real ones. The loop therefore runs frames until the game clock
    // arrives, and it needs a time scale above zero to end.
    const double until = world.gameTime() + s;
    while (world.gameTime() < until) world.Frame(missionfix::kFrame);
  }
};

TEST_F(CarCarrier, ACarTakesTheControlsAndEachTrailerVolumeCountsOnce) {
  Start(1);
  HandOver(0);
  eng::Car& car = *Car(0).Get<eng::Car>();
  EXPECT_EQ(Level2Cars::ins.get(), &Stage(0));
  EXPECT_TRUE(car.enabled() && car.engineRunning);
  EXPECT_EQ(world.service<eng::DriverInput>().driven.get(), &car);
  EXPECT_EQ(Chase().car.get(), &car);
  EXPECT_FLOAT_EQ(Chase().distance, Stage(0).Distance);

  // The ramp's foot eases the camera in and counts nothing.
  G().Other.arrowbrake->SetActive(true);
  // The arrow was switched on just before, so finding it hidden afterwards shows that this volume
  // did it.
  Touch(0, OnTrailer("RampFoot"));
  EXPECT_EQ(G().Cars, 0);
  EXPECT_FALSE(G().Other.arrowbrake->activeSelf());
  Seconds(1.1);
  EXPECT_FLOAT_EQ(Chase().distance, 8.03f);
  EXPECT_FLOAT_EQ(Chase().height, 1.24f);

  Touch(0, OnTrailer("Enter0"));
  EXPECT_EQ(G().Cars, 1);
  EXPECT_FALSE(OnTrailer("Enter0").activeSelf());
  EXPECT_FLOAT_EQ(Body(G().Other.Cars[0]).drag, 8.0f);
  // The car drives off and comes back, so the second touch would be a fresh entry if Enter0 were
  // still active.
  Touch(0, OnTrailer("RampFoot"));
  Touch(0, OnTrailer("Enter0"));
  EXPECT_EQ(G().Cars, 1) << "a spent volume does not count again";

  // A second later the car is put away and the next one is handed over.
  Seconds(1.0);
  // Waiting 1.0 s is enough, where other tests wait 1.1, because the frames of the touches above
  // have already run since the entry.
  EXPECT_FALSE(Car(0).activeSelf());
  EXPECT_TRUE(Lvl(1).Animation[4]->activeSelf());
  EXPECT_FALSE(G().Truck.Ui->activeSelf());
  EXPECT_EQ(Level2Cars::ins.get(), &Stage(1));
  EXPECT_EQ(Chase().car.get(), Car(1).Get<eng::Car>());
  Seconds(3.1);
  EXPECT_FALSE(Lvl(1).Animation[4]->activeSelf());
  EXPECT_TRUE(G().Truck.Ui->activeSelf());
  EXPECT_TRUE(Lvl(1).Parking[3]->ActiveInHierarchy());
}

TEST_F(CarCarrier, TwoEntriesWithinASecondEachRunTheirOwnStep) {
  Start(1);
  HandOver(0);
  // The two steps are started with no frame between them. Each must remember the count it was
  // called with; if both read it a second later, both would see 2 and Animation[4] would never
  // start.
  G().Cars = 1;
  G().For2Level();
  G().Cars = 2;
  G().For2Level();
  Seconds(1.1);
  EXPECT_TRUE(Lvl(1).Animation[4]->activeSelf());
  EXPECT_TRUE(Lvl(1).Animation[5]->activeSelf());
  EXPECT_TRUE(Stage(1).enabled());
  EXPECT_TRUE(Stage(2).enabled());
  EXPECT_TRUE(Lvl(1).Parking[10]->activeSelf());
  // Only the second entry's sequence moves the trailer and the truck, 4 s after it.
  Seconds(3.0);
  EXPECT_EQ(G().Other.Trailer[1]->position(), Lvl(1).Truck[5]->position());
  EXPECT_EQ(Truck().position(), Lvl(1).Truck[6]->position());
}

TEST_F(CarCarrier, TheFourthCarHandsTheTruckBackAndTheEighthEventCompletesTheLevel) {
  Start(1);
  HandOver(3);
  eng::Car& truck = *Truck().Get<eng::Car>();
  // Engine, component and drag are put in the wrong state first, so the checks after the cutscene
  // can pass only if the hand-back sets all three.
  truck.KillEngine();
  truck.SetEnabled(false);
  Body(G().Truck.Main_Player).drag = 3.0f;
  G().Cars = 4;
  G().For2Level();
  GameSeconds(1.1);
  EXPECT_FALSE(Car(3).activeSelf());
  EXPECT_TRUE(Lvl(1).Animation[7]->activeSelf());
  EXPECT_FALSE(Stage(4).enabled()) << "no fifth car before the drop";
  GameSeconds(3.0);
  EXPECT_TRUE(truck.enabled() && truck.engineRunning);
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 0.0f);
  EXPECT_EQ(Chase().car.get(), &truck);
  EXPECT_FLOAT_EQ(Chase().distance, 25.14f);
  EXPECT_TRUE(Lvl(1).Parking[1]->activeSelf());

  HandOver(7);
  G().Cars = 8;
  G().For2LevelEnding();
  GameSeconds(1.1);
  // The level is stored about a second after the last event, long before the Complete panel, so
  // leaving during the ending keeps the progress.
  EXPECT_EQ(store().GetInt(keys::Level(1)), 1);
  EXPECT_TRUE(Lvl(1).Animation[9]->activeSelf());
  EXPECT_TRUE(G().Other.Cars[11]->activeSelf());
  // The checks bracket two moments in game time, counted from the event. Victory is still hidden
  // at 1.1 + 3.8 = 4.9 s and shown at 5.2 s; Complete is still hidden at 10.8 s and shown at 11.2
  // s.
  GameSeconds(3.8);
  EXPECT_FALSE(G().Other.Victory->activeSelf());
  GameSeconds(0.3);
  EXPECT_TRUE(G().Other.Victory->activeSelf());
  GameSeconds(5.6);
  EXPECT_FALSE(G().Other.Complete->activeSelf());
  GameSeconds(0.4);
  EXPECT_TRUE(G().Other.Complete->activeSelf());
}

TEST_F(CarCarrier, TheFifthAndSixthEventsMakeOnlyTheirCarsDynamic) {
  Start(1);
  HandOver(4);
  G().Cars = 5;
  G().For2LevelEnding();
  Seconds(1.1);
  EXPECT_FALSE(Body(G().Other.Cars[5]).kinematic);
  // Car 6 stays kinematic until its own event. The sixth event then frees cars 6 and 7 together.
  EXPECT_TRUE(Body(G().Other.Cars[6]).kinematic);
  EXPECT_TRUE(G().Other.Cars[8]->activeSelf());
  G().Cars = 6;
  G().For2LevelEnding();
  Seconds(1.1);
  EXPECT_FALSE(Body(G().Other.Cars[6]).kinematic);
  EXPECT_FALSE(Body(G().Other.Cars[7]).kinematic);
  EXPECT_TRUE(Lvl(1).Animation[8]->Get<eng::Animator>()->enabled());
}

}  // namespace
