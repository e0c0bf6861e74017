#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "stand_ins/ik.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A cab: the hand under the driver, the grip under the wheel, both under the truck.
struct Cab {
  eng::World world;
  eng::SceneObject& truck = world.CreateObject("truck");
  eng::SceneObject& driver = world.CreateObject("driver", &truck);
  eng::SceneObject& hand = world.CreateObject("hand", &driver);
  eng::SceneObject& wheel = world.CreateObject("wheel", &truck);
  eng::SceneObject& grip = world.CreateObject("grip", &wheel);
  eng::SceneObject& knob = world.CreateObject("knob", &hand);  // a target that moves with the hand
  eng::IKRig* rig = nullptr;
  eng::Vec3 restPosition{0.3f, 0.2f, 0.3f};
  eng::Quat restRotation = eng::FromEulerDegrees({10, 20, 30});

  Cab() {
    truck.SetLocalPosition({4, 0, -7});
    truck.SetLocalRotation(eng::FromEulerDegrees({0, 33, 0}));
    driver.SetLocalPosition({-0.5f, 1.4f, 2.5f});
    driver.SetLocalScale({1.1f, 0.9f, 1.0f});
    hand.SetLocalPosition(restPosition);
    hand.SetLocalRotation(restRotation);
    wheel.SetLocalPosition({-0.5f, 1.7f, 3.1f});
    wheel.SetLocalRotation(eng::FromEulerDegrees({-25, 0, 0}));
    grip.SetLocalPosition({-0.2f, 0, 0});
    knob.SetLocalPosition({0.1f, 0.1f, 0.4f});
    auto& holder = world.CreateObject("hands");
    holder.SetActive(false);
    rig = &holder.Add<eng::IKRig>();
    rig->leftHand.bone = eng::Ref<eng::SceneObject>(hand);
    rig->leftHand.target = eng::Ref<eng::SceneObject>(grip);
    rig->leftHand.positionWeight = 1.0f;
    rig->leftHand.rotationWeight = 0.6f;
    holder.SetActive(true);  // the rest pose is the hand's pose now
  }

  // What a solve from the rest pose writes, done the plain way on the hand itself.
  void SolveByHand() {
    const eng::IKEffector& e = rig->leftHand;
    hand.SetLocalPosition(restPosition);
    hand.SetLocalRotation(restRotation);
    hand.SetPosition(eng::Lerp(hand.position(), e.target->position(), std::clamp(e.positionWeight, 0.0f, 1.0f)));
    hand.SetRotation(glm::normalize(
        eng::Slerp(hand.rotation(), e.target->rotation(), std::clamp(e.rotationWeight, 0.0f, 1.0f))));
  }
};

bool SameBits(const eng::SceneObject& a, const eng::Vec3& p, const eng::Quat& q) {
  return std::memcmp(&a.localPosition(), &p, sizeof p) == 0 && std::memcmp(&a.localRotation(), &q, sizeof q) == 0;
}

// Whatever moved between two frames, the hand holds exactly what a full solve gives (a twin cab
// whose rig is off solves by hand every frame); when nothing did, the solve is skipped and the
// hand keeps its pose stamp.
TEST(IKRig, HandHoldsWhatAFullSolveGivesWhateverMovedBetweenFrames) {
  struct Change {
    const char* what;
    std::function<void(Cab&)> apply;
  };
  const Change changes[] = {
      {"nothing", [](Cab&) {}},
      {"the truck drove on", [](Cab& c) { c.truck.SetLocalPosition(c.truck.localPosition() + eng::Vec3(0.3f, 0, 1.1f)); }},
      {"the truck turned", [](Cab& c) { c.truck.SetLocalRotation(eng::FromEulerDegrees({0, 47, 2})); }},
      {"the driver leaned", [](Cab& c) { c.driver.SetLocalRotation(eng::FromEulerDegrees({4, 0, 0})); }},
      {"the wheel turned", [](Cab& c) { c.wheel.SetLocalRotation(eng::FromEulerDegrees({-25, 0, 40})); }},
      {"the grip moved", [](Cab& c) { c.grip.SetLocalPosition({-0.25f, 0.01f, 0}); }},
      {"the position weight eased", [](Cab& c) { c.rig->leftHand.positionWeight = 0.4f; }},
      {"the rotation weight eased", [](Cab& c) { c.rig->leftHand.rotationWeight = 1.0f; }},
      {"a weight set past one", [](Cab& c) { c.rig->leftHand.positionWeight = 3.0f; }},
      {"another target", [](Cab& c) { c.rig->leftHand.target = eng::Ref<eng::SceneObject>(c.wheel); }},
      {"a target under the hand", [](Cab& c) { c.rig->leftHand.target = eng::Ref<eng::SceneObject>(c.knob); }},
      {"the driver moved to the wheel", [](Cab& c) { c.driver.SetParent(&c.wheel, false); }},
  };
  for (const Change& change : changes) {
    Cab c, twin;
    twin.rig->SetEnabled(false);
    auto frame = [&] {
      c.world.Frame(kFrame);
      twin.world.Frame(kFrame);
      twin.SolveByHand();
    };
    frame();
    change.apply(c);
    change.apply(twin);
    frame();
    EXPECT_TRUE(SameBits(c.hand, twin.hand.localPosition(), twin.hand.localRotation())) << change.what;
    const uint64_t stamp = c.hand.PoseStamp();
    frame();
    frame();
    EXPECT_TRUE(SameBits(c.hand, twin.hand.localPosition(), twin.hand.localRotation())) << change.what << ", still";
    EXPECT_EQ(c.hand.PoseStamp(), stamp) << change.what << ": solved again although nothing moved";
  }
}

// Enabled again, the rig takes the hand's pose of that moment as its new rest pose, even when
// nothing has moved since its last solve (from there a part weight pulls the hand on further).
TEST(IKRig, ReenablingTakesTheHandsPoseAsTheNewRest) {
  Cab c;
  c.world.Frame(kFrame);
  c.restPosition = c.hand.localPosition();
  c.restRotation = c.hand.localRotation();
  c.rig->object().SetActive(false);
  c.rig->object().SetActive(true);
  c.world.Frame(kFrame);
  const eng::Vec3 p = c.hand.localPosition();
  const eng::Quat q = c.hand.localRotation();
  EXPECT_NE(q, c.restRotation);
  c.SolveByHand();
  EXPECT_TRUE(SameBits(c.hand, p, q));
}

}  // namespace
