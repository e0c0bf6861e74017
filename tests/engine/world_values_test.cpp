/*
 * Reads engine services through the same text paths as component fields, and checks that a write
 * to one is refused with a reason and that an unknown member does not resolve.
 */
#include <gtest/gtest.h>

#include "engine/services/audio.h"
#include "engine/inspect/field_path.h"
#include "engine/scene/world.h"

namespace {

TEST(WorldValues, ServicesAreReadableByPathAndReadOnly) {
  eng::World world;
  world.service<eng::Audio>().SetMasterVolume(0.25f);
  world.SetTimeScale(0.5f);
  std::string error;
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {{"Audio.masterVolume", "0.25"}, {"Time.timeScale", "0.5"}, {"AppServices.inBackground", "false"}};
  for (const auto& c : cases) {
    auto v = eng::ResolvePath(world, c.path, error);
    ASSERT_TRUE(v) << error;
    // The first two values were set above; inBackground is read as a new world has it.
    EXPECT_TRUE(eng::ValueMatches(*v, c.expected, 1e-6)) << c.path << " = " << eng::FormatValue(*v);
  }
  auto v = eng::ResolvePath(world, "Audio.masterVolume", error);
  ASSERT_TRUE(v);
  EXPECT_FALSE(eng::WriteValue(world, *v, "1", error));
  EXPECT_NE(error.find("read-only"), std::string::npos);
  // The service itself is asked, since a write could report failure and still have changed it.
  EXPECT_FLOAT_EQ(world.service<eng::Audio>().masterVolume(), 0.25f);
  EXPECT_FALSE(eng::ResolvePath(world, "Audio.nothing", error));
}

}  // namespace
