#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace fixture;

namespace {

class Physics : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  eng::SceneObject& Volume(const std::string& name, const std::string& tag, eng::Vec3 at, bool sphere = false) {
    auto& o = world.CreateObject(name);
    o.SetTag(tag);
    o.SetPosition(at);
    auto& v = o.Add<eng::TriggerVolume>();
    if (sphere) {
      v.shape = eng::VolumeShape::Sphere;
      v.radius = 0.5f;
    }
    return o;
  }
  eng::World world;
};

TEST_F(Physics, ContactsReportEnterStayAndLeaveToBothObjects) {
  auto& truck = Volume("truck", "Player", {0, 0, 0});
  AddRecorder(truck, "truck");
  auto& pick = Volume("pick", "PickTrailer", {5, 0, 0});
  AddRecorder(pick, "pick");
  world.RunFor(0.1, kFrame);
  EXPECT_EQ(Count("truck:enter PickTrailer"), 0);  // five metres apart

  truck.SetPosition({4.5f, 0, 0});
  world.RunFor(0.1, kFrame);
  EXPECT_EQ(Count("truck:enter PickTrailer"), 1);
  EXPECT_EQ(Count("pick:enter Player"), 1);
  EXPECT_GT(Count("truck:stay PickTrailer"), 1);

  truck.SetPosition({20, 0, 0});
  world.RunFor(0.1, kFrame);
  EXPECT_EQ(Count("truck:leave PickTrailer"), 1);
  EXPECT_EQ(Count("pick:leave Player"), 1);
  EXPECT_EQ(Count("truck:enter PickTrailer"), 1);
}

TEST_F(Physics, TagsCompareWholeAndCaseSensitive) {
  auto& truck = Volume("truck", "Player", {0, 0, 0});
  AddRecorder(truck, "truck");
  Volume("a", "pickTrailer", {0.2f, 0, 0});
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(Count("truck:enter PickTrailer"), 0);
  EXPECT_EQ(Count("truck:enter pickTrailer"), 1);
  EXPECT_FALSE(truck.HasTag("player"));
  EXPECT_FALSE(truck.HasTag("Play"));
}

TEST_F(Physics, ShapesOverlapByTheirRealGeometry) {
  // A rotated box: its corner reaches farther than its face.
  auto& box = Volume("box", "Box", {0, 0, 0});
  box.SetEulerAngles({0, 45, 0});
  auto& ball = Volume("ball", "Ball", {1.1f, 0, 0}, true);
  AddRecorder(ball, "ball");
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(Count("ball:enter Box"), 1);  // corner at 0.707 + radius 0.5 > 1.1
  ball.SetPosition({1.3f, 0, 0});
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(Count("ball:leave Box"), 1);
}

TEST_F(Physics, DeactivatedVolumeLeavesItsContactsAndTheActiveSideHearsIt) {
  auto& truck = Volume("truck", "Player", {0, 0, 0});
  AddRecorder(truck, "truck");
  auto& door = Volume("door", "Door", {0.5f, 0, 0});
  world.RunFor(0.05, kFrame);
  ASSERT_EQ(Count("truck:enter Door"), 1);
  door.SetActive(false);
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(Count("truck:leave Door"), 1);
}

TEST_F(Physics, FixedStepIsTwoHundredthsOfAGameSecond) {
  struct Stepper : eng::Component {
    ROADHAUL_COMPONENT(Stepper)
   public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  auto& s = world.CreateObject("s").Add<Stepper>();
  world.RunFor(1.0, kFrame);
  EXPECT_NEAR(s.steps, 50, 1);
  world.SetTimeScale(0.5f);
  s.steps = 0;
  world.RunFor(1.0, kFrame);
  EXPECT_NEAR(s.steps, 25, 1);
}

TEST_F(Physics, RigidBodyMovesByItsVelocitySlowedByDrag) {
  auto& o = world.CreateObject("trailer");
  auto& body = o.Add<eng::RigidBody>();
  body.velocity = {10, 0, 0};
  world.RunFor(1.0, kFrame);
  EXPECT_NEAR(o.position().x, 10.0f, 0.3f);
  body.drag = 100;  // a parked trailer: stops at once
  body.velocity = {10, 0, 0};
  const float x = o.position().x;
  world.RunFor(1.0, kFrame);
  EXPECT_LT(o.position().x - x, 0.01f);
  body.kinematic = true;
  body.drag = 0;
  body.velocity = {10, 0, 0};
  world.RunFor(0.5, kFrame);
  EXPECT_LT(o.position().x - x, 0.01f);
}

}  // namespace
