#pragma once
// Field paths: reaching any registered field, static, object or component of the running game
// by name, for the program's `expect`, `set`, `call`, `tap` and `look`.
//
//   Gameplay.Other.Victory            the field of the live Gameplay component (active first)
//   Gameplay.AllLevel[0].Parking[1]   records, lists and indices
//   LevelSelection.LevelNo            a static of the type (statics win over fields)
//   Player.Instance.attach            a static reference, followed into its component
//   Canvas/Panel                      an object by path or name (a leading '/' forces an object
//                                     path when its first name is also a type's name)
//   Gameplay.Other.Trailer[0]:RigidBody.drag
//                                     ':Type' steps from an object (or from a component to its
//                                     object) into its first component of that type
//   Canvas/Panel:position             ':' with an object property: name, tag, activeSelf,
//                                     activeInHierarchy, position, localPosition, eulerAngles,
//                                     localEulerAngles, localScale, childCount
//   Gameplay.Other.Victory/Title      '/Name' steps into a child of an object
//   Gameplay.AllLevel.Count           the length of a list
//   Canvas/Play:Button.enabled        a component's enabled flag (when it has no such field)
//   Level0/Opening:TimelinePlayer.playing, Gate:Animator.Open, Body:Material._Blend
//                                     a computed value of a component or an asset
//                                     (engine/inspect/named_values.h); ':Material' is the first
//                                     material of the object's Renderer
// An object path runs to the first ':' (names may hold dots and spaces). Paths are resolved
// fresh at every use, so they follow scene loads; a step that leads nowhere is an error that
// names the step, never a fault.
//
// field_path.cpp resolves; field_value.cpp shows, compares and writes (each field kind through
// engine/data/value_codec.h); field_call.cpp runs operations.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/registry.h"
#include "engine/data/text.h"  // ParseDouble, ParseInt: the numbers of scripts and paths

namespace eng {

class World;
class SceneObject;
class Component;

struct PathValue {
  enum class Kind { Field, Object, Component, Property, Count, Enabled };
  Kind kind = Kind::Field;
  const TypeDesc* type = nullptr;  // Field
  void* address = nullptr;         // Field
  SceneObject* object = nullptr;   // Object, Property
  Component* component = nullptr;  // Component, Enabled
  std::string property;            // Property
  size_t count = 0;                // Count
  std::shared_ptr<void> holder;    // a computed value's copy: read-only unless `store` is set
  std::function<std::string()> store;  // applies what was written into *holder: "" or why not
};

// Resolves a path; nullopt with the reason in `error`.
std::optional<PathValue> ResolvePath(World& world, std::string_view path, std::string& error);

// The value as a player-readable text: 3, 0.5, true, (1, 2, 3), Canvas/Panel, @Material/Road.
std::string FormatValue(const PathValue& value);

// Whether the value equals `expected` (text as a script writes it); numbers within `tolerance`.
bool ValueMatches(const PathValue& value, std::string_view expected, double tolerance);

// Writes `text` into the field or property (see the README for the accepted forms).
bool WriteValue(World& world, const PathValue& value, std::string_view text, std::string& error);

// The object a value stands for (an object, a component's object, a reference field's target).
SceneObject* ObjectOf(const PathValue& value);
// The component a value stands for (a component, or a component reference field's target).
Component* ComponentOf(const PathValue& value);

// The first live component of `type` (or of a type derived from it) on the object.
Component* ComponentOn(const SceneObject& object, const ComponentType& type);

// Converts a script's argument text to what the operation takes.
bool ParseArg(World& world, ArgKind kind, std::string_view text, OpArg& out, std::string& error);

// "Type.Op", "Canvas/Menu:MenuController.Play", "Gameplay.instance.Pause": runs the operation.
// False (with `error`) when the path or argument is wrong or the operation faulted.
bool CallOperation(World& world, std::string_view path, const std::optional<std::string>& arg, std::string& error);

// A static known by name before its class registers it (`LevelSelection.LevelNo`): the
// registry wins when it has the name.
void AddFallbackStatic(std::string type, std::string name, const TypeDesc* desc, void* address);

// A value of the running world, computed at each use: `Audio.masterVolume`, `Time.timeScale`,
// `AppServices.inBackground` (the engine's services register theirs). Read-only, unless it has a
// `write`, which `set` calls with the value it wrote (`set Time.timeScale 0.5`); it returns "" or
// why the value was refused.
void AddWorldValue(std::string type, std::string name, const TypeDesc* desc,
                   std::function<std::shared_ptr<void>(World&)> read,
                   std::function<std::string(World&, const void*)> write = {});
template <class T>
void AddWorldValue(std::string type, std::string name, std::function<T(World&)> read,
                   std::function<std::string(World&, const T&)> write = {}) {
  std::function<std::string(World&, const void*)> untyped;
  if (write)
    untyped = [write = std::move(write)](World& w, const void* v) { return write(w, *static_cast<const T*>(v)); };
  AddWorldValue(std::move(type), std::move(name), &DescOf<T>(),
                [read = std::move(read)](World& w) -> std::shared_ptr<void> { return std::make_shared<T>(read(w)); },
                std::move(untyped));
}

}  // namespace eng
