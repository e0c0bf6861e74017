#pragma once
// Scene objects: named, tagged, activatable nodes of a scene with a transform and components.
//
// An object's own active flag is what SetActive sets; it is active in the hierarchy when its
// own flag and every parent's are set. Activating or deactivating an object runs the life steps
// of the components below it at once (OnCreate/OnEnable or OnDisable), and deactivation ends
// their timed sequences. The transform is local to the parent; world position and rotation
// follow the parent chain (scale included). Objects are owned by their scene.
//
// World poses are kept once computed and recomputed only after this object or one above it
// moved: a move marks the object and everything below it stale (stopping where it already is:
// below a stale object everything is stale), and a query of a stale object refreshes its parents
// first. Values are composed exactly as a walk up the chain would, so a kept pose is the very
// value a fresh computation gives.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Scene;
class World;

class SceneObject : public Tracked {
 public:
  SceneObject(World& world, Scene* scene, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // Tags compare whole and case-sensitive.
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  // "Root/Child/Grandchild".
  std::string Path() const;

  bool activeSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject& Child(std::ptrdiff_t index) const;  // checked
  SceneObject* FindChild(std::string_view name) const;
  // Moves the object under `parent` (nullptr: to the root), keeping its world pose if asked.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);

  // Transform.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Moved();
  }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    Moved();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Moved();
  }
  Vec3 position() const {
    RefreshPose();
    if (positionStale_) RecomputePosition();
    return worldPosition_;
  }
  Quat rotation() const {
    RefreshPose();
    return worldRotation_;
  }
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return EulerDegrees(rotation()); }
  Vec3 localEulerAngles() const { return EulerDegrees(localRotation_); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }
  // Changes whenever this object or any parent moves or is reparented: a cache of anything
  // derived from the world pose (trigger volume bounds) stays valid while it is unchanged.
  // It is the newest revision of a move of this object or any parent.
  uint64_t PoseStamp() const {
    RefreshPose();
    return worldStamp_;
  }
  Vec3 forward() const { return Forward(rotation()); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // Components.
  template <class T>
  T& Add() {
    return static_cast<T&>(AddComponent(T::StaticType()));
  }
  Component& AddComponent(const ComponentType& type);
  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (!c->destroyQueued_)
        if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  // Depth first from this object; inactive objects are skipped unless asked for.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->GetInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroyQueued_)
        if (T* t = As<T>(c.get())) out.push_back(t);
    for (SceneObject* child : children_) child->GetAllInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  bool destroyQueued() const { return destroyQueued_; }

 private:
  friend class World;
  friend class Scene;

  World* world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true once the scene has brought it to life
  bool destroyQueued_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = kIdentity;
  Vec3 localScale_{1.0f};
  uint64_t poseRevision_ = 0;
  // A trigger volume is (or was) on this object or below: its moves reach the contact check,
  // which tests again only volumes that moved (engine/scene/physics.cpp).
  bool carriesVolumes_ = false;
  uint64_t volumeWindow_ = 0;  // the physics step for which this object last marked its volumes
  void VolumesMoved();
  static inline uint64_t poseClock_ = 0;
  // The kept world pose (see the top of this file).
  mutable Quat worldRotation_ = kIdentity;
  mutable Vec3 worldPosition_{0.0f};
  mutable uint64_t worldStamp_ = 0;
  mutable bool poseStale_ = true;      // rotation and stamp; true for everything below too
  mutable bool positionStale_ = true;  // position, computed only when asked for
  void Moved() {
    poseRevision_ = ++poseClock_;
    if (!poseStale_) MarkPoseStale();
    if (carriesVolumes_) VolumesMoved();
  }
  void MarkPoseStale();
  void RefreshPose() const {
    if (poseStale_) RecomputePose();
  }
  void RecomputePose() const;
  void RecomputePosition() const;
};

template <class T>
T* Component::Get() const {
  return object_->Get<T>();
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
  return object_->GetInChildren<T>(includeInactive);
}

}  // namespace eng
