// The turning follower, on the crane's turret.
#include "tests/gameplay/mission_fixture.h"

#include "presentation/rotation.h"

using missionfix::Mission;

namespace {

class Turning : public Mission {
 protected:
  // Starts level 3 and switches on the object at Animation[3] before the turret is looked up; one
  // frame then runs before the test changes anything.
  rotation& Turret() {
    Start(3);
    G().AllLevel[3].Animation[3]->SetActive(true);
    Frames(1);
    return *world.FindObject("Level3/CraneStation/Crane/Turret")->Get<rotation>();
  }
  float Yaw(const rotation& r) { return eng::EulerDegrees(r.object().localRotation()).y; }
};

TEST_F(Turning, TheSliderShareOfItsMaximumPicksTheOrientation) {
  rotation& r = Turret();
  r.rotationSlider->maxValue = 2.0f;
  r.minRotation = eng::FromEulerDegrees({0, 10, 0});
  r.maxRotation = eng::FromEulerDegrees({0, 70, 0});
  // Half of the maximum of 2, so the goal is 10 + 0.5 * (70 - 10) = 40 degrees. The three seconds
  // let the turret get there.
  r.rotationSlider->SetValue(1.0f);
  Seconds(3);
  EXPECT_NEAR(Yaw(r), 40.0f, 0.01f);
  // Written straight to the field, not through SetValue; a share of 9 / 2 = 4.5 must act as 1.
  r.rotationSlider->value = 9.0f;  // beyond the maximum: the far end
  Seconds(3);
  EXPECT_NEAR(Yaw(r), 70.0f, 0.01f);
}

TEST_F(Turning, EqualEndsHoldOneOrientationWhateverTheSlider) {
  rotation& r = Turret();
  r.minRotation = r.maxRotation = eng::FromEulerDegrees({0, 25, 0});
  r.rotationSlider->SetValue(0.9f);
  Seconds(3);
  EXPECT_NEAR(Yaw(r), 25.0f, 0.01f);
}

TEST_F(Turning, WithoutASliderItSwitchesItselfOff) {
  Start(3);
  eng::SceneObject& part = world.CreateObject("Part");
  rotation& r = part.Add<rotation>();
  Frames(2);
  EXPECT_FALSE(r.enabled());
}

}  // namespace
