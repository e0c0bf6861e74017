#pragma once
// Shaders and materials.
//
// A Shader is a named asset; materials point at one, and game code swaps a material's shader by
// looking one up by name (Shader::Find). A Material holds what the game feeds its shader: named
// textures, floats and colours, shader keywords and global-illumination flags. Its main texture
// is the texture property "_MainTex" and its colour the colour property "_Color": one property
// each, whichever way it is written. Reading a property that was never set gives a null texture,
// 0, or (0, 0, 0, 0): shaders treat absent properties as their defaults, and so do we.
// Clone() makes a private copy (same shader and properties) for one renderer to own; see
// Renderer in engine/services/render.h. Property access is a map look-up, but setting the float
// set last again (a blend or fade fed every frame) is a name comparison; nothing runs per frame.
//
// Asset entries (the catalogue file; the shader and textures named must come before it):
//   { "kind": "Shader", "name": "Standard" }
//   { "kind": "Material", "name": "Body", "shader": "Standard", "mainTexture": "Paint0",
//     "textures": { "_EmissionMap": "Paint0" },     // Texture or RenderTexture names
//     "floats": { "_Blend": 0 }, "colors": { "_EmissionColor": [1, 1, 1, 1] },
//     "keywords": ["_EMISSION"], "globalIlluminationFlags": 4 }
// Every member but "shader" is optional.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"
#include "engine/services/texture.h"

namespace eng {

class Shader : public Asset {
 public:
  static constexpr const char* kAssetKind = "Shader";
  explicit Shader(std::string name = {}) { SetName(std::move(name)); }
  std::string_view kind() const override { return kAssetKind; }

  // The shader of that name in the current world's catalogue; null, with a warning in the log,
  // when there is none (assigning it leaves the material without a shader).
  static Shader* Find(std::string_view name);
};

// Which global illumination a material's emission feeds (bit flags).
enum class GlobalIlluminationFlags : int {
  None = 0,
  RealtimeEmissive = 1,
  BakedEmissive = 2,
  AnyEmissive = 3,
  EmissiveIsBlack = 4,
};

class Material : public Asset {
 public:
  static constexpr const char* kAssetKind = "Material";
  static constexpr const char* kMainTexture = "_MainTex";
  static constexpr const char* kMainColor = "_Color";

  explicit Material(std::string name = {}) { SetName(std::move(name)); }
  std::string_view kind() const override { return kAssetKind; }

  Ref<Shader> shader;
  GlobalIlluminationFlags globalIlluminationFlags = GlobalIlluminationFlags::None;

  void SetTexture(std::string_view property, Ref<Texture> texture);
  Ref<Texture> GetTexture(std::string_view property) const;
  Ref<Texture> mainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(Ref<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }

  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;

  void SetColor(std::string_view property, const Color& value);
  Color GetColor(std::string_view property) const;
  Color color() const { return GetColor(kMainColor); }
  void SetMainColor(const Color& c) { SetColor(kMainColor, c); }

  // True when the property was set as a texture, float or colour.
  bool HasProperty(std::string_view property) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  std::vector<std::string> keywords() const { return {keywords_.begin(), keywords_.end()}; }

  // A private copy named "<name> (Instance)": same shader, properties, keywords and flags.
  std::unique_ptr<Material> Clone() const;

  const std::map<std::string, Ref<Texture>, std::less<>>& textures() const { return textures_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

 private:
  std::map<std::string, Ref<Texture>, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
  std::pair<const std::string, float>* lastFloat_ = nullptr;  // the entry SetFloat wrote last
  std::map<std::string, Color, std::less<>> colors_;
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace eng
