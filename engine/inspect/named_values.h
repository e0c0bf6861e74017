#pragma once
// Values a path reaches that are no registered field: computed from a component or an asset when
// read, applied through it when written. `expect value Level0/Opening:TimelinePlayer.playing true`,
// `set Truck/Body:Material._Blend 0.5`, `expect value Gate:Animator.Open true`.
//
// A type (a component type's name, or an asset kind such as "Material") gets a resolver from the
// .cpp that knows it; the path resolver asks it for a name the type has no field for. A resolver
// returns nullopt for a name it does not know. Values made with Computed() carry their own copy
// (PathValue::holder); those given a write are applied by `set` (PathValue::store), the others
// are read-only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/inspect/field_path.h"

namespace eng {

class Asset;

using NamedValueResolver = std::function<std::optional<PathValue>(World& world, void* owner, std::string_view name)>;

// `owner` is the type's name: a component type ("TimelinePlayer") or an asset kind ("Material").
void AddNamedValues(std::string owner, NamedValueResolver resolve);
// The value `name` of a component (its type, then its bases by name) or an asset; nullopt when
// none of their resolvers knows it.
std::optional<PathValue> NamedValueOf(World& world, Component& component, std::string_view name);
std::optional<PathValue> NamedValueOf(World& world, Asset& asset, std::string_view name);

// A computed value of type T; `write` (if any) applies what `set` wrote into the copy.
template <class T>
PathValue Computed(T value, std::function<void(const T&)> write = {}) {
  PathValue v;
  v.kind = PathValue::Kind::Field;
  v.type = &DescOf<T>();
  auto held = std::make_shared<T>(std::move(value));
  v.address = held.get();
  v.holder = held;
  if (write)
    v.store = [held, write = std::move(write)] {
      write(*held);
      return std::string();
    };
  return v;
}

}  // namespace eng
