#pragma once
// Trigger volumes and rigid bodies.
//
// A TriggerVolume is a box or a sphere on its object (centre offset and size in the object's
// local space, world scale applied). In each fixed physics step every pair of live volumes of
// different objects, at least one of them a trigger, is tested; a pair that starts touching
// reports enter, then stay in each later step while it touches, then leave. Each report goes to
// the live components of both objects (and of the object carrying the rigid body a volume
// belongs to, when that is a parent), with the other volume's object as the argument; its tag
// decides, compared whole and case-sensitive. A volume that goes inactive leaves its contacts:
// the side still active hears leave (a destroyed one is simply gone). Cost: a sweep along X over volumes kept in sorted
// order, so nearly O(n) per step for a route of volumes spread along a road.
//
// A RigidBody moves its object in the physics step by its velocity, slowed by its linear drag
// (v *= clamp(1 - drag * dt, 0, 1)); a kinematic body only moves where it is put.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class VolumeShape : int { Box = 0, Sphere = 1 };
template <>
struct EnumRange<VolumeShape> {
  static constexpr int64_t min = 0, max = 1;
};

class RigidBody;

class TriggerVolume : public Component {
  ROADHAUL_COMPONENT(TriggerVolume)
 public:
  static void Describe(TypeBuilder<TriggerVolume>& t);

  VolumeShape shape = VolumeShape::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};      // box: full extents
  float radius = 0.5f;  // sphere
  bool trigger = true;  // false: a plain body that only touches triggers

  bool Overlaps(const TriggerVolume& other) const;
  // World-space axis-aligned bounds.
  void Bounds(Vec3& min, Vec3& max) const;
  RigidBody* attachedBody() const;
  uint32_t serial() const { return serial_; }

  // World-space shape, cached while neither the pose nor the shape changes.
  struct WorldShape {
    Vec3 center;
    Vec3 axis[3];
    Vec3 half;
    float radius;
    Vec3 min, max;
  };
  const WorldShape& worldShape() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint32_t serial_ = NextSerial();
  static uint32_t NextSerial();
  mutable WorldShape cache_{};
  mutable uint64_t cacheStamp_ = ~0ull;
  mutable VolumeShape cacheShape_{};
  mutable Vec3 cacheCenter_{0.0f}, cacheSize_{0.0f};
  mutable float cacheRadius_ = -1.0f;
  friend class World;
  int slot_ = -1;  // place in the world's volume list while registered
};

class RigidBody : public Component {
  ROADHAUL_COMPONENT(RigidBody)
 public:
  static void Describe(TypeBuilder<RigidBody>& t);

  float drag = 0.0f;
  float angularDrag = 0.05f;
  float mass = 1.0f;
  bool kinematic = false;
  Vec3 velocity{0.0f};
  Vec3 angularVelocity{0.0f};  // radians per second, world axes

  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);

  void Integrate(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class World;
  int slot_ = -1;  // place in the world's body list while registered
};

}  // namespace eng
