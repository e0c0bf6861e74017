// The run's pictures on the harness's side: the trace's extra lines leave the default trace as it
// was, the timeline format nests its durations, the report page holds its lanes and summary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/harness/chrome_trace.h"
#include "app/harness/report.h"
#include "app/harness/run_pictures.h"
#include "app/harness/script.h"
#include "app/harness/session.h"

namespace {

namespace fs = std::filesystem;

// The fixture's "Box" as a followed role, so that samples have something to say.
const app::RunPicturesRegistrar kBox(
    {{"box", [](eng::World& w) -> std::optional<app::Sample> {
        eng::SceneObject* box = w.FindObject("Box");
        // A scene without a Box has nothing to sample, and the empty optional says so.
        if (!box) return std::nullopt;
        // The second value is a fixed number, since the tests here look only for the position
        // sample.
        return app::Sample{box->position(), 12.5f};
      }}},
    nullptr, nullptr);

// Returns the lines without their line breaks. A last line that lacks one is still included, and a
// file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives each test a folder of its own, which serves as the save folder and also holds the traces,
// so removing it clears both.
class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    options.scenesDir = std::string(ROADHAUL_SOURCE_DIR) + "/tests/harness/fixtures/scenes";
    dir = fs::temp_directory_path() / ("roadhaul-pictures-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    options.saveDir = dir;
    options.fresh = true;
  }
  void TearDown() override { fs::remove_all(dir); }
  // Plays a script in a session that ends with the call, so a test reads the trace only once that
  // session is gone. What the script prints is dropped; the exit code is the only result.
  int Play(const app::Options& o, const std::string& script) {
    app::Session session(o);
    std::ostringstream out, err;
    return app::RunScript(session, script, "fixture.rh", out, err);
  }
  app::Options options;
  fs::path dir;
};

// Mixes a tap, a key write, a slider and a relaunch with waits, so that comparing the two traces
// covers more than an idle scene.
const char* kScript = "start menu\ntap Counter.Add 2\nwait 1\nkey Driver string Ann\nslide Canvas/Volume 0.5\napp relaunch\nwait 0.5\n";

TEST_F(Pictures, TheExtraLinesComeOnlyWhenAskedAndLeaveEveryOtherLineAsItWas) {
  app::Options plain = options;
  plain.traceFile = dir / "plain.jsonl";
  ASSERT_EQ(Play(plain, kScript), 0);
  fs::remove(options.storeFile());  // the same start for both
  app::Options extra = options;
  extra.traceFile = dir / "extra.jsonl";
  app::TraceRecords kept;
  // Apart from the file name, this is the only setting that differs from the plain run, so it is
  // what brings in the extra lines. The session writes through the pointer, so kept has to outlive
  // it.
  extra.keepTrace = &kept;
  ASSERT_EQ(Play(extra, kScript), 0);

  const std::vector<std::string> before = Lines(plain.traceFile), after = Lines(extra.traceFile);
  std::vector<std::string> others;
  int samples = 0;
  // Sorts the lines by the start of their event name: the extra kinds are only counted, while the
  // others are collected in order and must equal the plain trace line for line.
  for (const std::string& line : after) {
    const auto j = nlohmann::json::parse(line);
    const std::string event = j.value("event", "");
    if (event.starts_with("sample.") || event.starts_with("sequence.") || event.starts_with("run.")) ++samples;
    else others.push_back(line);
  }
  EXPECT_EQ(others, before);
  for (const std::string& line : before) EXPECT_EQ(line.find("\"sample."), std::string::npos) << line;
  // Every 0.25 s of game time: a second and more of the menu at 60 frames a second.
  EXPECT_GE(samples, 8);
  ASSERT_EQ(kept.size() + 1, after.size());  // the file has its head line too
  // The kept records and the file must end on the same event, so neither stops short of the other.
  EXPECT_EQ(kept.back().event, nlohmann::json::parse(after.back())["event"]);
  bool sampled = false;
  // Looks for the role registered at the top, which shows that a registered sampler is really
  // called during a run.
  for (const app::TraceRecord& r : kept) sampled |= r.event == "sample.position" && r.subject == "box";
  EXPECT_TRUE(sampled);
}

// Begin and end events on one thread pair up like a stack, so two durations that overlap without
// nesting need different threads. Here sequence 1 runs from 0.1 to 0.3 and sequence 2 from 0.2 to
// 0.6: on one thread, the end at 0.3 would meet sequence 2 on top.
TEST_F(Pictures, TheChromeFormatIsOneJsonArrayWhoseDurationsNestOnEveryThread) {
  const fs::path file = dir / "trace.json";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_TRUE(f);
  {
    // The inner block ends the writer's life before fclose closes the file it writes to.
    app::ChromeTraceWriter w(f, 60);
    w.Write(0, 0.0, "scene.loaded", "boot", "0");
    w.Write(1, 0.1, "sequence.start", "A:Gameplay", "1 StartWait");
    w.Write(2, 0.2, "sequence.start", "A:Gameplay", "2");  // unnamed, and it outlives the first
    w.Write(3, 0.3, "sequence.end", "A:Gameplay", "1 StartWait");
    w.Write(3, 0.3, "sequence.start", "B:Player", "3 EndWait");  // not on the lane freed this instant
    w.Write(4, 0.4, "sample.speed", "vehicle", "42.5");
    w.Write(4, 0.4, "time.scale", "", "0.5");
    w.Write(5, 0.5, "scene.loaded", "menu", "1");
    w.Write(5, 0.5, "log", "error", "Fault in \"X\"");
    w.Write(6, 0.6, "sequence.end", "A:Gameplay", "2");
    w.Write(7, 0.7, "sequence.end", "A:Gameplay", "99");  // never began: left out
    w.End();                                               // EndWait still runs: ended here
  }
  std::fclose(f);
  std::ifstream in(file);
  const nlohmann::json events = nlohmann::json::parse(in);  // throws on anything but JSON
  ASSERT_TRUE(events.is_array());
  // Replays the events as a viewer would: open holds a stack of running names for each thread, and
  // lastTs the latest time seen there.
  std::map<int, std::vector<std::string>> open;
  std::map<int, double> lastTs;
  int begins = 0, counters = 0, instants = 0;
  for (const auto& e : events) {
    const std::string ph = e["ph"];
    const int tid = e["tid"];
    // Metadata events describe the trace and are no moment in it, so they stay out of the time
    // order check.
    if (ph != "M") {
      EXPECT_GE(e["ts"].get<double>(), lastTs[tid]) << e;
      lastTs[tid] = e["ts"];
    }
    if (ph == "B") {
      open[tid].push_back(e["name"]);
      ++begins;
    } else if (ph == "E") {
      ASSERT_FALSE(open[tid].empty()) << "an end without its begin: " << e;
      // The end must name the duration begun last on its thread; any other name means that two
      // durations cross.
      EXPECT_EQ(open[tid].back(), e["name"]) << e;
      open[tid].pop_back();
    } else if (ph == "C") {
      ++counters;
    } else if (ph == "i") {
      ++instants;
      if (e["name"] == "log") {
        EXPECT_EQ(e["args"]["detail"], "Fault in \"X\"");
      }
    }
  }
  // The scenes and EndWait have no end event in the input, so the writer has to supply their ends
  // for the stacks to come out empty.
  for (const auto& [tid, names] : open) EXPECT_TRUE(names.empty()) << "thread " << tid << " left open";
  EXPECT_EQ(begins, 5);  // two scenes, three sequences
  // One comes from the speed sample and one from the time scale.
  EXPECT_EQ(counters, 2);
  EXPECT_EQ(instants, 3);  // the scene loads stay events of their own, and the log line
  for (const auto& e : events) {
    if (e["ph"] == "C" && e["name"] == "vehicle speed") {
      EXPECT_EQ(e["args"]["km/h"], 42.5);
    }
  }
}

TEST_F(Pictures, ReadingATraceFindsItsLinesAndSaysWhatIsWrong) {
  struct Case {
    const char* text;
    bool ok;
    size_t lines;
    const char* said;  // in the error or the warning
  };
  const Case cases[] = {
      {"{\"fps\":30,\"roadhaul_trace\":1}\n{\"frame\":1,\"time\":0.5,\"event\":\"log\",\"subject\":\"info\",\"detail\":\"hi\"}\n", true, 1, ""},
      {"{\"fps\":30,\"roadhaul_trace\":1}\n{\"frame\":1,\"time\":0.5,\"event\":\"log\"}\n{\"frame\":2,\"ti", true, 1, ":3: the last line is cut short"},
      {"{\"fps\":30,\"roadhaul_trace\":1}\n{\"frame\":1}\n{\"frame\":2,\"time\":1,\"event\":\"log\"}\n", false, 0, ":2: not a trace line"},
      {"[{\"ph\":\"M\"}]\n", false, 0, ":1: not a roadhaul trace"},
      {"", false, 0, "empty"},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / "t.jsonl";
    std::ofstream(file) << c.text;
    app::TraceRecords records;
    int fps = 0;
    std::string error, warning;
    EXPECT_EQ(app::ReadTrace(file, records, fps, error, warning), c.ok) << c.text;
    EXPECT_EQ(records.size(), c.lines) << c.text;
    // Error and warning are joined because the expected result already tells which of them
    // applies. An empty text is found in any string, so the first case asks nothing of the
    // message.
    EXPECT_NE((error + warning).find(c.said), std::string::npos) << error << warning;
    if (c.ok) {
      EXPECT_EQ(fps, 30);
    }
  }
  app::TraceRecords records;
  int fps;
  std::string error, warning;
  EXPECT_FALSE(app::ReadTrace(dir / "none.jsonl", records, fps, error, warning));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// A short run as its trace tells it: two scenes, a slow-motion stretch, an interstitial, a store
// write, a warning and a fault, samples of the vehicle, a milestone.
app::TraceRecords FixtureRun() {
  // Each record holds frame, time, event, subject and detail, in order of time. The last one, at
  // frame 180 and 6.0 s, is where the report's totals of 180 frames and 6.00 s come from.
  app::TraceRecords r = {
      {0, 0.0, "scene.loaded", "1_Boot", "0"},
      {30, 0.5, "scene.loaded", "5_GamePlay", "3"},
      {60, 1.0, "sample.speed", "vehicle", "0.0"},
      {75, 1.25, "sample.speed", "vehicle", "30.0"},
      {90, 1.5, "time.scale", "", "0.5"},
      {100, 2.0, "ad.shown", "interstitial", "unit-1"},
      {130, 3.5, "ad.closed", "interstitial", "closed"},
      {140, 4.0, "store.set", "level0", "1"},
      {150, 4.5, "log", "warning", "a <warning>"},
      {160, 5.0, "log", "error", "Fault in Player on 'Truck' (frame): missing reference"},
      {170, 5.5, "run.milestone", "", "level complete"},
      {180, 6.0, "time.scale", "", "1"},
  };
  return r;
}

TEST_F(Pictures, TheReportHoldsItsSummaryAndLanesAndFetchesNothing) {
  const app::TraceRecords records = FixtureRun();
  app::ReportInput in;
  in.command = "roadhaul autoplay --level 0";
  in.result = "exit 0 (ok)";
  // The input holds only a pointer, so the records must live until the report is built.
  in.records = &records;
  // With no map given, this note is printed after "No map:" as the reason.
  in.mapNote = "none in this test";
  const std::string html = app::BuildReport(in);
  // The fault is logged as an error but counted apart, hence one fault and no errors. The two ad
  // records at 2.0 and 3.5 become one bar whose title gives both times, and the angle brackets in
  // the warning must come out escaped.
  for (const char* expected : {
           "Scenes in order: 1_Boot (0.00 s) &rarr; 5_GamePlay (0.50 s)",
           "game time<b>6.00 s</b>", "frames<b>180 at 60 fps</b>", "result<b>exit 0 (ok)</b>",
           "faults<b>1</b>", "errors<b>0</b>", "warnings<b>1</b>",
           ">scene<", ">panels, cutscenes<", ">vehicle speed<", ">time scale<", ">ads on screen<", ">store writes<",
           ">warnings, errors<", ">milestones<",
           "<title>5_GamePlay from 0.50 s</title>", "<title>1.25 s: 30.00 km/h</title>", "<title>1.50 s: 0.50 x</title>",
           "<title>interstitial: 2.00 s to 3.50 s (closed)</title>", "<title>4.00 s: level0 = 1</title>",
           "<title>4.50 s: warning: a &lt;warning&gt;</title>", "<title>5.50 s: level complete</title>",
           "No map: none in this test"}) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
  EXPECT_NE(html.find("Fault in Player on 'Truck' (frame): missing reference"), std::string::npos);
  EXPECT_EQ(html.find(">weather<"), std::string::npos) << "no weather lane without weather events";
  // The page has to be complete in one file. Each of these fragments would be a script, a link or
  // a load from elsewhere.
  for (const char* fetch : {"<script", "src=", "href=", "url(", "@import", "http:", "https:"})
    EXPECT_EQ(html.find(fetch), std::string::npos) << fetch;
}

}  // namespace
