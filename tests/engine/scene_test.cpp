/*
 * Exercises scene loading in a world whose build holds three scenes, each creating one object
 * whose recorder notes its events in a journal. A load request is only held until a frame is
 * stepped, so the tests launch, request, step, and then read the active scene or count journal
 * entries by their scene-name prefix. What belongs to the old scene ends with it, while an object
 * marked to be kept passes through the load.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace fixture;

namespace {

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is reached through a free function, not owned by this fixture, so entries from
    // an earlier test would otherwise be counted here.
    Journal().clear();
    for (const char* name : {"boot", "menu", "mission"}) {
      std::string n = name;
      // The builder runs when its scene loads, after this loop has moved on, so it must hold its
      // own copy of the name.
      world.AddToBuild(n, Scene([n](eng::World& w) { AddRecorder(w.CreateObject(n + "-object"), n); }));
    }
  }
  eng::World world;
};

TEST_F(Scenes, LaunchLoadsTheFirstSceneAndALoadTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(world.Launch());
  EXPECT_EQ(world.activeScene().name(), "boot");
  world.LoadScene("menu");
  EXPECT_EQ(world.activeScene().name(), "boot");
  world.Frame(kFrame);
  EXPECT_EQ(world.activeScene().name(), "menu");
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  EXPECT_EQ(Count("boot:destroy"), 1);
  world.LoadScene(2);
  world.Frame(kFrame);
  EXPECT_EQ(world.activeScene().name(), "mission");
}

TEST_F(Scenes, ALoadRequestedTwiceInOneFrameLoadsOnlyTheLaterScene) {
  world.Launch();
  world.LoadScene("menu");
  // Replaces the pending request for menu, whose builder then never runs.
  world.LoadScene("mission");
  world.Frame(kFrame);
  EXPECT_EQ(world.activeScene().name(), "mission");
  EXPECT_EQ(Count("menu:create"), 0);
  EXPECT_EQ(Count("mission:create"), 1);
}

TEST_F(Scenes, BackgroundLoadCompletesAFewFramesLater) {
  world.Launch();
  auto progress = world.LoadSceneInBackground("menu");
  int frames = 0;
  // The cap of 100 ends the loop if the load never completes; the checks below then fail instead
  // of the test hanging.
  while (!progress->done && frames < 100) {
    world.Frame(kFrame);
    ++frames;
  }
  EXPECT_TRUE(progress->done);
  EXPECT_GT(frames, 1);
  EXPECT_LE(frames, eng::World::kBackgroundLoadFrames + 1);
  EXPECT_EQ(world.activeScene().name(), "menu");
}

TEST_F(Scenes, HandleToAComponentOfAnUnloadedSceneIsAbsentButKeptObjectsSurvive) {
  world.Launch();
  // Looked up before the second recorder is added, so it can only be the one boot created.
  eng::Ref<Recorder> boot(world.FindComponent<Recorder>());
  auto& keeper = world.CreateObject("ads");
  auto& kept = AddRecorder(keeper, "kept");
  world.KeepAcrossLoads(keeper);
  eng::Ref<Recorder> keptRef(kept);
  world.LoadScene("menu");
  world.Frame(kFrame);
  EXPECT_TRUE(boot == nullptr);
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(world.FindObject("ads"), &keeper);
  EXPECT_EQ(Count("kept:destroy"), 0);
}

TEST_F(Scenes, UnknownSceneIsALoggedErrorAndNothingChanges) {
  world.Launch();
  eng::ScopedCapture log;
  world.LoadScene("6_Missing");
  world.LoadScene(42);
  world.Frame(kFrame);
  EXPECT_EQ(world.activeScene().name(), "boot");
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "Scene '6_Missing' cannot be loaded"));
  EXPECT_TRUE(log->Contains("build index 42"));
}

TEST_F(Scenes, DuplicateNameOrBuildIndexIsRefused) {
  eng::ScopedCapture log;
  EXPECT_FALSE(world.AddToBuild("menu", Scene([](eng::World&) {})));
  // The name is new, so only index 1, held by menu, can cause this refusal.
  EXPECT_FALSE(world.AddToBuild("other", Scene([](eng::World&) {}), 1));
  EXPECT_TRUE(log->Contains("Build index 1 is already taken"));
}

TEST_F(Scenes, SequencesAndDelayedCallsOfAnUnloadedSceneEnd) {
  world.Launch();
  auto* r = world.FindComponent<Recorder>();
  r->StartSequence("Ticker");
  r->CallLater("Mark", 0.5);
  world.LoadScene("menu");
  // Runs well past the 0.5 s delay, so a call that outlived its scene would have left its mark.
  world.RunFor(2.0, kFrame);
  EXPECT_EQ(Count("boot:tick 0"), 0);
  EXPECT_EQ(Count("boot:mark"), 0);
}

}  // namespace
