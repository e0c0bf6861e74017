/*
 * Keeps assets under a (kind, name) key and, apart from them, one program-wide table of the
 * factories that make each kind. Clearing a catalogue destroys its assets but leaves the
 * registered kinds.
 */
#include "engine/data/asset.h"

namespace eng {
namespace {
// A static inside the function is built on first use, so a registration run during static
// initialisation in another .cpp never meets an unconstructed map.
std::map<std::string, AssetFactory, std::less<>>& KindTable() {
  static std::map<std::string, AssetFactory, std::less<>> kinds;
  return kinds;
}
}  // namespace

Asset* AssetCatalogue::Find(std::string_view kind, std::string_view name) const {
  auto it = assets_.find({std::string(kind), std::string(name)});
  return it == assets_.end() ? nullptr : it->second.get();
}

Asset& AssetCatalogue::Add(std::unique_ptr<Asset> asset) {
  auto key = std::make_pair(std::string(asset->kind()), asset->name());
  // A new key gets an empty slot; for a taken one the move destroys the old asset, so plain
  // pointers to it dangle.
  auto& slot = assets_[key];
  slot = std::move(asset);
  return *slot;
}

std::vector<Asset*> AssetCatalogue::All() const {
  std::vector<Asset*> out;
  for (const auto& [key, a] : assets_) out.push_back(a.get());
  return out;
}

void AssetCatalogue::Clear() { assets_.clear(); }

void AssetCatalogue::RegisterKind(std::string kind, AssetFactory factory) { KindTable()[std::move(kind)] = std::move(factory); }

const AssetFactory* AssetCatalogue::FindKind(std::string_view kind) {
  auto it = KindTable().find(kind);
  return it == KindTable().end() ? nullptr : &it->second;
}

std::vector<std::string> AssetCatalogue::Kinds() {
  std::vector<std::string> out;
  for (const auto& [k, f] : KindTable()) out.push_back(k);
  return out;
}

}  // namespace eng
