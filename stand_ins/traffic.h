#pragma once
// The traffic simulation and minimap packages, our own small stand-ins. The game only switches
// their roots on and off; what runs below a root runs by itself.
//
// TrafficRoot marks the root of a level's traffic. TrafficAgent (an AI car or a pedestrian)
// walks its loop of waypoints at its speed, turning to face the next one; with the root (or
// itself) inactive it stands still where it is. Minimap keeps its marker object at the tracked
// object's place on the map (ground position times `scale`, heading kept). No allocation per
// frame; the waypoints are read once, at the first step after each enable (they stand still).
//
// TrafficArea sits on the root of a level's ground and switches the agents it lists on while
// that ground is active and off when it goes: the scene lists a level's agents switched off, so
// only the traffic of the level being played walks (below a root that is itself active).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fault.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class TrafficRoot : public Component {
  ROADHAUL_COMPONENT(TrafficRoot)
 public:
  static void Describe(TypeBuilder<TrafficRoot>& t);
  int AgentCount() const;
};

class TrafficAgent : public Component {
  ROADHAUL_COMPONENT(TrafficAgent)
 public:
  static void Describe(TypeBuilder<TrafficAgent>& t);

  List<Ref<SceneObject>> waypoints;
  float speed = 8.0f;  // m/s
  int next = 0;        // the waypoint it is heading for

  void OnEnable() override;
  void OnFrame() override;

 private:
  std::vector<Vec3> route_;  // the waypoints in the parent's space, read at the first step
  int facing_ = -1;          // the waypoint it was last turned toward
};

class TrafficArea : public Component {
  ROADHAUL_COMPONENT(TrafficArea)
 public:
  static void Describe(TypeBuilder<TrafficArea>& t);

  List<Ref<TrafficAgent>> agents;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Switch(bool on);
};

class Minimap : public Component {
  ROADHAUL_COMPONENT(Minimap)
 public:
  static void Describe(TypeBuilder<Minimap>& t);

  Ref<SceneObject> tracked;
  Ref<SceneObject> marker;
  float scale = 0.01f;

  void OnLateFrame() override;
};

}  // namespace eng
