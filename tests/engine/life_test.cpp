/*
 * Pins down when the world runs a component's steps: creation, enable, first frame, frame, disable
 * and destroy. Most tests put Recorders on objects, change activity or run frames, then compare
 * the journal with the exact expected order. The rest cover handles to destroyed objects, lookup
 * through the hierarchy, and world transforms. The fixture gives each test a new World and an
 * emptied journal.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace fixture;

ROADHAUL_REGISTER(fixture::Recorder)

namespace {

class Life : public ::testing::Test {
 protected:
  // Entries left by an earlier test would break the comparisons with the whole journal.
  void SetUp() override { Journal().clear(); }
  eng::World world;
};

TEST_F(Life, SceneLoadRunsEveryCreationAndEnableStepInSceneOrderBeforeAnyFirstFrameStep) {
  world.AddToBuild("level", Scene([](eng::World& w) {
    auto& a = w.CreateObject("a");
    AddRecorder(a, "a1");
    AddRecorder(a, "a2");
    auto& child = w.CreateObject("child", &a);
    AddRecorder(child, "c");
    auto& hidden = w.CreateObject("hidden");
    hidden.SetActive(false);
    AddRecorder(hidden, "h");
    auto& b = w.CreateObject("b");
    AddRecorder(b, "b").SetEnabled(false);
  }));
  ASSERT_TRUE(world.Launch());
  world.Frame(kFrame);
  // The recorder "h" is missing altogether: its object is inactive, so not even creation runs. A
  // disabled component on an active object, like "b", is created but goes no further.
  const std::vector<std::string> expected = {
      "a1:create", "a1:enable", "a2:create", "a2:enable", "c:create", "c:enable",
      "b:create",  // created although disabled; no enable, no first frame
      "a1:first",  "a2:first",  "c:first"};
  EXPECT_EQ(Journal(), expected);
}

TEST_F(Life, ActivationRunsCreationOnceAndEnableEachTime) {
  auto& o = world.CreateObject("o");
  o.SetActive(false);
  AddRecorder(o, "r");
  EXPECT_TRUE(Journal().empty());  // nothing lives on an inactive object
  o.SetActive(true);
  o.SetActive(false);
  o.SetActive(true);
  world.Frame(kFrame);
  // Two activations before the frame still give one "first", because that step waits for a frame
  // to run.
  const std::vector<std::string> expected = {"r:create", "r:enable", "r:disable", "r:enable", "r:first"};
  EXPECT_EQ(Journal(), expected);
}

TEST_F(Life, ComponentEnabledDuringAFrameGetsItsFirstFrameStepBeforeItsFirstFrameStep) {
  auto& o = world.CreateObject("o");
  auto& r = AddRecorder(o, "r");
  r.recordFrames = true;
  r.SetEnabled(false);
  world.Frame(kFrame);
  // Drops what setup noted. "first" is still owed after this, since the component was disabled
  // before the earlier frame ran.
  Journal().clear();
  r.SetEnabled(true);
  world.Frame(kFrame);
  const std::vector<std::string> expected = {"r:enable", "r:first", "r:frame"};
  EXPECT_EQ(Journal(), expected);
}

TEST_F(Life, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesGoAbsent) {
  auto& o = world.CreateObject("o");
  eng::Ref<Recorder> r(AddRecorder(o, "r"));
  eng::Ref<eng::SceneObject> obj(o);
  world.Frame(kFrame);
  world.Destroy(o);
  EXPECT_TRUE(r);  // still there until the frame ends
  world.Frame(kFrame);
  EXPECT_TRUE(r == nullptr);
  EXPECT_TRUE(obj == nullptr);
  EXPECT_EQ(Journal().back(), "r:destroy");
  // Using a handle whose target is gone throws eng::Fault, just as an unset one does.
  EXPECT_THROW(r->Mark(), eng::Fault);
}

TEST_F(Life, FindsComponentsOnObjectChildrenAndLoadedScenes) {
  auto& root = world.CreateObject("root");
  auto& child = world.CreateObject("child", &root);
  auto& grandchild = world.CreateObject("grandchild", &child);
  AddRecorder(grandchild, "g");
  EXPECT_EQ(root.Get<Recorder>(), nullptr);
  ASSERT_NE(root.GetInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.GetInChildren<Recorder>()->label, "g");
  EXPECT_EQ(world.FindObject("root/child/grandchild"), &grandchild);
  // The recorder sits on the grandchild, which becomes inactive through its parent. Lookups then
  // skip it unless the argument true asks for inactive ones as well.
  child.SetActive(false);
  EXPECT_EQ(root.GetInChildren<Recorder>(), nullptr);
  EXPECT_NE(root.GetInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(world.FindComponent<Recorder>(), nullptr);
  EXPECT_NE(world.FindComponent<Recorder>(true), nullptr);
}

TEST_F(Life, WorldTransformFollowsTheParentChain) {
  auto& parent = world.CreateObject("parent");
  auto& child = world.CreateObject("child", &parent);
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  child.SetLocalPosition({0, 0, 1});  // one metre ahead of the parent
  const eng::Vec3 p = child.position();
  // A yaw of 90 degrees turns the child's local +z into world +x, so (0, 0, 1) becomes (1, 0, 0)
  // and adding the parent's (10, 0, 0) gives x = 11, z = 0.
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_NEAR(child.eulerAngles().y, 90.0f, 1e-3f);
  // This sets the world position, so the local one must absorb the parent's pose: the world offset
  // (-10, 0, 0) becomes (0, 0, -10) in the parent's turned frame.
  child.SetPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0.0f, 1e-5f);
  // Reparenting keeps the world pose.
  child.SetParent(nullptr);
  EXPECT_NEAR(child.position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(child.eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(Life, EulerAnglesReadBackInZeroTo360) {
  const eng::Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-10, -90, 0}, {0, 270, 0}, {45, 180, 5}};
  for (const auto& c : cases) {
    const eng::Vec3 back = eng::EulerDegrees(eng::FromEulerDegrees(c));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    const eng::Quat a = eng::FromEulerDegrees(c), b = eng::FromEulerDegrees(back);
    // The angles may differ from the input, as -10 cannot come back from a range starting at 0, so
    // orientations are compared instead. A quaternion and its negation are the same rotation,
    // hence the absolute value of the dot product.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << c.x << " " << c.y << " " << c.z;
  }
}

}  // namespace
