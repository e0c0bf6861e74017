// The run's pictures of the mission: the level map stands where the scene puts things, and a
// level-0 autoplay gives a timeline trace that nests, a path on the map and a page that a real
// browser opens from disk without a console error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/engine/png_file.h"

#include "app/harness/report.h"
#include "app/mission/autoplay.h"
#include "app/mission/level_map.h"
#include "state/statics.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test runs at the same time out of each other's files. The
// directory stays until the caller removes it: the map test at its end, the level-0 run in its
// suite teardown.
fs::path Scratch(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("roadhaul-pictures-" + std::to_string(::getpid()) + "-" + name);
  fs::create_directories(dir);
  return dir;
}

// The source directory is compiled in, so the scenes are found whatever directory the test is
// started from.
app::Options ShippedScenes() {
  app::Options o;
  o.scenesDir = std::string(ROADHAUL_SOURCE_DIR) + "/scenes";
  return o;
}

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  // Pixels lie row by row, four bytes each: in an image 100 wide, (3, 2) starts at byte (2 * 100 +
  // 3) * 4 = 812. The coordinates are not checked, and the file's own alpha is dropped for 255.
  app::Rgba At(int x, int y) const {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], 255};
  }
};

Image Load(const fs::path& png) {
  testpng::Image read = testpng::Read(png);
  Image img;
  img.w = read.w;
  img.h = read.h;
  img.px = std::move(read.px);
  return img;
}

// `fill` laid over the map's ground at its own opacity.
app::Rgba Over(app::Rgba fill, app::Rgba ground) {
  // The bytes widen to int, so f - g may be negative. A channel of 0 at opacity 170 over a ground
  // of 240 gives 240 - 240 * 170 / 255 = 80.
  const auto mix = [&](uint8_t f, uint8_t g) { return static_cast<uint8_t>(std::lround(g + (f - g) * fill.a / 255.0)); };
  return {mix(fill.r, ground.r), mix(fill.g, ground.g), mix(fill.b, ground.b), 255};
}
// The largest difference of a single channel, not a sum, so a tolerance of 12 lets red, green and
// blue each be off by 12. Alpha plays no part.
int Distance(app::Rgba a, app::Rgba b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(LevelMap, Level0HasItsVolumesWhereTheSceneStandsThem) {
  app::LevelPicture pic;
  std::string error, warning;
  ASSERT_TRUE(app::MakeLevelMap(ShippedScenes(), 0, pic, error)) << error;
  const fs::path dir = Scratch("map");
  ASSERT_TRUE(app::RenderPng(pic.drawing, dir / "level0.png", error, warning)) << error;
  const Image img = Load(dir / "level0.png");
  // The file holds more than the drawing: the legend column adds width and the title band adds
  // height. That is why the lookups below shift y by the band.
  ASSERT_EQ(img.w, pic.drawing.width + app::kLegendColumn);
  ASSERT_GE(img.h, pic.drawing.height + app::kTitleBand);
  const app::Rgba ground = pic.drawing.background;

  struct Place {
    const char* what;
    double x, z;
    app::Rgba expected;
  };
  const app::Rgba left{0, 150, 210, 170}, pick{40, 170, 60, 170}, drop{215, 45, 35, 170}, right{90, 80, 220, 170};
  // The turned end lies 4.5 along the cue's own +x axis: cos 36 and sin 36 degrees give offsets of
  // 3.64 and 2.65 from (-30, 125). The next probe mirrors the z offset, so a map that turned the
  // cue the wrong way, or not at all, fails.
  const Place places[] = {
      {"the left-turn cue at (0, 25), 10 x 6", 2, 26, Over(left, ground)},
      {"the trailer pick-up at (0, 55)", 2, 56, Over(pick, ground)},
      {"the drop at (-60, 170), 14 x 14", -55, 175, Over(drop, ground)},
      // The right-turn cue at (-30, 125) is turned -36 degrees: its +x end lies toward +z.
      {"the right-turn cue's turned end", -26.36, 127.65, Over(right, ground)},
      {"beside that end, had it not been turned", -26.36, 122.35, ground},
      {"open ground west of the route", -43, 63, ground},
  };
  for (const Place& p : places) {
    const app::Point px = pic.frame.Pixel(p.x, p.z);
    // The frame maps scene x and z to the drawing's pixels, which know nothing of the title band
    // above them.
    const app::Rgba seen = img.At(static_cast<int>(px.x), static_cast<int>(px.y) + app::kTitleBand);
    EXPECT_LE(Distance(seen, p.expected), 12) << p.what << ": saw " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
  }
  // The anchors and markers by their list index, and the panels the report follows.
  std::set<std::string> labels;
  for (const app::Shape& s : pic.drawing.shapes) labels.insert(s.text);
  for (const char* label : {"Man[0]", "Truck[1]", "Truck[2]", "Parking[0]", "Parking[1]"}) EXPECT_TRUE(labels.count(label)) << label;
  EXPECT_TRUE(std::any_of(pic.watched.begin(), pic.watched.end(), [](const auto& w) { return w.what == "complete panel"; }));

  std::string bad;
  EXPECT_FALSE(app::MakeLevelMap(ShippedScenes(), 9, pic, bad));
  EXPECT_NE(bad.find("there is no level 9"), std::string::npos) << bad;
  fs::remove_all(dir);
}

// One level-0 autoplay for the rest: its chrome-format trace and the lines it kept.
class Level0Run : public ::testing::Test {
 protected:
  // Runs once for the suite, so the three tests share one autoplay. A failed run is not reported
  // here; each test asserts code_ first and prints the milestones with it.
  static void SetUpTestSuite() {
    dir_ = new fs::path(Scratch("run"));
    records_ = new app::TraceRecords;
    app::Options o = ShippedScenes();
    o.saveDir = *dir_;
    o.fresh = true;
    o.traceFile = *dir_ / "trace.json";
    o.traceFormat = app::TraceFormat::Chrome;
    // The same run fills the trace file and these records: the JSON test reads the file, the map
    // and the report use the records.
    o.keepTrace = records_;
    // Reset before the run and again after it, so that neither earlier tests' statics reach the
    // game nor the game's reach later tests.
    statics::ResetStatics();
    std::ostringstream out;
    code_ = app::Autoplay(o, "5_GamePlay", 0, out);
    milestones_ = out.str();
    statics::ResetStatics();
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
    delete records_;
  }
  static inline fs::path* dir_ = nullptr;
  static inline app::TraceRecords* records_ = nullptr;
  // Not 0 until the autoplay has returned, so a test can't take a run that never happened for a
  // good one.
  static inline int code_ = -1;
  static inline std::string milestones_;
};

TEST_F(Level0Run, TheChromeTraceIsJsonAndEveryDurationEndsInsideWhatItBeganIn) {
  ASSERT_EQ(code_, 0) << milestones_;
  std::ifstream in(*dir_ / "trace.json");
  const nlohmann::json events = nlohmann::json::parse(in);
  ASSERT_TRUE(events.is_array());
  // One stack of open names for each thread. B a, B b, E b, E a passes; B a, B b, E a stops at the
  // E, because b is on top.
  std::map<int, std::vector<std::string>> open;
  std::set<std::string> sequences, counters;
  for (const auto& e : events) {
    // The events are const, and reading a missing key of a const JSON object is undefined, so the
    // keys are checked before any is read.
    ASSERT_TRUE(e.contains("ph") && e.contains("pid") && e.contains("tid") && e.contains("name")) << e;
    const int tid = e["tid"];
    if (e["ph"] == "B") {
      open[tid].push_back(e["name"]);
      if (e.value("cat", "") == "sequence") sequences.insert(e["name"]);
    } else if (e["ph"] == "E") {
      ASSERT_FALSE(open[tid].empty()) << e;
      ASSERT_EQ(open[tid].back(), e["name"]) << e;
      open[tid].pop_back();
    } else if (e["ph"] == "C") {
      counters.insert(e["name"]);
    }
  }
  // A name left on a stack is a duration that began and never ended.
  for (const auto& [tid, names] : open) EXPECT_TRUE(names.empty()) << "thread " << tid;
  for (const char* s : {"StartWait", "UpdateWork"}) EXPECT_TRUE(sequences.count(s)) << s;
  EXPECT_TRUE(counters.count("vehicle speed"));
}

TEST_F(Level0Run, TheMapShowsThePathWithADotAtEachMilestone) {
  ASSERT_EQ(code_, 0) << milestones_;
  app::LevelPicture pic;
  std::string error;
  ASSERT_TRUE(app::MakeLevelMap(ShippedScenes(), 0, pic, error)) << error;
  // Draws the run into the picture made just above and returns the milestones it placed; their
  // order counts in the comparison.
  const std::vector<app::RunMilestone> placed = app::DrawRun(pic, *records_, "level 0");
  std::vector<std::string> what;
  for (const auto& m : placed) what.push_back(m.what);
  EXPECT_EQ(what, (std::vector<std::string>{"opening over", "boarded", "engine on", "trailer coupled", "stage reached: the drop",
                                            "level complete"}));
  int w = 0, h = 0;
  std::string warning;
  const std::vector<uint8_t> px = app::RenderPixels(pic.drawing, w, h, warning);
  // The drive goes up the road at x = 0 between the turn cue and the pick-up.
  const app::Point at = pic.frame.Pixel(0, 40);
  // The row length is the w that RenderPixels set for the whole picture, not the drawing's width;
  // with the latter the lookup would land in another row.
  const uint8_t* p = &px[(static_cast<size_t>(at.y + app::kTitleBand) * w + static_cast<size_t>(at.x)) * 4];
  EXPECT_LE(Distance({p[0], p[1], p[2], 255}, Over({20, 90, 200, 230}, pic.drawing.background)), 40)
      << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
}

// Headless Chromium from the Debian package; "" where there is none.
std::string Browser() {
  // A set variable wins without a look at whether the file can be run; an empty one counts as
  // unset.
  if (const char* env = std::getenv("ROADHAUL_CHROMIUM"); env && *env) return env;
  for (const char* b : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (::access(b, X_OK) == 0) return b;
  return {};
}

struct Opened {
  int status = -1;
  std::string dom, console;
  Image shot;
};

// Opens `page` from disk, with no network, into a 1280 x 1800 screenshot and its DOM.
Opened OpenInBrowser(const std::string& browser, const fs::path& page, const fs::path& dir) {
  const fs::path profile = dir / "profile", shot = dir / "shot.png", dom = dir / "dom.html", log = dir / "browser.log";
  // Both calls in the report test use the same directory. Without this a browser that fails could
  // leave the earlier screenshot to be read as its own.
  fs::remove_all(profile);
  fs::remove(shot);
  std::string cmd = "'" + browser + "' --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                    " --disable-component-update --disable-sync --enable-logging=stderr --v=0 --window-size=1280,1800";
  // Chromium refuses to start as root with its sandbox on.
  if (::geteuid() == 0) cmd += " --no-sandbox";
  // The DOM comes on standard output and the log on standard error, so each goes to its own file.
  cmd += " --user-data-dir='" + profile.string() + "' --screenshot='" + shot.string() + "' --dump-dom 'file://" +
         fs::absolute(page).string() + "' >'" + dom.string() + "' 2>'" + log.string() + "' </dev/null";
  Opened o;
  o.status = std::system(cmd.c_str());
  std::ifstream d(dom), l(log);
  std::stringstream ds, ls;
  ds << d.rdbuf();
  o.dom = ds.str();
  // The browser's other chatter is dropped, so an empty result means no console message, whatever
  // its level.
  for (std::string line; std::getline(l, line);)
    if (line.find(":CONSOLE") != std::string::npos) o.console += line + "\n";
  o.shot = Load(shot);
  return o;
}

TEST_F(Level0Run, TheReportOpensInABrowserFromDiskWithoutAConsoleError) {
  ASSERT_EQ(code_, 0) << milestones_;
  const fs::path page = *dir_ / "run.html";
  std::string error;
  ASSERT_TRUE(app::WriteReport(ShippedScenes(), *records_, "roadhaul autoplay --level 0", "exit 0 (ok)", page, error)) << error;
  EXPECT_LT(fs::file_size(page), 2u << 20) << "a whole level-0 run's page stays under 2 MB";
  std::ifstream in(page);
  std::stringstream html;
  html << in.rdbuf();
  EXPECT_NE(html.str().find("<svg class=\"map\""), std::string::npos) << "the level map is on the page";

  // The page's size and map are checked before this point, so they are tested even where the rest
  // is skipped.
  const std::string browser = Browser();
  if (browser.empty()) GTEST_SKIP() << "no headless Chromium found (the Debian package chromium; scripts/setup.sh installs it)";
  const Opened opened = OpenInBrowser(browser, page, *dir_);
  ASSERT_EQ(opened.status, 0) << "the browser failed";
  EXPECT_EQ(opened.console, "") << "console messages";
  EXPECT_NE(opened.dom.find("Scenes in order"), std::string::npos) << opened.dom.substr(0, 400);
  ASSERT_GT(opened.shot.w, 0) << "no screenshot";
  // Not an empty page: the summary, the timeline and the map's ground cover a good share of it.
  const app::Rgba page_background = opened.shot.At(2, 2);
  // Every fourth pixel both ways: 1280 x 1800 gives 320 * 450 = 144000 samples, of which more than
  // 28800 must differ from the corner by over 8 in some channel.
  size_t drawn = 0, all = 0;
  for (int y = 0; y < opened.shot.h; y += 4)
    for (int x = 0; x < opened.shot.w; x += 4, ++all) drawn += Distance(opened.shot.At(x, y), page_background) > 8;
  EXPECT_GT(drawn, all / 5) << "the page looks empty: " << drawn << " of " << all << " samples drawn";

  // The check itself hears a page that logs to the console.
  const fs::path broken = *dir_ / "broken.html";
  std::ofstream(broken) << "<!DOCTYPE html><p>x</p><script>console.error('broken page')</script>";
  // Without this, a change in how the browser writes its log would leave the console check above
  // passing on nothing.
  EXPECT_NE(OpenInBrowser(browser, broken, *dir_).console.find("broken page"), std::string::npos);
}

}  // namespace
