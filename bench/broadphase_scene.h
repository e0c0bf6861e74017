#pragma once
// A generated scene for the contact check: many live trigger volumes and one moving truck.
// Packed: the volumes on a jittered lattice over an area the size of a level's city; spread: set
// along a few long straight roads, as cues and checkpoints are. As in a level, the cues do not
// touch one another, only the truck. Deterministic (fixed seed).
#include <cmath>
#include <random>

#include "engine/engine.h"

namespace bench {

enum class Layout { Packed, Spread };

// Adds `count` volumes in the given layout and returns the truck (a box on a rigid body).
inline eng::SceneObject& BuildBroadphaseScene(eng::World& world, int count, Layout layout) {
  std::mt19937 rng(15);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  constexpr float kArea = 400.0f;  // metres across a level's city
  constexpr int kRoads = 8;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  const float pitch = kArea / static_cast<float>(side);  // about 7 m for 3,176 cues
  for (int i = 0; i < count; ++i) {
    auto& o = world.CreateObject("cue");
    const float jitter = 0.5f * unit(rng) - 0.25f;
    if (layout == Layout::Packed) {
      o.SetPosition({pitch * (static_cast<float>(i % side) + jitter) - kArea / 2, 0.0f,
                     pitch * static_cast<float>(i / side) - kArea / 2});
    } else {
      const int road = i % kRoads;
      const float along = 10.0f * static_cast<float>(i / kRoads) + jitter;
      o.SetPosition(road % 2 ? eng::Vec3(along, 0.0f, 60.0f * road) : eng::Vec3(60.0f * road, 0.0f, along));
    }
    auto& v = o.Add<eng::TriggerVolume>();
    if (i % 5 == 0) {
      v.shape = eng::VolumeShape::Sphere;
      v.radius = 1.0f + unit(rng);
    } else {
      v.size = {2.0f + 2.0f * unit(rng), 4.0f, 2.0f + 2.0f * unit(rng)};
    }
  }
  auto& truck = world.CreateObject("truck");
  truck.Add<eng::TriggerVolume>().size = {3, 3, 10};
  truck.Add<eng::RigidBody>().velocity = {0, 0, 20};
  return truck;
}

}  // namespace bench
