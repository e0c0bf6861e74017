/*
 * Turns scene text into live objects in a World, in two halves. SceneParser checks the JSON
 * against the registered component types and leaves a ParsedScene; SceneFile::Instantiate() then
 * builds from that through Builder, without going back to the JSON. Both halves take two passes,
 * because a field may refer to an object further down the file: objects and components first,
 * field values second. Between the halves a reference is a pair of indices, so their vectors must
 * keep the same order. An error in the text yields no ParsedScene, while a failure during building
 * is logged and makes the result false.
 */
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
  // Borrowed from the registry or from TriggerVolume::StaticType(), not owned.
  const ComponentType* type = nullptr;
  bool enabled = true;
  // Runs parallel to `values`: values[i] is written to fields[i]. Only fields given in the file
  // are listed, so the others keep what the new component starts with.
  std::vector<const FieldInfo*> fields;
  std::vector<FieldValue> values;
};

// One object of the file, flattened: nesting survives only as `parent` and `path`. The initial
// values here are what an object gets for members it leaves out, such as a scale of 1.
struct ParsedObject {
  std::string name, tag = "Untagged";
  // Index into ParsedScene::objects, lower than this object's own; -1 at the top level.
  int parent = -1;
  bool active = true;
  // The rotation is in Euler degrees and becomes the object's rotation only in Instantiate().
  Vec3 position{0.0f}, rotation{0.0f}, scale{1.0f};
  std::vector<ParsedComponent> components;
  std::string path;  // "Root/Child"
};

// The checked scene. Parents and component references are kept as indices into `objects` and
// `components`, so reordering or removing entries after parsing would make them point elsewhere.
struct ParsedScene {
  std::string file;
  std::vector<ParsedObject> objects;  // parents before children, depth first
};

namespace {

constexpr int kMaxObjectDepth = 64;  // nesting of objects

// '/' joins names into an object's path and ':' sets off the component type in a reference, so a
// name holding either could not be told apart from the syntax around it.
bool ValidName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find(':') == std::string_view::npos;
}

// The kind is appended directly, so `expected` has to end with a space: "expected an object, got "
// and a string value give "expected an object, got a string".
std::string Got(const char* expected, const JsonValue& j) { return std::string(expected) + j.KindName(); }

// Reads a scene file: objects first, then every field value, whose references name objects and
// components of this file by their place in it.
class SceneParser : public ValueNames, public JsonValueReader {
 public:
  // The parser is its own name resolver: the value reader calls back into Component(), Object()
  // and Asset() below. ValueNames is the first base, so it is already constructed when the reader
  // is given the reference.
  SceneParser(std::string file, const AssetFile* assets, LoadErrors& errors)
      : JsonValueReader(static_cast<ValueNames&>(*this)), assets_(assets), errors_(std::move(file), errors) {}

  // Returns the scene, or null once at least one error has been added. The tree behind `doc` must
  // stay alive and in place for the whole call, since found_ keeps JsonValues that point into it.
  std::unique_ptr<ParsedScene> Run(const JsonValue& doc) {
    auto scene = std::make_unique<ParsedScene>();
    scene->file = errors_.file();
    // Borrowed for the length of this call, so that Skeleton() and Component() can reach the
    // objects read so far.
    scene_ = scene.get();
    const JsonPath root;
    if (!doc.is_object()) {
      Error(root, Got("a scene file is an object with \"objects\", not ", doc));
      return nullptr;
    }
    // An unknown member is reported and reading goes on, so one run collects as many errors as it
    // can.
    for (const auto& [key, value] : doc.items())
      if (key != "objects") Error(JsonPath(root, key), "unknown member (a scene file has \"objects\")");
    const JsonPath objectsAt(root, "objects");
    // A file without "objects" is a valid, empty scene. "objects": null is a value, though, and is
    // refused below as not an array.
    if (const JsonValue objects = doc.find("objects")) {
      if (!objects.is_array()) {
        Error(objectsAt, Got("expected an array of objects, got ", objects));
      } else {
        for (size_t k = 0; k < objects.size(); ++k) Skeleton(objects[k], JsonPath(objectsAt, k), k, -1, 0);
      }
    }
    paths_.reserve(scene->objects.size());
    // try_emplace() keeps the entry already there, so when two objects share a path, references go
    // to the one earlier in the file.
    for (size_t k = 0; k < scene->objects.size(); ++k) paths_.try_emplace(scene->objects[k].path, static_cast<int>(k));
    // Field values, now that every object and component is known.
    for (size_t k = 0; k < scene->objects.size() && !TooMany(); ++k) {
      ParsedObject& o = scene->objects[k];
      // `place` and the paths built on it refer to each other by address, so they have to live
      // until this object's last field is read. The pointer text is made only if an error is
      // reported.
      const ObjectAt place{this, k};
      const JsonPath objectAt(&ObjectAt::Write, &place);
      const JsonPath componentsAt(objectAt, "components");
      for (size_t c = 0; c < o.components.size(); ++c) {
        ParsedComponent& pc = o.components[c];
        // found_[k].components runs parallel to o.components; Skeleton() and Volume() push to both
        // together.
        const FoundComponent& found = found_[k].components[c];
        if (!found.json) continue;
        // The place in the file, not `c`: components refused in pass one leave no entry, so the
        // two numbers can differ.
        const JsonPath base(componentsAt, found.place);
        for (const auto& [key, value] : found.json.items()) {
          // Both were dealt with in pass one and are not fields of the type.
          if (key == "type" || key == "enabled") continue;
          const FieldInfo* f = pc.type->Find(key);
          const JsonPath at(base, key);
          if (!f) {
            Error(at, pc.type->name + " has no field '" + std::string(key) + "'");
            continue;
          }
          FieldValue v;
          if (Read(value, *f->type(), at, v)) {
            pc.fields.push_back(f);
            pc.values.push_back(std::move(v));
          }
        }
      }
    }
    // Only errors added since this parser was made count, so a list that already holds another
    // file's errors does not fail this one. It also catches a pass two cut short by TooMany(), so
    // a half-read scene is not returned.
    if (errors_.Any()) return nullptr;
    return scene;
  }

  void Error(const JsonPath& at, std::string message) override { errors_.Add(at, std::move(message)); }
  bool TooMany() const override { return errors_.TooMany(); }

 private:
  // Where pass one found an object and its components, for pass two's values and their errors.
  struct FoundComponent {
    JsonValue json;    // no value: a volume, which has no fields left to read
    size_t place = 0;  // its item number in "components"
  };
  struct Found {
    int parent = -1;
    size_t place = 0;  // its item number in "objects" or in its parent's "children"
    std::vector<FoundComponent> components;
  };

  // The pointer of object k: "/objects/2/children/0".
  void WriteObject(size_t k, std::string& out) const {
    // Goes up through the parents first, so the outermost step is written first. With item 1 of
    // "children" under item 3 of "objects", the parent's call writes "/objects/3", then this one
    // adds "/children/1".
    const Found& f = found_[k];
    if (f.parent < 0) {
      out += "/objects/";
    } else {
      WriteObject(static_cast<size_t>(f.parent), out);
      out += "/children/";
    }
    out += std::to_string(f.place);
  }
  struct ObjectAt {
    const SceneParser* parser;
    size_t k;
    static void Write(const void* self, std::string& out) {
      // `self` is the address given to JsonPath together with this function, so it must be an
      // ObjectAt.
      auto* at = static_cast<const ObjectAt*>(self);
      at->parser->WriteObject(at->k, out);
    }
  };

  void Vec(const JsonValue& j, const JsonPath& at, Vec3& out) {
    float v[4];
    // `out` is touched only on success, which leaves the member's default in place otherwise.
    if (Floats(j, at, 3, 3, v, "[x, y, z]")) out = Vec3(v[0], v[1], v[2]);
  }

  // Pass one: objects, their own members and their component types.
  void Skeleton(const JsonValue& j, const JsonPath& at, size_t place, int parent, int depth) {
    if (TooMany()) return;
    // Top-level objects have depth 0, so 65 levels pass (0 to 64) and a deeper object is refused
    // with everything below it. This bounds the recursion here and in WriteObject().
    if (depth > kMaxObjectDepth) {
      Error(at, "objects are nested too deeply");
      return;
    }
    if (!j.is_object()) {
      Error(at, Got("expected an object, got ", j));
      return;
    }
    ParsedObject o;
    o.parent = parent;
    Found found;
    found.parent = parent;
    found.place = place;
    // A missing or bad name is reported but the object is still kept, so its other members and its
    // children are checked in the same run.
    const JsonValue name = j.find("name");
    if (!name) Error(at, "an object needs a \"name\"");
    else if (!name.is_string()) Error(JsonPath(at, "name"), Got("expected a string, got ", name));
    else if (!ValidName(name.str())) Error(JsonPath(at, "name"), "an object name is not empty and has no '/' or ':'");
    else o.name = name.str();
    if (parent < 0) {
      o.path = o.name;
    } else {
      // A reference into scene_->objects, good only until the push_back() below may move the
      // objects.
      const std::string& up = scene_->objects[static_cast<size_t>(parent)].path;
      o.path.reserve(up.size() + 1 + o.name.size());
      o.path.append(up).append(1, '/').append(o.name);
    }
    // Held back until this object is stored: its children need its index, and they read its path
    // from scene_->objects.
    JsonValue children;
    // Members come in name order, whatever order the file has, so "components" is read before
    // "volume" and a volume's component lands after the listed ones.
    for (const auto& [key, value] : j.items()) {
      if (key == "name") continue;
      const JsonPath p(at, key);
      if (key == "tag") {
        if (value.is_string()) o.tag = value.str();
        else Error(p, Got("expected a string, got ", value));
      } else if (key == "active") {
        if (value.is_boolean()) o.active = value.boolean();
        else Error(p, Got("expected a bool, got ", value));
      } else if (key == "position") {
        Vec(value, p, o.position);
      } else if (key == "rotation") {
        Vec(value, p, o.rotation);
      } else if (key == "scale") {
        Vec(value, p, o.scale);
      } else if (key == "volume") {
        Volume(value, p, o, found);
      } else if (key == "components") {
        if (!value.is_array()) {
          Error(p, Got("expected an array of components, got ", value));
          continue;
        }
        o.components.reserve(o.components.size() + value.size());
        for (size_t k = 0; k < value.size(); ++k) {
          const JsonValue cj = value[k];
          const JsonPath cp(p, k);
          if (!cj.is_object()) {
            Error(cp, Got("expected a component object, got ", cj));
            continue;
          }
          const JsonValue type = cj.find("type");
          if (!type || !type.is_string()) {
            // A "type" of the wrong kind is reported at that member, a missing one at the
            // component, as there is no member to point to.
            if (type) Error(JsonPath(cp, "type"), "a component needs a \"type\" string");
            else Error(cp, "a component needs a \"type\" string");
            continue;
          }
          const std::string_view typeName = type.str();
          const ComponentType* t = Registry::Global().Find(typeName);
          // Being registered is not enough: the type must be a component and have a way to create
          // one, because Instantiate() adds it to an object by this type.
          if (!t || !t->isComponent || !t->create) {
            Error(JsonPath(cp, "type"), "unknown component type '" + std::string(typeName) + "'");
            continue;
          }
          ParsedComponent pc;
          pc.type = t;
          if (const JsonValue en = cj.find("enabled")) {
            if (en.is_boolean()) pc.enabled = en.boolean();
            else Error(JsonPath(cp, "enabled"), Got("expected a bool, got ", en));
          }
          o.components.push_back(std::move(pc));
          // `k` is the item number in the file. If item 0 was refused, item 1 becomes component 0
          // but keeps place 1, and its errors point to "/components/1".
          found.components.push_back({cj, k});
        }
      } else if (key == "children") {
        if (value.is_array()) children = value;
        else Error(p, Got("expected an array of objects, got ", value));
      } else {
        Error(p, "unknown member of an object");
      }
    }
    // The index is taken just before the push, and both vectors grow together, so found_[self]
    // always describes objects[self]. Storing the object before visiting its children puts parents
    // first.
    const int self = static_cast<int>(scene_->objects.size());
    scene_->objects.push_back(std::move(o));
    found_.push_back(std::move(found));
    if (children) {
      const JsonPath childrenAt(at, "children");
      for (size_t k = 0; k < children.size(); ++k) Skeleton(children[k], JsonPath(childrenAt, k), k, self, depth + 1);
    }
  }

  // "volume": { "box": [x, y, z] | "sphere": r, "center": [...], "trigger": bool } as a TriggerVolume.
  void Volume(const JsonValue& j, const JsonPath& at, ParsedObject& o, Found& found) {
    if (!j.is_object()) {
      Error(at, Got("expected a volume object, got ", j));
      return;
    }
    const ComponentType& t = TriggerVolume::StaticType();
    ParsedComponent pc;
    pc.type = &t;
    // These values are built here rather than by Read(), so the field's type has to be put on them
    // by hand.
    auto set = [&](const char* field, FieldValue v) {
      const FieldInfo* f = t.Find(field);
      if (!f) return;
      v.type = f->type();
      pc.fields.push_back(f);
      pc.values.push_back(std::move(v));
    };
    bool shaped = false;
    // A volume is one shape: its kind, and the field that sizes it.
    auto setShape = [&](const JsonPath& p, VolumeShape kind, const char* field, const FieldValue& v) {
      // Members come in name order, so with both given the error is reported at "sphere", after
      // "box" has been taken.
      if (shaped) Error(p, "a volume is a box or a sphere, not both");
      shaped = true;
      FieldValue shape;
      // The shape's kind travels as an integer in the value.
      shape.i = static_cast<int64_t>(kind);
      set("shape", shape);
      set(field, v);
    };
    for (const auto& [key, value] : j.items()) {
      const JsonPath p(at, key);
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
          Error(p, Got("expected a bool, got ", value));
          continue;
        }
        v.b = value.boolean();
        set("trigger", v);
      } else {
        Error(p, "unknown member of a volume (\"box\", \"sphere\", \"center\", \"trigger\")");
      }
    }
    if (!shaped) Error(at, "a volume needs a \"box\" or a \"sphere\"");
    o.components.push_back(std::move(pc));
    // The empty JsonValue makes pass two skip this component, so the place of 0 is not used. The
    // entry is still needed to keep the two component lists parallel.
    found.components.push_back({JsonValue(), 0});
  }

  int FindObject(std::string_view path) const {
    auto it = paths_.find(path);
    return it == paths_.end() ? -1 : it->second;
  }

  // "path" or "path:Type" to an object and one of its components that fits `expected`.
  bool Component(std::string_view name, const ComponentType* expected, FieldValue& out, std::string& error) override {
    std::string_view objectPath = name, typeName;
    // "Root/Door:Hinge" splits into the object "Root/Door" and the type "Hinge". Without a colon,
    // or with nothing after it, the type is left to `expected`.
    if (auto colon = name.rfind(':'); colon != std::string_view::npos) {
      objectPath = name.substr(0, colon);
      typeName = name.substr(colon + 1);
    }
    const int o = FindObject(objectPath);
    if (o < 0) {
      error = "no object '" + std::string(objectPath) + "' in this scene";
      return false;
    }
    const ComponentType* named = nullptr;
    if (!typeName.empty()) {
      named = Registry::Global().Find(typeName);
      if (!named) {
        error = "unknown component type '" + std::string(typeName) + "'";
        return false;
      }
      // A named type may be narrower than the field asks for, but must be of its kind.
      if (expected && !named->IsA(*expected)) {
        error = "a " + std::string(typeName) + " is not a " + expected->name;
        return false;
      }
    } else if (!expected) {
      // Neither the text nor the field says which component is meant, so there is nothing to
      // choose by.
      error = "name the component: \"" + std::string(objectPath) + ":Type\"";
      return false;
    }
    const auto& comps = scene_->objects[static_cast<size_t>(o)].components;
    for (size_t c = 0; c < comps.size(); ++c) {
      // The first fitting component in the object's order wins, derived types included. `expected`
      // is not null when `named` is, as that case returned above.
      if (comps[c].type->IsA(named ? *named : *expected)) {
        out.object = o;
        out.component = static_cast<int>(c);
        // The type of the component found, which may derive from the one asked for.
        out.componentType = comps[c].type;
        return true;
      }
    }
    error = "'" + std::string(objectPath) + "' has no " + (named ? named->name : expected->name);
    return false;
  }

  bool Object(std::string_view name, FieldValue& out, std::string& error) override {
    out.object = FindObject(name);
    if (out.object >= 0) return true;
    error = "no object '" + std::string(name) + "' in this scene";
    return false;
  }

  bool Asset(const std::string& kind, const std::string& name, FieldValue&, std::string& error) override {
    // Only checks that the name exists. Without an asset file every asset reference is an error.
    if (assets_ && assets_->Has(kind, name)) return true;
    error = "no " + kind + " '" + name + "' in the asset file";
    return false;
  }

  // Finds object paths by a string_view without making a string.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };

  const AssetFile* assets_;
  FileErrors errors_;
  ParsedScene* scene_ = nullptr;
  // find() takes a string_view only because both the hash and std::equal_to<> are transparent.
  std::unordered_map<std::string, int, PathHash, std::equal_to<>> paths_;
  std::vector<Found> found_;  // per object
};

// ---------------------------------------------------------------------------------------------
// Instantiation: objects and components first, then every field.

struct Builder : ValueTargets {
  // Holds references to both, so it must not outlive the Instantiate() call that makes it.
  Builder(World& world, const ParsedScene& scene) : world(world), scene(scene) {}
  World& world;
  const ParsedScene& scene;
  std::vector<SceneObject*> objects;
  // components[k][c] is the live counterpart of component c of parsed object k; Target() relies on
  // these indices matching.
  std::vector<std::vector<eng::Component*>> components;
  bool ok = true;

  Tracked* Target(const FieldValue& v) override {
    switch (v.type->kind) {
      case FieldKind::ObjectRef: return objects[static_cast<size_t>(v.object)];
      case FieldKind::AssetRef: {
        // Parsing checked the name against the asset file; this asks the world's catalogue, which
        // can still lack it.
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
    // Does not stop the build: the remaining fields are still written, and Instantiate() returns
    // this flag at the end.
    ok = false;
  }
};

}  // namespace

// Defined where ParsedScene is a complete type, which deleting one through a smart pointer needs.
SceneFile::~SceneFile() = default;

std::shared_ptr<SceneFile> SceneFile::Parse(std::string_view text, std::string file, const AssetFile* assets,
                                            LoadErrors& errors) {
  // Declared before the parser, and so destroyed after it, because the parser holds values that
  // point into this tree.
  auto doc = JsonTree::Parse(text, file, errors);
  if (!doc) return nullptr;
  // The parser gets a copy of the name, since `file` is moved into the result below.
  SceneParser parser(file, assets, errors);
  auto parsed = parser.Run(doc->root());
  if (!parsed) return nullptr;
  auto out = std::shared_ptr<SceneFile>(new SceneFile());
  out->file_ = std::move(file);
  out->parsed_ = std::move(parsed);
  return out;
}

std::shared_ptr<SceneFile> SceneFile::Read(const std::filesystem::path& path, const AssetFile* assets,
                                           LoadErrors& errors) {
  std::string text;
  if (!ReadJsonText(path, text, errors)) return nullptr;
  return Parse(text, path.string(), assets, errors);
}

// Does not touch the disk: it keeps the path and the assets, and the first Ready() does the
// reading. A bad file therefore shows up there, not here.
std::shared_ptr<SceneFile> SceneFile::AtFirstLoad(const std::filesystem::path& path,
                                                  std::shared_ptr<const AssetFile> assets) {
  auto out = std::shared_ptr<SceneFile>(new SceneFile());
  out->file_ = path.string();
  out->path_ = path;
  out->assets_ = std::move(assets);
  out->waiting_ = true;
  return out;
}

bool SceneFile::Ready() {
  if (waiting_) {
    // Cleared before reading, so the file is read once even if that fails. Later calls find no
    // parsed_, log the same kept errors and return false.
    waiting_ = false;
    auto read = Read(path_, assets_.get(), errors_);
    if (read) parsed_ = std::move(read->parsed_);
    // Needed only for checking names while parsing, so the share is given up whether or not the
    // read worked.
    assets_.reset();
  }
  if (parsed_) return true;
  for (const LoadError& e : errors_) Log::Error(e.ToString());
  return false;
}

// Does not trigger a waiting read: the count is 0 until Ready() has succeeded.
size_t SceneFile::objectCount() const { return parsed_ ? parsed_->objects.size() : 0; }

bool SceneFile::Instantiate(World& world, Scene& /*scene*/) {
  if (!Ready()) return false;
  ++instantiations_;
  const ParsedScene& p = *parsed_;
  Builder b(world, p);
  b.objects.reserve(p.objects.size());
  // Resized, not just reserved, because the loop below fills it by index.
  b.components.resize(p.objects.size());
  for (size_t k = 0; k < p.objects.size(); ++k) {
    const ParsedObject& po = p.objects[k];
    // Parents come before children in the list, so the parent's entry in b.objects is already
    // there.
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
  // Starts only when every object and component exists, so a reference to a later object finds its
  // target.
  for (size_t k = 0; k < p.objects.size(); ++k) {
    const ParsedObject& po = p.objects[k];
    for (size_t c = 0; c < po.components.size(); ++c) {
      const ParsedComponent& pc = po.components[c];
      // Field addresses are worked out from the pointer the type's own self() gives, not from the
      // eng::Component pointer.
      void* self = pc.type->self(b.components[k][c]);
      for (size_t f = 0; f < pc.fields.size(); ++f) WriteField(pc.values[f], pc.fields[f]->address(self), b);
    }
  }
  return b.ok;
}

}  // namespace eng
