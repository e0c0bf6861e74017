#include "engine/data/scene_file.h"

#include <unordered_map>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset.h"
#include "engine/data/value_codec.h"
#include "engine/scene/physics.h"

namespace eng {

using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// The parsed form: every value already checked against its field's description.

struct ParsedComponent {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<const FieldInfo*> fields;
  std::vector<FieldValue> values;
};

struct ParsedObject {
  std::string name, tag = "Untagged";
  int parent = -1;
  bool active = true;
  Vec3 position{0.0f}, rotation{0.0f}, scale{1.0f};
  std::vector<ParsedComponent> components;
  std::string path;                                                // "Root/Child"
  std::vector<std::pair<std::string, std::string>> componentJson;  // JSON pointer per component
};

struct ParsedScene {
  std::string file;
  std::vector<ParsedObject> objects;  // parents before children, depth first
};

namespace {

constexpr int kMaxDepth = 64;  // nesting of objects

bool ValidName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find(':') == std::string_view::npos;
}

const json* Member(const json& o, const char* key) {
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// Reads a scene file: objects first, then every field value, whose references name objects and
// components of this file by their place in it.
class SceneParser : public ValueNames, public JsonValueReader {
 public:
  SceneParser(std::string file, const AssetFile* assets, LoadErrors& errors)
      : JsonValueReader(static_cast<ValueNames&>(*this)), file_(file), assets_(assets), errors_(std::move(file), errors) {}

  std::unique_ptr<ParsedScene> Run(const json& doc) {
    auto scene = std::make_unique<ParsedScene>();
    scene->file = file_;
    scene_ = scene.get();
    if (!doc.is_object()) {
      Error("", std::string("a scene file is an object with \"objects\", not ") + JsonKind(doc));
      return nullptr;
    }
    for (const auto& [key, value] : doc.items())
      if (key != "objects") Error(PointerTo("", key), "unknown member (a scene file has \"objects\")");
    const json* objects = Member(doc, "objects");
    if (objects) {
      if (!objects->is_array()) {
        Error("/objects", std::string("expected an array of objects, got ") + JsonKind(*objects));
      } else {
        for (size_t k = 0; k < objects->size(); ++k) Skeleton((*objects)[k], PointerTo("/objects", k), -1, 0);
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
            Error(PointerTo(base, key), pc.type->name + " has no field '" + key + "'");
            continue;
          }
          FieldValue v;
          if (Read(value, *f->type(), PointerTo(base, key), v)) {
            pc.fields.push_back(f);
            pc.values.push_back(std::move(v));
          }
        }
      }
    }
    if (errors_.Any()) return nullptr;
    return scene;
  }

  void Error(const std::string& pointer, std::string message) override { errors_.Add(pointer, std::move(message)); }
  bool TooMany() const override { return errors_.TooMany(); }

 private:
  void Vec(const json& j, const std::string& path, Vec3& out) {
    float v[4];
    if (Floats(j, path, 3, 3, v, "[x, y, z]")) out = Vec3(v[0], v[1], v[2]);
  }

  // Pass one: objects, their own members and their component types.
  void Skeleton(const json& j, const std::string& path, int parent, int depth) {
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
    else if (!name->is_string()) Error(PointerTo(path, "name"), std::string("expected a string, got ") + JsonKind(*name));
    else if (!ValidName(name->get_ref<const std::string&>()))
      Error(PointerTo(path, "name"), "an object name is not empty and has no '/' or ':'");
    else o.name = name->get<std::string>();
    o.path = parent < 0 ? o.name : scene_->objects[static_cast<size_t>(parent)].path + "/" + o.name;
    const json* children = nullptr;
    std::vector<const json*> compJson;
    for (const auto& [key, value] : j.items()) {
      const std::string p = PointerTo(path, key);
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
          const std::string cp = PointerTo(p, k);
          if (!cj.is_object()) {
            Error(cp, std::string("expected a component object, got ") + JsonKind(cj));
            continue;
          }
          const json* type = Member(cj, "type");
          if (!type || !type->is_string()) {
            Error(type ? PointerTo(cp, "type") : cp, "a component needs a \"type\" string");
            continue;
          }
          const std::string& typeName = type->get_ref<const std::string&>();
          const ComponentType* t = Registry::Global().Find(typeName);
          if (!t || !t->isComponent || !t->create) {
            Error(PointerTo(cp, "type"), "unknown component type '" + typeName + "'");
            continue;
          }
          ParsedComponent pc;
          pc.type = t;
          if (const json* en = Member(cj, "enabled")) {
            if (en->is_boolean()) pc.enabled = en->get<bool>();
            else Error(PointerTo(cp, "enabled"), std::string("expected a bool, got ") + JsonKind(*en));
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
    if (children)
      for (size_t k = 0; k < children->size(); ++k)
        Skeleton((*children)[k], PointerTo(PointerTo(path, "children"), k), self, depth + 1);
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
    auto set = [&](const char* field, FieldValue v) {
      const FieldInfo* f = t.Find(field);
      if (!f) return;
      v.type = f->type();
      pc.fields.push_back(f);
      pc.values.push_back(std::move(v));
    };
    bool shaped = false;
    // A volume is one shape: its kind, and the field that sizes it.
    auto setShape = [&](const std::string& p, VolumeShape kind, const char* field, const FieldValue& v) {
      if (shaped) Error(p, "a volume is a box or a sphere, not both");
      shaped = true;
      FieldValue shape;
      shape.i = static_cast<int64_t>(kind);
      set("shape", shape);
      set(field, v);
    };
    for (const auto& [key, value] : j.items()) {
      const std::string p = PointerTo(path, key);
      FieldValue v;
      if (key == "box" || key == "center") {
        if (!Floats(value, p, 3, 3, v.v, "[x, y, z]")) continue;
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
  bool Component(std::string_view name, const ComponentType* expected, FieldValue& out, std::string& error) override {
    const std::string text(name);
    std::string objectPath = text, typeName;
    if (auto colon = text.rfind(':'); colon != std::string::npos) {
      objectPath = text.substr(0, colon);
      typeName = text.substr(colon + 1);
    }
    const int o = FindObject(objectPath);
    if (o < 0) {
      error = "no object '" + objectPath + "' in this scene";
      return false;
    }
    const ComponentType* named = nullptr;
    if (!typeName.empty()) {
      named = Registry::Global().Find(typeName);
      if (!named) {
        error = "unknown component type '" + typeName + "'";
        return false;
      }
      if (expected && !named->IsA(*expected)) {
        error = "a " + typeName + " is not a " + expected->name;
        return false;
      }
    } else if (!expected) {
      error = "name the component: \"" + objectPath + ":Type\"";
      return false;
    }
    const auto& comps = scene_->objects[static_cast<size_t>(o)].components;
    for (size_t c = 0; c < comps.size(); ++c) {
      if (comps[c].type->IsA(named ? *named : *expected)) {
        out.object = o;
        out.component = static_cast<int>(c);
        out.componentType = comps[c].type;
        return true;
      }
    }
    error = "'" + objectPath + "' has no " + (named ? named->name : expected->name);
    return false;
  }

  bool Object(std::string_view name, FieldValue& out, std::string& error) override {
    out.object = FindObject(name);
    if (out.object >= 0) return true;
    error = "no object '" + std::string(name) + "' in this scene";
    return false;
  }

  bool Asset(const std::string& kind, const std::string& name, FieldValue&, std::string& error) override {
    if (assets_ && assets_->Has(kind, name)) return true;
    error = "no " + kind + " '" + name + "' in the asset file";
    return false;
  }

  std::string file_;
  const AssetFile* assets_;
  FileErrors errors_;
  ParsedScene* scene_ = nullptr;
  std::unordered_map<std::string, int> paths_;
  std::vector<std::vector<const json*>> componentJson_;  // per object, per component (null: volume)
};

// ---------------------------------------------------------------------------------------------
// Instantiation: objects and components first, then every field.

struct Builder : ValueTargets {
  Builder(World& world, const ParsedScene& scene) : world(world), scene(scene) {}
  World& world;
  const ParsedScene& scene;
  std::vector<SceneObject*> objects;
  std::vector<std::vector<eng::Component*>> components;
  bool ok = true;

  Tracked* Target(const FieldValue& v) override {
    switch (v.type->kind) {
      case FieldKind::ObjectRef: return objects[static_cast<size_t>(v.object)];
      case FieldKind::AssetRef: {
        Asset* a = world.service<AssetCatalogue>().Find(v.type->assetKind, v.s);
        if (!a) Fail("the " + v.type->assetKind + " '" + v.s + "' is not in the asset catalogue");
        return a;
      }
      default: return components[static_cast<size_t>(v.object)][static_cast<size_t>(v.component)];
    }
  }
  std::string Misfit(const FieldValue& v) override {
    if (v.type->kind == FieldKind::AssetRef) return "the asset '" + v.s + "' is not a " + v.type->assetKind;
    return "a component reference does not fit its field";
  }
  void Fail(std::string what) override {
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
  if (!ReadJsonText(path, text, errors)) return nullptr;
  return Parse(text, path.string(), assets, errors);
}

const std::string& SceneFile::file() const { return parsed_->file; }
size_t SceneFile::objectCount() const { return parsed_->objects.size(); }

bool SceneFile::Instantiate(World& world, Scene& /*scene*/) {
  ++instantiations_;
  const ParsedScene& p = *parsed_;
  Builder b(world, p);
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
      eng::Component& c = o.AddComponent(*pc.type);
      if (!pc.enabled) c.SetEnabled(false);
      b.components[k].push_back(&c);
    }
  }
  for (size_t k = 0; k < p.objects.size(); ++k) {
    const ParsedObject& po = p.objects[k];
    for (size_t c = 0; c < po.components.size(); ++c) {
      const ParsedComponent& pc = po.components[c];
      void* self = pc.type->self(b.components[k][c]);
      for (size_t f = 0; f < pc.fields.size(); ++f) WriteField(pc.values[f], pc.fields[f]->address(self), b);
    }
  }
  return b.ok;
}

}  // namespace eng
