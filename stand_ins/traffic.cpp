#include "stand_ins/traffic.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "stand_ins/vehicle.h"
#include "engine/scene/world.h"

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

void TrafficAgent::OnEnable() { route_.clear(); }

void TrafficAgent::OnFrame() {
  if (waypoints.empty()) return;
  if (route_.empty()) {
    // The loop in the agent's parent space, read once: the rest of the walk is local arithmetic.
    const SceneObject* parent = object().parent();
    for (const auto& w : waypoints) {
      const Vec3 p = w->position();
      route_.push_back(parent ? parent->InverseTransformPoint(p) : p);
    }
    facing_ = -1;
  }
  if (next < 0 || next >= static_cast<int>(route_.size())) next = 0;
  const Vec3 pos = object().localPosition();
  const Vec3 gap = route_[static_cast<size_t>(next)] - pos;
  const float dist = glm::length(gap);
  const float step = speed * world().deltaTime();
  if (dist <= step) {
    object().SetLocalPosition(route_[static_cast<size_t>(next)]);
    next = (next + 1) % static_cast<int>(route_.size());
    return;
  }
  object().SetLocalPosition(pos + gap / dist * step);
  // The heading only changes at a waypoint.
  if (facing_ != next && Flat(gap) != Vec3(0.0f)) {
    object().SetLocalRotation(LookAlong(Flat(gap)));
    facing_ = next;
  }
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
  m->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 360.0f - t->eulerAngles().y));
}

}  // namespace eng
