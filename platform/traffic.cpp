/*
 * Drives agents round closed loops of waypoints at a set speed, counts the agents under a root,
 * and copies a tracked object's place and heading onto a map marker.
 */
#include "platform/traffic.h"

#include <vector>

#include "platform/scene_object.h"
#include "platform/vehicle.h"
#include "platform/world.h"

namespace eng {

ROADHAUL_REGISTER(TrafficRoot)
ROADHAUL_REGISTER(TrafficAgent)
ROADHAUL_REGISTER(Minimap)

void TrafficRoot::Describe(TypeBuilder<TrafficRoot>&) {}

int TrafficRoot::AgentCount() const {
  std::vector<TrafficAgent*> agents;
  object().GetAllInChildren(agents, true);
  return static_cast<int>(agents.size());
}

void TrafficAgent::Describe(TypeBuilder<TrafficAgent>& t) {
  t.Field("waypoints", &TrafficAgent::waypoints).Field("speed", &TrafficAgent::speed).Field("next", &TrafficAgent::next);
}

void TrafficAgent::OnFrame() {
  if (waypoints.empty()) return;
  if (next < 0 || next >= waypoints.Count()) next = 0;
  const SceneObject* goal = waypoints[next].get();
  if (!goal) return;
  const Vec3 pos = object().position();
  const Vec3 gap = goal->position() - pos;
  const float dist = glm::length(gap);
  const float step = speed * world().deltaTime();
  // At speed 10 and a frame of 0.02 the step is 0.2, so a gap of 0.15 snaps to the waypoint. This
  // branch also takes a gap of zero, which keeps the division below valid.
  if (dist <= step) {
    object().SetPosition(goal->position());
    next = (next + 1) % waypoints.Count();
    return;
  }
  object().SetPosition(pos + gap / dist * step);
  // A purely vertical gap gives no heading, so the agent keeps its rotation.
  if (Flat(gap) != Vec3(0.0f)) object().SetRotation(LookAlong(Flat(gap)));
}

void Minimap::Describe(TypeBuilder<Minimap>& t) {
  t.Field("tracked", &Minimap::tracked).Field("marker", &Minimap::marker).Field("scale", &Minimap::scale);
}

void Minimap::OnLateFrame() {
  const SceneObject* t = tracked.get();
  SceneObject* m = marker.get();
  if (!t || !m) return;
  const Vec3 p = t->position();
  m->SetLocalPosition(Vec3(p.x * scale, p.z * scale, 0.0f));
  // The world yaw is mirrored into a roll about `z`: a yaw of 90 becomes 270.
  m->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 360.0f - t->eulerAngles().y));
}

}  // namespace eng
