#include "engine/data/scene_file.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/data/asset.h"
#include "engine/data/input_file.h"
#include "engine/scene/physics.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace eng {

using nlohmann::json;

std::string LoadError::ToString() const {
  std::string s = file;
  if (!path.empty()) s += ": " + path;
  return s + ": " + message;
}

std::string ToString(const LoadErrors& errors) {
  std::string s;
  for (const auto& e : errors) s += e.ToString() + "\n";
  return s;
}

namespace {

constexpr int kMaxDepth = 64;           // nesting of objects and of values
constexpr size_t kMaxErrorsPerFile = 200;

std::string Pointer(const std::string& base, std::string_view key) {
  std::string out = base + "/";
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}
std::string Pointer(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

const char* JsonKind(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

bool ReadText(const std::filesystem::path& path, std::string& text, LoadErrors& errors) {
  std::string error;
  switch (ReadInputFile(path, text, error)) {
    case InputRead::kOk: return true;
    case InputRead::kMissing: errors.push_back({path.string(), "", "no such file"}); return false;
    case InputRead::kFailed: errors.push_back({path.string(), "", error}); return false;
  }
  return false;
}

std::optional<json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors) {
  try {
    return json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    std::string what = e.what();
    // nlohmann's text starts with "[json.exception.parse_error.101] "; the rest says where.
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    errors.push_back({file, "", "not valid JSON: " + what});
    return std::nullopt;
  }
}

bool ValidName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find(':') == std::string_view::npos;
}

// Whether components of type `c` are instances of `t` (a base class, or the same type).
bool IsA(const ComponentType& c, const ComponentType* t) {
  if (!t || &c == t) return true;
  if (!c.create || !t->isInstance) return false;
  static std::map<std::pair<const ComponentType*, const ComponentType*>, bool> memo;
  auto key = std::make_pair(&c, t);
  if (auto it = memo.find(key); it != memo.end()) return it->second;
  std::unique_ptr<Component> probe = c.create();
  const bool yes = t->isInstance(probe.get());
  memo[key] = yes;
  return yes;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The parsed form: every value already checked against its field's description.

struct ParsedValue {
  const TypeDesc* type = nullptr;
  int64_t i = 0;
  double f = 0;
  bool b = false;
  std::string s;  // string; asset name; binding operation
  float v[4] = {0, 0, 0, 0};
  int object = -1;     // object and component references, binding target
  int component = -1;  // index into the object's components
  // Record: fields[k] gets values[k].
  std::vector<const FieldInfo*> fields;
  std::vector<ParsedValue> values;  // record fields, or list items
  // Binding argument.
  ArgKind argKind = ArgKind::None;
  int argObject = -1;
  std::string argString;
};

struct ParsedComponent {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<const FieldInfo*> fields;
  std::vector<ParsedValue> values;
};

struct ParsedObject {
  std::string name, tag = "Untagged";
  int parent = -1;
  bool active = true;
  Vec3 position{0.0f}, rotation{0.0f}, scale{1.0f};
  std::vector<ParsedComponent> components;
  std::string path;                                 // "Root/Child"
  std::vector<std::pair<std::string, std::string>> componentJson;  // JSON pointer per component
};

struct ParsedScene {
  std::string file;
  std::vector<ParsedObject> objects;  // parents before children, depth first
};

namespace {

class SceneParser {
 public:
  SceneParser(std::string file, const AssetFile* assets, LoadErrors& errors)
      : file_(std::move(file)), assets_(assets), errors_(errors), start_(errors.size()) {}

  std::unique_ptr<ParsedScene> Run(const json& doc) {
    auto scene = std::make_unique<ParsedScene>();
    scene->file = file_;
    scene_ = scene.get();
    if (!doc.is_object()) {
      Error("", std::string("a scene file is an object with \"objects\", not ") + JsonKind(doc));
      return nullptr;
    }
    for (const auto& [key, value] : doc.items())
      if (key != "objects") Error(Pointer("", key), "unknown member (a scene file has \"objects\")");
    const json* objects = Member(doc, "objects");
    std::vector<std::pair<const json*, std::string>> jsonOf;  // per parsed object
    if (objects) {
      if (!objects->is_array()) {
        Error("/objects", std::string("expected an array of objects, got ") + JsonKind(*objects));
      } else {
        for (size_t k = 0; k < objects->size(); ++k)
          Skeleton((*objects)[k], Pointer("/objects", k), -1, 0, jsonOf);
      }
    }
    for (size_t k = 0; k < scene->objects.size(); ++k) paths_.try_emplace(scene->objects[k].path, static_cast<int>(k));
    // Field values, now that every object and component is known.
    for (size_t k = 0; k < scene->objects.size() && !TooMany(); ++k) {
      ParsedObject& o = scene->objects[k];
      for (size_t c = 0; c < o.components.size(); ++c) {
        ParsedComponent& pc = o.components[c];
        const json* cj = componentJson_[k][c];
        if (!cj) continue;
        const std::string& base = o.componentJson[c].first;
        for (const auto& [key, value] : cj->items()) {
          if (key == "type" || key == "enabled") continue;
          const FieldInfo* f = pc.type->Find(key);
          if (!f) {
            Error(Pointer(base, key), pc.type->name + " has no field '" + key + "'");
            continue;
          }
          ParsedValue v;
          if (Value(value, *f->type(), Pointer(base, key), 0, v)) {
            pc.fields.push_back(f);
            pc.values.push_back(std::move(v));
          }
        }
      }
    }
    if (errors_.size() > start_) return nullptr;
    return scene;
  }

 private:
  void Error(const std::string& path, std::string message) {
    if (errors_.size() - start_ < kMaxErrorsPerFile) errors_.push_back({file_, path, std::move(message)});
    else if (errors_.size() - start_ == kMaxErrorsPerFile) errors_.push_back({file_, "", "too many errors; the rest are not shown"});
  }
  bool TooMany() const { return errors_.size() - start_ > kMaxErrorsPerFile; }

  static const json* Member(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
  }

  bool Number(const json& j, const std::string& path, double& out) {
    if (!j.is_number()) {
      Error(path, std::string("expected a number, got ") + JsonKind(j));
      return false;
    }
    out = j.get<double>();
    if (!std::isfinite(out) || std::fabs(out) > FLT_MAX) {
      Error(path, "the number is out of range");
      return false;
    }
    return true;
  }

  bool Floats(const json& j, const std::string& path, size_t least, size_t most, float* out, const char* what) {
    if (!j.is_array() || j.size() < least || j.size() > most) {
      Error(path, std::string("expected ") + what + ", got " + JsonKind(j) +
                      (j.is_array() ? " of " + std::to_string(j.size()) : ""));
      return false;
    }
    bool ok = true;
    for (size_t k = 0; k < j.size(); ++k) {
      double d = 0;
      if (!Number(j[k], Pointer(path, k), d)) ok = false;
      else out[k] = static_cast<float>(d);
    }
    return ok;
  }

  bool Vec(const json& j, const std::string& path, Vec3& out) {
    float v[3];
    if (!Floats(j, path, 3, 3, v, "[x, y, z]")) return false;
    out = Vec3(v[0], v[1], v[2]);
    return true;
  }

  // Pass one: objects, their own members and their component types.
  void Skeleton(const json& j, const std::string& path, int parent, int depth,
                std::vector<std::pair<const json*, std::string>>& jsonOf) {
    if (TooMany()) return;
    if (depth > kMaxDepth) {
      Error(path, "objects are nested too deeply");
      return;
    }
    if (!j.is_object()) {
      Error(path, std::string("expected an object, got ") + JsonKind(j));
      return;
    }
    ParsedObject o;
    o.parent = parent;
    const json* name = Member(j, "name");
    if (!name) Error(path, "an object needs a \"name\"");
    else if (!name->is_string()) Error(Pointer(path, "name"), std::string("expected a string, got ") + JsonKind(*name));
    else if (!ValidName(name->get_ref<const std::string&>()))
      Error(Pointer(path, "name"), "an object name is not empty and has no '/' or ':'");
    else o.name = name->get<std::string>();
    o.path = parent < 0 ? o.name : scene_->objects[static_cast<size_t>(parent)].path + "/" + o.name;
    const json* children = nullptr;
    std::vector<const json*> compJson;
    for (const auto& [key, value] : j.items()) {
      const std::string p = Pointer(path, key);
      if (key == "name") continue;
      if (key == "tag") {
        if (value.is_string()) o.tag = value.get<std::string>();
        else Error(p, std::string("expected a string, got ") + JsonKind(value));
      } else if (key == "active") {
        if (value.is_boolean()) o.active = value.get<bool>();
        else Error(p, std::string("expected a bool, got ") + JsonKind(value));
      } else if (key == "position") {
        Vec(value, p, o.position);
      } else if (key == "rotation") {
        Vec(value, p, o.rotation);
      } else if (key == "scale") {
        Vec(value, p, o.scale);
      } else if (key == "volume") {
        Volume(value, p, o, compJson);
      } else if (key == "components") {
        if (!value.is_array()) {
          Error(p, std::string("expected an array of components, got ") + JsonKind(value));
          continue;
        }
        for (size_t k = 0; k < value.size(); ++k) {
          const json& cj = value[k];
          const std::string cp = Pointer(p, k);
          if (!cj.is_object()) {
            Error(cp, std::string("expected a component object, got ") + JsonKind(cj));
            continue;
          }
          const json* type = Member(cj, "type");
          if (!type || !type->is_string()) {
            Error(type ? Pointer(cp, "type") : cp, "a component needs a \"type\" string");
            continue;
          }
          const std::string& typeName = type->get_ref<const std::string&>();
          const ComponentType* t = Registry::Global().Find(typeName);
          if (!t || !t->isComponent || !t->create) {
            Error(Pointer(cp, "type"), "unknown component type '" + typeName + "'");
            continue;
          }
          ParsedComponent pc;
          pc.type = t;
          if (const json* en = Member(cj, "enabled")) {
            if (en->is_boolean()) pc.enabled = en->get<bool>();
            else Error(Pointer(cp, "enabled"), std::string("expected a bool, got ") + JsonKind(*en));
          }
          o.components.push_back(std::move(pc));
          o.componentJson.push_back({cp, typeName});
          compJson.push_back(&cj);
        }
      } else if (key == "children") {
        if (value.is_array()) children = &value;
        else Error(p, std::string("expected an array of objects, got ") + JsonKind(value));
      } else {
        Error(p, "unknown member of an object");
      }
    }
    const int self = static_cast<int>(scene_->objects.size());
    scene_->objects.push_back(std::move(o));
    componentJson_.push_back(std::move(compJson));
    jsonOf.push_back({&j, path});
    if (children)
      for (size_t k = 0; k < children->size(); ++k)
        Skeleton((*children)[k], Pointer(Pointer(path, "children"), k), self, depth + 1, jsonOf);
  }

  // "volume": { "box": [x, y, z] | "sphere": r, "center": [...], "trigger": bool } as a TriggerVolume.
  void Volume(const json& j, const std::string& path, ParsedObject& o, std::vector<const json*>& compJson) {
    if (!j.is_object()) {
      Error(path, std::string("expected a volume object, got ") + JsonKind(j));
      return;
    }
    const ComponentType& t = TriggerVolume::StaticType();
    ParsedComponent pc;
    pc.type = &t;
    auto set = [&](const char* field, ParsedValue v) {
      const FieldInfo* f = t.Find(field);
      if (!f) return;
      v.type = f->type();
      pc.fields.push_back(f);
      pc.values.push_back(std::move(v));
    };
    bool shaped = false;
    // A volume is one shape: its kind, and the field that sizes it.
    auto setShape = [&](const std::string& p, VolumeShape kind, const char* field, const ParsedValue& v) {
      if (shaped) Error(p, "a volume is a box or a sphere, not both");
      shaped = true;
      ParsedValue shape;
      shape.i = static_cast<int64_t>(kind);
      set("shape", shape);
      set(field, v);
    };
    for (const auto& [key, value] : j.items()) {
      const std::string p = Pointer(path, key);
      ParsedValue v;
      if (key == "box" || key == "center") {
        Vec3 x;
        if (!Vec(value, p, x)) continue;
        v.v[0] = x.x, v.v[1] = x.y, v.v[2] = x.z;
        if (key == "box") {
          setShape(p, VolumeShape::Box, "size", v);
        } else {
          set("center", v);
        }
      } else if (key == "sphere") {
        if (!Number(value, p, v.f)) continue;
        setShape(p, VolumeShape::Sphere, "radius", v);
      } else if (key == "trigger") {
        if (!value.is_boolean()) {
          Error(p, std::string("expected a bool, got ") + JsonKind(value));
          continue;
        }
        v.b = value.get<bool>();
        set("trigger", v);
      } else {
        Error(p, "unknown member of a volume (\"box\", \"sphere\", \"center\", \"trigger\")");
      }
    }
    if (!shaped) Error(path, "a volume needs a \"box\" or a \"sphere\"");
    o.components.push_back(std::move(pc));
    o.componentJson.push_back({path, t.name});
    compJson.push_back(nullptr);
  }

  int FindObject(std::string_view path) const {
    auto it = paths_.find(std::string(path));
    return it == paths_.end() ? -1 : it->second;
  }

  // "path" or "path:Type" to an object and one of its components that fits `expected`.
  bool ComponentRef(const std::string& text, const ComponentType* expected, const std::string& path, ParsedValue& out) {
    std::string objectPath = text, typeName;
    if (auto colon = text.rfind(':'); colon != std::string::npos) {
      objectPath = text.substr(0, colon);
      typeName = text.substr(colon + 1);
    }
    const int o = FindObject(objectPath);
    if (o < 0) {
      Error(path, "no object '" + objectPath + "' in this scene");
      return false;
    }
    const ComponentType* named = nullptr;
    if (!typeName.empty()) {
      named = Registry::Global().Find(typeName);
      if (!named) {
        Error(path, "unknown component type '" + typeName + "'");
        return false;
      }
      if (expected && !IsA(*named, expected)) {
        Error(path, "a " + typeName + " is not a " + expected->name);
        return false;
      }
    } else if (!expected) {
      Error(path, "name the component: \"" + objectPath + ":Type\"");
      return false;
    }
    const auto& comps = scene_->objects[static_cast<size_t>(o)].components;
    for (size_t c = 0; c < comps.size(); ++c) {
      if (named ? IsA(*comps[c].type, named) : IsA(*comps[c].type, expected)) {
        out.object = o;
        out.component = static_cast<int>(c);
        return true;
      }
    }
    Error(path, "'" + objectPath + "' has no " + (named ? named->name : expected->name));
    return false;
  }

  bool Value(const json& j, const TypeDesc& type, const std::string& path, int depth, ParsedValue& out) {
    out.type = &type;
    if (depth > kMaxDepth) {
      Error(path, "values are nested too deeply");
      return false;
    }
    auto expect = [&](const char* what) {
      Error(path, std::string("expected ") + what + ", got " + JsonKind(j));
      return false;
    };
    switch (type.kind) {
      case FieldKind::Int: {
        if (!j.is_number_integer()) return expect("an integer");
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
          Error(path, "the integer is out of range");
          return false;
        }
        out.i = j.get<int64_t>();
        if (out.i < type.minInt || out.i > type.maxInt) {
          Error(path, "the integer is out of range (" + std::to_string(type.minInt) + " to " +
                          std::to_string(type.maxInt) + ")");
          return false;
        }
        return true;
      }
      case FieldKind::Float: return Number(j, path, out.f);
      case FieldKind::Bool:
        if (!j.is_boolean()) return expect("a bool");
        out.b = j.get<bool>();
        return true;
      case FieldKind::String:
        if (!j.is_string()) return expect("a string");
        out.s = j.get<std::string>();
        return true;
      case FieldKind::Vec2: return Floats(j, path, 2, 2, out.v, "[x, y]");
      case FieldKind::Vec3:
      case FieldKind::Quat: return Floats(j, path, 3, 3, out.v, type.kind == FieldKind::Quat ? "Euler degrees [x, y, z]" : "[x, y, z]");
      case FieldKind::Color: {
        out.v[3] = 1;
        if (j.is_string()) return HexColor(j.get_ref<const std::string&>(), path, out.v);
        return Floats(j, path, 3, 4, out.v, "a colour [r, g, b(, a)] or \"#RRGGBB\"");
      }
      case FieldKind::ObjectRef: {
        if (j.is_null()) return true;
        if (!j.is_string()) return expect("an object path or null");
        out.object = FindObject(j.get_ref<const std::string&>());
        if (out.object < 0) {
          Error(path, "no object '" + j.get<std::string>() + "' in this scene");
          return false;
        }
        return true;
      }
      case FieldKind::ComponentRef: {
        if (j.is_null()) return true;
        if (!j.is_string()) return expect("a component reference \"path:Type\" or null");
        return ComponentRef(j.get<std::string>(), type.target ? type.target() : nullptr, path, out);
      }
      case FieldKind::AssetRef: {
        if (j.is_null()) return true;
        if (!j.is_string()) return expect("an asset name or null");
        std::string name = j.get<std::string>();
        if (!name.empty() && name[0] == '@') {
          const std::string prefix = "@" + type.assetKind + "/";
          if (name.rfind(prefix, 0) != 0) {
            Error(path, "expected a " + type.assetKind + " (\"" + prefix + "Name\"), got '" + name + "'");
            return false;
          }
          name = name.substr(prefix.size());
        }
        if (!assets_ || !assets_->Has(type.assetKind, name)) {
          Error(path, "no " + type.assetKind + " '" + name + "' in the asset file");
          return false;
        }
        out.s = std::move(name);
        return true;
      }
      case FieldKind::Record: {
        if (!j.is_object()) return expect("an object of fields");
        const RecordInfo* r = type.record();
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
          const FieldInfo* f = r->Find(key);
          if (!f) {
            Error(Pointer(path, key), r->name + " has no field '" + key + "'");
            ok = false;
            continue;
          }
          ParsedValue v;
          if (!Value(value, *f->type(), Pointer(path, key), depth + 1, v)) {
            ok = false;
            continue;
          }
          out.fields.push_back(f);
          out.values.push_back(std::move(v));
        }
        return ok;
      }
      case FieldKind::List: {
        if (!j.is_array()) return expect("an array");
        const TypeDesc& element = *type.element();
        bool ok = true;
        out.values.resize(j.size());
        for (size_t k = 0; k < j.size() && !TooMany(); ++k)
          if (!Value(j[k], element, Pointer(path, k), depth + 1, out.values[k])) ok = false;
        return ok;
      }
      case FieldKind::Binding: return Binding(j, path, out);
    }
    return expect("a value");
  }

  bool HexColor(const std::string& s, const std::string& path, float* v) {
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
      Error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '" + s + "'");
      return false;
    }
    for (size_t k = 0; k + 1 < s.size(); k += 2) {
      const int hi = hex(s[k + 1]), lo = hex(s[k + 2]);
      if (hi < 0 || lo < 0) {
        Error(path, "expected hexadecimal digits in '" + s + "'");
        return false;
      }
      v[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return true;
  }

  bool Binding(const json& j, const std::string& path, ParsedValue& out) {
    if (!j.is_object()) {
      Error(path, std::string("expected a binding {\"target\": \"path:Type\", \"op\": ...}, got ") + JsonKind(j));
      return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items())
      if (key != "target" && key != "op" && key != "arg") {
        Error(Pointer(path, key), "unknown member of a binding (\"target\", \"op\", \"arg\")");
        ok = false;
      }
    const json* target = Member(j, "target");
    const json* op = Member(j, "op");
    const json* arg = Member(j, "arg");
    if (!target || !target->is_string()) {
      Error(target ? Pointer(path, "target") : path, "a binding needs a \"target\" string \"path:Type\"");
      return false;
    }
    if (!op || !op->is_string()) {
      Error(op ? Pointer(path, "op") : path, "a binding needs an \"op\" string");
      return false;
    }
    if (!ComponentRef(target->get<std::string>(), nullptr, Pointer(path, "target"), out)) return false;
    const ComponentType& type = *scene_->objects[static_cast<size_t>(out.object)].components[static_cast<size_t>(out.component)].type;
    const OperationInfo* info = type.FindOperation(op->get_ref<const std::string&>());
    if (!info) {
      Error(Pointer(path, "op"), type.name + " has no operation '" + op->get<std::string>() + "'");
      return false;
    }
    out.s = info->name;
    // Without an argument the event hands over its own value (a slider its value).
    if (!arg || arg->is_null()) return ok;
    out.argKind = info->arg;
    const std::string ap = Pointer(path, "arg");
    auto wrong = [&](const char* what) {
      Error(ap, type.name + "." + info->name + " takes " + what + ", got " + JsonKind(*arg));
      return false;
    };
    switch (info->arg) {
      case ArgKind::None: return wrong("no argument");
      case ArgKind::Int:
        if (!arg->is_number_integer()) return wrong("an int");
        if ((arg->is_number_unsigned() && arg->get<uint64_t>() > INT32_MAX) || arg->get<int64_t>() < INT32_MIN ||
            arg->get<int64_t>() > INT32_MAX) {
          Error(ap, "the integer is out of range");
          return false;
        }
        out.i = arg->get<int64_t>();
        break;
      case ArgKind::Float:
        if (!arg->is_number()) return wrong("a float");
        if (!Number(*arg, ap, out.f)) return false;
        break;
      case ArgKind::Bool:
        if (!arg->is_boolean()) return wrong("a bool");
        out.b = arg->get<bool>();
        break;
      case ArgKind::String:
        if (!arg->is_string()) return wrong("a string");
        out.argString = arg->get<std::string>();
        break;
      case ArgKind::Event: return wrong("the event's own data (leave 'arg' out)");
      case ArgKind::Object:
        if (!arg->is_string()) return wrong("an object path");
        out.argObject = FindObject(arg->get_ref<const std::string&>());
        if (out.argObject < 0) {
          Error(ap, "no object '" + arg->get<std::string>() + "' in this scene");
          return false;
        }
        break;
    }
    return ok;
  }

  std::string file_;
  const AssetFile* assets_;
  LoadErrors& errors_;
  size_t start_;
  ParsedScene* scene_ = nullptr;
  std::unordered_map<std::string, int> paths_;
  std::vector<std::vector<const json*>> componentJson_;  // per object, per component (null: volume)
};

// ---------------------------------------------------------------------------------------------
// Instantiation: objects and components first, then every field.

struct Builder {
  World& world;
  const ParsedScene& scene;
  std::vector<SceneObject*> objects;
  std::vector<std::vector<Component*>> components;
  bool ok = true;

  Component* ComponentAt(const ParsedValue& v) const {
    if (v.object < 0) return nullptr;
    return components[static_cast<size_t>(v.object)][static_cast<size_t>(v.component)];
  }

  void Write(const ParsedValue& v, void* at) {
    const TypeDesc& t = *v.type;
    switch (t.kind) {
      case FieldKind::Int: t.setInt(at, v.i); break;
      case FieldKind::Float: t.setFloat(at, v.f); break;
      case FieldKind::Bool: *static_cast<bool*>(at) = v.b; break;
      case FieldKind::String: *static_cast<std::string*>(at) = v.s; break;
      case FieldKind::Vec2: *static_cast<Vec2*>(at) = Vec2(v.v[0], v.v[1]); break;
      case FieldKind::Vec3: *static_cast<Vec3*>(at) = Vec3(v.v[0], v.v[1], v.v[2]); break;
      case FieldKind::Quat: *static_cast<Quat*>(at) = FromEulerDegrees(Vec3(v.v[0], v.v[1], v.v[2])); break;
      case FieldKind::Color: *static_cast<Color*>(at) = Color{v.v[0], v.v[1], v.v[2], v.v[3]}; break;
      case FieldKind::ObjectRef:
        t.setRef(at, v.object < 0 ? nullptr : objects[static_cast<size_t>(v.object)]);
        break;
      case FieldKind::ComponentRef:
        if (!t.setRef(at, ComponentAt(v))) Fail("a component reference does not fit its field");
        break;
      case FieldKind::AssetRef: {
        if (v.s.empty()) {  // null: asset names are never empty
          t.setRef(at, nullptr);
          break;
        }
        Asset* a = world.service<AssetCatalogue>().Find(t.assetKind, v.s);
        if (!a) Fail("the " + t.assetKind + " '" + v.s + "' is not in the asset catalogue");
        else if (!t.setRef(at, a)) Fail("the asset '" + v.s + "' is not a " + t.assetKind);
        break;
      }
      case FieldKind::Record:
        for (size_t k = 0; k < v.fields.size(); ++k) Write(v.values[k], v.fields[k]->address(at));
        break;
      case FieldKind::List:
        t.resize(at, v.values.size());
        for (size_t k = 0; k < v.values.size(); ++k) Write(v.values[k], t.at(at, k));
        break;
      case FieldKind::Binding: {
        auto& b = *static_cast<eng::Binding*>(at);
        b.target = Ref<Component>(ComponentAt(v));
        b.operation = v.s;
        switch (v.argKind) {
          case ArgKind::None: b.arg = OpArg::None(); break;
          case ArgKind::Int: b.arg = OpArg::Int(static_cast<int>(v.i)); break;
          case ArgKind::Float: b.arg = OpArg::Float(static_cast<float>(v.f)); break;
          case ArgKind::Bool: b.arg = OpArg::Bool(v.b); break;
          case ArgKind::String: b.arg = OpArg::String(v.argString); break;
          case ArgKind::Object: b.arg = OpArg::Object(Ref<SceneObject>(objects[static_cast<size_t>(v.argObject)])); break;
          case ArgKind::Event: b.arg = OpArg::None(); break;  // refused when read
        }
        break;
      }
    }
  }

  void Fail(const std::string& what) {
    Log::Error("Scene file " + scene.file + ": " + what);
    ok = false;
  }
};

}  // namespace

SceneFile::~SceneFile() = default;

std::shared_ptr<SceneFile> SceneFile::Parse(std::string_view text, std::string file, const AssetFile* assets,
                                            LoadErrors& errors) {
  auto doc = ParseJson(text, file, errors);
  if (!doc) return nullptr;
  SceneParser parser(file, assets, errors);
  auto parsed = parser.Run(*doc);
  if (!parsed) return nullptr;
  auto out = std::shared_ptr<SceneFile>(new SceneFile());
  out->parsed_ = std::move(parsed);
  return out;
}

std::shared_ptr<SceneFile> SceneFile::Read(const std::filesystem::path& path, const AssetFile* assets,
                                           LoadErrors& errors) {
  std::string text;
  if (!ReadText(path, text, errors)) return nullptr;
  return Parse(text, path.string(), assets, errors);
}

const std::string& SceneFile::file() const { return parsed_->file; }
size_t SceneFile::objectCount() const { return parsed_->objects.size(); }

bool SceneFile::Instantiate(World& world, Scene& /*scene*/) {
  ++instantiations_;
  const ParsedScene& p = *parsed_;
  Builder b{world, p, {}, {}, true};
  b.objects.reserve(p.objects.size());
  b.components.resize(p.objects.size());
  for (size_t k = 0; k < p.objects.size(); ++k) {
    const ParsedObject& po = p.objects[k];
    SceneObject& o = world.CreateObject(po.name, po.parent < 0 ? nullptr : b.objects[static_cast<size_t>(po.parent)]);
    o.SetTag(po.tag);
    o.SetActive(po.active);
    o.SetLocalPosition(po.position);
    o.SetLocalRotation(FromEulerDegrees(po.rotation));
    o.SetLocalScale(po.scale);
    b.objects.push_back(&o);
    for (const ParsedComponent& pc : po.components) {
      Component& c = o.AddComponent(*pc.type);
      if (!pc.enabled) c.SetEnabled(false);
      b.components[k].push_back(&c);
    }
  }
  for (size_t k = 0; k < p.objects.size(); ++k) {
    const ParsedObject& po = p.objects[k];
    for (size_t c = 0; c < po.components.size(); ++c) {
      const ParsedComponent& pc = po.components[c];
      void* self = pc.type->self(b.components[k][c]);
      for (size_t f = 0; f < pc.fields.size(); ++f) b.Write(pc.values[f], pc.fields[f]->address(self));
    }
  }
  return b.ok;
}

// ---------------------------------------------------------------------------------------------
// The asset file

std::optional<AssetFile> AssetFile::Parse(std::string_view text, std::string file, LoadErrors& errors) {
  auto doc = ParseJson(text, file, errors);
  if (!doc) return std::nullopt;
  const size_t start = errors.size();
  AssetFile out;
  out.file_ = file;
  auto error = [&](std::string path, std::string what) { errors.push_back({file, std::move(path), std::move(what)}); };
  if (!doc->is_object()) {
    error("", "an asset file is an object with \"assets\"");
    return std::nullopt;
  }
  for (const auto& [key, value] : doc->items())
    if (key != "assets") error(Pointer("", key), "unknown member (an asset file has \"assets\")");
  auto it = doc->find("assets");
  if (it != doc->end() && !it->is_array()) error("/assets", "expected an array of assets");
  std::set<std::pair<std::string, std::string>> seen;
  if (it != doc->end() && it->is_array()) {
    for (size_t k = 0; k < it->size() && errors.size() - start < kMaxErrorsPerFile; ++k) {
      const json& e = (*it)[k];
      const std::string p = Pointer("/assets", k);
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
      const std::string& kindName = kind->get_ref<const std::string&>();
      if (!AssetCatalogue::FindKind(kindName)) {
        std::string known;
        for (const auto& n : AssetCatalogue::Kinds()) known += (known.empty() ? "" : ", ") + n;
        error(Pointer(p, "kind"), "unknown asset kind '" + kindName + "' (known: " + (known.empty() ? "none" : known) + ")");
        continue;
      }
      if (!seen.insert({kindName, name->get<std::string>()}).second) {
        error(Pointer(p, "name"), "a second " + kindName + " named '" + name->get<std::string>() + "'");
        continue;
      }
      Entry entry{kindName, name->get<std::string>(), e, p};
      entry.properties.erase("kind");
      entry.properties.erase("name");
      out.entries_.push_back(std::move(entry));
    }
  }
  if (errors.size() > start) return std::nullopt;
  return out;
}

std::optional<AssetFile> AssetFile::Read(const std::filesystem::path& path, LoadErrors& errors) {
  std::string text;
  if (!ReadText(path, text, errors)) return std::nullopt;
  return Parse(text, path.string(), errors);
}

bool AssetFile::Has(std::string_view kind, std::string_view name) const {
  for (const auto& e : entries_)
    if (e.kind == kind && e.name == name) return true;
  return false;
}

bool AssetFile::Install(AssetCatalogue& catalogue, LoadErrors& errors) const {
  bool ok = true;
  for (const auto& e : entries_) {
    const AssetFactory* factory = AssetCatalogue::FindKind(e.kind);
    if (!factory) {
      errors.push_back({file_, e.path, "unknown asset kind '" + e.kind + "'"});
      ok = false;
      continue;
    }
    std::string why;
    std::unique_ptr<Asset> asset;
    try {
      asset = (*factory)(e.properties, catalogue, why);
    } catch (const std::exception& ex) {
      why = ex.what();
    }
    if (!asset) {
      errors.push_back({file_, e.path, why.empty() ? "the " + e.kind + " cannot be made" : why});
      ok = false;
      continue;
    }
    asset->SetName(e.name);
    catalogue.Add(std::move(asset));
  }
  return ok;
}

// ---------------------------------------------------------------------------------------------
// The scene folder

SceneFolder SceneFolder::Load(const std::filesystem::path& dir, LoadErrors& errors) {
  SceneFolder folder;
  folder.dir = dir;
  const std::filesystem::path listPath = dir / "build.json";
  const std::string file = listPath.string();
  std::string text;
  if (!ReadText(listPath, text, errors)) return folder;
  auto doc = ParseJson(text, file, errors);
  if (!doc) return folder;
  auto error = [&](std::string path, std::string what) { errors.push_back({file, std::move(path), std::move(what)}); };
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
    for (const auto& part : rel) up = up || part == "..";
    if (up) {
      error(path, "a file of the scene folder is named relative to it, without '..'");
      return false;
    }
    out = dir / rel;
    return true;
  };
  for (const auto& [key, value] : doc->items())
    if (key != "assets" && key != "scenes") error(Pointer("", key), "unknown member (a build list has \"assets\" and \"scenes\")");
  if (auto a = doc->find("assets"); a != doc->end()) {
    std::filesystem::path p;
    if (inside(*a, "/assets", p)) folder.assets = AssetFile::Read(p, errors);
  } else {
    folder.assets = AssetFile();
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
  int next = 0;
  for (size_t k = 0; k < scenes->size(); ++k) {
    const json& s = (*scenes)[k];
    const std::string p = Pointer("/scenes", k);
    if (!s.is_object()) {
      error(p, "expected a scene object {\"name\", \"file\"}");
      continue;
    }
    bool ok = true;
    for (const auto& [key, value] : s.items())
      if (key != "name" && key != "file" && key != "index") {
        error(Pointer(p, key), "unknown member of a scene (\"name\", \"file\", \"index\")");
        ok = false;
      }
    auto name = s.find("name");
    if (name == s.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      error(p, "a scene needs a \"name\"");
      continue;
    }
    int index = next;
    if (auto i = s.find("index"); i != s.end()) {
      if (!i->is_number_integer() || i->get<int64_t>() < 0 || i->get<int64_t>() > 100000 ||
          (i->is_number_unsigned() && i->get<uint64_t>() > 100000)) {
        error(Pointer(p, "index"), "a build index is an integer from 0");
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
    if (!inside(*fj, Pointer(p, "file"), f)) continue;
    if (!names.insert(name->get<std::string>()).second) {
      error(Pointer(p, "name"), "scene '" + name->get<std::string>() + "' is listed twice");
      continue;
    }
    if (auto [it, fresh] = byIndex.emplace(index, name->get<std::string>()); !fresh) {
      error(Pointer(p, "index"), "build index " + std::to_string(index) + " is already taken by '" + it->second + "'");
      continue;
    }
    next = std::max(next, index + 1);
    if (ok) pending.push_back({name->get<std::string>(), index, f});
  }
  const AssetFile* assets = folder.assets ? &*folder.assets : nullptr;
  for (const auto& p : pending) {
    auto source = SceneFile::Read(p.file, assets, errors);
    if (source) folder.scenes.push_back({p.name, p.index, std::move(source)});
  }
  std::sort(folder.scenes.begin(), folder.scenes.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
  return folder;
}

bool SceneFolder::AddTo(World& world, LoadErrors& errors) const {
  bool ok = true;
  if (assets) ok = assets->Install(world.service<AssetCatalogue>(), errors) && ok;
  for (const auto& s : scenes)
    if (!world.AddToBuild(s.name, s.source, s.index)) {
      errors.push_back({(dir / "build.json").string(), "", "scene '" + s.name + "' cannot join the build list"});
      ok = false;
    }
  return ok;
}

}  // namespace eng
