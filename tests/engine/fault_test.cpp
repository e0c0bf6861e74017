/*
 * Checks that a fault thrown inside a component step or an operation ends that call, is logged
 * with its place, and does not stop the world. Faulter breaks in two ways, by a bad list index and
 * by an empty reference, while Counter shows that its neighbour still runs. The other tests cover
 * the list's bounds and the argument check of Invoke.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace fixture;

namespace {

class Faulter : public eng::Component {
  ROADHAUL_COMPONENT(Faulter)
 public:
  static void Describe(eng::TypeBuilder<Faulter>& t) { t.Op("Press", &Faulter::Press); }
  eng::List<int> list;
  eng::Ref<eng::SceneObject> missing;
  int frames = 0;
  int stepsAfterFault = 0;
  void OnFrame() override {
    // Counted before the faulting line, so frames tells how often the step was entered and
    // stepsAfterFault whether it ever got past the fault.
    ++frames;
    list[2] = 1;  // the list is empty: this ends the step here, every frame
    ++stepsAfterFault;
  }
  void Press() {
    missing->SetActive(true);
    ++stepsAfterFault;
  }
};

class Counter : public eng::Component {
  ROADHAUL_COMPONENT(Counter)
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

TEST(Faults, AFaultEndsTheStepLogsItAndLeavesOtherComponentsAndLaterFramesRunning) {
  eng::World world;
  eng::ScopedCapture log;
  auto& a = world.CreateObject("truck").Add<Faulter>();
  auto& b = world.CreateObject("other").Add<Counter>();
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_EQ(a.frames, 3);
  EXPECT_EQ(a.stepsAfterFault, 0);
  EXPECT_EQ(b.frames, 3);
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "Fault in Faulter on 'truck' (frame step): index 2 is outside a list of 0"));

  // An operation bound to a button ends at the missing reference.
  EXPECT_FALSE(a.Invoke("Press"));
  EXPECT_TRUE(log->Contains("(operation Press): missing reference to SceneObject"));
  EXPECT_EQ(a.stepsAfterFault, 0);
  // Three frame steps and one Press make four; a fault in an operation counts like one in a step.
  EXPECT_EQ(world.faultCount(), 4u);
}

TEST(Faults, CheckedListCatchesNegativeAndPastTheEndIndices) {
  eng::List<int> l{1, 2, 3};
  EXPECT_EQ(l[2], 3);
  EXPECT_THROW(l[3], eng::Fault);
  EXPECT_THROW(l[-1], eng::Fault);
}

TEST(Faults, WrongArgumentKindForAnOperationIsAFault) {
  eng::World world;
  eng::ScopedCapture log;
  auto& r = world.CreateObject("o").Add<Recorder>();
  // The mismatch comes back as false plus a log line, not as an exception to the caller.
  EXPECT_FALSE(r.Invoke("MarkWith", eng::OpArg::String("x")));
  EXPECT_TRUE(log->Contains("operation MarkWith takes an int, given a string"));
  EXPECT_TRUE(r.Invoke("MarkWith", eng::OpArg::Int(2)));
}

}  // namespace
