/*
 * Reads a scene folder's build.json into an asset file and a list of scenes sorted by build index,
 * then adds both to a world. Load checks the listed scenes first and turns the accepted ones into
 * sources in a second pass, either reading them at once or leaving that to their first load.
 * Faults go to `errors` while the rest is still gathered, so the returned folder may be incomplete
 * and the caller has to look at `errors`. AddTo installs the assets before it offers the scenes to
 * the world.
 */
#include <algorithm>
#include <map>
#include <set>

#include "engine/data/asset.h"
#include "engine/data/scene_file.h"

namespace eng {

using nlohmann::json;

SceneFolder SceneFolder::Load(const std::filesystem::path& dir, LoadErrors& errors, Reading reading) {
  SceneFolder folder;
  folder.dir = dir;
  const std::filesystem::path listPath = dir / "build.json";
  const std::string file = listPath.string();
  auto doc = ReadJson(listPath, errors);
  if (!doc) return folder;
  FileErrors found(file, errors);
  auto error = [&](const std::string& path, std::string what) { found.Add(path, std::move(what)); };
  if (!doc->is_object()) {
    error("", "a build list is an object with \"assets\" and \"scenes\"");
    return folder;
  }
  // A file named in the folder: relative, and never above it.
  auto inside = [&](const json& j, const std::string& path, std::filesystem::path& out) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
      error(path, "expected a file name");
      return false;
    }
    std::filesystem::path rel(j.get<std::string>());
    bool up = rel.is_absolute();
    // Parts are compared whole, so "a..b.json" passes while "x/../b.json" is refused even though
    // it would stay inside the folder.
    for (const auto& part : rel) up = up || part == "..";
    if (up) {
      error(path, "a file of the scene folder is named relative to it, without '..'");
      return false;
    }
    out = dir / rel;
    return true;
  };
  for (const auto& [key, value] : doc->items())
    if (key != "assets" && key != "scenes") error(PointerTo("", key), "unknown member (a build list has \"assets\" and \"scenes\")");
  if (auto a = doc->find("assets"); a != doc->end()) {
    std::filesystem::path p;
    if (inside(*a, "/assets", p))
      if (auto read = AssetFile::Read(p, errors)) folder.assets = std::make_shared<const AssetFile>(std::move(*read));
  } else {
    // No "assets" member means an empty asset file, whereas one that could not be read leaves the
    // pointer null; AddTo tests for that.
    folder.assets = std::make_shared<const AssetFile>();
  }
  auto scenes = doc->find("scenes");
  if (scenes == doc->end() || !scenes->is_array()) {
    error("/scenes", "expected an array of scenes");
    return folder;
  }
  std::map<int, std::string> byIndex;
  std::set<std::string> names;
  struct Pending {
    std::string name;
    int index;
    std::filesystem::path file;
  };
  std::vector<Pending> pending;
  // The index for a scene that gives none: one past the highest accepted so far. Scenes with
  // indices none, 5, 2, none come out as 0, 5, 2, 6.
  int next = 0;
  for (size_t k = 0; k < scenes->size(); ++k) {
    const json& s = (*scenes)[k];
    const std::string p = PointerTo("/scenes", k);
    if (!s.is_object()) {
      error(p, "expected a scene object {\"name\", \"file\"}");
      continue;
    }
    // An unknown member does not end the checks: the scene can still claim its name and index, so
    // later clashes with it are reported, but it is not kept.
    bool ok = true;
    for (const auto& [key, value] : s.items())
      if (key != "name" && key != "file" && key != "index") {
        error(PointerTo(p, key), "unknown member of a scene (\"name\", \"file\", \"index\")");
        ok = false;
      }
    auto name = s.find("name");
    if (name == s.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      error(p, "a scene needs a \"name\"");
      continue;
    }
    int index = next;
    if (auto i = s.find("index"); i != s.end()) {
      // The bounds are tested at 64 bits before the cast to int; the ceiling also keeps index + 1
      // below from overflowing.
      if (!i->is_number_integer() || i->get<int64_t>() < 0 || i->get<int64_t>() > 100000 ||
          (i->is_number_unsigned() && i->get<uint64_t>() > 100000)) {
        error(PointerTo(p, "index"), "a build index is an integer from 0");
        continue;
      }
      index = static_cast<int>(i->get<int64_t>());
    }
    std::filesystem::path f;
    auto fj = s.find("file");
    if (fj == s.end()) {
      error(p, "a scene needs a \"file\"");
      continue;
    }
    if (!inside(*fj, PointerTo(p, "file"), f)) continue;
    if (!names.insert(name->get<std::string>()).second) {
      error(PointerTo(p, "name"), "scene '" + name->get<std::string>() + "' is listed twice");
      continue;
    }
    // When the index is taken, emplace changes nothing and `it` points at the earlier scene, whose
    // name goes in the message.
    if (auto [it, fresh] = byIndex.emplace(index, name->get<std::string>()); !fresh) {
      error(PointerTo(p, "index"), "build index " + std::to_string(index) + " is already taken by '" + it->second + "'");
      continue;
    }
    next = std::max(next, index + 1);
    if (ok) pending.push_back({name->get<std::string>(), index, f});
  }
  // By now folder.assets is settled. A deferred source is handed the shared pointer, which lets it
  // keep the asset file alive until it reads.
  for (const auto& p : pending) {
    auto source = reading == Reading::Now ? SceneFile::Read(p.file, folder.assets.get(), errors)
                                          : SceneFile::AtFirstLoad(p.file, folder.assets);
    if (source) folder.scenes.push_back({p.name, p.index, std::move(source)});
  }
  std::sort(folder.scenes.begin(), folder.scenes.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
  return folder;
}

bool SceneFolder::AnyRefused() const {
  for (const auto& s : scenes)
    if (!s.source->errors().empty()) return true;
  return false;
}

bool SceneFolder::AddTo(World& world, LoadErrors& errors) const {
  bool ok = true;
  // Install stands left of && so that it runs whatever `ok` holds. A scene refused below does not
  // stop the ones after it.
  if (assets) ok = assets->Install(world.service<AssetCatalogue>(), errors) && ok;
  for (const auto& s : scenes)
    if (!world.AddToBuild(s.name, s.source, s.index)) {
      errors.push_back({(dir / "build.json").string(), "", "scene '" + s.name + "' cannot join the build list"});
      ok = false;
    }
  return ok;
}

}  // namespace eng
