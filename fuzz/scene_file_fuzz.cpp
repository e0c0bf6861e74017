// Any bytes as a scene file and as an asset file: the loader reports or builds, never crashes.
// A file that parses is also built into a world and lives a frame.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "engine/data/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::LoadErrors errors;
  auto assets = eng::AssetFile::Parse(R"({"assets":[{"kind":"AudioClip","name":"Click","length":0.2}]})", "assets.json", errors);
  eng::AssetFile::Parse(text, "fuzz-assets.json", errors);
  auto scene = eng::SceneFile::Parse(text, "fuzz.json", assets ? &*assets : nullptr, errors);
  if (!scene) return 0;
  eng::World world;
  if (assets) assets->Install(world.service<eng::AssetCatalogue>(), errors);
  world.AddToBuild("fuzz", scene);
  if (world.Launch()) world.Frame(1.0 / 60);
  return 0;
}
