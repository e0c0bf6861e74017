#include "stand_ins/traffic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "stand_ins/vehicle.h"
#include "engine/scene/world.h"

namespace eng {

ROADHAUL_REGISTER(TrafficRoot)
ROADHAUL_REGISTER(TrafficAgent)
ROADHAUL_REGISTER(TrafficArea)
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

void TrafficArea::Describe(TypeBuilder<TrafficArea>& t) { t.Field("agents", &TrafficArea::agents); }

void TrafficArea::OnEnable() { Switch(true); }
void TrafficArea::OnDisable() { Switch(false); }

void TrafficArea::Switch(bool on) {
  for (const auto& a : agents)
    if (TrafficAgent* agent = a.get()) agent->SetEnabled(on);
}

namespace {
// The tracked object's heading in degrees, [0, 360): the yaw that EulerDegrees reads from the same
// rotation, bit for bit, without the pitch and roll it would work out and throw away.
float HeadingDegrees(const Quat& q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float y = std::abs(sinX) < 0.9999f ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]);
  float w = std::fmod(glm::degrees(y), 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f - 1e-4f) w = 0.0f;
  return w;
}
}  // namespace

void Minimap::Describe(TypeBuilder<Minimap>& t) {
  t.Field("tracked", &Minimap::tracked).Field("marker", &Minimap::marker).Field("scale", &Minimap::scale);
}

void Minimap::OnLateFrame() {
  const SceneObject* t = tracked.get();
  SceneObject* m = marker.get();
  if (!t || !m) return;
  const Vec3 p = t->position();
  m->SetLocalPosition(Vec3(p.x * scale, p.z * scale, 0.0f));
  // The marker turns about the map's normal only: the roll of FromEulerDegrees(0, 0, a), whose
  // yaw and pitch factors are the identity.
  m->SetLocalRotation(kIdentity * glm::angleAxis(glm::radians(360.0f - HeadingDegrees(t->rotation())), Vec3(0, 0, 1)));
}

}  // namespace eng
