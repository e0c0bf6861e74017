/*
 * Keeps the object tree and decides when components get their life steps. A component is live
 * while it is enabled and its object is active in the hierarchy; changes to either side end in
 * EnableStep or DisableStep, which also keep the frame lists in step. Steps can call back into
 * this code, so flags are set before a step runs and component loops go by index. Destroy only
 * marks and queues; TearDown runs the last steps when the object or component really goes.
 */
#include "engine/scene/world.h"

// The object tree and the life steps of its components: objects made, moved, kept, found and
// destroyed; activation, enabling, creation, the frame lists.

#include <algorithm>

#include "engine/scene/world_internal.h"

namespace eng {

using detail::CollectSubtree;

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  // A parent decides the scene, even during a build; without one the scene being built comes
  // before the active one.
  Scene* scene = parent ? parent->scene_ : (building_ ? building_ : active_.get());
  auto obj = std::make_unique<SceneObject>(*this, scene, std::move(name));
  SceneObject& ref = *obj;
  scene->objects_.push_back(std::move(obj));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  // Objects of a scene being built or unloaded stay inactive, which also keeps AddComponent from
  // starting their components.
  if (scene != building_ && !scene->dying_) ref.activeInHierarchy_ = detail::ActiveUnderParent(ref);
  return ref;
}

Component& World::AddComponent(SceneObject& o, const ComponentType& type) {
  if (!type.create) RaiseFault("component type " + type.name + " cannot be created");
  std::unique_ptr<Component> made = type.create();
  made->object_ = &o;
  made->kind_ = &made->type();
  made->destroyQueued_ = o.destroyQueued_;  // added to an object on its way out: goes with it
  Component& c = *made;
  o.components_.push_back(std::move(made));
  // During a scene build the world brings everything to life after the build; otherwise now.
  if (o.scene_ != building_ && o.activeInHierarchy_) ComeToLife(c);
  return c;
}

void World::Destroy(SceneObject& object) {
  if (object.destroyQueued_) return;
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  // The whole subtree is marked at once, so searches skip it and later Destroy calls on its parts
  // do nothing, but only its top is queued. The memory stays valid until the queue is worked off.
  for (SceneObject* o : subtree) {
    o->destroyQueued_ = true;
    for (auto& c : o->components_) c->destroyQueued_ = true;  // they go with their object
  }
  destroyObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  destroyComponents_.push_back(&component);
}

void World::KeepAcrossLoads(SceneObject& object) {
  if (object.parent_) {
    Log::Warning("Only a root object can be kept across loads; keeping '" + object.Path() + "' with its root");
    KeepAcrossLoads(*object.parent_);
    return;
  }
  MoveToScene(object, *kept_);
}

void World::MoveToScene(SceneObject& object, Scene& to) {
  Scene* from = object.scene_;
  if (from == &to) return;
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) {
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == from->objects_.end()) continue;
    // Only ownership moves: the address, parent links and active state stay as they were, so no
    // life step runs.
    to.objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    o->scene_ = &to;
  }
}

void World::ForEachScene(const std::function<void(const Scene&)>& fn) const {
  fn(*active_);
  fn(*kept_);
}

void World::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  ForEachScene([&](const Scene& s) {
    // fn must not create objects or move them between scenes, as that changes the vector being
    // walked.
    for (const auto& o : s.objects()) fn(*o);
  });
}

SceneObject* World::FindObject(std::string_view nameOrPath, bool includeInactive) const {
  SceneObject* found = nullptr;
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  ForEachScene([&](const Scene& s) {
    for (const auto& o : s.objects()) {
      if (found) return;
      if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      // A text with a slash is compared with the full path only. Among duplicates the first in the
      // active scene's order wins, and kept objects come last.
      if (isPath ? o->Path() == nameOrPath : o->name() == nameOrPath) found = o.get();
    }
  });
  return found;
}

Component* World::FindComponentOfType(const ComponentType& type, bool includeInactive) const {
  Component* found = nullptr;
  ForEachScene([&](const Scene& s) {
    for (const auto& o : s.objects()) {
      if (found) return;
      if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (const auto& c : o->components())
        if (!c->destroyQueued_ && type.isInstance && c->type().IsA(type)) {
          found = c.get();
          break;
        }
    }
  });
  return found;
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> roots;
  // An object whose parent lies in another scene counts as a root here.
  for (const auto& o : objects_)
    if (!o->parent() || o->parent()->scene() != this) roots.push_back(o.get());
  return roots;
}

// ---------------------------------------------------------------------------------------------
// Activation and enabling

void World::SetActive(SceneObject& o, bool on) {
  if (o.activeSelf_ == on) return;
  o.activeSelf_ = on;
  // Under an inactive parent only the flag changes; the steps run later, when the parent is
  // activated.
  HierarchyChanged(o);
}

void World::HierarchyChanged(SceneObject& o) {
  if (o.scene_ == building_) return;  // comes to life with its scene
  const bool should = detail::ActiveUnderParent(o);
  if (should && !o.activeInHierarchy_) Activate(o);
  if (!should && o.activeInHierarchy_) Deactivate(o);
}

void World::Activate(SceneObject& o) {
  if (observed()) Notify("object.active", o.Path(), "true");
  // o was inactive in the hierarchy, so was everything below it; parents come before children.
  std::vector<SceneObject*> subtree;
  CollectSubtree(o, subtree);
  // Flags are set for the whole subtree before any step runs, so steps see the final state. A
  // child with activeSelf_ false stays inactive, and so does everything below it.
  for (SceneObject* s : subtree) s->activeInHierarchy_ = detail::ActiveUnderParent(*s);
  for (SceneObject* s : subtree) {
    // An enable step may deactivate this object, which ends the loop, or add components. An added
    // one has already come to life in AddComponent, and ComeToLife then finds nothing left to do.
    for (size_t i = 0; i < s->components_.size() && s->activeInHierarchy_; ++i)
      if (!s->components_[i]->destroyQueued_) ComeToLife(*s->components_[i]);
  }
}

void World::Deactivate(SceneObject& o) {
  if (observed()) Notify("object.active", o.Path(), "false");
  std::vector<SceneObject*> subtree;
  CollectSubtree(o, subtree);
  for (SceneObject* s : subtree) {
    if (!s->activeInHierarchy_) continue;
    // Cleared before the disable steps, so a component that enables itself again in one only
    // records the flag.
    s->activeInHierarchy_ = false;
    for (size_t i = 0; i < s->components_.size(); ++i) {
      Component& c = *s->components_[i];
      if (c.live_) DisableStep(c);
      // Done for components that are not live too, since SetEnabled(false) does not end sequences
      // itself.
      EndSequencesOf(c);
    }
  }
}

void World::SetEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  // Only the flag is kept for now; ComeToLife reads it when the object becomes active.
  if (!c.object_->activeInHierarchy_ || c.object_->scene_ == building_) return;
  if (on && !c.live_) EnableStep(c);
  if (!on && c.live_) DisableStep(c);
}

// Creation once, then the enable step if the component is enabled on an active object: the way
// every component comes to life, at a load, when added, and when its object is activated.
void World::ComeToLife(Component& c) {
  if (!c.created_) {
    // Set before the call, so a creation step that faults is not repeated. The conditions below
    // are read afterwards because OnCreate may disable the component or deactivate its object; a
    // fault alone does not prevent enabling.
    c.created_ = true;
    Guard(&c, "creation step", [&] { c.OnCreate(); });
  }
  if (c.enabled_ && c.object_->activeInHierarchy_ && !c.live_) EnableStep(c);
}

void World::EnableStep(Component& c) {
  c.live_ = true;
  Enlist(c);
  // Toggling a component before its first frame must not queue it twice; DisableStep leaves the
  // entry in place and RunFirstFrameSteps passes over it if it is not live.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    firstFrame_.push_back(&c);
  }
  Guard(&c, "enable step", [&] { c.OnEnable(); });
}

void World::DisableStep(Component& c) {
  c.live_ = false;
  Delist(c);
  Guard(&c, "disable step", [&] { c.OnDisable(); });
}

void World::Enlist(Component& c) {
  const uint32_t hooks = c.type().hooks;
  auto add = [&](std::vector<Component*>& list, int slot) {
    // The slot remembers the position, so Delist needs no search; the numbers 0, 1 and 2 must
    // match the list order in Delist and EndFrame.
    c.slots_[slot] = static_cast<int32_t>(list.size());
    list.push_back(&c);
  };
  if (hooks & kHookFrame) add(frameList_, 0);
  if (hooks & kHookLate) add(lateList_, 1);
  if (hooks & kHookPhysics) add(physicsList_, 2);
}

void World::Delist(Component& c) {
  std::vector<Component*>* lists[3] = {&frameList_, &lateList_, &physicsList_};
  for (int i = 0; i < 3; ++i) {
    if (c.slots_[i] >= 0) {
      (*lists[i])[static_cast<size_t>(c.slots_[i])] = nullptr;
      c.slots_[i] = -1;
      listHoles_ = true;
    }
  }
}

void World::TearDown(Component& c) {
  if (c.live_) DisableStep(c);
  EndSequencesOf(c);
  // A component that never came to life gets no destroy step, and clearing created_ keeps a second
  // call from repeating it.
  if (c.created_) Guard(&c, "destroy step", [&] { c.OnDestroy(); });
  c.created_ = false;
  c.startQueued_ = false;
  // The component's memory may go next, so no pointer to it may stay in the first-frame queue.
  // Handles are invalidated last, after its steps have run.
  std::erase(firstFrame_, &c);
  c.Invalidate();
}

}  // namespace eng
