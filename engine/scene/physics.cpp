#include "engine/scene/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/world.h"

namespace eng {

ROADHAUL_REGISTER(TriggerVolume)
ROADHAUL_REGISTER(RigidBody)

void TriggerVolume::Describe(TypeBuilder<TriggerVolume>& t) {
  t.Field("shape", &TriggerVolume::shape)
      .Field("center", &TriggerVolume::center)
      .Field("size", &TriggerVolume::size)
      .Field("radius", &TriggerVolume::radius)
      .Field("trigger", &TriggerVolume::trigger);
}

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
  t.Field("drag", &RigidBody::drag)
      .Field("angularDrag", &RigidBody::angularDrag)
      .Field("mass", &RigidBody::mass)
      .Field("kinematic", &RigidBody::kinematic)
      .Field("velocity", &RigidBody::velocity)
      .Field("angularVelocity", &RigidBody::angularVelocity);
}

uint32_t TriggerVolume::NextSerial() {
  static uint32_t next = 0;
  return ++next;
}

void TriggerVolume::OnEnable() { world().AddVolume(this); }
void TriggerVolume::OnDisable() { world().RemoveVolume(this); }

namespace {

Vec3 WorldScale(const SceneObject& o) {
  Vec3 s = o.localScale();
  for (const SceneObject* p = o.parent(); p; p = p->parent()) s *= p->localScale();
  return glm::abs(s);
}

using Box = TriggerVolume::WorldShape;

bool BoxBox(const Box& a, const Box& b) {
  // Separating axes: 3 + 3 face normals and 9 edge cross products.
  float R[3][3], AbsR[3][3];
  const float eps = 1e-6f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(a.axis[i], b.axis[j]);
      AbsR[i][j] = std::abs(R[i][j]) + eps;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  const float ea[3] = {a.half.x, a.half.y, a.half.z};
  const float eb[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::abs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    const float rb = eb[j];
    const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::abs(tj) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::abs(tl) > ra + rb) return false;
    }
  }
  return true;
}

bool SphereBox(const Vec3& c, float r, const Box& b) {
  const Vec3 d = c - b.center;
  Vec3 closest = b.center;
  const float h[3] = {b.half.x, b.half.y, b.half.z};
  for (int i = 0; i < 3; ++i) {
    const float dist = std::clamp(glm::dot(d, b.axis[i]), -h[i], h[i]);
    closest += dist * b.axis[i];
  }
  const Vec3 gap = c - closest;
  return glm::dot(gap, gap) <= r * r;
}

}  // namespace

const TriggerVolume::WorldShape& TriggerVolume::worldShape() const {
  const uint64_t stamp = object().PoseStamp();
  if (stamp == cacheStamp_ && shape == cacheShape_ && center == cacheCenter_ && size == cacheSize_ &&
      radius == cacheRadius_)
    return cache_;
  const SceneObject& o = object();
  const Quat r = o.rotation();
  const Vec3 s = WorldScale(o);
  WorldShape& w = cache_;
  w.center = o.TransformPoint(center);
  w.axis[0] = r * Vec3(1, 0, 0);
  w.axis[1] = r * Vec3(0, 1, 0);
  w.axis[2] = r * Vec3(0, 0, 1);
  w.half = 0.5f * glm::abs(size) * s;
  w.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
  if (shape == VolumeShape::Sphere) {
    w.min = w.center - Vec3(w.radius);
    w.max = w.center + Vec3(w.radius);
  } else {
    Vec3 ext(0.0f);
    for (int i = 0; i < 3; ++i) ext += glm::abs(w.axis[i]) * w.half[i];
    w.min = w.center - ext;
    w.max = w.center + ext;
  }
  cacheStamp_ = stamp;
  cacheShape_ = shape;
  cacheCenter_ = center;
  cacheSize_ = size;
  cacheRadius_ = radius;
  return w;
}

bool TriggerVolume::Overlaps(const TriggerVolume& other) const {
  const WorldShape& a = worldShape();
  const WorldShape& b = other.worldShape();
  const bool sa = shape == VolumeShape::Sphere, sb = other.shape == VolumeShape::Sphere;
  if (sa && sb) {
    const Vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
  }
  if (sa) return SphereBox(a.center, a.radius, b);
  if (sb) return SphereBox(b.center, b.radius, a);
  return BoxBox(a, b);
}

void TriggerVolume::Bounds(Vec3& min, Vec3& max) const {
  const WorldShape& w = worldShape();
  min = w.min;
  max = w.max;
}

RigidBody* TriggerVolume::attachedBody() const {
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (auto* b = o->Get<RigidBody>()) return b;
  return nullptr;
}

Vec3 RigidBody::position() const { return object().position(); }
void RigidBody::SetPosition(const Vec3& p) { object().SetPosition(p); }
Quat RigidBody::rotation() const { return object().rotation(); }
void RigidBody::SetRotation(const Quat& q) { object().SetRotation(q); }

void RigidBody::Integrate(float dt) {
  if (kinematic) return;
  velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  angularVelocity *= std::clamp(1.0f - angularDrag * dt, 0.0f, 1.0f);
  if (velocity != Vec3(0.0f)) object().SetPosition(object().position() + velocity * dt);
  const float w = glm::length(angularVelocity);
  if (w > 1e-7f) object().SetRotation(glm::normalize(glm::angleAxis(w * dt, angularVelocity / w) * object().rotation()));
}

void RigidBody::OnEnable() { world().AddBody(this); }
void RigidBody::OnDisable() { world().RemoveBody(this); }

void RigidBody::OnCreate() { world().BodyCreated(this); }
void RigidBody::OnDestroy() { world().BodyDestroyed(this); }

void TriggerVolume::Reshaped() {
  if (slot_ >= 0) world().MarkVolume(this);
}

void SceneObject::VolumesMoved() { world_->VolumesMoved(*this); }

// ---------------------------------------------------------------------------------------------
// The world's side: registration and contact detection.

// Each registered volume and body knows its slot, so leaving is O(1); holes close at frame end.
void World::AddVolume(TriggerVolume* v) {
  v->slot_ = static_cast<int>(volumes_.size());
  volumes_.push_back(v);
  for (SceneObject* o = &v->object(); o && !o->carriesVolumes_; o = o->parent_) o->carriesVolumes_ = true;
  contactIndex_.rebuild = true;
}
void World::RemoveVolume(TriggerVolume* v) {
  if (v->slot_ >= 0) {
    volumes_[static_cast<size_t>(v->slot_)] = nullptr;
    contactIndex_.volumeHoles = true;
  }
  v->slot_ = -1;
  if (v->marked_ >= 0) contactIndex_.marked[static_cast<size_t>(v->marked_)] = nullptr;
  v->marked_ = -1;
  v->leaf_ = -1;
  contactIndex_.rebuild = true;
}
void World::AddBody(RigidBody* b) {
  b->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
}
void World::RemoveBody(RigidBody* b) {
  if (b->slot_ >= 0) {
    bodies_[static_cast<size_t>(b->slot_)] = nullptr;
    contactIndex_.bodyHoles = true;
  }
  b->slot_ = -1;
}
void World::CompactPhysicsLists() {
  ContactIndex& ci = contactIndex_;
  if (ci.volumeHoles) {
    std::erase(volumes_, nullptr);
    for (size_t i = 0; i < volumes_.size(); ++i) volumes_[i]->slot_ = static_cast<int>(i);
    ci.volumeHoles = false;
  }
  if (ci.bodyHoles) {
    std::erase(bodies_, nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int>(i);
    ci.bodyHoles = false;
  }
}

// Which body a volume belongs to decides which pairs count and who hears them: a new body, or
// one going, makes the next step test every pair afresh.
void World::BodyCreated(RigidBody* b) {
  contactIndex_.bodies.push_back(b);
  contactIndex_.rebuild = true;
}
void World::BodyDestroyed(RigidBody* b) {
  std::erase(contactIndex_.bodies, b);
  contactIndex_.rebuild = true;
}

void World::MarkVolume(TriggerVolume* v) {
  if (v->marked_ >= 0) return;
  v->marked_ = static_cast<int32_t>(contactIndex_.marked.size());
  contactIndex_.marked.push_back(v);
}

void World::VolumesMoved(SceneObject& o) {
  // A new parent learns that volumes are below it (a move follows every change of parent).
  for (SceneObject* p = o.parent_; p && !p->carriesVolumes_; p = p->parent_) p->carriesVolumes_ = true;
  const uint64_t window = contactIndex_.window;
  if (o.volumeWindow_ == window) return;  // all below are marked already (new ones mark themselves)
  static const ComponentType& volume = TriggerVolume::StaticType();
  static thread_local std::vector<SceneObject*> todo;
  todo.clear();
  todo.push_back(&o);
  while (!todo.empty()) {
    SceneObject* s = todo.back();
    todo.pop_back();
    s->volumeWindow_ = window;
    for (const auto& c : s->components_) {
      const ComponentType& t = c->type();
      if (&t == &volume || (t.base && t.IsA(volume)))
        if (auto* v = static_cast<TriggerVolume*>(c.get()); v->slot_ >= 0) MarkVolume(v);
    }
    for (SceneObject* child : s->children_)
      if (child->carriesVolumes_ && child->volumeWindow_ != window) todo.push_back(child);
  }
}

namespace {

enum class ContactKind { Enter, Stay, Leave };

struct ContactEvent {
  ContactKind kind;
  Ref<TriggerVolume> a, b;
  uint64_t order;  // the sweep's: the places of the pair's first and second volume
};

thread_local std::vector<ContactEvent> events;

constexpr size_t kTreeFrom = 48;  // volumes: fewer are looked through one by one

struct Item {
  TriggerVolume* v;
  Vec3 min, max;
};

uint64_t PairKey(const TriggerVolume* a, const TriggerVolume* b) {
  uint64_t x = a->serial(), y = b->serial();
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

// The first contact kept for this pair or after it (the list is sorted by key).
template <class Pairs>
auto FindPair(Pairs& pairs, uint64_t key) {
  return std::lower_bound(pairs.begin(), pairs.end(), key, [](const auto& p, uint64_t k) { return p.key < k; });
}

bool BoundsMeet(const Vec3& amin, const Vec3& amax, const Vec3& bmin, const Vec3& bmax) {
  return !(amax.x < bmin.x || bmax.x < amin.x || amax.y < bmin.y || bmax.y < amin.y || amax.z < bmin.z ||
           bmax.z < amin.z);
}

// Two volumes whose bounds meet: whether they count as touching.
bool VolumesTouch(const TriggerVolume& a, const TriggerVolume& b) {
  if (!a.trigger && !b.trigger) return false;
  if (&a.object() == &b.object()) return false;
  RigidBody* ba = a.attachedBody();
  if (ba && ba == b.attachedBody()) return false;  // parts of one body do not touch each other
  return a.Overlaps(b);
}

bool Numbers(const Vec3& a, const Vec3& b) {
  return a.x == a.x && a.y == a.y && a.z == a.z && b.x == b.x && b.y == b.y && b.z == b.z;
}

int SweepAxis(const Vec3& lo, const Vec3& hi) {
  const Vec3 spread = hi - lo;
  return spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.z >= spread.y ? 2 : 1);
}

void Deliver(World& world, ContactKind kind, TriggerVolume* self, TriggerVolume* other) {
  if (!self || !other) return;
  SceneObject* receivers[2] = {&self->object(), nullptr};
  if (RigidBody* body = self->attachedBody(); body && &body->object() != receivers[0]) receivers[1] = &body->object();
  SceneObject& otherObject = other->object();
  const char* step = kind == ContactKind::Enter ? "contact enter" : kind == ContactKind::Stay ? "contact stay" : "contact leave";
  for (SceneObject* o : receivers) {
    if (!o) continue;
    Ref<SceneObject> keep(o);
    for (size_t i = 0; keep && i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (!(c->type().hooks & kHookContact) || !c->ActiveAndEnabled()) continue;  // hears no contacts
      world.Guard(c, step, [&] {
        switch (kind) {
          case ContactKind::Enter: c->OnContactEnter(otherObject); break;
          case ContactKind::Stay: c->OnContactStay(otherObject); break;
          case ContactKind::Leave: c->OnContactLeave(otherObject); break;
        }
      });
    }
  }
}

}  // namespace

void World::DetectContacts() {
  ContactIndex& ci = contactIndex_;
  // A body on its way out no longer counts as the one its volumes belong to.
  for (RigidBody* b : ci.bodies)
    if (b->destroyQueued_ && !b->destroySeen_) {
      b->destroySeen_ = true;
      ci.rebuild = true;
    }
  // This step revisits the volumes marked so far; what moves from here on is the next step's.
  ci.step.clear();
  for (TriggerVolume* v : ci.marked)
    if (v) {
      v->marked_ = -1;
      v->step_ = static_cast<int32_t>(ci.step.size());
      ci.step.push_back(v);
    }
  ci.marked.clear();
  ++ci.window;
  const bool afresh = ci.rebuild;
  ci.rebuild = false;
  events.clear();
  if (afresh || !DetectMovedContacts()) DetectAllContacts();
  for (TriggerVolume* v : ci.step) v->step_ = -1;
  DeliverContacts();
}

void World::DetectAllContacts() {
  // Sweep and prune: keep the volumes ordered by their lower bound on the axis along which they
  // spread most (a road runs along one axis), with an insertion sort that has little to do when
  // little moved since the last step; then test only pairs whose ranges meet on that axis.
  static thread_local std::vector<Item> items;
  items.clear();
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (TriggerVolume* v : volumes_) {
    if (!v) continue;
    Item it{v, {}, {}};
    v->Bounds(it.min, it.max);
    lo = glm::min(lo, it.min);
    hi = glm::max(hi, it.max);
    items.push_back(it);
  }
  const int axis = SweepAxis(lo, hi);
  if (axis != sweepAxis_) {
    sweepAxis_ = axis;
    std::sort(items.begin(), items.end(), [axis](const Item& a, const Item& b) { return a.min[axis] < b.min[axis]; });
  }
  for (size_t i = 1; i < items.size(); ++i) {
    Item x = items[i];
    size_t j = i;
    while (j > 0 && items[j - 1].min[axis] > x.min[axis]) {
      items[j] = items[j - 1];
      --j;
    }
    items[j] = x;
  }
  // Keep the registration list in the same order so the next sort has little to do.
  volumes_.clear();
  for (const Item& it : items) {
    it.v->slot_ = static_cast<int>(volumes_.size());
    volumes_.push_back(it.v);
  }
  contactIndex_.volumeHoles = false;

  for (auto& p : contacts_) p.seen = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    for (size_t j = i + 1; j < items.size() && items[j].min[axis] <= a.max[axis]; ++j) {
      const Item& b = items[j];
      if (!BoundsMeet(a.min, a.max, b.min, b.max) || !VolumesTouch(*a.v, *b.v)) continue;
      const uint64_t key = PairKey(a.v, b.v);
      auto it = FindPair(contacts_, key);
      if (it != contacts_.end() && it->key == key) {
        it->seen = true;
        events.push_back({ContactKind::Stay, it->a, it->b, 0});
      } else {
        contacts_.insert(it, ContactPair{Ref<TriggerVolume>(a.v), Ref<TriggerVolume>(b.v), key, true});
        events.push_back({ContactKind::Enter, Ref<TriggerVolume>(a.v), Ref<TriggerVolume>(b.v), 0});
      }
    }
  }
  for (auto& p : contacts_)
    if (!p.seen) events.push_back({ContactKind::Leave, p.a, p.b, 0});
  std::erase_if(contacts_, [](const ContactPair& p) { return !p.seen; });

  // The next steps start from here: every volume's bounds in a fresh tree. Bounds that are not
  // numbers leave the order unsure, so those steps test everything again.
  ContactIndex& ci = contactIndex_;
  ci.tree.Clear();
  ci.leaves.clear();
  bool numbers = true;
  for (const Item& it : items) numbers = numbers && Numbers(it.min, it.max);
  if (!numbers) {
    for (const Item& it : items) it.v->leaf_ = -1;
    ci.rebuild = true;
    return;
  }
  // A few volumes are quicker to look through one by one than to keep in a tree.
  const bool tree = items.size() > kTreeFrom;
  for (const Item& it : items) {
    it.v->stepMin_ = it.min;
    it.v->stepMax_ = it.max;
    it.v->leaf_ = tree ? ci.tree.NewLeaf(it.v, it.min, it.max) : -1;
    if (tree) ci.leaves.push_back(it.v->leaf_);
  }
  ci.tree.Build(ci.leaves);
}

bool World::DetectMovedContacts() {
  // Only the volumes marked since the last step are tested again, against the tree; the pairs of
  // the others keep their result. The events come out in the same order as from the sweep.
  ContactIndex& ci = contactIndex_;
  const std::vector<TriggerVolume*>& moved = ci.step;
  const size_t n = volumes_.size();
  if (moved.size() > 64 && moved.size() * 2 > n) return false;  // most moved: the sweep is cheaper
  static thread_local std::vector<Item> now;  // bounds now
  now.clear();
  for (TriggerVolume* v : moved) {
    const TriggerVolume::WorldShape& w = v->worldShape();
    if (!Numbers(w.min, w.max)) return false;
    now.push_back({v, w.min, w.max});
  }
  static thread_local std::vector<Item> was;  // bounds at the last step
  was.clear();
  for (const Item& it : now) {
    TriggerVolume* v = it.v;
    was.push_back({v, v->stepMin_, v->stepMax_});
    if (it.min != v->stepMin_ || it.max != v->stepMax_) {
      v->stepMin_ = it.min;
      v->stepMax_ = it.max;
      if (v->leaf_ >= 0) ci.tree.Move(v->leaf_, it.min, it.max);
    }
  }
  const bool tree = !ci.tree.empty();

  // The order of the sweep: sorted by lower bound along the axis of most spread, ties in their
  // earlier order.
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  if (tree) {
    lo = glm::min(lo, ci.tree.root().min);
    hi = glm::max(hi, ci.tree.root().max);
  } else {
    for (const TriggerVolume* v : volumes_) {
      lo = glm::min(lo, v->stepMin_);
      hi = glm::max(hi, v->stepMax_);
    }
  }
  const int axis = SweepAxis(lo, hi);
  if (axis != sweepAxis_) {
    // A new axis: sorted afresh exactly as the sweep does.
    sweepAxis_ = axis;
    static thread_local std::vector<Item> items;
    items.clear();
    for (TriggerVolume* v : volumes_) items.push_back({v, v->stepMin_, v->stepMax_});
    std::sort(items.begin(), items.end(), [axis](const Item& a, const Item& b) { return a.min[axis] < b.min[axis]; });
    for (size_t i = 0; i < items.size(); ++i) {
      volumes_[i] = items[i].v;
      items[i].v->slot_ = static_cast<int>(i);
    }
  } else {
    // Each volume whose key changed moves to its place among the others, as the insertion sort
    // would put it: past greater keys only; among equal keys, in the order of the step's start.
    static thread_local std::vector<TriggerVolume*> resort;
    resort.clear();
    for (const Item& w : was)
      if (w.v->stepMin_[axis] != w.min[axis]) {
        w.v->sorting_ = 1;
        w.v->sortFrom_ = w.v->slot_;
        resort.push_back(w.v);
      }
    const int last = static_cast<int>(n) - 1;
    for (TriggerVolume* r : resort) {
      const float key = r->stepMin_[axis];
      const int from = r->slot_;
      int to = from;
      for (int i = from - 1; i >= 0; --i) {
        const TriggerVolume* e = volumes_[static_cast<size_t>(i)];
        if (e->sorting_ == 1) continue;
        const float k = e->stepMin_[axis];
        if (!(key < k || (key == k && e->sorting_ == 2 && r->sortFrom_ < e->sortFrom_))) break;
        to = i;
      }
      if (to == from)
        for (int i = from + 1; i <= last; ++i) {
          const TriggerVolume* e = volumes_[static_cast<size_t>(i)];
          if (e->sorting_ == 1) continue;
          const float k = e->stepMin_[axis];
          if (!(k < key || (k == key && e->sorting_ == 2 && e->sortFrom_ < r->sortFrom_))) break;
          to = i;
        }
      for (int i = from; i > to; --i) {
        volumes_[static_cast<size_t>(i)] = volumes_[static_cast<size_t>(i - 1)];
        volumes_[static_cast<size_t>(i)]->slot_ = i;
      }
      for (int i = from; i < to; ++i) {
        volumes_[static_cast<size_t>(i)] = volumes_[static_cast<size_t>(i + 1)];
        volumes_[static_cast<size_t>(i)]->slot_ = i;
      }
      volumes_[static_cast<size_t>(to)] = r;
      r->slot_ = to;
      r->sorting_ = 2;
    }
    for (TriggerVolume* r : resort) r->sorting_ = 0;
  }

  // The pairs of moved volumes, each once (from the one that comes first in this step's list).
  struct Found {
    uint64_t key;
    TriggerVolume *a, *b;
  };
  static thread_local std::vector<Found> found;
  found.clear();
  for (size_t k = 0; k < moved.size(); ++k) {
    TriggerVolume* d = moved[k];
    // c's bounds meet d's.
    auto consider = [&](TriggerVolume* c) {
      if (c == d || (c->step_ >= 0 && static_cast<size_t>(c->step_) < k)) return;
      TriggerVolume* a = d->slot_ < c->slot_ ? d : c;
      TriggerVolume* b = a == d ? c : d;
      if (!VolumesTouch(*a, *b)) return;
      found.push_back({PairKey(a, b), a, b});
    };
    if (tree) {
      ci.tree.Query(d->stepMin_, d->stepMax_, consider);
      continue;
    }
    const Vec3 min = d->stepMin_, max = d->stepMax_;
    for (TriggerVolume* c : volumes_)
      if (BoundsMeet(c->stepMin_, c->stepMax_, min, max)) consider(c);
  }

  auto order = [](const TriggerVolume* a, const TriggerVolume* b) {
    const auto x = static_cast<uint64_t>(a->slot_), y = static_cast<uint64_t>(b->slot_);
    return x < y ? (x << 32) | y : (y << 32) | x;
  };
  for (auto& p : contacts_) {
    const TriggerVolume* a = p.a.get();
    const TriggerVolume* b = p.b.get();
    p.seen = a && b && a->step_ < 0 && b->step_ < 0;  // neither moved: still touching
    if (p.seen) events.push_back({ContactKind::Stay, p.a, p.b, order(a, b)});
  }
  static thread_local std::vector<ContactPair> entered;
  entered.clear();
  for (const Found& f : found) {
    auto it = FindPair(contacts_, f.key);
    if (it != contacts_.end() && it->key == f.key) {
      it->seen = true;
      events.push_back({ContactKind::Stay, it->a, it->b, order(f.a, f.b)});
    } else {
      entered.push_back(ContactPair{Ref<TriggerVolume>(f.a), Ref<TriggerVolume>(f.b), f.key, true});
      events.push_back({ContactKind::Enter, Ref<TriggerVolume>(f.a), Ref<TriggerVolume>(f.b), order(f.a, f.b)});
    }
  }
  std::sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) { return x.order < y.order; });
  for (auto& p : contacts_)
    if (!p.seen) events.push_back({ContactKind::Leave, p.a, p.b, 0});
  std::erase_if(contacts_, [](const ContactPair& p) { return !p.seen; });
  for (ContactPair& p : entered)  // in place, as the sweep inserts (no buffer to allocate)
    contacts_.insert(FindPair(contacts_, p.key), std::move(p));
  return true;
}

void World::DeliverContacts() {
  // Stays are reported in contact order; enters and leaves in the order they were found.
  for (const ContactEvent& e : events) {
    TriggerVolume* a = e.a.get();
    TriggerVolume* b = e.b.get();
    if (e.kind != ContactKind::Leave && (!a || !b || !a->ActiveAndEnabled() || !b->ActiveAndEnabled())) continue;
    if (a && (e.kind == ContactKind::Leave ? a->ActiveAndEnabled() : true)) Deliver(*this, e.kind, a, b ? b : nullptr);
    if (b && (e.kind == ContactKind::Leave ? b->ActiveAndEnabled() : true)) Deliver(*this, e.kind, b, a ? a : nullptr);
  }
}

}  // namespace eng
