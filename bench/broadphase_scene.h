#pragma once
// A generated scene for the contact check: many live trigger volumes and one moving truck.
// Packed: the volumes scattered over an area the size of a level's city; spread: set along a
// few long straight roads, as cues and checkpoints are. Deterministic (fixed seed).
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
  for (int i = 0; i < count; ++i) {
    auto& o = world.CreateObject("cue");
    if (layout == Layout::Packed) {
      o.SetPosition({kArea * unit(rng) - kArea / 2, 0.0f, kArea * unit(rng) - kArea / 2});
    } else {
      const int road = i % kRoads;
      const float along = 5.0f * static_cast<float>(i / kRoads);
      o.SetPosition(road % 2 ? eng::Vec3(along, 0.0f, 60.0f * road) : eng::Vec3(60.0f * road, 0.0f, along));
    }
    auto& v = o.Add<eng::TriggerVolume>();
    if (i % 5 == 0) {
      v.shape = eng::VolumeShape::Sphere;
      v.radius = 2.0f + 2.0f * unit(rng);
    } else {
      v.size = {2.0f + 6.0f * unit(rng), 4.0f, 2.0f + 6.0f * unit(rng)};
    }
  }
  auto& truck = world.CreateObject("truck");
  truck.Add<eng::TriggerVolume>().size = {3, 3, 10};
  truck.Add<eng::RigidBody>().velocity = {0, 0, 20};
  return truck;
}

}  // namespace bench
