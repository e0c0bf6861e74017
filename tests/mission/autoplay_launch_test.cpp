// `roadhaul autoplay` from launch on the shipped scenes: the first-launch route and then the
// later-launch route on the same store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/mission/autoplay.h"
#include "engine/data/store.h"
#include "state/keys.h"
#include "state/statics.h"

namespace {

// Matches each step right after the "] " that closes the time stamp, and only as the beginning of
// the message, so "level 0" also accepts a longer line. The search goes on from the last match, so
// a step found only earlier in the text counts as missing. A failed ASSERT leaves just this
// helper, not the test calling it.
void InOrder(const std::string& text, const std::vector<std::string>& steps) {
  size_t at = 0;
  for (const std::string& m : steps) {
    const size_t found = text.find("] " + m, at);
    ASSERT_NE(found, std::string::npos) << "'" << m << "' missing or out of order in:\n" << text;
    at = found;
  }
}

TEST(AutoplayFromLaunch, FreshInstallTakesTheIntroRouteAndTheNextLaunchTheShortOne) {
  // These statics belong to the process, so they are cleared before the run and again at the end,
  // to keep other tests from seeing them.
  statics::ResetStatics();
  app::Options options;
  options.scenesDir = std::string(ROADHAUL_SOURCE_DIR) + "/scenes";
  options.saveDir = std::filesystem::temp_directory_path() / ("roadhaul-launch-" + std::to_string(::getpid()));
  options.fresh = true;
  std::ostringstream first;
  ASSERT_EQ(app::AutoplayFromLaunch(options, first), 0) << first.str();
  InOrder(first.str(), {"boot", "first-launch intro", "splash", "menu: Pannel[0] FirstStart", "first-run notice accepted",
                        "level selection", "level 0", "level complete", "level 1"});
  EXPECT_NE(first.str().find("[    6."), std::string::npos) << "the intro comes 6 s after launch";
  eng::PersistentStore store = eng::PersistentStore::Open(options.storeFile());
  // These keys, left by the first launch, are on disk before the second begins.
  for (const char* key : {"For_1_Animation", "Once", "Control", "Texture0", "Wheel0", "level0"})
    EXPECT_EQ(store.GetInt(key), 1) << key;

  // Stands in for a new process: statics go back to their start while the store stays, since fresh
  // is now false. The store alone must then select the shorter route.
  statics::ResetStatics();
  options.fresh = false;
  std::ostringstream second;
  ASSERT_EQ(app::AutoplayFromLaunch(options, second), 0) << second.str();
  InOrder(second.str(), {"boot", "splash", "menu: Pannel[1] Profile", "profile completed", "level selection", "level 0"});
  EXPECT_EQ(second.str().find("intro"), std::string::npos) << second.str();
  std::filesystem::remove_all(options.saveDir);
  statics::ResetStatics();
}

// The same two routes in one run: the second launch goes through the relaunch path of
// `app relaunch`, so nothing of the first run's process-wide state may leak into it.
TEST(AutoplayFromLaunch, ASecondLaunchInTheSameRunTakesTheLaterLaunchRoute) {
  statics::ResetStatics();
  app::Options options;
  options.scenesDir = std::string(ROADHAUL_SOURCE_DIR) + "/scenes";
  options.saveDir = std::filesystem::temp_directory_path() / ("roadhaul-relaunch-" + std::to_string(::getpid()));
  options.fresh = true;
  std::ostringstream out;
  // The last argument asks for two launches within one call; the statics are not reset by the test
  // in between.
  ASSERT_EQ(app::AutoplayFromLaunch(options, out, 2), 0) << out.str();
  const std::string text = out.str();
  const size_t second = text.find("-- launch 2");
  // Must stop the test here, since substr would throw if given npos as its start.
  ASSERT_NE(second, std::string::npos) << text;
  // Cut at the marker so that a step of the second launch cannot satisfy a check on the first.
  InOrder(text.substr(0, second), {"boot", "first-launch intro", "splash", "menu: Pannel[0] FirstStart"});
  const std::string later = text.substr(second);
  InOrder(later, {"boot", "splash", "menu: Pannel[1] Profile", "profile completed", "level selection", "level 0",
                  "level complete"});
  EXPECT_EQ(later.find("intro"), std::string::npos) << later;
  EXPECT_NE(later.find("[    0.00 s] boot"), std::string::npos) << "the game clock starts again at launch";
  std::filesystem::remove_all(options.saveDir);
  statics::ResetStatics();
}

}  // namespace
