#pragma once
// Assets: textures, materials, shaders, audio clips, timelines. They live in the world's asset
// catalogue, which the asset file fills at launch and which outlives every scene load; scene
// fields hold them as Ref<Material> and the like. Each kind registers, once, how it is made from
// its entry in the asset file.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/scene/world.h"

namespace eng {

class Asset : public Tracked {
 public:
  ~Asset() override = default;
  virtual std::string_view kind() const = 0;
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

 private:
  std::string name_;
};

class AssetCatalogue;

// Makes an asset of one kind from the properties of its entry; on a bad entry it returns null
// and says why in `error` (the catalogue loader adds the file and JSON path).
using AssetFactory = std::function<std::unique_ptr<Asset>(const nlohmann::json& properties,
                                                          AssetCatalogue& catalogue, std::string& error)>;

class AssetCatalogue : public Service {
 public:
  Asset* Find(std::string_view kind, std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    return static_cast<T*>(Find(T::kAssetKind, name));
  }
  // Takes the asset; a second asset of the same kind and name replaces the first.
  Asset& Add(std::unique_ptr<Asset> asset);
  std::vector<Asset*> All() const;
  void Clear();

  static void RegisterKind(std::string kind, AssetFactory factory);
  static const AssetFactory* FindKind(std::string_view kind);
  static std::vector<std::string> Kinds();

 private:
  std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> assets_;
};

// In an asset kind's .cpp: ROADHAUL_ASSET_KIND(Material, factory-function)
#define ROADHAUL_ASSET_KIND(T, factory)                                            \
  namespace {                                                                      \
  const bool ROADHAUL_CAT(roadhaul_asset_kind_, __COUNTER__) =                     \
      (::eng::AssetCatalogue::RegisterKind(T::kAssetKind, factory), true);         \
  }

}  // namespace eng
