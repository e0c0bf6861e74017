// What game code may do while things are going away, and the waits' edges.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

using namespace fixture;

namespace {

class Ticker : public eng::Component {
  ROADHAUL_COMPONENT(Ticker)
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

// Spawns a new object with a per-frame component from its disable step.
class Spawner : public eng::Component {
  ROADHAUL_COMPONENT(Spawner)
 public:
  // Runs while the object is being switched off by the scene change, so the new object appears in
  // the middle of the unload. It must not outlive scene a.
  void OnDisable() override { world().CreateObject("spawned").Add<Ticker>(); }
  // Adds to the very object that is being destroyed, a second way for a Ticker to arrive late.
  void OnDestroy() override { object().Add<Ticker>(); }
};

// Destroys a component on another object from its own destroy step.
class Breaker : public eng::Component {
  ROADHAUL_COMPONENT(Breaker)
 public:
  eng::Ref<Ticker> victim;
  void OnDestroy() override { world().Destroy(*victim); }
};

class Waits : public eng::Component {
  ROADHAUL_COMPONENT(Waits)
 public:
  uint64_t startedFrame = 0, resumedFrame = 0;
  int ticks = 0;
  void OnFrame() override {
    // Zero stands for not started, so the sequence is begun once and later frames leave
    // startedFrame alone.
    if (startedFrame == 0) {
      startedFrame = world().clock().frame;
      StartSequence(OneFrame());
    }
  }
  eng::TimedSequence OneFrame() {
    co_await eng::NextFrame();
    resumedFrame = world().clock().frame;
  }
  // Comparisons with a NaN are false, so a due time worked out from one would never test as
  // reached.
  eng::TimedSequence NotANumber() { co_await eng::Wait(std::nan("")); }
  eng::TimedSequence Tick() {
    for (;;) {
      co_await eng::Wait(0.1);
      ++ticks;
    }
  }
};

TEST(Teardown, ThingsMadeByLifeStepsDuringAnUnloadGoWithTheScene) {
  eng::World world;
  world.AddToBuild("a", Scene([](eng::World& w) { w.CreateObject("spawner").Add<Spawner>(); }));
  world.AddToBuild("b", Scene([](eng::World&) {}));
  world.Launch();
  world.Frame(kFrame);
  world.LoadScene("b");
  world.Frame(kFrame);
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);  // nothing left registered from scene a
  EXPECT_EQ(world.FindComponent<Ticker>(true), nullptr);
}

TEST(Teardown, ADestroyStepMayDestroyAComponentOfAnotherObjectGoingAway) {
  eng::World world;
  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b");
  auto& ticker = b.Add<Ticker>();
  // Both the Breaker and b's own destruction now lead to the same Ticker, which must cope with
  // being destroyed from two sides.
  a.Add<Breaker>().victim = ticker;
  world.Frame(kFrame);
  world.Destroy(a);
  world.Destroy(b);
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_EQ(world.FindObject("a"), nullptr);
  EXPECT_EQ(world.FindObject("b"), nullptr);
}

TEST(Teardown, AChildPutUnderAKeptObjectIsKeptWithIt) {
  eng::World world;
  world.AddToBuild("a", Scene([](eng::World& w) { w.CreateObject("door"); }));
  world.AddToBuild("b", Scene([](eng::World&) {}));
  world.Launch();
  auto& keeper = world.CreateObject("ads");
  world.KeepAcrossLoads(keeper);
  eng::SceneObject* door = world.FindObject("door");
  ASSERT_NE(door, nullptr);
  // The door came with scene a and would go with it; its new parent is what carries it over.
  door->SetParent(&keeper);
  world.LoadScene("b");
  world.Frame(kFrame);
  // Scene b is empty, so a door found here can only be the old one, and the pointer comparison
  // confirms it.
  EXPECT_EQ(world.FindObject("ads/door"), door);
  EXPECT_EQ(keeper.ChildCount(), 1);
}

TEST(Teardown, NextFrameBegunInAFrameStepResumesInTheNextFrame) {
  eng::World world;
  auto& w = world.CreateObject("w").Add<Waits>();
  for (int i = 0; i < 4; ++i) world.Frame(kFrame);
  ASSERT_NE(w.startedFrame, 0u);
  // resumedFrame stays 0 if the sequence never resumes, which fails here too.
  EXPECT_EQ(w.resumedFrame, w.startedFrame + 1);
}

TEST(Teardown, AWaitOfNotANumberResumesNextFrameAndHoldsUpNoOtherSequence) {
  eng::World world;
  auto& w = world.CreateObject("w").Add<Waits>();
  w.StartSequence(w.NotANumber());
  w.StartSequence(w.Tick());
  world.RunFor(1.05, kFrame);
  // Ten waits of 0.1 s fit into 1.05 s. Each ends on a frame, perhaps a little late, so nine are
  // enough.
  EXPECT_GE(w.ticks, 9);
}

}  // namespace
