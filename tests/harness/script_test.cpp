/*
 * Plays short scripts through app::RunScript on fixture scenes and judges them by exit code and
 * text. Two components registered here, Counter and Keeper, receive what the scripts do; they
 * answer through fields, log lines, a sound and the store, which the scripts' own expect lines
 * then check. Passing scripts therefore carry their assertions inside the script, while the
 * failing ones are a table of script, code and message. The fixture gives a test a save folder of
 * its own and removes it afterwards. A test about what happens as the scenes are torn down opens
 * the session itself, in an inner block, and looks once that block has ended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/harness/script.h"
#include "app/harness/session.h"
#include "engine/services/audio.h"
#include "engine/engine.h"

namespace {

// The fixture's game: a counter that the menu's buttons and slider drive.
class Counter : public eng::Component {
  ROADHAUL_COMPONENT(Counter)
 public:
  // The strings given here are the names scripts use, so renaming one breaks lines such as `expect
  // value Counter.presses 2`. An Op serves both `call Counter.Tell 3` and `tap Counter.Add 2`,
  // which looks for the button bound to it.
  static void Describe(eng::TypeBuilder<Counter>& t) {
    t.Field("presses", &Counter::presses)
        .Field("level", &Counter::level)
        .Field("steps", &Counter::steps)
        .Field("click", &Counter::click)
        .Field("bornWith", &Counter::bornWith);
    t.Op("Add", &Counter::Add);
    t.Op("Level", &Counter::Level);
    t.Op("Tell", &Counter::Tell);
    t.Op("Later", &Counter::Later);
    t.Op("Ping", &Counter::Ping);
    t.Static("instance", &Counter::instance);
  }
  // Shared by the whole process and overwritten by the newest Counter, so
  // `Counter.instance.presses` follows the menu loaded last.
  static inline eng::Ref<Counter> instance;
  int presses = 0;
  float level = 0;
  eng::List<float> steps;
  // Add plays this without testing it, so the scene has to wire it; the scripts expect the source
  // on Canvas/Click.
  eng::Ref<eng::AudioSource> click;
  int bornWith = -1;  // presses when it came to life

  void OnCreate() override {
    instance = this;
    // Taken before a script can tap anything, so it proves when a preset was written: `preset menu
    // Counter.presses 7` must give 7 here, while a preset applied after OnCreate would show only
    // in presses.
    bornWith = presses;
  }
  // Lines of two levels in one window.
  void Tell(int n) {
    // With n = 3 this writes "tick 1", "tick 2", "tick 3" at info, then "told 3" at warning. With
    // n = 0 only the warning comes.
    for (int k = 1; k <= n; ++k) eng::Log::Info("tick " + std::to_string(k));
    eng::Log::Warning("told " + std::to_string(n));
  }
  // An answer that comes in the next frame.
  void Later() { CallLater("Ping", 0); }
  void Ping() { eng::Log::Info("pong"); }
  void Add(int n) {
    // One tap leaves three separate traces, a sound, a count and a log line, so `expect played`,
    // `expect value` and `expect log` can each be tested on it.
    click->Play();
    presses += n;
    eng::Log::Info("added " + std::to_string(n));
  }
  void Level(float v) { level = v; }
};
ROADHAUL_REGISTER(Counter)

// On the boot scene's object: kept across loads, counts the launches of the process (a
// process-wide value that a relaunch must put back) and writes the store as it goes.
class Keeper : public eng::Component {
  ROADHAUL_COMPONENT(Keeper)
 public:
  static void Describe(eng::TypeBuilder<Keeper>& t) {
    t.Static("launches", &Keeper::launches);
    t.Static("instance", &Keeper::instance);
  }
  static inline int launches = 0;
  static inline eng::Ref<Keeper> instance;
  // The boot object is kept, so going on to the menu does not run this again: launches rises once
  // per launch, not once per scene.
  void OnCreate() override {
    ++launches;
    instance = this;
    // Without this, `start menu` would take the boot object away and `Keeper.instance` could not
    // still read Boot:Keeper there.
    world().KeepAcrossLoads(object());
  }
  // The key can be found after a relaunch only if the old scenes are torn down before the store is
  // saved and read again.
  void OnDestroy() override { world().store().SetString("KeeperGone", "yes"); }
};
ROADHAUL_REGISTER(Keeper)
const bool kKeeperReset = [] {
  // The constant exists only so that this hook is registered during static initialisation. Without
  // the reset a relaunch would count on from 1 to 2, and the relaunch script expects 1.
  eng::World::AddResetHook([] { Keeper::launches = 0; });
  return true;
}();

// The code is 0 when the script held, 1 when a command or expectation failed while running, and 2
// when the text itself was malformed.
struct Outcome {
  int code;
  std::string out, err;
};

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override {
    options.scenesDir = std::string(ROADHAUL_SOURCE_DIR) + "/tests/harness/fixtures/scenes";
    // Process id and test name together keep tests that run side by side out of each other's
    // store.
    options.saveDir = std::filesystem::temp_directory_path() /
                      ("roadhaul-script-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    options.fresh = true;
  }
  // remove_all accepts a folder that does not exist, so a test that wrote nothing needs no special
  // case.
  void TearDown() override { std::filesystem::remove_all(options.saveDir); }

  // The streams are read while the session is still alive, so nothing the scenes do during
  // teardown can appear in the result. "fixture.rh" is only a label, the one error messages put
  // before the line number.
  Outcome Play(const std::string& script) {
    app::Session session(options);
    std::ostringstream out, err;
    Outcome r;
    r.code = app::RunScript(session, script, "fixture.rh", out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  app::Options options;
};

// Successive expect lines do not use up the log: they all look at what the tap caused. `wait 0.1`
// starts a new window, where "added 2" is gone. The last tap goes by path and takes presses from 2
// to 4, so the button carries its own argument of 2.
TEST_F(Scripts, TapsByBoundOperationAndEveryExpectLooksAtTheWindowTheTapOpened) {
  Outcome r = Play(R"(# the Add button, found by what it is bound to
start menu
tap Counter.Add 2
expect value Counter.presses 2
expect log "added 2"
expect played Canvas/Click
expect value Counter.instance.presses 2
expect text Canvas/Title "Road Haul"
wait 0.1
expect nolog "added 2"
tap Canvas/Add
expect value Counter.presses 4
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// List indices count from zero, so steps[1] is the second of two. The tolerance form passes
// because 0.5 is 0.01 from 0.49, inside ~0.02. The value given to Far lies just within the range
// of a float and must be accepted; the failing cases try 1e39, just beyond it.
TEST_F(Scripts, SlidersFieldPathsIntoComponentsAndTheStoreWork) {
  Outcome r = Play(R"(key Driver string "Ann Lee"
start menu level 3
expect value LevelSelection.LevelNo 3
slide Canvas/Volume 0.25
expect value Counter.level 0.25
expect value Counter:Counter.steps[1] 2.5
expect value Counter.steps.Count 2
expect value Box:RigidBody.drag 0.25
set Box:RigidBody.drag 0.5
expect value Box:RigidBody.drag 0.49 ~0.02
expect value Counter.click "Canvas/Click:AudioSource"
expect key Driver "Ann Lee"
key Far float -3.4028234e38
expect key Far -3.4028234e38
expect nokey TotalCash
expect scene menu
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// `log` and `order` match part of a line, so "tick" counts three lines and "told" finds "told 3";
// `line` needs the whole text. `count 0` turns an expectation into a check for absence, here of
// "told 3" at error level.
TEST_F(Scripts, LogFormsCountWholeLinesAtTheirLevelAndTheirOrder) {
  Outcome r = Play(R"(start menu
call Counter.Tell 3
expect log tick count 3
expect log "told 3"
expect line info "tick 2"
expect line "tick 2" count 1
expect line warning "told 3"
expect line error "told 3" count 0
expect order "tick 1" "tick 3" told
expect nolog pong
# what a command causes in the next frame lands in its own window
call Counter.Later
expect line pong
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Time moves in frames of 1/60 s by default, so the first wait may end as late as 0.5 + 1/60,
// about 0.517, which is why the bound is 0.52. `max 0` passes because the condition is looked at
// before any time is spent. At `fps 10` a frame lasts 0.1 s, so the ten or so frames still missing
// from 40 fit within 3 s.
TEST_F(Scripts, ComparisonsAndWaitUntilFollowValuesOverTime) {
  Outcome r = Play(R"(start menu
tap Counter.Add 2
expect value Counter.presses != 3
expect value Counter.presses < 3
expect value Counter.presses >= 2
expect value Counter.presses == 2
wait until Time.gameTime >= 0.5
expect value Time.gameTime < 0.52
wait until Time.gameTime > 0.2 max 0
fps 10
frames 1
expect value Time.deltaTime 0.1
wait until Time.frame >= 40 max 3
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// The second `start menu` shows that a preset is spent by the load it was written for: presses is
// back at 0 and the title is active again.
TEST_F(Scripts, PresetsWriteTheNextLoadBeforeItComesToLifeOnce) {
  Outcome r = Play(R"(preset menu Counter.presses 7
preset menu Canvas/Title:activeSelf false
start menu
expect value Counter.bornWith 7
expect inactive Canvas/Title
start menu
expect value Counter.presses 0
expect active Canvas/Title
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// A reference to something destroyed reads as `none`. Being kept across loads does not protect
// Boot from an explicit destroy.
TEST_F(Scripts, DestroyTakesObjectsKeptOnesAndSingleComponents) {
  Outcome r = Play(R"(start menu
expect value Keeper.instance Boot:Keeper
destroy Boot
expect value Keeper.instance none
destroy Canvas/Click
expect value Counter.click none
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// A second launch in one run: what the first one saved (its scenes' last words too) is read back,
// process-wide values start again, the boot scene comes first.
TEST_F(Scripts, RelaunchSavesTearsDownAndStartsOverFromTheBootScene) {
  // launches reads 1 both times for different reasons: first from the initial boot, then because
  // the reset hook set it to 0 and the new Keeper raised it again.
  Outcome r = Play(R"(start menu
key Driver string Ann
tap Counter.Add 2
expect value Keeper.launches 1
app relaunch
expect scene boot
expect value Keeper.launches 1
expect key Driver Ann
expect key KeeperGone yes
start menu
expect value Counter.presses 0
)");
  EXPECT_EQ(r.code, 0) << r.err;
}

// `says` need only be a part of the error text, so a row quotes as much of the message as it cares
// about. `name` becomes part of the test's name and must be unique and alphanumeric.
struct Failing {
  const char* name;
  const char* script;
  int code;
  const char* says;
};

// GoogleTest finds this by argument lookup; without it a failing case would be printed as the raw
// bytes of the struct.
void PrintTo(const Failing& f, std::ostream* os) { *os << f.name; }

// Scripts already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class FailingScripts : public Scripts, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingScripts, EndWithTheirCodeAndNameTheLine) {
  Outcome r = Play(GetParam().script);
  EXPECT_EQ(r.code, GetParam().code);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingScripts,
    ::testing::Values(
        Failing{"ExpectThatDoesNotHold", "start menu\ntap Counter.Add 2\nexpect value Counter.presses 3\n", 1,
                "fixture.rh:3: expect value Counter.presses 3\n  expected 3, got 2"},
        Failing{"TapOnAHiddenButton", "start menu\ntap Canvas/Hidden\n", 1, "fixture.rh:2: tap Canvas/Hidden\n  cannot tap: 'Canvas/Hidden' is not active"},
        Failing{"PathThatLeadsNowhere", "start menu\nexpect value Counter.steps[7] 1\n", 1, "index 7 is outside the list of 2"},
        Failing{"LogLineFromAnEarlierWindow", "start menu\ntap Counter.Add 2\nframes 1\nexpect log \"added 2\"\n", 1,
                "fixture.rh:4"},
        Failing{"UnknownCommand", "start menu\nfly away\n", 2, "fixture.rh:2: fly away\n  malformed: unknown command 'fly'"},
        Failing{"BadNumber", "wait soon\n", 2, "fixture.rh:1: wait soon\n  malformed"},
        Failing{"UnclosedQuote", "expect text Canvas/Title \"Road\n", 2, "not closed"},
        // Numbers that end up floats must fit one.
        Failing{"SlideBeyondAFloat", "start menu\nslide Canvas/Volume 1e300\n", 2,
                "fixture.rh:2: slide Canvas/Volume 1e300\n  malformed: '1e300' is too large for a float"},
        Failing{"TouchBeyondAFloat", "touch down 0 5 -1e39\n", 2, "fixture.rh:1: touch down 0 5 -1e39\n  malformed"},
        Failing{"PinchBeyondAFloat", "touch pinch 10 10 1e39 20\n", 2, "'1e39' is too large for a float"},
        Failing{"StoreFloatBeyondAFloat", "key Cash float 1e39\n", 2, "fixture.rh:1: key Cash float 1e39\n  malformed"},
        Failing{"LineIsWholeNotASubstring", "start menu\ncall Counter.Tell 1\nexpect line tick\n", 1,
                "expected a log line that is \"tick\", 0 were written; the window's log: [info] tick 1; [warning] told 1"},
        Failing{"LineAtAnotherLevel", "start menu\ncall Counter.Tell 1\nexpect line error \"told 1\"\n", 1,
                "at error, 0 were written"},
        Failing{"LogCountThatDiffers", "start menu\ncall Counter.Tell 3\nexpect log tick count 2\n", 1,
                "expected 2 log lines containing \"tick\", 3 were written"},
        Failing{"OrderThatDiffers", "start menu\ncall Counter.Tell 2\nexpect order told \"tick 1\"\n", 1,
                "no line containing \"tick 1\" after the one containing \"told\""},
        Failing{"BadLevel", "expect line loud x\n", 2, "a level is info, warning or error"},
        Failing{"BadCount", "expect log x count -1\n", 2, "a count is a number 0 or more"},
        Failing{"ComparisonThatDoesNotHold", "start menu\ntap Counter.Add 2\nexpect value Counter.presses > 2\n", 1,
                "expected > 2, got 2"},
        Failing{"OrderOfAText", "start menu\nexpect value Canvas/Title:name < 3\n", 1, "is not one number"},
        Failing{"ComparisonWithNoNumber", "expect value Counter.presses < many\n", 2, "not a number to compare with <"},
        Failing{"UnknownComparison", "expect value Counter.presses =< 3 ~1\n", 2, "'=<' is not a comparison"},
        Failing{"WaitUntilRunsOut", "start menu\nwait until Counter.presses == 9 max 0.5\n", 1,
                "waited 0.5 s for Counter.presses 9; the last value was 0"},
        Failing{"WaitUntilAPathThatNeverLeads", "start menu\nwait until Nowhere:position 1,2,3 max 0.1\n", 1,
                "the path led nowhere: 'Nowhere:position': no object or type 'Nowhere'"},
        Failing{"WaitUntilBadMax", "wait until Time.frame > 3 max soon\n", 2, "max SECONDS: 'soon' is not a number of seconds"},
        Failing{"FpsOutOfRange", "fps 0\n", 2, "a whole number 1 to 1000"},
        Failing{"PresetThatDoesNotFit", "preset menu Counter.nothing 1\nstart menu\n", 1,
                "fixture.rh:2: start menu\n  preset menu Counter.nothing: 'Counter.nothing': Counter has no"},
        Failing{"PresetOfAnUnknownScene", "preset garage Counter.presses 1\n", 1, "no scene 'garage'"},
        Failing{"DestroyedComponentIsGone", "start menu\ndestroy Box:RigidBody\nexpect value Box:RigidBody.drag 0.25\n", 1,
                "'Box' has no RigidBody"},
        Failing{"DestroyAValue", "start menu\ndestroy Counter.presses\n", 1, "neither an object nor a component"},
        Failing{"UnknownExpectation", "expect colour Box red\n", 2, "unknown expectation 'colour' (there are: active,"},
        // Every duration has a ceiling: past it a slip of the keyboard would run for hours, and
        // past about 1.5e17 s the frame count would wrap and the wait would run no frame at all.
        Failing{"WaitPastTheLimit", "wait 100000000\n", 2, "'100000000' seconds is past the longest a command may run (3600 seconds)"},
        Failing{"WaitPastAFrameCount", "wait 1e20\n", 2, "fixture.rh:1: wait 1e20\n  malformed"},
        Failing{"FramesPastTheLimit", "frames 360001\n", 2, "'360001' frames is past the most a command may run"},
        Failing{"WalkPastTheLimit", "walk 3601\n", 2, "fixture.rh:1: walk 3601\n  malformed: '3601' seconds is past"},
        Failing{"DrivePastTheLimit", "drive 1e9\n", 2, "fixture.rh:1: drive 1e9\n  malformed"},
        Failing{"DragPastTheLimit", "touch drag 0 0 9 9 1e6\n", 2, "'1e6' seconds is past"},
        Failing{"PinchPastTheLimit", "touch pinch 5 5 10 20 86400\n", 2, "'86400' seconds is past"},
        // The mission has levels 0 to 4: another level would fault its set-up.
        Failing{"StartAtALevelTheGameLacks", "start menu level 99\n", 2, "level 99 is not a level of the game (0 to 4)"},
        Failing{"StartAtANegativeLevel", "start menu level -1\n", 2, "fixture.rh:1: start menu level -1\n  malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Its last words come when the program ends and the scenes are torn down.
class Farewell : public eng::Component {
  ROADHAUL_COMPONENT(Farewell)
 public:
  static void Describe(eng::TypeBuilder<Farewell>&) {}
  void OnDestroy() override {
    // The store is written ahead of the fault, so the value is set whatever the fault does to the
    // rest of this call.
    eng::World::Current().store().SetString("Farewell", "said");
    eng::RaiseFault("the last words");
  }
};
ROADHAUL_REGISTER(Farewell)

TEST_F(Scripts, WhatTheScenesDoAtTheEndIsSavedAndShown) {
  options.traceFile = options.saveDir / "trace.jsonl";
  // The trace file lies inside the save folder, so the folder is made before the session starts.
  std::filesystem::create_directories(options.saveDir);
  ::testing::internal::CaptureStderr();
  int code = -1;
  {
    // The closing brace of this block is what is being tested: it destroys the session while
    // stderr is still captured.
    app::Session session(options);
    std::ostringstream out, err;
    code = app::RunScript(session, "start menu\n", "fixture.rh", out, err);
    // Added after RunScript has returned, so its OnDestroy can come only from the teardown.
    if (code == 0) session.world().CreateObject("Farewell").Add<Farewell>();
  }
  // Fetched before the first ASSERT, because an ASSERT that fails leaves the test and would leave
  // stderr captured.
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(code, 0) << err;
  EXPECT_NE(err.find("Fault in Farewell on 'Farewell'"), std::string::npos) << err;
  EXPECT_NE(err.find("the last words"), std::string::npos) << err;
  // Opened anew from disk, so the value must have been saved and not merely set in memory.
  eng::PersistentStore store = eng::PersistentStore::Open(options.storeFile());
  EXPECT_EQ(store.GetString("Farewell"), "said");
  std::ifstream in(options.traceFile);
  const std::string trace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* seen : {R"("detail":"said","event":"store.set")", R"("event":"store.flush")", "the last words"})
    EXPECT_NE(trace.find(seen), std::string::npos) << seen << " in " << trace;
}

TEST_F(Scripts, AMalformedScriptRunsNothing) {
  // The first line is valid and would write the store if it ran. That no store file exists shows
  // the whole script is parsed before its first command.
  Outcome r = Play("key Marker int 1\nbogus\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(std::filesystem::exists(options.storeFile()));
}

TEST_F(Scripts, TheTraceHasAHeadAndOneJsonLinePerChange) {
  options.traceFile = options.saveDir / "trace.jsonl";
  std::filesystem::create_directories(options.saveDir);
  Outcome r = Play("start menu\ntap Counter.Add 2\nkey Driver string Ann\napp quit\nexpect value Counter.presses 99\n");
  ASSERT_EQ(r.code, 0) << r.err;  // nothing runs after the app quits
  std::ifstream in(options.traceFile);
  std::string line, all;
  // The head is read apart from the loop because it has none of the event fields checked there.
  std::getline(in, line);
  EXPECT_EQ(line, R"({"fps":60,"roadhaul_trace":1})");
  while (std::getline(in, line)) {
    // A line that is not complete JSON makes parse throw, which fails the test.
    auto j = nlohmann::json::parse(line);
    EXPECT_TRUE(j.contains("frame") && j.contains("time") && j.contains("event")) << line;
    // Folds an event to "event subject|". The bar closes the subject, so a longer one cannot match
    // by its beginning; an event without a subject keeps the space, as in "store.flush |".
    all += j["event"].get<std::string>() + " " + j.value("subject", "") + "|";
  }
  for (const char* seen : {"scene.loaded menu|", "ui.click Canvas/Add|", "audio.play Canvas/Click|", "log info|",
                           "store.set Driver|", "store.flush |"})
    EXPECT_NE(all.find(seen), std::string::npos) << seen << " in " << all;
}

}  // namespace
