#pragma once
// What the world's own files share (world.cpp, world_scenes.cpp, world_objects.cpp, scheduler.cpp,
// world_frame.cpp); nothing outside engine/scene includes it.

#include <vector>

#include "engine/core/scene_object.h"

namespace eng {

class World;

namespace detail {

// The world whose frame runs, or the newest alive.
extern World* currentWorld;

// Objects of a subtree in scene order: the object, then each child's subtree.
inline void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (SceneObject* c : o.children()) CollectSubtree(*c, out);
}

// The one rule of the hierarchy: an object is active in it when it is active itself and its
// parent (if any) is active in it.
inline bool ActiveUnderParent(const SceneObject& o) {
  return o.activeSelf() && (!o.parent() || o.parent()->ActiveInHierarchy());
}

}  // namespace detail
}  // namespace eng
