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
// the side still active hears leave (a destroyed one is simply gone).
//
// Reports within a step come in the order of a sweep: the volumes sorted by their lower bound
// along the axis they spread most, each pair in the order of its first and then its second
// volume; leaves come last. Cost: only volumes that moved (they or a parent), were reshaped,
// came or went are tested again; the contacts of the others are kept, so a pair of resting
// triggers keeps hearing stay without a test. A step after volumes came or went, a body came or
// went, or a script wrote fields tests every pair afresh.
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

  // Code that changes shape, center, size, radius or trigger of a live volume calls this, so the
  // next step tests it again (a script's `set` is noticed without it).
  void Reshaped();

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
  // The contact check's: the tree leaf, the place in the marked list, the place in this step's
  // list, and the bounds the last step saw.
  int32_t leaf_ = -1, marked_ = -1, step_ = -1;
  uint8_t sorting_ = 0;  // while a step re-sorts: 1 waiting for its place, 2 placed
  int32_t sortFrom_ = 0;  // its place when the step began
  Vec3 stepMin_{0.0f}, stepMax_{0.0f};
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

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class World;
  int slot_ = -1;  // place in the world's body list while registered
  bool destroySeen_ = false;  // the contact check knows it is going
};

}  // namespace eng
