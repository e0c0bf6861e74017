#pragma once
// Small checked look-ups shared by the mission components.

#include <string_view>

#include "engine/engine.h"
#include "state/statics.h"

namespace mission {

// The level being played, `LevelSelection.LevelNo`.
inline int LevelNo() { return statics::LevelNo; }

// The component of type T on `o`; its absence is a fault, like any missing reference.
template <class T>
T& On(const eng::SceneObject& o) {
  return *eng::Ref<T>(o.Get<T>());
}

// The rigid body of a mission object.
inline eng::RigidBody& Body(const eng::Ref<eng::SceneObject>& o) { return On<eng::RigidBody>(*o); }

// Puts `o` on `anchor`: its transform takes the anchor's position, then its rotation. The rigid
// body, if any, is left where it was.
inline void PlaceAt(eng::SceneObject& o, const eng::SceneObject& anchor) {
  o.SetPosition(anchor.position());
  o.SetRotation(anchor.rotation());
}

// Enables the component of the named type on `o` (a type another part of the game owns, such
// as the trailer cars). A type nobody registered, or an object without one, is a fault.
void EnableNamed(eng::SceneObject& o, std::string_view type);

}  // namespace mission
