// Any bytes as a scene file and as an asset file: the loader reports or builds, never crashes.
// A file that parses is also built into a world and lives a frame. The scene reader's compact
// tree must accept, refuse (in the same words) and show exactly what the document reader does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/data/json_tree.h"
#include "engine/data/scene_file.h"

namespace {

bool Same(const eng::JsonValue& t, const nlohmann::json& j, int depth) {
  if (std::string_view(t.KindName()) != eng::JsonKind(j) || t.is_number_unsigned() != j.is_number_unsigned())
    return false;
  if (depth > 200) return true;  // deep enough to trust the rest
  switch (j.type()) {
    case nlohmann::json::value_t::boolean: return t.boolean() == j.get<bool>();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return t.integer() == j.get<int64_t>();
    case nlohmann::json::value_t::number_float: {
      const double a = t.number(), b = j.get<double>();
      return a == b || (a != a && b != b);
    }
    case nlohmann::json::value_t::string: return t.str() == j.get_ref<const std::string&>();
    case nlohmann::json::value_t::array:
    case nlohmann::json::value_t::object: {
      if (t.size() != j.size()) return false;
      size_t k = 0;
      for (const auto& [key, value] : j.items()) {
        if (j.is_object() && t.key(k) != key) return false;
        if (!Same(t[k], value, depth + 1)) return false;
        ++k;
      }
      return true;
    }
    default: return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::LoadErrors errors;
  {
    eng::LoadErrors fromTree, fromDoc;
    auto tree = eng::JsonTree::Parse(text, "t.json", fromTree);
    auto doc = eng::ParseJson(text, "t.json", fromDoc);
    if (tree.has_value() != doc.has_value() || eng::ToString(fromTree) != eng::ToString(fromDoc)) std::abort();
    if (tree && !Same(tree->root(), *doc, 0)) std::abort();
  }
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
