/*
 * Keeps a table from type names to resolver functions and fills it with those for timelines,
 * animators and materials. NamedValueOf looks up the owner's name and asks its resolvers in turn
 * until one knows the value. The answer is a Computed copy of what the owner holds now, along with
 * a function that applies a changed copy, unless the value is read-only. The owner travels as a
 * void pointer, so the lookup and the resolvers must agree on the type behind it.
 */
#include "engine/inspect/named_values.h"

#include <map>
#include <sstream>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/asset.h"
#include "engine/scene/world.h"
#include "engine/services/animation.h"
#include "engine/services/material.h"
#include "engine/services/render.h"

namespace eng {
namespace {

// A local static is built on first use, so the table exists even when another file's static
// initialiser registers first. std::less<> lets Ask search by string_view without building a
// string.
std::map<std::string, std::vector<NamedValueResolver>, std::less<>>& Resolvers() {
  static std::map<std::string, std::vector<NamedValueResolver>, std::less<>> table;
  return table;
}

std::optional<PathValue> Ask(World& world, std::string_view owner, void* target, std::string_view name) {
  auto it = Resolvers().find(owner);
  if (it == Resolvers().end()) return std::nullopt;
  // Registration order decides: the first resolver to answer wins, and the ones after it are not
  // asked.
  for (const auto& resolve : it->second)
    if (auto v = resolve(world, target, name)) return v;
  return std::nullopt;
}

// The keywords as one text, in their (sorted) order: "_EMISSION _WIPE".
std::string KeywordText(const Material& m) {
  std::string s;
  for (const auto& k : m.keywords()) s += (s.empty() ? "" : " ") + k;
  return s;
}

void SetKeywords(Material& m, const std::string& text) {
  for (const auto& k : m.keywords()) m.DisableKeyword(k);
  std::istringstream words(text);
  // Splits at any whitespace, so doubled spaces add no empty keyword and an empty text enables
  // none.
  for (std::string k; words >> k;) m.EnableKeyword(k);
}

// A shader property by its name ("_Blend", "_EmissionMap", "_Color"): of the kind it was set as;
// one never set reads as the float 0, as shaders read it, and is written as a float.
std::optional<PathValue> MaterialProperty(Material& m, std::string_view name) {
  // The name is copied because the write function runs later, when the text behind the view may be
  // gone.
  const std::string key(name);
  Ref<Material> self(&m);
  if (m.textures().count(key))
    return Computed<Ref<Texture>>(m.GetTexture(key), [self, key](const Ref<Texture>& t) { self->SetTexture(key, t); });
  if (m.colors().count(key))
    return Computed<Color>(m.GetColor(key), [self, key](const Color& c) { self->SetColor(key, c); });
  return Computed<float>(m.GetFloat(key), [self, key](const float& f) { self->SetFloat(key, f); });
}

// The lambda runs during static initialisation, which fills the table without a call from
// elsewhere; the bool exists only to make that happen.
const bool kEngineValues = [] {
  AddNamedValues("TimelinePlayer", [](World&, void* owner, std::string_view name) -> std::optional<PathValue> {
    // Cast back in two steps: the pointer went in as a Component*, and a void pointer may only
    // return to that same type before it is cast down to the real one.
    auto& p = *static_cast<TimelinePlayer*>(static_cast<Component*>(owner));
    Ref<TimelinePlayer> self(&p);
    if (name == "playing")
      return Computed<bool>(p.isPlaying(), [self](const bool& on) { on ? self->Play() : self->Stop(); });
    if (name == "time") return Computed<double>(p.time(), [self](const double& t) { self->SetTime(t); });
    // Has no write function, so `set` refuses it as read-only.
    if (name == "duration") return Computed<double>(p.duration());
    return std::nullopt;
  });
  // Every name the animator has no field for is one of its bool parameters ("Open", "bye", "1").
  AddNamedValues("Animator", [](World&, void* owner, std::string_view name) -> std::optional<PathValue> {
    auto& a = *static_cast<Animator*>(static_cast<Component*>(owner));
    Ref<Animator> self(&a);
    const std::string key(name);
    // This resolver answers every name, so one registered for "Animator" after it would not be
    // reached.
    return Computed<bool>(a.GetBool(key), [self, key](const bool& on) { self->SetBool(key, on); });
  });
  AddNamedValues("Material", [](World&, void* owner, std::string_view name) -> std::optional<PathValue> {
    // Assets go in as Asset*, unlike the components above, so the first cast differs.
    auto& m = *static_cast<Material*>(static_cast<Asset*>(owner));
    Ref<Material> self(&m);
    if (name == "name") return Computed<std::string>(m.name());
    if (name == "shader") return Computed<Ref<Shader>>(m.shader, [self](const Ref<Shader>& s) { self->shader = s; });
    if (name == "mainTexture")
      return Computed<Ref<Texture>>(m.mainTexture(), [self](const Ref<Texture>& t) { self->SetMainTexture(t); });
    if (name == "color") return Computed<Color>(m.color(), [self](const Color& c) { self->SetMainColor(c); });
    if (name == "keywords")
      return Computed<std::string>(KeywordText(m), [self](const std::string& k) { SetKeywords(*self, k); });
    if (name == "globalIlluminationFlags")
      return Computed<int>(static_cast<int>(m.globalIlluminationFlags), [self](const int& f) {
        self->globalIlluminationFlags = static_cast<GlobalIlluminationFlags>(f);
      });
    // The underscore is what marks a shader property. Without this test a mistyped "colour" would
    // read as the float 0 instead of being reported as unknown.
    if (!name.empty() && name[0] == '_') return MaterialProperty(m, name);
    return std::nullopt;
  });
  return true;
}();

}  // namespace

// Adds to the owner's resolvers and replaces none, so several files can extend one type.
void AddNamedValues(std::string owner, NamedValueResolver resolve) {
  Resolvers()[std::move(owner)].push_back(std::move(resolve));
}

std::optional<PathValue> NamedValueOf(World& world, Component& component, std::string_view name) {
  return Ask(world, component.type().name, &component, name);
}

std::optional<PathValue> NamedValueOf(World& world, Asset& asset, std::string_view name) {
  return Ask(world, asset.kind(), &asset, name);
}

}  // namespace eng
