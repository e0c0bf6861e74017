/*
 * Walks a text path to the object, component, field, property or count it names, as a PathValue.
 * ResolvePath first settles the root: a type's static, a type's live component, a registered
 * fallback value, or an object path. A loop then takes one step at a time ('.', ':', '/' or
 * '[index]'), each replacing or narrowing the current value. Fallback values sit in one shared
 * table that AddFallbackStatic and AddWorldValue fill, so they must be registered before a path
 * can name them.
 */
#include "engine/inspect/field_path.h"

#include <map>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset.h"
#include "engine/data/text.h"
#include "engine/inspect/named_values.h"
#include "engine/scene/world.h"
#include "engine/services/render.h"

// Resolving a path to what it reaches; reading, comparing and writing the value are in
// field_value.cpp, calling operations in field_call.cpp.

namespace eng {
namespace {

// An entry has one of two forms: a fixed address with read empty, or a null address with read set,
// in which case the value is produced anew at each resolve.
struct FallbackStatic {
  const TypeDesc* desc;
  void* address;
  std::function<std::shared_ptr<void>(World&)> read;  // set for world values
  std::function<std::string(World&, const void*)> write;  // a writable world value
};
// The table is built on first use, so registering from another file's static initialiser works in
// any order. std::less<> lets it be searched with a string_view.
std::map<std::string, std::map<std::string, FallbackStatic, std::less<>>, std::less<>>& Fallbacks() {
  static std::map<std::string, std::map<std::string, FallbackStatic, std::less<>>, std::less<>> table;
  return table;
}

const char* const kProperties[] = {"name", "tag", "activeSelf", "activeInHierarchy", "position", "localPosition",
                                   "eulerAngles", "localEulerAngles", "localScale", "childCount"};
bool IsProperty(std::string_view p) {
  for (const char* k : kProperties)
    if (p == k) return true;
  return false;
}

Component* LiveComponent(World& world, const ComponentType& type) {
  if (Component* c = world.FindComponentOfType(type, false)) return c;
  return world.FindComponentOfType(type, true);
}

// A reference field's target, as a tracked pointer (null when absent).
Tracked* RefTarget(const PathValue& v) {
  // Null means either "not a reference" or "a reference to nothing"; a caller that must tell them
  // apart checks getRef itself, as the ':' step does for its message.
  if (v.kind != PathValue::Kind::Field || !v.type->getRef) return nullptr;
  return v.type->getRef(v.address);
}

// Gives the size of the text when no step character follows. For "speed[2]" from 0 it returns 5,
// the place of '['.
size_t NameEnd(std::string_view s, size_t from) {
  size_t i = from;
  while (i < s.size() && s[i] != '.' && s[i] != '[' && s[i] != ':' && s[i] != '/') ++i;
  return i;
}

// The result has an empty holder, so stepping into a field drops whatever kept a computed value
// alive; ResolvePath makes up for that with `keep`.
PathValue FieldOf(const FieldInfo& f, void* owner) {
  PathValue v;
  v.kind = PathValue::Kind::Field;
  v.type = f.type();
  v.address = f.address(owner);
  return v;
}

PathValue StaticValue(const StaticInfo& s) {
  PathValue v;
  v.kind = PathValue::Kind::Field;
  v.type = s.type();
  v.address = s.address;
  return v;
}

PathValue ObjectValue(SceneObject* o) {
  PathValue v;
  v.kind = PathValue::Kind::Object;
  v.object = o;
  return v;
}

PathValue ComponentValue(Component* c) {
  PathValue v;
  v.kind = PathValue::Kind::Component;
  v.component = c;
  return v;
}

}  // namespace

// The first living match in component order wins, and a type without isInstance matches nothing.
Component* ComponentOn(const SceneObject& o, const ComponentType& type) {
  for (const auto& c : o.components())
    if (c->alive() && type.isInstance && type.isInstance(c.get())) return c.get();
  return nullptr;
}

// Only the pointers are stored, so desc and address must stay valid as long as paths are resolved.
// Registering the same type and name again replaces the entry.
void AddFallbackStatic(std::string type, std::string name, const TypeDesc* desc, void* address) {
  Fallbacks()[std::move(type)][std::move(name)] = {desc, address, nullptr, nullptr};
}

// With an empty write the value gets no store when resolved.
void AddWorldValue(std::string type, std::string name, const TypeDesc* desc,
                   std::function<std::shared_ptr<void>(World&)> read,
                   std::function<std::string(World&, const void*)> write) {
  Fallbacks()[std::move(type)][std::move(name)] = {desc, nullptr, std::move(read), std::move(write)};
}

// A Property value gives null although it carries an object, so a path cannot step on with ':' or
// '/' from something like "Player:position".
SceneObject* ObjectOf(const PathValue& v) {
  switch (v.kind) {
    case PathValue::Kind::Object: return v.object;
    case PathValue::Kind::Component:
    case PathValue::Kind::Enabled: return v.component ? &v.component->object() : nullptr;
    case PathValue::Kind::Field: {
      Tracked* t = RefTarget(v);
      if (!t) return nullptr;
      if (v.type->kind == FieldKind::ObjectRef) return static_cast<SceneObject*>(t);
      if (v.type->kind == FieldKind::ComponentRef) return &static_cast<Component*>(t)->object();
      return nullptr;
    }
    default: return nullptr;
  }
}

// A component reference that is none also gives null; the '.' step tests for that case afterwards
// to report it as none.
Component* ComponentOf(const PathValue& v) {
  if (v.kind == PathValue::Kind::Component) return v.component;
  if (v.kind == PathValue::Kind::Field && v.type->kind == FieldKind::ComponentRef)
    return static_cast<Component*>(RefTarget(v));
  return nullptr;
}

std::optional<PathValue> ResolvePath(World& world, std::string_view path, std::string& error) {
  const std::string text(path);
  auto fail = [&](const std::string& why) -> std::optional<PathValue> {
    error = "'" + text + "': " + why;
    return std::nullopt;
  };
  if (path.empty()) return fail("empty path");
  PathValue cur;
  size_t i = 0;
  // The root: a type (its static, or its live component), else an object path.
  const size_t rootEnd = NameEnd(path, 0);
  const std::string_view root = path.substr(0, rootEnd);
  // A leading '/' skips both lookups, so "/Audio" reaches an object called Audio even when a type
  // has that name.
  const ComponentType* type = path[0] == '/' ? nullptr : Registry::Global().Find(root);
  auto fb = path[0] == '/' ? Fallbacks().end() : Fallbacks().find(root);
  // "Audio/Cue7" is an object path even though Audio also names a service.
  const bool typeRoot = rootEnd == path.size() || path[rootEnd] == '.';
  if (typeRoot && (type || fb != Fallbacks().end())) {
    i = rootEnd;
    if (i < path.size() && path[i] == '.') {
      const size_t e = NameEnd(path, i + 1);
      const std::string_view name = path.substr(i + 1, e - i - 1);
      const StaticInfo* st = type ? type->FindStatic(name) : nullptr;
      // The order decides clashes: a registered static hides a field of the same name, and a field
      // or "enabled" hides a fallback value.
      if (st) {
        cur = StaticValue(*st);
        i = e;
      } else if (type && type->isComponent && (type->Find(name) || name == "enabled")) {
        Component* c = LiveComponent(world, *type);
        if (!c) return fail("no " + type->name + " in the running scenes");
        cur = ComponentValue(c);  // the field is read by the loop below
      } else if (fb != Fallbacks().end()) {
        auto it = fb->second.find(name);
        if (it == fb->second.end()) return fail(std::string(root) + " has no static or field '" + std::string(name) + "'");
        cur.kind = PathValue::Kind::Field;
        cur.type = it->second.desc;
        // The holder owns what read returned and address points into it, so the address is good
        // only while a holder lives. The store shares that ownership but keeps a plain pointer to
        // the world, so it must not outlive the world.
        if (it->second.read) {
          cur.holder = it->second.read(world);
          cur.address = cur.holder.get();
          if (it->second.write)
            cur.store = [w = &world, write = it->second.write, held = cur.holder] { return write(*w, held.get()); };
        } else {
          cur.address = it->second.address;
        }
        i = e;
      } else {
        // type cannot be null here: the root matched a type or a fallback, and the fallback case
        // was taken above.
        return fail(type->name + " has no static or field '" + std::string(name) + "'");
      }
    } else {
      // A root found only among the fallbacks has a null type, hence the message uses root and not
      // type->name.
      if (!type || !type->isComponent) return fail(std::string(root) + " is not a component type");
      Component* c = LiveComponent(world, *type);
      if (!c) return fail("no " + type->name + " in the running scenes");
      cur = ComponentValue(c);
    }
  } else {
    // All text before the first ':' is the object path, dots and slashes included.
    // "Canvas/Panel:Button.x" looks up "Canvas/Panel" and enters the loop at index 12, the colon;
    // without a colon the loop does not run.
    size_t colon = path.find(':');
    std::string_view objectPath = path.substr(0, colon);
    if (!objectPath.empty() && objectPath[0] == '/') objectPath.remove_prefix(1);
    SceneObject* o = world.FindObject(objectPath, true);
    if (!o) return fail("no object or type '" + std::string(objectPath) + "'");
    cur = ObjectValue(o);
    i = colon == std::string_view::npos ? path.size() : colon;
  }

  // Steps overwrite cur and with it the holder, so this second owner keeps the computed value's
  // memory alive while addresses inside it are followed.
  const std::shared_ptr<void> keep = cur.holder;
  while (i < path.size()) {
    const char step = path[i];
    if (step == '[') {
      const size_t close = path.find(']', i);
      int64_t index = 0;
      if (close == std::string_view::npos || !ParseInt(path.substr(i + 1, close - i - 1), index))
        return fail("a list index is [number]");
      if (cur.kind != PathValue::Kind::Field || cur.type->kind != FieldKind::List)
        return fail("[" + std::to_string(index) + "] on something that is not a list");
      // For a list of 2, index 1 passes and 2 is refused. The test for a negative index comes
      // first, before the cast to an unsigned size.
      const size_t n = cur.type->size(cur.address);
      if (index < 0 || static_cast<size_t>(index) >= n)
        return fail("index " + std::to_string(index) + " is outside the list of " + std::to_string(n));
      const TypeDesc* element = cur.type->element();
      // The list's own description computes the element's address, so cur.type may be replaced
      // only after this call.
      cur.address = cur.type->at(cur.address, static_cast<size_t>(index));
      cur.type = element;
      i = close + 1;
      continue;
    }
    const size_t e = NameEnd(path, i + 1);
    const std::string name(path.substr(i + 1, e - i - 1));
    if (name.empty()) return fail(std::string("a name is missing after '") + step + "'");
    const std::string upTo(path.substr(0, i));
    if (step == '.') {
      // Count is a snapshot of the size at resolve time, not a view of the list.
      if (cur.kind == PathValue::Kind::Field && cur.type->kind == FieldKind::List && name == "Count") {
        PathValue c;
        c.kind = PathValue::Kind::Count;
        c.count = cur.type->size(cur.address);
        cur = c;
      } else if (cur.kind == PathValue::Kind::Field && cur.type->kind == FieldKind::Record) {
        const FieldInfo* f = cur.type->record()->Find(name);
        if (!f) return fail(cur.type->record()->name + " has no field '" + name + "'");
        cur = FieldOf(*f, cur.address);
      } else if (Component* c = ComponentOf(cur)) {
        // Reached for a component and also for a field that refers to one, so a path can run
        // through references. Fields are addressed from t.self(c), not from c. A registered field
        // wins over the built-in "enabled", which wins over a named value.
        const ComponentType& t = c->type();
        if (const FieldInfo* f = t.Find(name)) {
          cur = FieldOf(*f, t.self(c));
        } else if (name == "enabled") {
          cur.kind = PathValue::Kind::Enabled;
          cur.component = c;
        } else if (auto named = NamedValueOf(world, *c, name)) {
          cur = std::move(*named);
        } else {
          return fail(t.name + " has no field '" + name + "'");
        }
      } else if (cur.kind == PathValue::Kind::Field && cur.type->kind == FieldKind::AssetRef) {
        auto* asset = static_cast<Asset*>(RefTarget(cur));
        if (!asset) return fail(upTo + " is none");
        auto named = NamedValueOf(world, *asset, name);
        if (!named) return fail("a " + std::string(asset->kind()) + " has no value '" + name + "'");
        cur = std::move(*named);
      } else if (cur.kind == PathValue::Kind::Field && cur.type->kind == FieldKind::ComponentRef) {
        // ComponentOf gave null above, so the reference here points at nothing.
        return fail(upTo + " is none");
      } else {
        return fail("'." + name + "' on " + upTo + ", which has no fields");
      }
    } else if (step == ':') {
      SceneObject* o = ObjectOf(cur);
      if (!o) return fail(upTo + " is not an object" + (RefTarget(cur) == nullptr && cur.kind == PathValue::Kind::Field && cur.type->getRef ? " (it is none)" : ""));
      // Component types are tried first, so a type registered as "Material" or under a property's
      // name would hide that meaning.
      if (const ComponentType* t = Registry::Global().Find(name)) {
        Component* c = ComponentOn(*o, *t);
        if (!c) return fail("'" + o->Path() + "' has no " + name);
        cur = ComponentValue(c);
      } else if (name == "Material") {
        // The first material the object is drawn with: its Renderer's materials[0].
        auto* r = o->Get<Renderer>();
        if (!r) return fail("'" + o->Path() + "' has no Renderer");
        if (r->materials.empty()) return fail("the Renderer on '" + o->Path() + "' has no material");
        const FieldInfo* f = r->type().Find("materials");
        // Takes the same two steps as ".materials[0]" on the Renderer: the list field, then its
        // first element. The emptiness test above makes index 0 valid.
        cur = FieldOf(*f, r->type().self(r));
        cur.address = cur.type->at(cur.address, 0);
        cur.type = cur.type->element();
      } else if (IsProperty(name)) {
        // Starting from a blank value clears the old address and type; the result is just the
        // object and the property's name, with nothing read yet.
        cur = PathValue{};
        cur.kind = PathValue::Kind::Property;
        cur.object = o;
        cur.property = name;
      } else {
        return fail("no component type or object property '" + name + "'");
      }
    } else {  // '/'
      // Slashes in the root path went to FindObject, so this step serves objects reached later,
      // through a component or a reference.
      SceneObject* o = ObjectOf(cur);
      if (!o) return fail(upTo + " is not an object");
      SceneObject* child = o->FindChild(name);
      if (!child) return fail("'" + o->Path() + "' has no child '" + name + "'");
      cur = ObjectValue(child);
    }
    // e is the next step character or the end of the path, so the next pass starts right after
    // this name.
    i = e;
  }
  // Whatever was reached inside a computed value stays read-only; a value computed on its own
  // (a material's property reached from the skybox) keeps its own copy and store.
  if (keep && cur.holder != keep && !cur.holder) cur.holder = keep;
  return cur;
}

}  // namespace eng
