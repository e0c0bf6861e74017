/*
 * Checks how coroutine sequences and delayed calls on a component start, wait, resume and end. A
 * test component appends a line to its own list at each step, and the fixture advances a world at
 * a fixed frame length, so the list shows which parts ran and in what order. Sequences start
 * either by a registered name or from a coroutine object, and that choice decides whether they can
 * be stopped by name. The last test adds an observer that hears the begin and end of each run.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace fixture;

namespace {

class Sequencer : public eng::Component {
  ROADHAUL_COMPONENT(Sequencer)
 public:
  static void Describe(eng::TypeBuilder<Sequencer>& t) {
    // Only names given here can be started or called by text. The other coroutines below are not
    // registered, so tests start them by passing the coroutine itself.
    t.Sequence("Opening", &Sequencer::Opening);
    t.Op("Later", &Sequencer::Later);
  }
  std::vector<std::string> seen;
  eng::List<int> items{1, 2, 3};

  eng::TimedSequence Opening() {
    seen.push_back("opening starts");
    co_await eng::Wait(2.0);
    seen.push_back("opening ends");
  }
  eng::TimedSequence Faulty() {
    co_await eng::Wait(1.0);
    seen.push_back("before fault");
    // The list holds three items, so index 7 faults before the push happens: neither this entry
    // nor the next one is ever added.
    seen.push_back("item " + std::to_string(items[7]));
    seen.push_back("never");
  }
  eng::TimedSequence Inner() {
    co_await eng::Wait(1.0);
    seen.push_back("inner done");
  }
  eng::TimedSequence Outer() {
    seen.push_back("outer starts");
    co_await Inner();
    seen.push_back("outer resumes");
    co_await eng::NextFrame();
    seen.push_back("outer done");
  }
  eng::TimedSequence StopsItself() {
    seen.push_back("stopping");
    // Stops by name, so it finds this run only if it was started under that name. The coroutine is
    // still executing at this point and goes on to its next co_await, where it ends.
    StopSequence("StopsItself");
    seen.push_back("runs to its next wait");
    co_await eng::NextFrame();
    seen.push_back("never");
  }
  void Later() { seen.push_back("later at " + std::to_string(eng::GameTime())); }
};

class Sequences : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, and each of these needs the one before it: the
  // world creates the object, which then owns the component. Reordering the fields would use a
  // member before it exists.
  Sequences() : object(world.CreateObject("holder")), seq(object.Add<Sequencer>()) {}
  // Real seconds at 60 frames a second.
  void Run(double seconds) { world.RunFor(seconds, kFrame); }
  bool Saw(const std::string& what) const {
    return std::find(seq.seen.begin(), seq.seen.end(), what) != seq.seen.end();
  }
  eng::World world;
  eng::SceneObject& object;
  Sequencer& seq;
};

TEST_F(Sequences, RunsAtOnceUntilItsFirstWaitThenResumesWhenDue) {
  seq.StartSequence("Opening");
  EXPECT_EQ(seq.seen, std::vector<std::string>{"opening starts"});
  Run(1.9);
  EXPECT_FALSE(Saw("opening ends"));
  // Brings the total to 2.1 s against a wait of 2.0 s. The checks sit 0.1 s to either side of the
  // due time, so they do not hang on the exact frame.
  Run(0.2);
  EXPECT_TRUE(Saw("opening ends"));
  EXPECT_EQ(seq.RunningSequences(), 0);
}

TEST_F(Sequences, StoppedByNameNeverResumes) {
  seq.StartSequence("Opening");
  seq.StartSequence(seq.Inner());  // not started by name: not stopped by it
  Run(0.5);
  seq.StopSequence("Opening");
  Run(3.0);
  EXPECT_FALSE(Saw("opening ends"));
  EXPECT_TRUE(Saw("inner done"));
}

TEST_F(Sequences, EndedByDeactivatingAParentButNotByDisablingTheComponent) {
  auto& parent = world.CreateObject("parent");
  object.SetParent(&parent);
  seq.StartSequence("Opening");
  seq.SetEnabled(false);
  Run(2.5);
  EXPECT_TRUE(Saw("opening ends"));  // a disabled component's sequences keep running

  seq.seen.clear();
  seq.SetEnabled(true);
  seq.StartSequence("Opening");
  // Switching the parent off and on again before a frame runs still ends the child's sequence: it
  // is stopped on deactivation and does not pick up again on reactivation.
  parent.SetActive(false);
  parent.SetActive(true);
  Run(3.0);
  EXPECT_EQ(seq.seen, std::vector<std::string>{"opening starts"});
  EXPECT_EQ(seq.RunningSequences(), 0);
}

TEST_F(Sequences, WaitsStretchUnderTheTimeScale) {
  struct Case {
    float scale;
    double realSeconds;
    bool ended;
  };
  // The wait is 2 s of game time. At scale 0.5, 2.05 real seconds give 1.025 game seconds, too
  // few, while 4.05 give 2.025, enough. At scale 0 game time stands still, so 100 real seconds
  // change nothing.
  const Case cases[] = {{1.0f, 2.05, true}, {0.5f, 2.05, false}, {0.5f, 4.05, true}, {0.0f, 100.0, false}};
  for (const auto& c : cases) {
    // A world for each case keeps the time scale and the entries of one case out of the next.
    eng::World w;
    auto& s = w.CreateObject("o").Add<Sequencer>();
    w.SetTimeScale(c.scale);
    s.StartSequence("Opening");
    w.RunFor(c.realSeconds, kFrame);
    EXPECT_EQ(std::count(s.seen.begin(), s.seen.end(), "opening ends"), c.ended ? 1 : 0)
        << "scale " << c.scale << " after " << c.realSeconds << " s";
  }
}

TEST_F(Sequences, AFaultEndsThatSequenceOnlyAndIsLoggedWithComponentAndObject) {
  eng::ScopedCapture log;
  seq.StartSequence(seq.Faulty());
  seq.StartSequence("Opening");
  Run(2.5);
  EXPECT_TRUE(Saw("before fault"));
  EXPECT_FALSE(Saw("never"));
  EXPECT_TRUE(Saw("opening ends"));
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "Fault in Sequencer on 'holder'"));
  EXPECT_TRUE(log->Contains("index 7 is outside a list of 3"));
}

TEST_F(Sequences, AwaitingAnotherSequenceRunsItToItsEnd) {
  seq.StartSequence(seq.Outer());
  Run(0.5);
  EXPECT_EQ(seq.seen, std::vector<std::string>{"outer starts"});
  // At 1.1 s the inner wait of 1 s is over, and the outer sequence carries on from its co_await.
  Run(0.6);
  EXPECT_TRUE(Saw("inner done"));
  EXPECT_TRUE(Saw("outer resumes"));
  Run(0.1);
  EXPECT_TRUE(Saw("outer done"));
  // Stopping the outer one ends the inner one with it.
  seq.seen.clear();
  seq.StartSequence(seq.Outer());
  seq.StopAllSequences();
  Run(2.0);
  EXPECT_EQ(seq.seen, std::vector<std::string>{"outer starts"});
}

TEST_F(Sequences, StoppingItselfEndsAtItsNextWait) {
  // Passing the name along with the coroutine lets the stop by name inside it find this run,
  // though it was never registered.
  world.StartSequence(seq, seq.StopsItself(), "StopsItself");
  Run(0.1);
  const std::vector<std::string> expected = {"stopping", "runs to its next wait"};
  EXPECT_EQ(seq.seen, expected);
}

TEST_F(Sequences, ZeroWaitAndNextFrameResumeInTheNextFrame) {
  struct Zero : eng::Component {
    ROADHAUL_COMPONENT(Zero)
   public:
    int stage = 0;
    eng::TimedSequence Go() {
      stage = 1;
      co_await eng::Wait(0);
      stage = 2;
      co_await eng::NextFrame();
      stage = 3;
    }
  };
  auto& z = world.CreateObject("z").Add<Zero>();
  z.StartSequence(z.Go());
  EXPECT_EQ(z.stage, 1);
  world.Frame(kFrame);
  EXPECT_EQ(z.stage, 2);
  world.Frame(kFrame);
  EXPECT_EQ(z.stage, 3);
}

TEST_F(Sequences, DelayedCallByNameRunsOnceAfterItsTimeAndSurvivesDeactivation) {
  seq.CallLater("Later", 0.5);
  EXPECT_TRUE(seq.CallPending("Later"));
  object.SetActive(false);
  Run(0.45);
  EXPECT_TRUE(seq.seen.empty());
  // Takes the total from 0.45 s to 0.55 s, past the 0.5 s delay, with the object still inactive:
  // delayed calls, unlike sequences, are not ended by deactivation.
  Run(0.1);
  ASSERT_EQ(seq.seen.size(), 1u);
  EXPECT_FALSE(seq.CallPending("Later"));
  // Cancelled, or gone with its component: never runs.
  seq.CallLater("Later", 0.1);
  seq.CancelCall("Later");
  Run(0.2);
  EXPECT_EQ(seq.seen.size(), 1u);
}

TEST_F(Sequences, UnknownNamesAreLoggedNotRun) {
  eng::ScopedCapture log;
  EXPECT_FALSE(seq.StartSequence("Nope"));
  seq.CallLater("Nope", 0.1);
  EXPECT_TRUE(log->Contains("Sequencer has no such sequence"));
  EXPECT_TRUE(log->Contains("Sequencer has no such operation"));
}

// What the timeline trace hears: every run of a sequence begins and ends once, by one id, however
// it ends.
class Listener : public eng::SequenceObserver {
 public:
  void OnSequenceStart(const eng::Component&, std::string_view name, uint64_t id) override {
    heard.push_back("start " + std::string(name) + " " + std::to_string(id));
  }
  void OnSequenceEnd(const eng::Component&, std::string_view name, uint64_t id) override {
    heard.push_back("end " + std::string(name) + " " + std::to_string(id));
  }
  std::vector<std::string> heard;
};

TEST_F(Sequences, AnObserverHearsEachRunBeginAndEndWhateverEndsIt) {
  eng::ScopedCapture log;  // the fault's line
  Listener listener;
  world.SetSequenceObserver(&listener);
  seq.StartSequence("Opening");        // runs to its end
  seq.StartSequence(seq.Outer());      // unnamed; awaits another sequence: still one run
  seq.StartSequence(seq.Faulty());     // ends by a fault
  Run(2.5);
  seq.StartSequence("Opening");        // stopped by name
  seq.StopSequence("Opening");
  seq.StartSequence("Opening");        // ended by deactivation
  object.SetActive(false);
  object.SetActive(true);
  seq.StartSequence("Opening");        // ended by destruction
  world.Destroy(object);
  Run(0.1);
  // The listener is a local that is destroyed before the fixture's world, so the world must let go
  // of it first.
  world.SetSequenceObserver(nullptr);
  // Ids follow the order of starting, ends follow the order of finishing: the fault at 1 s, the
  // outer sequence a frame after its inner wait, then Opening at 2 s. Runs started from a
  // coroutine have an empty name, hence the two spaces, and the awaited inner sequence gets no id
  // of its own.
  const std::vector<std::string> expected = {
      "start Opening 1", "start  2", "start  3", "end  3", "end  2", "end Opening 1",
      "start Opening 4", "end Opening 4", "start Opening 5", "end Opening 5", "start Opening 6", "end Opening 6"};
  EXPECT_EQ(listener.heard, expected);
}

}  // namespace
