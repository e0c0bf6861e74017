// `roadhaul autoplay` on the shipped scenes: every level plays from its opening to its complete panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/mission/autoplay.h"
#include "engine/data/store.h"
#include "state/keys.h"
#include "state/statics.h"

namespace {

// Milestones are whole messages in the order they must appear; lines between them are allowed.
struct Case {
  int level;
  std::vector<std::string> milestones;
};

class Autoplay : public ::testing::TestWithParam<Case> {
 protected:
  // Statics are cleared before the options are filled, so a level played earlier in the same
  // process cannot influence this one. The level number in the folder name keeps the cases apart.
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
  // The run has to finish on this line; a milestone check alone would accept further output after
  // it.
  ASSERT_TRUE(text.ends_with("] level complete\n")) << text;
  size_t at = 0;
  for (const std::string& m : GetParam().milestones) {
    // The line break makes this a match of the whole message: "stage reached" does not accept
    // "stage reached: the drop", which is why level 0 spells it out.
    const size_t found = text.find("] " + m + "\n", at);
    ASSERT_NE(found, std::string::npos) << "'" << m << "' missing or out of order in:\n" << text;
    at = found;
  }
  eng::PersistentStore store = eng::PersistentStore::Open(options.storeFile());
  // The store began empty, so exactly one of the five level keys may exist. For level 3, key 3
  // must be there and 0, 1, 2 and 4 must not.
  for (int L = 0; L < 5; ++L) EXPECT_EQ(store.HasKey(keys::Level(L)), GetParam().level == L) << "level key " << L;
  // The key's value must be 1 as well; being present is not enough.
  EXPECT_EQ(store.GetInt(keys::Level(GetParam().level)), 1);
  // The garage's paint is the stored paint from now on; no other level touches it.
  EXPECT_EQ(store.GetInt(keys::kTexture), GetParam().level == 2 ? 2 : 0);
}

// Shared by all five levels: the driver has to be aboard with the engine running before the
// level's own work starts.
const std::vector<std::string> kOpening = {"opening over", "boarded", "engine on"};

// Works on a copy, so kOpening stays as it is for the next level. Level 0 adds three milestones
// and ends up with six.
std::vector<std::string> With(std::vector<std::string> more) {
  std::vector<std::string> all = kOpening;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// One case per level, 0 to 4. Level 2 differs in order: the garage comes first and the trailer is
// coupled only after it. Its "paint 2 chosen" is the 2 that the test looks for in the store under
// kTexture. Repeated work is numbered, so a car, cylinder or load that is skipped or handled out
// of turn fails the case.
INSTANTIATE_TEST_SUITE_P(Levels, Autoplay,
                         ::testing::Values(Case{0, With({"trailer coupled", "stage reached: the drop", "level complete"})},
                                           Case{1, With({"trailer coupled", "stage reached", "car 1 on the trailer",
                                                         "car 2 on the trailer", "car 3 on the trailer",
                                                         "car 4 on the trailer", "car 1 off the trailer",
                                                         "car 2 off the trailer", "car 3 off the trailer",
                                                         "car 4 off the trailer", "level complete"})},
                                           Case{2, With({"stage reached", "washing", "paint 2 chosen", "painting",
                                                         "rim 1 chosen", "rims fitted", "out of the garage",
                                                         "trailer coupled", "level complete"})},
                                           Case{3, With({"trailer coupled", "stage reached", "crane on",
                                                         "cylinder 1 picked up", "cylinder 1 loaded",
                                                         "cylinder 2 picked up", "cylinder 2 loaded",
                                                         "cylinder 3 picked up", "cylinder 3 loaded", "level complete"})},
                                           Case{4, With({"trailer coupled", "stage reached", "excavator on",
                                                         "load 1 scooped", "load 1 emptied", "load 2 scooped",
                                                         "load 2 emptied", "load 3 scooped", "load 3 emptied",
                                                         "level complete"})}));

}  // namespace
