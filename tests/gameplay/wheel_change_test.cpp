// The rim switcher on the truck model.
#include "mission_fixture.h"

#include "gameplay/wheel_change.h"

using missionfix::Mission;

namespace {

// Checks every rim on every wheel against r == 2, so both failing to show the chosen rim and
// failing to hide another one would be noticed.
TEST_F(Mission, ChangeWheelShowsOnlyTheChosenRimOnEveryWheelAndRestartsTheEffect) {
  Start(0);
  WheelChange& w = *WheelChange::ins;
  ASSERT_EQ(w.Wheel.Count(), 4);
  w.ChangeWheel(2);
  for (const change& wheel : w.Wheel) {
    for (int r = 0; r < wheel.Wheels.Count(); ++r) EXPECT_EQ(wheel.Wheels[r]->activeSelf(), r == 2);
    EXPECT_TRUE(wheel.Particles->activeSelf());
  }
}

TEST_F(Mission, ChangeWheelToARimTheWheelsDoNotHoldFaultsAndLeavesTheRimsHidden) {
  Start(0);
  WheelChange& w = *WheelChange::ins;
  // Compared as a difference, so faults counted before this call do not matter.
  const uint64_t faults = world.faultCount();
  // Calling by name through Invoke turns the fault into a false result that the test can check.
  EXPECT_FALSE(w.Invoke("ChangeWheel", eng::OpArg::Int(7)));
  EXPECT_EQ(world.faultCount(), faults + 1);
  for (auto& rim : w.Wheel[0].Wheels) EXPECT_FALSE(rim->activeSelf());
}

}  // namespace
