/*
 * Turns the text of an asset file into checked entries, then makes the assets from them in a
 * second step. Parse gathers the faults it meets but gives a result only when there were none;
 * Install later runs each entry's factory and puts what it makes in the catalogue. Kinds must be
 * registered before Parse, since an entry of an unregistered kind is refused there.
 */
#include <set>

#include "engine/data/asset.h"
#include "engine/data/scene_file.h"

namespace eng {

using nlohmann::json;

std::optional<AssetFile> AssetFile::Parse(std::string_view text, std::string file, LoadErrors& errors) {
  auto doc = ParseJson(text, file, errors);
  if (!doc) return std::nullopt;
  FileErrors found(file, errors);
  AssetFile out;
  out.file_ = file;
  auto error = [&](const std::string& path, std::string what) { found.Add(path, std::move(what)); };
  if (!doc->is_object()) {
    error("", "an asset file is an object with \"assets\"");
    return std::nullopt;
  }
  for (const auto& [key, value] : doc->items())
    if (key != "assets") error(PointerTo("", key), "unknown member (an asset file has \"assets\")");
  // A file without "assets" is accepted and gives an empty entry list; only a member that is there
  // and is not an array is an error.
  auto it = doc->find("assets");
  if (it != doc->end() && !it->is_array()) error("/assets", "expected an array of assets");
  std::set<std::pair<std::string, std::string>> seen;
  if (it != doc->end() && it->is_array()) {
    for (size_t k = 0; k < it->size() && !found.TooMany(); ++k) {
      json& e = (*it)[k];
      const std::string p = PointerTo("/assets", k);
      if (!e.is_object()) {
        error(p, std::string("expected an asset object, got ") + JsonKind(e));
        continue;
      }
      auto kind = e.find("kind");
      auto name = e.find("name");
      if (kind == e.end() || !kind->is_string()) {
        error(p, "an asset needs a \"kind\" string");
        continue;
      }
      if (name == e.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        error(p, "an asset needs a \"name\" string");
        continue;
      }
      std::string kindName = kind->get<std::string>();
      std::string assetName = name->get<std::string>();
      if (!AssetCatalogue::FindKind(kindName)) {
        std::string known;
        for (const auto& n : AssetCatalogue::Kinds()) known += (known.empty() ? "" : ", ") + n;
        error(PointerTo(p, "kind"), "unknown asset kind '" + kindName + "' (known: " + (known.empty() ? "none" : known) + ")");
        continue;
      }
      // The pair is the key, so two kinds may share a name. The catalogue would silently replace
      // the first asset with the second, so a repeat is caught here.
      if (!seen.insert({kindName, assetName}).second) {
        error(PointerTo(p, "name"), "a second " + kindName + " named '" + assetName + "'");
        continue;
      }
      // The rest of the entry is what its kind's factory reads.
      e.erase(kind);
      // Both strings were copied out above, because the erasures destroy them in the document.
      // What stays in `e` becomes the entry's properties.
      e.erase(e.find("name"));
      Entry entry{std::move(kindName), std::move(assetName), std::move(e), p};
      out.entries_.push_back(std::move(entry));
    }
  }
  if (found.Any()) return std::nullopt;
  return out;
}

std::optional<AssetFile> AssetFile::Read(const std::filesystem::path& path, LoadErrors& errors) {
  std::string text;
  if (!ReadJsonText(path, text, errors)) return std::nullopt;
  return Parse(text, path.string(), errors);
}

bool AssetFile::Has(std::string_view kind, std::string_view name) const {
  for (const auto& e : entries_)
    if (e.kind == kind && e.name == name) return true;
  return false;
}

// A failed entry is reported and skipped while the others still go in, so false can mean a partly
// filled catalogue. Entries run in file order, so a factory that looks in the catalogue finds only
// assets already there, such as those of earlier entries.
bool AssetFile::Install(AssetCatalogue& catalogue, LoadErrors& errors) const {
  FileErrors found(file_, errors);
  bool ok = true;
  for (const auto& e : entries_) {
    const AssetFactory* factory = AssetCatalogue::FindKind(e.kind);
    if (!factory) {
      found.Add(e.path, "unknown asset kind '" + e.kind + "'");
      ok = false;
      continue;
    }
    std::string why;
    std::unique_ptr<Asset> asset;
    try {
      asset = (*factory)(e.properties, catalogue, why);
    } catch (const std::exception& ex) {
      // A throwing factory leaves `asset` null, so it is reported below like one that returned
      // null.
      why = ex.what();
    }
    if (!asset) {
      found.Add(e.path, why.empty() ? "the " + e.kind + " cannot be made" : why);
      ok = false;
      continue;
    }
    asset->SetName(e.name);
    catalogue.Add(std::move(asset));
  }
  return ok;
}

}  // namespace eng
