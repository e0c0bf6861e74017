/*
 * Keeps the parent-child tree and the world poses derived from it. Moving or reparenting marks
 * poses stale down the tree; a later query refreshes stale parents first, and works out position
 * only when asked. The world setters convert into the parent's space and store local values, from
 * which world poses are always rebuilt. Activation, scene changes and component creation go to the
 * World.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace eng {

SceneObject::SceneObject(World& world, Scene* scene, std::string name)
    : world_(&world), scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void SceneObject::SetActive(bool active) { world_->SetActive(*this, active); }

SceneObject& SceneObject::Child(std::ptrdiff_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= children_.size()) RaiseIndexFault(index, children_.size());
  return *children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) RaiseFault("'" + Path() + "' cannot become a child of its own descendant");
  // Read before relinking: once parent_ changes, the same local values would give a different
  // world pose.
  const Vec3 wp = position();
  const Quat wr = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // A child lives and dies with its parent's scene (kept objects included).
  if (parent_ && parent_->scene_ != scene_) world_->MoveToScene(*this, *parent_->scene_);
  Moved();
  if (keepWorldPose) {
    SetPosition(wp);
    SetRotation(wr);
  }
  world_->HierarchyChanged(*this);
}

void SceneObject::MarkPoseStale() {
  poseStale_ = true;
  for (SceneObject* c : children_)
    if (!c->poseStale_) c->MarkPoseStale();
}

void SceneObject::RecomputePose() const {
  if (parent_) {
    // The parent must be fresh before this object's flag clears, or a fresh object would sit below
    // a stale one and MarkPoseStale would stop above it.
    parent_->RefreshPose();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // The newest move in the chain wins: own revision 5 under a parent stamped 9 gives 9.
    worldStamp_ = std::max(poseRevision_, parent_->worldStamp_);
  } else {
    worldRotation_ = localRotation_;
    worldStamp_ = poseRevision_;
  }
  positionStale_ = true;
  poseStale_ = false;
}

void SceneObject::RecomputePosition() const {
  // Each level's transform applied in turn, from this object up: the order a walk up the chain
  // has always used (a composed matrix would round differently).
  worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
  positionStale_ = false;
}

Vec3 SceneObject::TransformPoint(const Vec3& local) const {
  // Scale, then rotate, then shift: with position (10,0,0), scale 2 and no rotation, (1,0,0)
  // becomes (12,0,0).
  Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 d = glm::inverse(localRotation_) * (inParent - localPosition_);
  // Undoes the scale last, (12 - 10) / 2 = 1; an axis scaled to zero gives 0 instead of a division
  // by zero.
  return {localScale_.x != 0 ? d.x / localScale_.x : 0.0f, localScale_.y != 0 ? d.y / localScale_.y : 0.0f,
          localScale_.z != 0 ? d.z / localScale_.z : 0.0f};
}

void SceneObject::SetPosition(const Vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Moved();
}

void SceneObject::SetRotation(const Quat& world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
  Moved();
}

Component& SceneObject::AddComponent(const ComponentType& type) { return world_->AddComponent(*this, type); }

}  // namespace eng
