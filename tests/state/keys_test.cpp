/*
 * Pins down the key strings and defaults of the saved state, and how statics and scene references
 * behave when a scene is replaced. Saved games depend on the exact key text, so a changed prefix
 * fails here. The store tests each start from an empty store, while the last test changes a global
 * static and ends by resetting it.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/data/store.h"
#include "state/keys.h"
#include "state/statics.h"

namespace {

TEST(Keys, ComposedKeysAreThePrefixAndTheDecimalIndex) {
  struct Case {
    std::string key, expected;
  };
  // Two-digit indices are included to show that the number is written out in full, without
  // padding.
  const Case cases[] = {
      {keys::Level(0), "level0"},      {keys::Level(4), "level4"},         {keys::Level(10), "level10"},
      {keys::OwnedPaint(0), "Texture0"}, {keys::OwnedPaint(12), "Texture12"}, {keys::OwnedRim(3), "Wheel3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

// The keys differ only by the trailing index, so each is written in turn and the other must keep
// its own value.
TEST(Keys, StoredPaintAndOwnedPaintZeroAreIndependent) {
  eng::PersistentStore store;
  store.SetInt(keys::OwnedPaint(0), 1);
  EXPECT_EQ(store.GetInt(keys::kTexture), 0);
  store.SetInt(keys::kTexture, 2);
  EXPECT_EQ(store.GetInt(keys::OwnedPaint(0)), 1);
}

TEST(Keys, FreshInstallReadsDefaults) {
  eng::PersistentStore store;
  EXPECT_EQ(store.GetInt(keys::kTotalCash), 0);
  EXPECT_EQ(store.GetInt(keys::kControl), 0);
  EXPECT_EQ(store.GetFloat(keys::kSound), 0.0f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store.GetInt(keys::Level(i)), 0);
}

class Probe : public eng::Component {
  ROADHAUL_COMPONENT(Probe)
};

TEST(Statics, ReferenceToUnloadedSceneCountsAsAbsentAndResetRestoresLaunchValues) {
  eng::World world;
  world.AddToBuild("A", std::make_shared<eng::FunctionSceneSource>([](eng::World& w, eng::Scene&) {
    w.CreateObject("probe").Add<Probe>();
  }));
  world.AddToBuild("B", std::make_shared<eng::FunctionSceneSource>([](eng::World&, eng::Scene&) {}));
  ASSERT_TRUE(world.Launch());
  // Held across the scene change on purpose: once A is unloaded the reference has to compare equal
  // to null, though nobody cleared it.
  eng::Ref<Probe> held(world.FindComponent<Probe>());
  ASSERT_TRUE(held);
  statics::LevelNo = 3;
  world.LoadScene("B");
  world.Frame(1.0 / 60);
  EXPECT_TRUE(held == nullptr);
  EXPECT_EQ(statics::LevelNo, 3);  // loads keep statics
  statics::ResetStatics();
  EXPECT_EQ(statics::LevelNo, 0);
}

}  // namespace
