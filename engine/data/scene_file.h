#pragma once
// Scene files: the levels as data a designer edits without a rebuild.
//
// A scene folder holds a build list (build.json), an asset file (assets.json) and one JSON file
// per scene. Comments (// and /* */) are allowed in all of them.
//
// build.json
//   { "assets": "assets.json",
//     "scenes": [ { "name": "1_Boot", "file": "1_Boot.json", "index": 0 }, ... ] }
//   "index" is optional (the next free one); the first scene by index is the one the app
//   launches. File names are relative to the folder and may not leave it.
//
// assets.json
//   { "assets": [ { "kind": "Shader", "name": "Standard" },
//                 { "kind": "Texture", "name": "Road_Dry", "width": 512, "height": 512 },
//                 { "kind": "Material", "name": "Road", "shader": "Standard", ... } ] }
//   Entries are made in file order (a material after its shader and textures). Every member
//   other than "kind" and "name" goes to that kind's factory (engine/data/asset.h).
//
// A scene file
//   { "objects": [
//       { "name": "Canvas", "tag": "Untagged", "active": true,
//         "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],   // local; Euler degrees
//         "volume": { "box": [2, 2, 2], "center": [0, 1, 0], "trigger": true },  // or { "sphere": 1.5 }
//         "components": [
//           { "type": "Slider", "enabled": true, "minValue": 0, "maxValue": 1,
//             "onValueChanged": [ { "target": "GameplayController:Gameplay", "op": "Sound" } ] } ],
//         "children": [ ... ] } ] }
//   Every member is optional except "name" and a component's "type"; "type" and "enabled" are
//   the component's own, every other member is a field of its type by its registered name.
//   Object names may not contain '/' or ':'.
//
// Field values by kind: int (a JSON integer that fits the field), float (any number), bool,
// string; vec2/vec3 as [x, y(, z)]; a rotation as Euler degrees [x, y, z]; a colour as
// [r, g, b(, a)] or "#RRGGBB(AA)"; a record as an object of its fields; a list as an array.
// References are strings, resolved after every object of the file exists:
//   object      "Canvas/Panel"            the path from a root of this scene
//   component   "Canvas/Panel:Slider"     the component of that type on the object; for a field
//               "Canvas/Panel"            that names its component type, the first that fits
//   asset       "Road_Wet" or "@Material/Road_Wet"
//   none        null
// A binding (a button's click, a slider's change) names a component and one of its operations,
// with the argument the operation takes (an object argument is an object path); without "arg"
// the event hands over its own value (a slider its value, a text input its text):
//   { "target": "Canvas/LevelSelection:LevelSelection", "op": "SelectLevel", "arg": 2 }
//
// Errors: every problem in a file is reported as "<file>: <JSON pointer>: <what>" and the file
// is refused as a whole; no input can crash the loader. A parsed file keeps its checked content
// as a compact description, so each later load of the scene only creates objects and writes
// fields, without reading JSON again. A game reads each scene file at the first load of its
// scene (`check` reads them all); a file with errors then logs them and that load is refused.
//
// One file per format: scene_file.cpp (scenes), asset_file.cpp, build_list.cpp (the folder); the
// field values of every kind are read by value_codec.h, the errors collected by json_file.h.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/json_file.h"
#include "engine/scene/world.h"

namespace eng {

class AssetCatalogue;

// The asset file: what each asset is made from, checked but not yet made.
class AssetFile {
 public:
  struct Entry {
    std::string kind, name;
    nlohmann::json properties;
    std::string path;  // JSON pointer of the entry
  };
  static std::optional<AssetFile> Parse(std::string_view text, std::string file, LoadErrors& errors);
  static std::optional<AssetFile> Read(const std::filesystem::path& path, LoadErrors& errors);

  bool Has(std::string_view kind, std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }
  const std::string& file() const { return file_; }
  // Makes every asset into the catalogue, in file order. False when a factory refused an entry.
  bool Install(AssetCatalogue& catalogue, LoadErrors& errors) const;

 private:
  std::string file_;
  std::vector<Entry> entries_;
};

struct ParsedScene;

// One scene file, parsed and checked once, instantiated at every load of its scene.
class SceneFile : public SceneSource {
 public:
  // `assets` names the assets references may use; without it every asset reference is an error.
  static std::shared_ptr<SceneFile> Parse(std::string_view text, std::string file, const AssetFile* assets,
                                          LoadErrors& errors);
  static std::shared_ptr<SceneFile> Read(const std::filesystem::path& path, const AssetFile* assets,
                                         LoadErrors& errors);
  // A file read when its scene is first loaded and kept for every later load. A file with errors
  // logs them at each load that asks for it, and the load is refused.
  static std::shared_ptr<SceneFile> AtFirstLoad(const std::filesystem::path& path,
                                                std::shared_ptr<const AssetFile> assets);
  ~SceneFile() override;

  // Reads the file now if it waits for its first load; false (having logged every error) when
  // it has errors.
  bool Ready() override;
  bool Instantiate(World& world, Scene& scene) override;
  const std::string& file() const { return file_; }
  bool parsed() const { return parsed_ != nullptr; }
  // The errors the file was refused for at a load (empty while it is unread or sound).
  const LoadErrors& errors() const { return errors_; }
  size_t objectCount() const;
  int instantiations() const { return instantiations_; }

 private:
  std::string file_;
  std::unique_ptr<ParsedScene> parsed_;
  int instantiations_ = 0;
  // Waiting for the first load: where the file is and the assets it may name.
  std::filesystem::path path_;
  std::shared_ptr<const AssetFile> assets_;
  bool waiting_ = false;
  LoadErrors errors_;
};

// A scene folder: its build list, asset file and scene files, all checked.
struct SceneFolder {
  struct Entry {
    std::string name;
    int index = -1;
    std::shared_ptr<SceneFile> source;
  };
  // When the scene files are read: all at once (every error of every file lands in the errors
  // of Load), or each at the first load of its scene (a run reads only the scenes it plays).
  enum class Reading { Now, AtFirstLoad };

  std::filesystem::path dir;
  std::shared_ptr<const AssetFile> assets;
  std::vector<Entry> scenes;  // by build index

  // Reads the build list and the asset file, and the scene files as `reading` says; every error
  // lands in `errors` (then the folder is not usable).
  static SceneFolder Load(const std::filesystem::path& dir, LoadErrors& errors, Reading reading = Reading::Now);
  // Puts the assets into the world's catalogue and the scenes into its build list.
  bool AddTo(World& world, LoadErrors& errors) const;
  // A scene file read at its scene's load was refused for errors.
  bool AnyRefused() const;
};

}  // namespace eng
