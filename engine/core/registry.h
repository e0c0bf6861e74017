#pragma once
// The class database: every component type declares, once, its fields and its named operations.
//
//   class Gameplay : public eng::Component {
//     ROADHAUL_COMPONENT(Gameplay)
//    public:
//     static void Describe(eng::TypeBuilder<Gameplay>& t);   // fields, operations, statics
//     ...
//   };
//   // gameplay.cpp
//   ROADHAUL_REGISTER(Gameplay)
//   void Gameplay::Describe(eng::TypeBuilder<Gameplay>& t) {     // its own members only
//     t.Field("AllLevel", &Gameplay::AllLevel);
//     t.Op("Pause", &Gameplay::Pause);
//     t.Sequence("StartWait", &Gameplay::StartWait);
//     t.Static("instance", &Gameplay::instance);
//   }
//
// A type derived from another registered type names it, ROADHAUL_COMPONENT(AdmobAdsManager,
// Handler), and so gets that type's fields, operations, sequences and statics without naming
// them again (a member it declares itself under the same name wins) and is that type for
// references and paths.
//
// Nested records declare their fields the same way: `static void Describe(eng::RecordBuilder<R>&)`.
// Field types: integers and enums, float/double, bool, std::string, Vec2/Vec3/Quat/Color,
// Ref<SceneObject>, Ref<any component>, Ref<any asset>, records, and eng::List of any of these.
// The scene loader, `expect`/`set` paths and `look` all walk these descriptions; nothing is
// looked up per frame. Named sequences and delayed calls go through the same operation table.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/fault.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Component;
class SceneObject;
class Asset;
class TimedSequence;
struct ComponentType;

enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Quat, Color, ObjectRef, ComponentRef, AssetRef, Record, List, Binding };

struct RecordInfo;

// How one field type is read and written, whatever record holds it.
struct TypeDesc {
  FieldKind kind{};
  std::string name;
  // Int: any integer or enum type; Float: float or double.
  int64_t (*getInt)(const void*) = nullptr;
  void (*setInt)(void*, int64_t) = nullptr;
  int64_t minInt = 0, maxInt = 0;  // Int: the values the field can hold
  std::vector<std::string> enumNames;  // Int: the names of 0, 1, ... of an enum that names them
  double (*getFloat)(const void*) = nullptr;
  void (*setFloat)(void*, double) = nullptr;
  // ObjectRef, ComponentRef, AssetRef: setRef refuses (returns false) a target of the wrong type.
  Tracked* (*getRef)(const void*) = nullptr;
  bool (*setRef)(void*, Tracked*) = nullptr;
  const ComponentType* (*target)() = nullptr;  // ComponentRef: the expected type, or null for any
  std::string assetKind;                       // AssetRef: "Material", "Texture", ...
  // Record
  const RecordInfo* (*record)() = nullptr;
  // List
  const TypeDesc* (*element)() = nullptr;
  std::size_t (*size)(const void*) = nullptr;
  void (*resize)(void*, std::size_t) = nullptr;
  void* (*at)(void*, std::size_t) = nullptr;
};

struct FieldInfo {
  std::string name;
  const TypeDesc* (*type)();
  std::function<void*(void*)> address;  // from the owning record (its exact type) to the field
};

struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* Find(std::string_view field) const;
};

enum class ArgKind { None, Int, Float, Bool, String, Object, Event };
const char* ArgKindName(ArgKind kind);

// What a UI event hands its handlers: a pointer event (a touch on a drag area) carries the
// pointer's screen position in pixels from the bottom-left corner and its movement since the
// previous event; other events carry nothing (pointer false).
struct UiEventData {
  bool pointer = false;
  int pointerId = -1;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};
};

// The argument of a named operation, as a button binding or a script passes it.
struct OpArg {
  ArgKind kind = ArgKind::None;
  int i = 0;
  float f = 0.0f;
  bool b = false;
  std::string s;
  Ref<SceneObject> object;
  UiEventData event;

  static OpArg None() { return {}; }
  static OpArg Int(int v) { OpArg a; a.kind = ArgKind::Int; a.i = v; return a; }
  static OpArg Float(float v) { OpArg a; a.kind = ArgKind::Float; a.f = v; return a; }
  static OpArg Bool(bool v) { OpArg a; a.kind = ArgKind::Bool; a.b = v; return a; }
  static OpArg String(std::string v) { OpArg a; a.kind = ArgKind::String; a.s = std::move(v); return a; }
  static OpArg Object(Ref<SceneObject> v);
  static OpArg Event(const UiEventData& v) { OpArg a; a.kind = ArgKind::Event; a.event = v; return a; }
  std::string ToString() const;
};

// A scene event bound to a named operation: a button's click, a slider's value change.
// The scene loader checks that the operation exists on the target and takes the argument.
struct Binding {
  Ref<Component> target;
  std::string operation;
  OpArg arg;
  // Runs the operation inside the fault guard; false when it faulted or the target is gone.
  bool Fire() const;
  std::string ToString() const;  // "Gameplay.Pause", "LevelSelection.SelectLevel 2"
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  bool isSequence = false;
  std::function<void(Component&, const OpArg&)> call;                // plain operations
  std::function<TimedSequence(Component&, const OpArg&)> sequence;  // timed sequences
};

struct StaticInfo {
  std::string name;
  const TypeDesc* (*type)();
  void* address;
};

// Which life steps a type overrides, so the frame lists hold only components that need them
// (and contact reports skip components that do not hear them).
enum HookBits : uint32_t { kHookFrame = 1, kHookLate = 2, kHookPhysics = 4, kHookContact = 8 };

struct ComponentType : RecordInfo {
  bool isComponent = true;  // false: a class that only owns statics (registered for paths)
  // The nearest registered type this one derives from (null: a direct Component). Its fields,
  // operations, sequences and statics are this type's too, ahead of its own.
  const ComponentType* base = nullptr;
  uint32_t hooks = 0;
  std::unique_ptr<Component> (*create)() = nullptr;
  void* (*self)(Component*) = nullptr;  // Component* to the exact type, for field addresses
  bool (*isInstance)(const Component*) = nullptr;
  std::vector<OperationInfo> operations;
  std::vector<StaticInfo> statics;
  // The described class's own mark (see TypeMark), for look-ups by type without a dynamic_cast.
  const void* mark = nullptr;

  const OperationInfo* FindOperation(std::string_view op) const;
  const StaticInfo* FindStatic(std::string_view s) const;
  // Whether components of this type are `other`s: the same type or one derived from it.
  bool IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
};

// One address per described class, fixed at link time: comparing it needs no static to be made.
template <class T>
struct TypeMark {
  static constexpr char at = 0;
};

// Every registered type by name.
class Registry {
 public:
  static Registry& Global();
  void Add(const ComponentType& type);
  const ComponentType* Find(std::string_view name) const;
  std::vector<const ComponentType*> All() const;

 private:
  std::map<std::string, const ComponentType*, std::less<>> types_;
};

// ---------------------------------------------------------------------------------------------
// Descriptions of field types.

template <class F>
const TypeDesc& DescOf();

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<List<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using target = T;
};

template <class R>
class RecordBuilder;
template <class T>
class TypeBuilder;

template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) { R::Describe(b); };

template <class R>
const RecordInfo& RecordOf(const char* name = nullptr);

template <class T>
const ComponentType& TypeOf(const char* name = nullptr);

std::string ListTypeName(const std::string& element);

// An enum field takes any value of its underlying type unless the enum names its range:
//   template <> struct eng::EnumRange<ChaseMode> { static constexpr int64_t min = 0, max = 3; };
template <class E>
struct EnumRange {};

// An enum that names its values 0 to n-1, and holds no others; scripts and scene files may
// write the names, and a value is shown by its name:
//   template <> struct eng::EnumNames<AdsLoadingStatus> {
//     static constexpr const char* names[] = {"NotLoaded", "Loading", "Loaded", "NoInventory"}; };
template <class E>
struct EnumNames {};

template <class F>
TypeDesc MakeDesc() {
  TypeDesc d;
  if constexpr (std::is_same_v<F, bool>) {
    d.kind = FieldKind::Bool;
    d.name = "bool";
  } else if constexpr (std::is_integral_v<F> || std::is_enum_v<F>) {
    d.kind = FieldKind::Int;
    d.name = "int";
    d.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const F*>(p)); };
    d.setInt = [](void* p, int64_t v) { *static_cast<F*>(p) = static_cast<F>(v); };
    using U = typename std::conditional_t<std::is_enum_v<F>, std::underlying_type<F>, std::type_identity<F>>::type;
    d.minInt = static_cast<int64_t>(std::numeric_limits<U>::min());
    if constexpr (std::is_unsigned_v<U> && sizeof(U) >= sizeof(int64_t))
      d.maxInt = std::numeric_limits<int64_t>::max();
    else
      d.maxInt = static_cast<int64_t>(std::numeric_limits<U>::max());
    if constexpr (requires { EnumRange<F>::min; EnumRange<F>::max; }) {
      d.minInt = EnumRange<F>::min;
      d.maxInt = EnumRange<F>::max;
    }
    if constexpr (requires { EnumNames<F>::names; }) {
      for (const char* n : EnumNames<F>::names) d.enumNames.emplace_back(n);
      d.minInt = 0;
      d.maxInt = static_cast<int64_t>(d.enumNames.size()) - 1;
    }
  } else if constexpr (std::is_floating_point_v<F>) {
    d.kind = FieldKind::Float;
    d.name = "float";
    d.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const F*>(p)); };
    d.setFloat = [](void* p, double v) { *static_cast<F*>(p) = static_cast<F>(v); };
  } else if constexpr (std::is_same_v<F, std::string>) {
    d.kind = FieldKind::String;
    d.name = "string";
  } else if constexpr (std::is_same_v<F, Vec2>) {
    d.kind = FieldKind::Vec2;
    d.name = "vec2";
  } else if constexpr (std::is_same_v<F, Vec3>) {
    d.kind = FieldKind::Vec3;
    d.name = "vec3";
  } else if constexpr (std::is_same_v<F, Quat>) {
    d.kind = FieldKind::Quat;
    d.name = "rotation";
  } else if constexpr (std::is_same_v<F, Color>) {
    d.kind = FieldKind::Color;
    d.name = "color";
  } else if constexpr (IsRef<F>::value) {
    using T = typename IsRef<F>::target;
    d.getRef = [](const void* p) -> Tracked* { return static_cast<const F*>(p)->get(); };
    d.setRef = [](void* p, Tracked* t) {
      if (!t) {
        static_cast<F*>(p)->reset();
        return true;
      }
      T* typed = dynamic_cast<T*>(t);
      if (!typed) return false;
      *static_cast<F*>(p) = Ref<T>(typed);
      return true;
    };
    if constexpr (std::is_same_v<T, SceneObject>) {
      d.kind = FieldKind::ObjectRef;
      d.name = "object";
    } else if constexpr (std::is_base_of_v<Component, T>) {
      d.kind = FieldKind::ComponentRef;
      if constexpr (std::is_same_v<T, Component>) {
        d.name = "component";
      } else {
        if constexpr (requires { T::StaticType(); }) d.target = [] { return &T::StaticType(); };
        d.name = "component";  // named after the target when printed
      }
    } else {
      static_assert(std::is_base_of_v<Asset, T>, "Ref fields hold objects, components or assets");
      d.kind = FieldKind::AssetRef;
      d.assetKind = T::kAssetKind;
      d.name = T::kAssetKind;
    }
  } else if constexpr (std::is_same_v<F, Binding>) {
    d.kind = FieldKind::Binding;
    d.name = "binding";
  } else if constexpr (IsList<F>::value) {
    using E = typename IsList<F>::element;
    d.kind = FieldKind::List;
    d.element = [] { return &DescOf<E>(); };
    d.name = ListTypeName(DescOf<E>().name);
    d.size = [](const void* p) { return static_cast<const F*>(p)->size(); };
    d.resize = [](void* p, std::size_t n) { static_cast<F*>(p)->resize(n); };
    d.at = [](void* p, std::size_t i) -> void* { return &static_cast<F*>(p)->items()[i]; };
  } else if constexpr (DescribedRecord<F>) {
    d.kind = FieldKind::Record;
    d.record = [] { return &RecordOf<F>(); };
    d.name = "record";
  } else {
    static_assert(sizeof(F) == 0, "this field type cannot be described");
  }
  return d;
}

template <class F>
const TypeDesc& DescOf() {
  static const TypeDesc desc = MakeDesc<F>();
  return desc;
}

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class F>
  RecordBuilder& Field(std::string name, F R::*member) {
    info_.fields.push_back(
        {std::move(name), [] { return &DescOf<F>(); },
         [member](void* owner) -> void* { return &(static_cast<R*>(owner)->*member); }});
    return *this;
  }

 private:
  RecordInfo& info_;
};

template <class R>
const RecordInfo& RecordOf(const char* name) {
  static const RecordInfo info = [name] {
    RecordInfo r;
    r.name = name ? name : TypeNameForFault(typeid(R).name());
    RecordBuilder<R> b(r);
    R::Describe(b);
    return r;
  }();
  return info;
}

}  // namespace eng
