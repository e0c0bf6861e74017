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

// ---------------------------------------------------------------------------------------------
// The world's side: registration and contact detection.

// Each registered volume and body knows its slot, so leaving is O(1); holes close at frame end.
void World::AddVolume(TriggerVolume* v) {
  v->slot_ = static_cast<int>(volumes_.size());
  volumes_.push_back(v);
}
void World::RemoveVolume(TriggerVolume* v) {
  if (v->slot_ >= 0) volumes_[static_cast<size_t>(v->slot_)] = nullptr;
  v->slot_ = -1;
}
void World::AddBody(RigidBody* b) {
  b->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
}
void World::RemoveBody(RigidBody* b) {
  if (b->slot_ >= 0) bodies_[static_cast<size_t>(b->slot_)] = nullptr;
  b->slot_ = -1;
}
void World::CompactPhysicsLists() {
  std::erase(volumes_, nullptr);
  std::erase(bodies_, nullptr);
  for (size_t i = 0; i < volumes_.size(); ++i) volumes_[i]->slot_ = static_cast<int>(i);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = static_cast<int>(i);
}

namespace {

enum class ContactKind { Enter, Stay, Leave };

struct ContactEvent {
  ContactKind kind;
  Ref<TriggerVolume> a, b;
};

uint64_t PairKey(const TriggerVolume* a, const TriggerVolume* b) {
  uint64_t x = a->serial(), y = b->serial();
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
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
      if (!c->ActiveAndEnabled()) continue;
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
  // Sweep and prune: keep the volumes ordered by their lower bound on the axis along which they
  // spread most (a road runs along one axis), with an insertion sort that has little to do when
  // little moved since the last step; then test only pairs whose ranges meet on that axis.
  struct Item {
    TriggerVolume* v;
    Vec3 min, max;
  };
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
  const Vec3 spread = hi - lo;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.z >= spread.y ? 2 : 1);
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

  for (auto& p : contacts_) p.seen = false;
  static thread_local std::vector<ContactEvent> events;
  events.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& a = items[i];
    for (size_t j = i + 1; j < items.size() && items[j].min[axis] <= a.max[axis]; ++j) {
      const Item& b = items[j];
      if (!a.v->trigger && !b.v->trigger) continue;
      if (&a.v->object() == &b.v->object()) continue;
      if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y ||
          a.max.z < b.min.z || b.max.z < a.min.z)
        continue;
      RigidBody* ba = a.v->attachedBody();
      if (ba && ba == b.v->attachedBody()) continue;  // parts of one body do not touch each other
      if (!a.v->Overlaps(*b.v)) continue;
      const uint64_t key = PairKey(a.v, b.v);
      auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                                 [](const ContactPair& p, uint64_t k) { return p.key < k; });
      if (it != contacts_.end() && it->key == key) {
        it->seen = true;
        events.push_back({ContactKind::Stay, it->a, it->b});
      } else {
        contacts_.insert(it, ContactPair{Ref<TriggerVolume>(a.v), Ref<TriggerVolume>(b.v), key, true});
        events.push_back({ContactKind::Enter, Ref<TriggerVolume>(a.v), Ref<TriggerVolume>(b.v)});
      }
    }
  }
  for (auto& p : contacts_)
    if (!p.seen) events.push_back({ContactKind::Leave, p.a, p.b});
  std::erase_if(contacts_, [](const ContactPair& p) { return !p.seen; });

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
