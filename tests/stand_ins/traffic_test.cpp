#include <gtest/gtest.h>

#include <cstring>

#include "engine/engine.h"
#include "stand_ins/traffic.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

bool SameBits(const eng::Quat& a, const eng::Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The marker's turn is the one the Euler round trip gave, bit for bit, whatever the tracked
// object's pitch and roll, its parent's turn, or a rotation that is not quite unit length.
TEST(Minimap, MarkerTakesTheHeadingOfTheEulerRoundTripBitForBit) {
  eng::World world;
  auto& parent = world.CreateObject("parent");
  auto& tracked = world.CreateObject("tracked", &parent);
  auto& marker = world.CreateObject("marker");
  auto& map = world.CreateObject("map").Add<eng::Minimap>();
  map.tracked = eng::Ref<eng::SceneObject>(tracked);
  map.marker = eng::Ref<eng::SceneObject>(marker);
  map.scale = 0.5f;

  const eng::Quat unnormalised(1.3f, 0.02f, -0.4f, 0.01f);
  const eng::Quat tiltedPastUpright = eng::FromEulerDegrees({0, 200, 175});
  struct Case {
    eng::Vec3 parentEuler;
    eng::Quat local;
  };
  const Case cases[] = {
      {{0, 0, 0}, eng::kIdentity},
      {{0, 0, 0}, eng::FromEulerDegrees({0, 37.5f, 0})},
      {{0, 0, 0}, eng::FromEulerDegrees({0, 359.99999f, 0})},  // wraps to 0
      {{0, 0, 0}, eng::FromEulerDegrees({0, -90, 0})},
      {{0, 0, 0}, eng::FromEulerDegrees({12, 250, -8})},
      {{0, 0, 0}, eng::FromEulerDegrees({90, 30, 0})},   // nose straight up: the yaw comes from the other axis
      {{0, 0, 0}, eng::FromEulerDegrees({-90, 120, 45})},
      {{0, 0, 0}, -eng::FromEulerDegrees({0, 80, 0})},  // the same turn, negated
      {{0, 0, 0}, unnormalised},
      {{0, 0, 0}, tiltedPastUpright},
      {{5, 140, 3}, eng::FromEulerDegrees({0, 95, 0})},
  };
  for (const Case& c : cases) {
    parent.SetLocalRotation(eng::FromEulerDegrees(c.parentEuler));
    tracked.SetLocalRotation(c.local);
    tracked.SetLocalPosition({10, 2, -30});
    world.Frame(kFrame);
    const eng::Quat roundTrip = eng::FromEulerDegrees({0, 0, 360.0f - tracked.eulerAngles().y});
    EXPECT_TRUE(SameBits(marker.localRotation(), roundTrip))
        << "heading " << tracked.eulerAngles().y << ": " << marker.localRotation().w << " "
        << marker.localRotation().z << " against " << roundTrip.w << " " << roundTrip.z;
    EXPECT_EQ(marker.localPosition(), eng::Vec3(tracked.position().x * 0.5f, tracked.position().z * 0.5f, 0.0f));
  }
}

// A level's ground switches on the agents it lists, and only those: the others stand where they
// are. Hiding the traffic root stops them all; the ground going away switches its own off again.
TEST(TrafficArea, OnlyTheAgentsOfTheActiveGroundWalkAndOnlyUnderAnActiveRoot) {
  eng::World world;
  auto& root = world.CreateObject("traffic");
  root.Add<eng::TrafficRoot>();
  auto& far = world.CreateObject("far");
  far.SetPosition({0, 0, 100});
  auto agent = [&](const char* name) -> eng::TrafficAgent& {
    auto& o = world.CreateObject(name, &root);
    auto& a = o.Add<eng::TrafficAgent>();
    a.SetEnabled(false);  // as the scene lists them
    a.waypoints = {eng::Ref<eng::SceneObject>(far)};
    a.speed = 6.0f;
    return a;
  };
  eng::TrafficAgent& mine = agent("mine");
  eng::TrafficAgent& mineToo = agent("mineToo");
  eng::TrafficAgent& other = agent("other");

  auto& ground = world.CreateObject("ground");
  ground.SetActive(false);
  auto& area = ground.Add<eng::TrafficArea>();
  area.agents = {eng::Ref<eng::TrafficAgent>(mine), eng::Ref<eng::TrafficAgent>(mineToo), eng::Ref<eng::TrafficAgent>()};
  EXPECT_EQ(root.Get<eng::TrafficRoot>()->AgentCount(), 3);

  world.RunFor(1.0, kFrame);
  EXPECT_EQ(mine.object().position(), eng::Vec3(0.0f)) << "nobody walks before the ground is played";

  ground.SetActive(true);
  world.RunFor(1.0, kFrame);
  EXPECT_NEAR(mine.object().position().z, 6.0f, 0.2f);
  EXPECT_NEAR(mineToo.object().position().z, 6.0f, 0.2f);
  EXPECT_EQ(other.object().position(), eng::Vec3(0.0f)) << "another level's agent";

  root.SetActive(false);  // the level is complete
  const eng::Vec3 stopped = mine.object().position();
  world.RunFor(1.0, kFrame);
  EXPECT_EQ(mine.object().position(), stopped);

  root.SetActive(true);
  ground.SetActive(false);
  world.RunFor(1.0, kFrame);
  EXPECT_EQ(mine.object().position(), stopped) << "switched off with its ground";
  EXPECT_FALSE(mine.enabled());
}

}  // namespace
