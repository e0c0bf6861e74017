/*
 * Stores a material's textures, floats, colours and keywords by name, and builds shaders and
 * materials from JSON. MakeMaterial looks up each shader and texture name in the catalogue as it
 * reads it, so those assets have to be there first. Any failed step returns null, and the
 * half-filled material is discarded with it.
 */
#include "engine/services/material.h"

#include "engine/data/asset_props.h"
#include "engine/core/log.h"

namespace eng {

// Having no current world ends the same way as an unknown name: a warning and null, which the
// caller has to handle.
Shader* Shader::Find(std::string_view name) {
  World* world = World::CurrentOrNull();
  Shader* s = world ? world->service<AssetCatalogue>().Find<Shader>(name) : nullptr;
  if (!s) Log::Warning("Shader '" + std::string(name) + "' is not in the asset catalogue");
  return s;
}

// Looks up by view first, so a key string is built only for a new property and not when one is
// overwritten.
void Material::SetTexture(std::string_view property, Ref<Texture> texture) {
  auto it = textures_.find(property);
  if (it == textures_.end())
    textures_.emplace(std::string(property), std::move(texture));
  else
    it->second = std::move(texture);
}

Ref<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? Ref<Texture>() : it->second;
}

// Remembers the entry written last, so setting one property over and over costs a name comparison
// instead of a look-up. This holds only while entries keep their address as others are added: code
// that erases from floats_ or swaps its container must also reset lastFloat_.
void Material::SetFloat(std::string_view property, float value) {
  // Entries are never removed, so the one written last stays where it is.
  if (lastFloat_ && lastFloat_->first == property) {
    lastFloat_->second = value;
    return;
  }
  auto it = floats_.find(property);
  if (it == floats_.end())
    it = floats_.emplace(std::string(property), value).first;
  else
    it->second = value;
  lastFloat_ = &*it;
}

// A property that was never set reads as 0, just like one set to 0; HasProperty tells them apart.
// GetColor does the same with transparent black, and GetTexture with an empty Ref.
float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), value);
  else
    it->second = value;
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return textures_.contains(property) || floats_.contains(property) || colors_.contains(property);
}

void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }

// Disabling a keyword that is not enabled does nothing.
void Material::DisableKeyword(std::string_view keyword) {
  auto it = keywords_.find(keyword);
  if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

// The texture table is copied as Refs, so the instance refers to the same textures, while later
// changes to its properties stay its own. lastFloat_ is deliberately not carried over: it points
// into this material's floats_, and through it a SetFloat on the copy would write here.
std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>(name() + " (Instance)");
  copy->shader = shader;
  copy->globalIlluminationFlags = globalIlluminationFlags;
  copy->textures_ = textures_;
  copy->floats_ = floats_;
  copy->colors_ = colors_;
  copy->keywords_ = keywords_;
  return copy;
}

namespace {

std::unique_ptr<Asset> Fail(AssetProps& p, std::string message) {
  p.Fail(std::move(message));
  return nullptr;
}

std::unique_ptr<Asset> MakeShader(const nlohmann::json& j, AssetCatalogue&, std::string& error) {
  AssetProps p(j, error);
  if (!p.Only({})) return nullptr;
  auto s = std::make_unique<Shader>();
  // A name that is not a string is ignored rather than reported, and the shader keeps its default
  // name.
  if (j.contains("name") && j["name"].is_string()) s->SetName(j["name"].get<std::string>());
  return s;
}

std::unique_ptr<Asset> MakeMaterial(const nlohmann::json& j, AssetCatalogue& catalogue, std::string& error) {
  AssetProps p(j, error);
  if (!p.Only({"shader", "mainTexture", "textures", "floats", "colors", "keywords", "globalIlluminationFlags"}))
    return nullptr;
  auto m = std::make_unique<Material>();
  if (j.contains("name") && j["name"].is_string()) m->SetName(j["name"].get<std::string>());

  std::string shader;
  if (!p.String("shader", shader, true)) return nullptr;
  Shader* s = catalogue.Find<Shader>(shader);
  if (!s) {
    p.Fail("shader '" + shader + "' is not defined (shaders must come before the materials that use them)");
    return nullptr;
  }
  m->shader = s;

  // Records the error itself, so callers only need to return null. `what` tells which entry of the
  // JSON was at fault.
  auto texture = [&](const std::string& name, const std::string& what) -> Texture* {
    Texture* t = Texture::Find(catalogue, name);
    if (!t) p.Fail(what + ": texture '" + name + "' is not defined (textures must come before their materials)");
    return t;
  };
  std::string main;
  if (!p.String("mainTexture", main, false)) return nullptr;
  // A material without a main texture is valid: an empty name skips the look-up.
  if (!main.empty()) {
    Texture* t = texture(main, "'mainTexture'");
    if (!t) return nullptr;
    m->SetMainTexture(t);
  }
  if (p.Has("textures")) {
    const auto& tx = p["textures"];
    if (!tx.is_object()) return Fail(p, "'textures' must map property names to texture names");
    for (const auto& [prop, name] : tx.items()) {
      if (!name.is_string()) return Fail(p, "'textures'." + prop + " must be a texture name");
      Texture* t = texture(name.get<std::string>(), "'textures'." + prop);
      if (!t) return nullptr;
      m->SetTexture(prop, t);
    }
  }
  if (p.Has("floats")) {
    const auto& fl = p["floats"];
    if (!fl.is_object()) return Fail(p, "'floats' must map property names to numbers");
    // Entries are checked and stored one by one, so a bad third value is found after two are
    // already set; that does no harm, as `m` is destroyed on return. The colours and keywords
    // below work the same way.
    for (const auto& [prop, v] : fl.items()) {
      float f = 0;
      if (!p.ReadNumber(v, f, "'floats'." + prop)) return nullptr;
      m->SetFloat(prop, f);
    }
  }
  if (p.Has("colors")) {
    const auto& co = p["colors"];
    if (!co.is_object()) return Fail(p, "'colors' must map property names to colours");
    for (const auto& [prop, v] : co.items()) {
      Color c;
      if (!p.ReadColor(v, c, "'colors'." + prop)) return nullptr;
      m->SetColor(prop, c);
    }
  }
  if (p.Has("keywords")) {
    const auto& kw = p["keywords"];
    if (!kw.is_array()) return Fail(p, "'keywords' must be a list of keyword names");
    for (const auto& k : kw) {
      if (!k.is_string()) return Fail(p, "'keywords' must be a list of keyword names");
      m->EnableKeyword(k.get<std::string>());
    }
  }
  // Stays 0 when the property is absent. The bounds 0 and 7 are applied before the cast, so the
  // enum receives no number outside them.
  int gi = 0;
  if (!p.Int("globalIlluminationFlags", gi, false, 0, 7)) return nullptr;
  m->globalIlluminationFlags = static_cast<GlobalIlluminationFlags>(gi);
  return m;
}

}  // namespace

ROADHAUL_ASSET_KIND(Shader, &MakeShader)
ROADHAUL_ASSET_KIND(Material, &MakeMaterial)

}  // namespace eng
