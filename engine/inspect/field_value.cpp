/*
 * Turns a PathValue into text, tests it against a script's text and writes such text back into the
 * game. Comparing first tries the value as a bool, then as a list of numbers, and falls back to
 * names and plain text. Writing a field takes two steps: the text is read into a FieldValue, with
 * references looked up through WorldNames, and only then is that stored at the field's address. A
 * computed value is a private copy, so its write ends with `store`, which carries the copy back to
 * its source.
 */
#include <cmath>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset.h"
#include "engine/data/text.h"
#include "engine/data/value_codec.h"
#include "engine/inspect/field_path.h"
#include "engine/scene/world.h"

// What a resolved path holds: shown, compared with what a script expects, written from a
// script's text. Field values go through their kind's codec; the rest are the object's own
// properties, a component's enabled flag and a list's length.

namespace eng {
namespace {

// References a script writes: field paths of the running world, assets of its catalogue.
struct WorldNames : ValueNames {
  explicit WorldNames(World& world) : world(world) {}
  World& world;

  // The name is itself a field path, so a script can assign what another field refers to
  // (`Player.Instance`) as well as an object by its own path.
  bool Object(std::string_view name, FieldValue& out, std::string& error) override {
    auto r = ResolvePath(world, name, error);
    if (!r) return false;
    out.target = ObjectOf(*r);
    return out.target != nullptr;
  }
  bool Component(std::string_view name, const ComponentType* expected, FieldValue& out, std::string& error) override {
    auto r = ResolvePath(world, name, error);
    if (!r) return false;
    // Qualified with eng:: because inside this struct the plain name Component means the method.
    eng::Component* c = ComponentOf(*r);
    // A path that ends at an object is accepted too, when the field's type is known: the object's
    // first component of that type is taken, so `Canvas/Play` will do for a Button field.
    if (!c && expected)
      if (SceneObject* o = ObjectOf(*r)) c = ComponentOn(*o, *expected);
    out.target = c;
    return c != nullptr;
  }
  bool Asset(const std::string& kind, const std::string& name, FieldValue& out, std::string&) override {
    out.target = world.service<AssetCatalogue>().Find(kind, name);
    return out.target != nullptr;
  }
};

// Gives the same "object:Type" form that a path is written in, such as Canvas/Play:Button.
std::string ComponentText(const Component& c) { return c.object().Path() + ":" + c.type().name; }

// The numbers a value is made of, for a tolerant compare; false when it is not numeric.
bool NumbersOf(const PathValue& v, std::vector<double>& out, bool& angles) {
  // Both results are set before any return, so a caller may pass `angles` uninitialised, as
  // FormatValue does.
  out.clear();
  angles = false;
  auto vec = [&](const Vec3& x) { out = {x.x, x.y, x.z}; };
  switch (v.kind) {
    case PathValue::Kind::Count: out = {static_cast<double>(v.count)}; return true;
    case PathValue::Kind::Property: {
      const SceneObject& o = *v.object;
      if (v.property == "position") vec(o.position());
      else if (v.property == "localPosition") vec(o.localPosition());
      else if (v.property == "localScale") vec(o.localScale());
      else if (v.property == "eulerAngles") vec(o.eulerAngles()), angles = true;
      else if (v.property == "localEulerAngles") vec(o.localEulerAngles()), angles = true;
      else if (v.property == "childCount") out = {static_cast<double>(o.ChildCount())};
      else return false;
      return true;
    }
    // The codec decides whether a field is numeric and whether its numbers are angles, which
    // ValueMatches then compares around the circle.
    case PathValue::Kind::Field: return FieldNumbers(*v.type, v.address, out, angles);
    default: return false;
  }
}

// Sorts out the values that are a bool, whether stored in a field or asked of the object. False
// means "not a bool" and leaves `out` unset; the value itself comes back in `out`. Each return
// assigns first and then yields true through the comma operator.
bool BoolOf(const PathValue& v, bool& out) {
  if (v.kind == PathValue::Kind::Field && v.type->kind == FieldKind::Bool) return out = *static_cast<bool*>(v.address), true;
  if (v.kind == PathValue::Kind::Enabled) return out = v.component->enabled(), true;
  if (v.kind == PathValue::Kind::Property && v.property == "activeSelf") return out = v.object->activeSelf(), true;
  if (v.kind == PathValue::Kind::Property && v.property == "activeInHierarchy")
    return out = v.object->ActiveInHierarchy(), true;
  return false;
}

// Goes through the object's setters, as a property has no address to write to. Names and tags take
// the text as given, spaces included, while the other properties read the trimmed copy. What has
// no branch here, such as childCount or activeInHierarchy, ends in "cannot be set".
bool WriteProperty(SceneObject& o, const std::string& property, std::string_view text, std::string& error) {
  const std::string t = Trim(text);
  auto bad = [&](const std::string& what) {
    error = "'" + std::string(text) + "' is not " + what;
    return false;
  };
  bool b;
  if (property == "name") {
    o.SetName(std::string(text));
  } else if (property == "tag") {
    o.SetTag(std::string(text));
  } else if (property == "activeSelf") {
    if (!ParseBool(t, b)) return bad("a bool");
    o.SetActive(b);
  } else if (property == "position" || property == "localPosition" || property == "eulerAngles" ||
             property == "localEulerAngles" || property == "localScale") {
    std::vector<double> n;
    // Exactly three numbers are needed, so "1 2" is refused. The range is checked while they are
    // still doubles, before the casts below narrow them to float.
    if (!ParseNumbers(t, n) || n.size() != 3 || !FitsFloats(n)) return bad("three numbers");
    const Vec3 x(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    if (property == "position") o.SetPosition(x);
    else if (property == "localPosition") o.SetLocalPosition(x);
    else if (property == "eulerAngles") o.SetEulerAngles(x);
    else if (property == "localEulerAngles") o.SetLocalEulerAngles(x);
    else o.SetLocalScale(x);
  } else {
    error = property + " cannot be set";
    return false;
  }
  return true;
}

}  // namespace

std::string FormatValue(const PathValue& v) {
  switch (v.kind) {
    case PathValue::Kind::Field: return FieldText(*v.type, v.address);
    case PathValue::Kind::Object: return v.object->Path();
    case PathValue::Kind::Component: return ComponentText(*v.component);
    case PathValue::Kind::Count: return std::to_string(v.count);
    case PathValue::Kind::Enabled: return v.component->enabled() ? "true" : "false";
    case PathValue::Kind::Property: {
      if (v.property == "name") return v.object->name();
      if (v.property == "tag") return v.object->tag();
      bool b;
      // Bools come before numbers because NumbersOf knows nothing of activeSelf and
      // activeInHierarchy and would leave the list empty.
      if (BoolOf(v, b)) return b ? "true" : "false";
      std::vector<double> n;
      bool angles;
      NumbersOf(v, n, angles);
      // A single number, as from childCount, is shown bare: 4, not (4). A position of 1, 2, 3
      // becomes (1, 2, 3).
      if (n.size() == 1) return FormatNumber(n[0]);
      std::string s = "(";
      for (size_t k = 0; k < n.size(); ++k) s += (k ? ", " : "") + FormatNumber(n[k]);
      return s + ")";
    }
  }
  return "?";
}

bool ValueMatches(const PathValue& v, std::string_view expected, double tolerance) {
  const std::string want = Trim(expected);
  bool b;
  // A bool is settled here for good: expected text that is no bool is a mismatch and is not tried
  // as a number or a name.
  if (BoolOf(v, b)) {
    bool w;
    return ParseBool(want, w) && w == b;
  }
  // A named enum: by its name, or by its number below.
  if (v.kind == PathValue::Kind::Field && v.type->kind == FieldKind::Int)
    for (size_t k = 0; k < v.type->enumNames.size(); ++k)
      if (v.type->enumNames[k] == want) return v.type->getInt(v.address) == static_cast<int64_t>(k);
  std::vector<double> have;
  bool angles;
  if (NumbersOf(v, have, angles)) {
    std::vector<double> w;
    // The counts must agree, so a single number never matches a vector.
    if (!ParseNumbers(want, w) || w.size() != have.size()) return false;
    for (size_t k = 0; k < w.size(); ++k) {
      double d = std::fabs(have[k] - w[k]);
      // Angles are compared the short way round: 359 against 1 differ by 358, and min(358, 2)
      // gives 2. The fmod comes first so that whole turns drop out: 725 against 5 gives 720, then
      // 0.
      if (angles) d = std::fmod(d, 360.0), d = std::min(d, 360.0 - d);
      // Written as a negated <= so that a NaN on either side counts as a mismatch; `d > tolerance`
      // would let it pass.
      if (!(d <= tolerance)) return false;
    }
    return true;
  }
  // References: "none", the path, or the object's name.
  if (v.kind == PathValue::Kind::Field && v.type->getRef) {
    SceneObject* o = ObjectOf(v);
    // Tested before any name, so these two words always mean the empty reference, even if some
    // object is called "none".
    if (want == "none" || want == "null") return v.type->getRef(v.address) == nullptr;
    if (o && v.type->kind == FieldKind::ObjectRef && (want == o->Path() || want == o->name())) return true;
    // An asset also by its bare name: "Paint0" for @Texture/Paint0.
    if (v.type->kind == FieldKind::AssetRef)
      if (auto* a = static_cast<Asset*>(v.type->getRef(v.address)); a && want == a->name()) return true;
  }
  return FormatValue(v) == want;
}

bool WriteValue(World& world, const PathValue& v, std::string_view text, std::string& error) {
  // A copy that nothing carries back must be refused up front; otherwise the write would succeed
  // on the copy and the game would not change.
  if (v.holder && !v.store) {
    error = "this value is read-only (it is computed from the game)";
    return false;
  }
  if (v.kind == PathValue::Kind::Enabled) {
    bool b;
    if (!ParseBool(text, b)) {
      error = "'" + std::string(text) + "' is not a bool";
      return false;
    }
    v.component->SetEnabled(b);
    return true;
  }
  if (v.kind == PathValue::Kind::Property) return WriteProperty(*v.object, v.property, text, error);
  if (v.kind != PathValue::Kind::Field) {
    error = "only fields and object properties can be set";
    return false;
  }
  WorldNames names(world);
  FieldValue value;
  // The text is read in full before anything is stored, so text that cannot be read leaves the
  // field as it was.
  if (!ReadValueText(text, *v.type, names, value, error)) return false;
  LiveTargets targets{std::string(text)};
  if (!WriteField(value, v.address, targets)) {
    error = targets.error();
    return false;
  }
  // The field was written through its address, past any setter, so the world has to be told; the
  // contact check, for one, tests every pair afresh after a script wrote fields.
  world.FieldsWritten();
  if (v.store) error = v.store();  // a computed value: what was written goes back where it came from
  return error.empty();
}

}  // namespace eng
