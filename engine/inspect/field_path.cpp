#include "engine/inspect/field_path.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "engine/data/asset.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

struct FallbackStatic {
  const TypeDesc* desc;
  void* address;
  std::function<std::shared_ptr<void>(World&)> read;  // set for world values
};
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

std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// The whole text, trimmed, is one number (a leading '+' allowed).
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  std::string t = Trim(s);
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

}  // namespace

bool ParseDouble(std::string_view s, double& out) { return ParseNumber(s, out) && std::isfinite(out); }

bool ParseInt(std::string_view s, int64_t& out) { return ParseNumber(s, out); }

namespace {

bool ParseBool(std::string_view s, bool& out) {
  const std::string t = Trim(s);
  if (t == "true" || t == "1") return out = true, true;
  if (t == "false" || t == "0") return out = false, true;
  return false;
}

// "1,2,3", "[1, 2, 3]", "(1 2 3)".
bool ParseNumbers(std::string_view s, std::vector<double>& out) {
  std::string t;
  for (char c : s) t += (c == '[' || c == ']' || c == '(' || c == ')' || c == ',') ? ' ' : c;
  out.clear();
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && t[i] == ' ') ++i;
    size_t j = i;
    while (j < t.size() && t[j] != ' ') ++j;
    if (j > i) {
      double d;
      if (!ParseDouble(std::string_view(t).substr(i, j - i), d)) return false;
      out.push_back(d);
    }
    i = j;
  }
  return !out.empty();
}

std::string Number(double d) {
  if (d == 0) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", d);
  return buf;
}

std::string Numbers(std::initializer_list<float> v) {
  std::string s = "(";
  bool first = true;
  for (float f : v) {
    s += (first ? "" : ", ") + Number(f);
    first = false;
  }
  return s + ")";
}

std::string ComponentText(const Component& c) { return c.object().Path() + ":" + c.type().name; }

// The component of `type` on `o`, the first that is one.
Component* ComponentOn(const SceneObject& o, const ComponentType& type) {
  for (const auto& c : o.components())
    if (c->alive() && type.isInstance && type.isInstance(c.get())) return c.get();
  return nullptr;
}

Component* LiveComponent(World& world, const ComponentType& type) {
  if (Component* c = world.FindComponentOfType(type, false)) return c;
  return world.FindComponentOfType(type, true);
}

// A reference field's target, as a tracked pointer (null when absent).
Tracked* RefTarget(const PathValue& v) {
  if (v.kind != PathValue::Kind::Field || !v.type->getRef) return nullptr;
  return v.type->getRef(v.address);
}

size_t NameEnd(std::string_view s, size_t from) {
  size_t i = from;
  while (i < s.size() && s[i] != '.' && s[i] != '[' && s[i] != ':' && s[i] != '/') ++i;
  return i;
}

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

void AddFallbackStatic(std::string type, std::string name, const TypeDesc* desc, void* address) {
  Fallbacks()[std::move(type)][std::move(name)] = {desc, address, nullptr};
}

void AddWorldValue(std::string type, std::string name, const TypeDesc* desc,
                   std::function<std::shared_ptr<void>(World&)> read) {
  Fallbacks()[std::move(type)][std::move(name)] = {desc, nullptr, std::move(read)};
}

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
        if (it->second.read) {
          cur.holder = it->second.read(world);
          cur.address = cur.holder.get();
        } else {
          cur.address = it->second.address;
        }
        i = e;
      } else {
        return fail(type->name + " has no static or field '" + std::string(name) + "'");
      }
    } else {
      if (!type || !type->isComponent) return fail(std::string(root) + " is not a component type");
      Component* c = LiveComponent(world, *type);
      if (!c) return fail("no " + type->name + " in the running scenes");
      cur = ComponentValue(c);
    }
  } else {
    size_t colon = path.find(':');
    std::string_view objectPath = path.substr(0, colon);
    if (!objectPath.empty() && objectPath[0] == '/') objectPath.remove_prefix(1);
    SceneObject* o = world.FindObject(objectPath, true);
    if (!o) return fail("no object or type '" + std::string(objectPath) + "'");
    cur = ObjectValue(o);
    i = colon == std::string_view::npos ? path.size() : colon;
  }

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
      const size_t n = cur.type->size(cur.address);
      if (index < 0 || static_cast<size_t>(index) >= n)
        return fail("index " + std::to_string(index) + " is outside the list of " + std::to_string(n));
      const TypeDesc* element = cur.type->element();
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
        const ComponentType& t = c->type();
        if (const FieldInfo* f = t.Find(name)) {
          cur = FieldOf(*f, t.self(c));
        } else if (name == "enabled") {
          cur.kind = PathValue::Kind::Enabled;
          cur.component = c;
        } else {
          return fail(t.name + " has no field '" + name + "'");
        }
      } else if (cur.kind == PathValue::Kind::Field && cur.type->kind == FieldKind::ComponentRef) {
        return fail(upTo + " is none");
      } else {
        return fail("'." + name + "' on " + upTo + ", which has no fields");
      }
    } else if (step == ':') {
      SceneObject* o = ObjectOf(cur);
      if (!o) return fail(upTo + " is not an object" + (RefTarget(cur) == nullptr && cur.kind == PathValue::Kind::Field && cur.type->getRef ? " (it is none)" : ""));
      if (const ComponentType* t = Registry::Global().Find(name)) {
        Component* c = ComponentOn(*o, *t);
        if (!c) return fail("'" + o->Path() + "' has no " + name);
        cur = ComponentValue(c);
      } else if (IsProperty(name)) {
        cur = PathValue{};
        cur.kind = PathValue::Kind::Property;
        cur.object = o;
        cur.property = name;
      } else {
        return fail("no component type or object property '" + name + "'");
      }
    } else {  // '/'
      SceneObject* o = ObjectOf(cur);
      if (!o) return fail(upTo + " is not an object");
      SceneObject* child = o->FindChild(name);
      if (!child) return fail("'" + o->Path() + "' has no child '" + name + "'");
      cur = ObjectValue(child);
    }
    i = e;
  }
  if (keep) cur.holder = keep;  // whatever was reached from a computed value stays read-only
  return cur;
}

namespace {

std::string FormatField(const TypeDesc& t, void* at, int depth) {
  switch (t.kind) {
    case FieldKind::Int: return std::to_string(t.getInt(at));
    case FieldKind::Float: return Number(t.getFloat(at));
    case FieldKind::Bool: return *static_cast<bool*>(at) ? "true" : "false";
    case FieldKind::String: return *static_cast<std::string*>(at);
    case FieldKind::Vec2: {
      auto v = *static_cast<Vec2*>(at);
      return Numbers({v.x, v.y});
    }
    case FieldKind::Vec3: {
      auto v = *static_cast<Vec3*>(at);
      return Numbers({v.x, v.y, v.z});
    }
    case FieldKind::Quat: {
      auto v = EulerDegrees(*static_cast<Quat*>(at));
      return Numbers({v.x, v.y, v.z});
    }
    case FieldKind::Color: {
      auto c = *static_cast<Color*>(at);
      return Numbers({c.r, c.g, c.b, c.a});
    }
    case FieldKind::ObjectRef: {
      auto* o = static_cast<SceneObject*>(t.getRef(at));
      return o ? o->Path() : "none";
    }
    case FieldKind::ComponentRef: {
      auto* c = static_cast<Component*>(t.getRef(at));
      return c ? ComponentText(*c) : "none";
    }
    case FieldKind::AssetRef: {
      auto* a = static_cast<Asset*>(t.getRef(at));
      return a ? "@" + std::string(a->kind()) + "/" + a->name() : "none";
    }
    case FieldKind::Record: {
      if (depth > 3) return "{...}";
      std::string s = "{";
      const RecordInfo* r = t.record();
      for (size_t k = 0; k < r->fields.size(); ++k) {
        const FieldInfo& f = r->fields[k];
        s += (k ? ", " : "") + f.name + ": " + FormatField(*f.type(), f.address(at), depth + 1);
      }
      return s + "}";
    }
    case FieldKind::List: {
      const size_t n = t.size(at);
      if (depth > 3) return "[" + std::to_string(n) + " items]";
      std::string s = "[";
      for (size_t k = 0; k < n && k < 16; ++k) s += (k ? ", " : "") + FormatField(*t.element(), t.at(at, k), depth + 1);
      if (n > 16) s += ", ... " + std::to_string(n) + " items";
      return s + "]";
    }
    case FieldKind::Binding: return static_cast<Binding*>(at)->ToString();
  }
  return "?";
}

// The numbers a value is made of, for a tolerant compare; false when it is not numeric.
bool NumbersOf(const PathValue& v, std::vector<double>& out, bool& angles) {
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
    case PathValue::Kind::Field: {
      const TypeDesc& t = *v.type;
      switch (t.kind) {
        case FieldKind::Int: out = {static_cast<double>(t.getInt(v.address))}; return true;
        case FieldKind::Float: out = {t.getFloat(v.address)}; return true;
        case FieldKind::Vec2: {
          auto x = *static_cast<Vec2*>(v.address);
          out = {x.x, x.y};
          return true;
        }
        case FieldKind::Vec3: vec(*static_cast<Vec3*>(v.address)); return true;
        case FieldKind::Quat: vec(EulerDegrees(*static_cast<Quat*>(v.address))), angles = true; return true;
        case FieldKind::Color: {
          auto c = *static_cast<Color*>(v.address);
          out = {c.r, c.g, c.b, c.a};
          return true;
        }
        default: return false;
      }
    }
    default: return false;
  }
}

bool BoolOf(const PathValue& v, bool& out) {
  if (v.kind == PathValue::Kind::Field && v.type->kind == FieldKind::Bool) return out = *static_cast<bool*>(v.address), true;
  if (v.kind == PathValue::Kind::Enabled) return out = v.component->enabled(), true;
  if (v.kind == PathValue::Kind::Property && v.property == "activeSelf") return out = v.object->activeSelf(), true;
  if (v.kind == PathValue::Kind::Property && v.property == "activeInHierarchy")
    return out = v.object->ActiveInHierarchy(), true;
  return false;
}

}  // namespace

std::string FormatValue(const PathValue& v) {
  switch (v.kind) {
    case PathValue::Kind::Field: return FormatField(*v.type, v.address, 0);
    case PathValue::Kind::Object: return v.object->Path();
    case PathValue::Kind::Component: return ComponentText(*v.component);
    case PathValue::Kind::Count: return std::to_string(v.count);
    case PathValue::Kind::Enabled: return v.component->enabled() ? "true" : "false";
    case PathValue::Kind::Property: {
      if (v.property == "name") return v.object->name();
      if (v.property == "tag") return v.object->tag();
      bool b;
      if (BoolOf(v, b)) return b ? "true" : "false";
      std::vector<double> n;
      bool angles;
      NumbersOf(v, n, angles);
      if (n.size() == 1) return Number(n[0]);
      std::string s = "(";
      for (size_t k = 0; k < n.size(); ++k) s += (k ? ", " : "") + Number(n[k]);
      return s + ")";
    }
  }
  return "?";
}

bool ValueMatches(const PathValue& v, std::string_view expected, double tolerance) {
  const std::string want = Trim(expected);
  bool b;
  if (BoolOf(v, b)) {
    bool w;
    return ParseBool(want, w) && w == b;
  }
  std::vector<double> have;
  bool angles;
  if (NumbersOf(v, have, angles)) {
    std::vector<double> w;
    if (!ParseNumbers(want, w) || w.size() != have.size()) return false;
    for (size_t k = 0; k < w.size(); ++k) {
      double d = std::fabs(have[k] - w[k]);
      if (angles) d = std::fmod(d, 360.0), d = std::min(d, 360.0 - d);
      if (!(d <= tolerance)) return false;
    }
    return true;
  }
  // References: "none", the path, or the object's name.
  if (SceneObject* o = ObjectOf(v); v.kind == PathValue::Kind::Field && v.type->getRef) {
    if (want == "none" || want == "null") return RefTarget(v) == nullptr;
    if (o && v.type->kind == FieldKind::ObjectRef && (want == o->Path() || want == o->name())) return true;
  }
  return FormatValue(v) == want;
}

bool ParseArg(World& world, ArgKind kind, std::string_view text, OpArg& out, std::string& error) {
  switch (kind) {
    case ArgKind::None:
      error = "the operation takes no argument";
      return false;
    case ArgKind::Int: {
      int64_t i;
      if (!ParseInt(text, i) || i < INT32_MIN || i > INT32_MAX) break;
      out = OpArg::Int(static_cast<int>(i));
      return true;
    }
    case ArgKind::Float: {
      double d;
      if (!ParseDouble(text, d) || std::fabs(d) > FLT_MAX) break;
      out = OpArg::Float(static_cast<float>(d));
      return true;
    }
    case ArgKind::Bool: {
      bool b;
      if (!ParseBool(text, b)) break;
      out = OpArg::Bool(b);
      return true;
    }
    case ArgKind::String: out = OpArg::String(std::string(text)); return true;
    case ArgKind::Object: {
      SceneObject* o = world.FindObject(Trim(text), true);
      if (!o) {
        error = "no object '" + std::string(text) + "'";
        return false;
      }
      out = OpArg::Object(Ref<SceneObject>(o));
      return true;
    }
    case ArgKind::Event: {
      // "X,Y": a pointer event at that screen position; "event": one that is not a pointer's.
      UiEventData e;
      const std::string t = Trim(text);
      if (t == "event") {
        out = OpArg::Event(e);
        return true;
      }
      const size_t comma = t.find(',');
      double x, y;
      if (comma == std::string_view::npos || !ParseDouble(std::string_view(t).substr(0, comma), x) ||
          !ParseDouble(std::string_view(t).substr(comma + 1), y) ||
          std::fabs(x) > FLT_MAX || std::fabs(y) > FLT_MAX) {
        error = "'" + std::string(text) + "' is not a UI event: write X,Y for a pointer at that position, or event";
        return false;
      }
      e.pointer = true;
      e.position = Vec2(static_cast<float>(x), static_cast<float>(y));
      out = OpArg::Event(e);
      return true;
    }
  }
  error = "'" + std::string(text) + "' is not " + ArgKindName(kind);
  return false;
}

bool CallOperation(World& world, std::string_view path, const std::optional<std::string>& arg, std::string& error) {
  const size_t dot = path.rfind('.');
  const size_t colon = path.rfind(':');
  if (dot == std::string_view::npos || (colon != std::string_view::npos && colon > dot)) {
    error = "'" + std::string(path) + "': name the operation, as Type.Operation";
    return false;
  }
  const std::string_view op = path.substr(dot + 1);
  auto target = ResolvePath(world, path.substr(0, dot), error);
  if (!target) return false;
  Component* c = ComponentOf(*target);
  if (!c) {
    error = "'" + std::string(path.substr(0, dot)) + "' is not a component";
    return false;
  }
  const OperationInfo* info = c->type().FindOperation(op);
  if (!info) {
    error = c->type().name + " has no operation '" + std::string(op) + "'";
    return false;
  }
  OpArg a;
  if (arg) {
    if (!ParseArg(world, info->arg, *arg, a, error)) return false;
  } else if (info->arg != ArgKind::None) {
    error = c->type().name + "." + info->name + " takes " + ArgKindName(info->arg);
    return false;
  }
  const uint64_t faults = world.faultCount();
  if (!c->Invoke(op, a) || world.faultCount() != faults) {
    error = c->type().name + "." + info->name + " faulted (see the log)";
    return false;
  }
  return true;
}

bool WriteValue(World& world, const PathValue& v, std::string_view text, std::string& error) {
  if (v.holder) {
    error = "this value is read-only (it comes from an engine service)";
    return false;
  }
  const std::string t = Trim(text);
  auto bad = [&](const std::string& what) {
    error = "'" + std::string(text) + "' is not " + what;
    return false;
  };
  std::vector<double> n;
  auto vec3 = [&](Vec3& out) {
    if (!ParseNumbers(t, n) || n.size() != 3) return false;
    out = Vec3(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    return true;
  };
  auto inRange = [&] {
    for (double d : n)
      if (std::fabs(d) > FLT_MAX) return false;
    return true;
  };
  if (v.kind == PathValue::Kind::Enabled) {
    bool b;
    if (!ParseBool(t, b)) return bad("a bool");
    v.component->SetEnabled(b);
    return true;
  }
  if (v.kind == PathValue::Kind::Property) {
    SceneObject& o = *v.object;
    Vec3 x;
    bool b;
    if (v.property == "name") o.SetName(std::string(text));
    else if (v.property == "tag") o.SetTag(std::string(text));
    else if (v.property == "activeSelf") {
      if (!ParseBool(t, b)) return bad("a bool");
      o.SetActive(b);
    } else if (v.property == "position" || v.property == "localPosition" || v.property == "eulerAngles" ||
               v.property == "localEulerAngles" || v.property == "localScale") {
      if (!vec3(x) || !inRange()) return bad("three numbers");
      if (v.property == "position") o.SetPosition(x);
      else if (v.property == "localPosition") o.SetLocalPosition(x);
      else if (v.property == "eulerAngles") o.SetEulerAngles(x);
      else if (v.property == "localEulerAngles") o.SetLocalEulerAngles(x);
      else o.SetLocalScale(x);
    } else {
      error = v.property + " cannot be set";
      return false;
    }
    return true;
  }
  if (v.kind != PathValue::Kind::Field) {
    error = "only fields and object properties can be set";
    return false;
  }
  const TypeDesc& d = *v.type;
  switch (d.kind) {
    case FieldKind::Int: {
      int64_t i;
      double f;
      if (!ParseInt(t, i)) {
        if (!ParseDouble(t, f) || f != std::floor(f) || std::fabs(f) > 9e15) return bad("an integer");
        i = static_cast<int64_t>(f);
      }
      if (i < d.minInt || i > d.maxInt) return bad("in range");
      d.setInt(v.address, i);
      return true;
    }
    case FieldKind::Float: {
      double f;
      if (!ParseDouble(t, f) || std::fabs(f) > FLT_MAX) return bad("a number");
      d.setFloat(v.address, f);
      return true;
    }
    case FieldKind::Bool: {
      bool b;
      if (!ParseBool(t, b)) return bad("a bool");
      *static_cast<bool*>(v.address) = b;
      return true;
    }
    case FieldKind::String: *static_cast<std::string*>(v.address) = std::string(text); return true;
    case FieldKind::Vec2:
      if (!ParseNumbers(t, n) || n.size() != 2 || !inRange()) return bad("two numbers");
      *static_cast<Vec2*>(v.address) = Vec2(static_cast<float>(n[0]), static_cast<float>(n[1]));
      return true;
    case FieldKind::Vec3:
    case FieldKind::Quat: {
      Vec3 x;
      if (!vec3(x) || !inRange()) return bad("three numbers");
      if (d.kind == FieldKind::Vec3) *static_cast<Vec3*>(v.address) = x;
      else *static_cast<Quat*>(v.address) = FromEulerDegrees(x);
      return true;
    }
    case FieldKind::Color:
      if (!ParseNumbers(t, n) || n.size() < 3 || n.size() > 4 || !inRange()) return bad("a colour r, g, b(, a)");
      *static_cast<Color*>(v.address) = Color{static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                                              n.size() == 4 ? static_cast<float>(n[3]) : 1.0f};
      return true;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef: {
      if (t == "none" || t == "null") {
        d.setRef(v.address, nullptr);
        return true;
      }
      Tracked* target = nullptr;
      if (d.kind == FieldKind::AssetRef) {
        std::string name = t;
        const std::string prefix = "@" + d.assetKind + "/";
        if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
        target = world.service<AssetCatalogue>().Find(d.assetKind, name);
        if (!target) return bad("a " + d.assetKind + " of the catalogue");
      } else {
        auto r = ResolvePath(world, t, error);
        if (!r) return false;
        if (d.kind == FieldKind::ObjectRef) {
          target = ObjectOf(*r);
        } else if (Component* c = ComponentOf(*r)) {
          target = c;
        } else if (SceneObject* o = ObjectOf(*r); o && d.target) {
          target = ComponentOn(*o, *d.target());
        }
        if (!target) return bad(d.kind == FieldKind::ObjectRef ? "an object" : "a fitting component");
      }
      if (!d.setRef(v.address, target)) return bad("of the field's type");
      return true;
    }
    case FieldKind::Record:
    case FieldKind::List:
    case FieldKind::Binding: error = "a " + d.name + " cannot be set as a whole; set its fields"; return false;
  }
  return false;
}

}  // namespace eng
