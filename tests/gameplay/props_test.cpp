// Slow motion, traffic cues and the engine gauge.
#include "mission_fixture.h"

#include "gameplay/mission_props.h"

using missionfix::Mission;

namespace {

// The gauge tests run from text to needle: a label is parsed as a number, the number becomes a
// goal between 0 and 1, and the image's fill moves toward that goal. Parsing and scaling are
// static and are checked without a world, while the rest runs in the mission scene. Slow motion is
// checked by its effect on the world's time scale, and the traffic sounds by handing contacts
// straight to the components.
TEST(MeterNeedls, TheLabelsNumberPicksTheGaugesGoal) {
  struct Case {
    const char* label;
    float goal;
  };
  // The expected goals fit a straight line from 0.05 at 1000 to 0.95 at 6500, cut off at 0 and 1.
  // The middle value 3750 gives 0.5, and 9000 would come to about 1.36 and gives 1.
  for (const Case c : {Case{"1000", 0.05f}, Case{"6500", 0.95f}, Case{"0", 0.0f}, Case{"9000", 1.0f},
                       Case{" 3750 ", 0.5f}, Case{"+3750", 0.5f}}) {
    double v = 0;
    ASSERT_TRUE(MeterNeedls::Reading(c.label, v)) << c.label;
    EXPECT_NEAR(MeterNeedls::Goal(v), c.goal, 1e-6) << c.label;
  }
  double v = 0;
  // Trailing letters, a non-number and a value too large for a double are refused, as is an empty
  // label, so the caller can keep its last reading.
  for (const char* bad : {"", "rpm", "12x", "nan", "1e999"}) EXPECT_FALSE(MeterNeedls::Reading(bad, v)) << bad;
}

TEST_F(Mission, TheGaugeFollowsItsLabelAndKeepsItsFillOnText) {
  Start(0);
  eng::SceneObject& gauge = *world.FindObject("Canvas/DrivingUi/EngineGauge");
  MeterNeedls& needle = *gauge.Get<MeterNeedls>();
  G().Truck.Ui->SetActive(true);
  Frames(1);
  needle.fillSpeed = 1000.0f;  // at least one over the frame time: the goal in one frame
  needle.gbText->SetText("6500");
  Frames(1);
  EXPECT_NEAR(needle.fillImage->fillAmount, 0.95f, 1e-6);
  needle.gbText->SetText("fast");
  Frames(3);
  EXPECT_NEAR(needle.fillImage->fillAmount, 0.95f, 1e-6);
}

TEST_F(Mission, TheEngineReadoutShowsTheDrivenCarsEngineSpeed) {
  Start(0);
  G().Truck.Ui->SetActive(true);
  Frames(1);
  eng::Text& rpm = *world.FindObject("Canvas/DrivingUi/EngineGauge/Rpm")->Get<eng::Text>();
  EXPECT_EQ(rpm.text, "0");
  Truck().Get<eng::Car>()->StartEngine();
  Frames(1);
  EXPECT_EQ(rpm.text, "800");
}

// The slow moment is measured in game time, which runs at half pace. About 0.025 s have passed at
// the first check and 0.475 s at the second, still under 0.5. The last 0.2 real seconds bring it
// to 0.575.
TEST_F(Mission, SlowMotionLastsHalfAGameSecondAndEndsWhenItsCutsceneGoes) {
  Start(1);
  eng::SceneObject& cut = *Lvl(1).Animation[7];
  Slowmo& slow = *cut.Get<Slowmo>();
  cut.SetActive(true);
  Seconds(slow.slowmoTime + 0.05);
  EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
  EXPECT_TRUE(slow.chcek);
  world.RunFor(0.9, missionfix::kFrame);  // 0.45 game seconds
  EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
  world.RunFor(0.2, missionfix::kFrame);
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);

  // Triggered once only; a second cutscene deactivated during its slow moment sets the pace back.
  eng::SceneObject& last = *Lvl(1).Animation[9];
  last.SetActive(true);
  Seconds(last.Get<Slowmo>()->slowmoTime + 0.05);
  ASSERT_FLOAT_EQ(world.timeScale(), 0.5f);
  // No frame follows, so the pace must be restored by the deactivation itself. A switched-off
  // object could not finish its own countdown.
  last.SetActive(false);
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
}

TEST_F(Mission, TrafficCuesSoundForThePlayerTagOnly) {
  Start(0);
  eng::SceneObject& spot = *world.FindObject("Traffic/Level0HornSpot");
  TraficSound& horn = *spot.Get<TraficSound>();
  horn.OnContactEnter(Truck());
  EXPECT_EQ(horn.Horn->timesStarted(), 0);
  horn.OnContactEnter(*G().Man.Main_Player);
  // Contacts are not limited to one sound: two in a row start the horn twice.
  horn.OnContactEnter(*G().Man.Main_Player);
  EXPECT_EQ(horn.Horn->timesStarted(), 2);
  TraficCollion& crash = *world.FindObject("Traffic/Level0Car")->Get<TraficCollion>();
  crash.OnContactEnter(*G().Man.Main_Player);
  EXPECT_EQ(crash.collion->timesStarted(), 1);
}

}  // namespace
