/*
 * Answers look-ups by name in the class database and turns operation arguments into text. The
 * finders of fields, operations and statics scan their vectors from the front, so the first entry
 * of a name is the one found, and a miss gives nullptr. Types sit in one process-wide map.
 */
#include "engine/core/registry.h"

#include "engine/core/scene_object.h"

namespace eng {

const FieldInfo* RecordInfo::Find(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view op) const {
  for (const auto& o : operations)
    if (o.name == op) return &o;
  return nullptr;
}

const StaticInfo* ComponentType::FindStatic(std::string_view s) const {
  for (const auto& st : statics)
    if (st.name == s) return &st;
  return nullptr;
}

Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

// Only the pointer is kept, so the type must outlive its use here; adding a second type under the
// same name replaces the first.
void Registry::Add(const ComponentType& type) { types_[type.name] = &type; }

const ComponentType* Registry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> Registry::All() const {
  std::vector<const ComponentType*> out;
  // The map is sorted, so types come out in name order whatever order they registered in.
  for (const auto& [name, type] : types_) out.push_back(type);
  return out;
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
    case ArgKind::Event: return "a UI event";
  }
  return "?";
}

OpArg OpArg::Object(Ref<SceneObject> v) {
  OpArg a;
  a.kind = ArgKind::Object;
  a.object = std::move(v);
  return a;
}

std::string OpArg::ToString() const {
  switch (kind) {
    case ArgKind::None: return "";
    case ArgKind::Int: return std::to_string(i);
    case ArgKind::Float: {
      // to_string writes six decimals, trimmed here: 2.5 goes from "2.500000" to "2.5", and 100
      // from "100.000000" through "100." to "100", since the dot stops the loop.
      std::string s = std::to_string(f);
      while (s.size() > 1 && s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
      return s;
    }
    case ArgKind::Bool: return b ? "true" : "false";
    case ArgKind::String: return s;
    case ArgKind::Object: return object ? object->Path() : "(missing object)";
    case ArgKind::Event: {
      if (!event.pointer) return "event";
      std::string t = OpArg::Float(event.position.x).ToString() + "," + OpArg::Float(event.position.y).ToString();
      return t;
    }
  }
  return "";
}

std::string ListTypeName(const std::string& element) { return "list of " + element; }

}  // namespace eng
