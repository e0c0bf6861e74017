// `roadhaul autoplay` on the shipped scenes: every level gets as far as it is built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/mission/autoplay.h"
#include "engine/data/store.h"
#include "state/keys.h"
#include "state/statics.h"

namespace {

struct Case {
  int level;
  std::vector<std::string> milestones;
};

class Autoplay : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    statics::ResetStatics();
    options.scenesDir = std::string(ROADHAUL_SOURCE_DIR) + "/scenes";
    options.saveDir = std::filesystem::temp_directory_path() /
                      ("roadhaul-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().level));
    options.fresh = true;
  }
  void TearDown() override {
    std::filesystem::remove_all(options.saveDir);
    statics::ResetStatics();
  }
  app::Options options;
};

TEST_P(Autoplay, ReachesEachMilestoneInOrder) {
  std::ostringstream out;
  ASSERT_EQ(app::Autoplay(options, "5_GamePlay", GetParam().level, out), 0) << out.str();
  const std::string text = out.str();
  size_t at = 0;
  for (const std::string& m : GetParam().milestones) {
    const size_t found = text.find("] " + m + "\n", at);
    ASSERT_NE(found, std::string::npos) << "'" << m << "' missing or out of order in:\n" << text;
    at = found;
  }
  eng::PersistentStore store = eng::PersistentStore::Open(options.storeFile());
  for (int L = 0; L < 5; ++L)
    EXPECT_EQ(store.HasKey(keys::Level(L)), GetParam().level == 0 && L == 0) << "level key " << L;
}

const std::vector<std::string> kOpening = {"opening over", "boarded", "engine on"};

std::vector<std::string> With(std::vector<std::string> more) {
  std::vector<std::string> all = kOpening;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(Levels, Autoplay,
                         ::testing::Values(Case{0, With({"trailer coupled", "stage reached: the drop", "level complete"})},
                                           Case{1, With({"trailer coupled", "stage reached"})},
                                           Case{2, With({"stage reached"})},
                                           Case{3, With({"trailer coupled", "stage reached"})},
                                           Case{4, With({"trailer coupled", "stage reached"})}));

}  // namespace
