#pragma once
// Components: the game's behaviour, attached to scene objects.
//
// Life of a component, in order:
//   OnCreate       once, when its object is first active in the hierarchy (enabled or not)
//   OnEnable       each time it becomes enabled while its object is active
//   OnFirstFrame   once, at the start of the first frame after its first enable
//   OnPhysicsStep  every fixed physics step (0.02 game seconds), while active and enabled
//   OnFrame        every frame, while active and enabled
//   OnLateFrame    every frame after the timed sequences, while active and enabled
//   OnContact*     enter / stay / leave of a trigger volume contact (active and enabled)
//   OnDisable      when it stops being active and enabled
//   OnDestroy      when it is destroyed (after OnDisable), if it was ever created
// At a scene load every OnCreate and OnEnable of the load runs, in scene order, before any
// OnFirstFrame. A fault raised in any step ends that step only and is logged.
//
// Only types that override OnFrame / OnLateFrame / OnPhysicsStep enter those frame lists, so a
// component without them costs nothing per frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"

namespace eng {

class SceneObject;
class World;
struct TypeAccess;

class Component : public Tracked {
 public:
  ~Component() override;
  virtual const ComponentType& type() const = 0;

  SceneObject& object() const { return *object_; }
  World& world() const;
  const std::string& name() const;  // the object's name

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool ActiveAndEnabled() const;

  // Timed sequences. Started by name, the name is looked up in the type's operations and
  // recorded, so StopSequence(name) ends every sequence this component started under it.
  void StartSequence(TimedSequence sequence);
  bool StartSequence(std::string_view name, const OpArg& arg = {});
  void StopSequence(std::string_view name);
  void StopAllSequences();
  int RunningSequences() const;
  int RunningSequences(std::string_view name) const;

  // Delayed calls by name: run the named operation after `seconds` of game time. A pending call
  // survives deactivation and ends with the component.
  void CallLater(std::string_view operation, double seconds);
  void CancelCall(std::string_view operation);
  bool CallPending(std::string_view operation) const;

  // Runs a named operation now (a button press, a script's `call`), inside the fault guard.
  bool Invoke(std::string_view operation, const OpArg& arg = {});

  template <class T>
  T* Get() const;  // first component of type T on this component's object
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;

  // Life steps. Public only so that the registry can see which ones a type overrides.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnContactEnter(SceneObject& /*other*/) {}
  virtual void OnContactStay(SceneObject& /*other*/) {}
  virtual void OnContactLeave(SceneObject& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app went to the background (true) or came back to the foreground (false).
  virtual void OnAppPause(bool /*paused*/) {}

 private:
  friend class World;
  friend class SceneObject;
  friend struct SequenceState;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // enable step done, disable step not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  int32_t slots_[3] = {-1, -1, -1};  // positions in the frame, late and physics lists
  SequenceState* sequences_ = nullptr;
  const ComponentType* kind_ = nullptr;  // type(), noted when the world adds the component

  template <class T>
  friend T* As(Component* c);
};

// ---------------------------------------------------------------------------------------------
// Registering types: ROADHAUL_COMPONENT(T) in the class, ROADHAUL_REGISTER(T) in its .cpp.

struct TypeAccess {
  template <class T>
  static uint32_t Hooks() {
    uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) h |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) h |= kHookLate;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) h |= kHookPhysics;
    using Contact = void (Component::*)(SceneObject&);
    if constexpr (!std::is_same_v<decltype(&T::OnContactEnter), Contact> ||
                  !std::is_same_v<decltype(&T::OnContactStay), Contact> ||
                  !std::is_same_v<decltype(&T::OnContactLeave), Contact>)
      h |= kHookContact;
    return h;
  }
};

template <class A>
struct ArgOf {
  static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgOf<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int Get(const OpArg& a) { return a.i; }
};
template <>
struct ArgOf<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float Get(const OpArg& a) { return a.kind == ArgKind::Int ? static_cast<float>(a.i) : a.f; }
};
template <>
struct ArgOf<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool Get(const OpArg& a) { return a.b; }
};
template <>
struct ArgOf<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& Get(const OpArg& a) { return a.s; }
};
template <>
struct ArgOf<const std::string&> : ArgOf<std::string> {};
template <>
struct ArgOf<const UiEventData&> {
  static constexpr ArgKind kind = ArgKind::Event;
  static const UiEventData& Get(const OpArg& a) { return a.event; }
};
template <>
struct ArgOf<SceneObject&> {
  static constexpr ArgKind kind = ArgKind::Object;
  static SceneObject& Get(const OpArg& a) { return *a.object; }
};
template <>
struct ArgOf<SceneObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static SceneObject* Get(const OpArg& a) { return a.object.get(); }
};

void CheckArg(const std::string& operation, ArgKind expected, const OpArg& arg);

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class F, class C>
  TypeBuilder& Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    type_.fields.push_back(
        {std::move(name), [] { return &DescOf<F>(); },
         [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); }});
    return *this;
  }

  template <class C, class... A>
  TypeBuilder& Op(std::string name, void (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OperationInfo op;
    op.name = std::move(name);
    if constexpr (sizeof...(A) == 1) {
      using Arg = std::tuple_element_t<0, std::tuple<A...>>;
      op.arg = ArgOf<Arg>::kind;
      op.call = [fn, info = op.name](Component& c, const OpArg& a) {
        CheckArg(info, ArgOf<Arg>::kind, a);
        (static_cast<T&>(c).*fn)(ArgOf<Arg>::Get(a));
      };
    } else {
      op.call = [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); };
    }
    type_.operations.push_back(std::move(op));
    return *this;
  }

  template <class C, class... A>
  TypeBuilder& Sequence(std::string name, TimedSequence (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "sequences take at most one argument");
    OperationInfo op;
    op.name = std::move(name);
    op.isSequence = true;
    if constexpr (sizeof...(A) == 1) {
      using Arg = std::tuple_element_t<0, std::tuple<A...>>;
      op.arg = ArgOf<Arg>::kind;
      op.sequence = [fn, info = op.name](Component& c, const OpArg& a) {
        CheckArg(info, ArgOf<Arg>::kind, a);
        return (static_cast<T&>(c).*fn)(ArgOf<Arg>::Get(a));
      };
    } else {
      op.sequence = [fn](Component& c, const OpArg&) { return (static_cast<T&>(c).*fn)(); };
    }
    type_.operations.push_back(std::move(op));
    return *this;
  }

  template <class S>
  TypeBuilder& Static(std::string name, S* address) {
    type_.statics.push_back({std::move(name), [] { return &DescOf<S>(); }, address});
    return *this;
  }

 private:
  ComponentType& type_;
};

// Puts the base's members ahead of the type's own, but for the names the type declares itself.
template <class T, class B>
void InheritMembers(ComponentType& t, const ComponentType& base) {
  auto own = [](const auto& list, const std::string& name) {
    for (const auto& m : list)
      if (m.name == name) return true;
    return false;
  };
  std::vector<FieldInfo> fields;
  for (const FieldInfo& f : base.fields) {
    if (own(t.fields, f.name)) continue;
    // Field addresses start from the exact type; step from T to its B part first.
    fields.push_back({f.name, f.type, [address = f.address](void* owner) -> void* {
                        return address(static_cast<B*>(static_cast<T*>(owner)));
                      }});
  }
  fields.insert(fields.end(), t.fields.begin(), t.fields.end());
  t.fields = std::move(fields);
  std::vector<OperationInfo> operations;
  for (const OperationInfo& o : base.operations)
    if (!own(t.operations, o.name)) operations.push_back(o);
  operations.insert(operations.end(), t.operations.begin(), t.operations.end());
  t.operations = std::move(operations);
  std::vector<StaticInfo> statics;
  for (const StaticInfo& s : base.statics)
    if (!own(t.statics, s.name)) statics.push_back(s);
  statics.insert(statics.end(), t.statics.begin(), t.statics.end());
  t.statics = std::move(statics);
}

template <class T>
const ComponentType& TypeOf(const char* name) {
  static const ComponentType type = [name] {
    ComponentType t;
    t.name = name;
    t.mark = &TypeMark<T>::at;
    if constexpr (std::is_base_of_v<Component, T>) {
      t.hooks = TypeAccess::Hooks<T>();
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
      t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
      t.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    } else {
      t.isComponent = false;
    }
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
      TypeBuilder<T> b(t);
      T::Describe(b);
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      using B = typename T::RoadhaulBase;
      static_assert(std::is_base_of_v<B, T>, "ROADHAUL_COMPONENT(T, Base): T derives from Base");
      if constexpr (!std::is_same_v<B, Component>) {
        t.base = &B::StaticType();
        InheritMembers<T, B>(t, *t.base);
      }
    }
    return t;
  }();
  return type;
}

// A type that declares ROADHAUL_COMPONENT itself (not one that only inherits a base's): its
// registered description is its own, so whether a component is one is a walk of the registry's
// base chain rather than a dynamic_cast.
template <class T>
concept SelfDescribed = requires { typename T::RoadhaulSelf; } && std::is_same_v<typename T::RoadhaulSelf, T>;

// The component as a T, or null: the same answer as dynamic_cast<T*>.
template <class T>
T* As(Component* c) {
  if constexpr (SelfDescribed<T>) {
    for (const ComponentType* t = c->kind_ ? c->kind_ : &c->type(); t; t = t->base)
      if (t->mark == &TypeMark<T>::at) return static_cast<T*>(c);
    return nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
struct Registrar {
  Registrar() { Registry::Global().Add(T::StaticType()); }
};

}  // namespace eng

// Inside a component class: gives it its type description (and the class database access).
//   ROADHAUL_COMPONENT(Gameplay)                    a type derived from eng::Component
//   ROADHAUL_COMPONENT(AdmobAdsManager, Handler)    a type derived from another registered type
#define ROADHAUL_COMPONENT(...) ROADHAUL_COMPONENT_PICK(__VA_ARGS__, ROADHAUL_COMPONENT_OF, ROADHAUL_COMPONENT_ROOT, )(__VA_ARGS__)
#define ROADHAUL_COMPONENT_PICK(a, b, macro, ...) macro
#define ROADHAUL_COMPONENT_ROOT(T) ROADHAUL_COMPONENT_OF(T, ::eng::Component)
#define ROADHAUL_COMPONENT_OF(T, Base)                                                  \
 public:                                                                                \
  using RoadhaulBase [[maybe_unused]] = Base;                                           \
  using RoadhaulSelf [[maybe_unused]] = T;                                              \
  static const ::eng::ComponentType& StaticType() { return ::eng::TypeOf<T>(#T); }     \
  const ::eng::ComponentType& type() const override { return StaticType(); }           \
  friend struct ::eng::TypeAccess;                                                      \
                                                                                        \
 private:

// Inside a class that only owns statics (for field paths such as `Logging.Log`).
#define ROADHAUL_STATICS(T)                                                         \
 public:                                                                            \
  static const ::eng::ComponentType& StaticType() { return ::eng::TypeOf<T>(#T); } \
                                                                                    \
 private:

// In the type's .cpp: makes it known by name to scene files and scripts.
#define ROADHAUL_CAT2(a, b) a##b
#define ROADHAUL_CAT(a, b) ROADHAUL_CAT2(a, b)
#define ROADHAUL_REGISTER(T) \
  namespace {                \
  const ::eng::Registrar<T> ROADHAUL_CAT(roadhaul_registrar_, __COUNTER__); \
  }
