/*
 * Plays the on-foot and driving stretches of a mission by setting the input services and running
 * the session one frame at a time. Walk pushes the stick towards a door zone or the active marker
 * until the door object turns active; Drive steers for the active marker until a tagged volume is
 * touched. Any frame may destroy objects or load another scene, so both hold Refs, test them again
 * as they go and let go of the controls after their loop. Faults thrown on the way become failed
 * results.
 */
#include "app/mission/autopilot_mission.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/harness/session.h"
#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "stand_ins/character.h"
#include "engine/engine.h"
#include "engine/services/services.h"
#include "stand_ins/vehicle.h"
#include "state/statics.h"

namespace app {
namespace {

const AutopilotRegistrar kMissionAutopilot([] { return std::make_unique<MissionAutopilot>(); });

// Volumes with one of these tags end a drive when the vehicle reaches them.
constexpr const char* kRouteTags[] = {"PickTrailer", "DropTrailer", "LeftTurn",    "RightTurn",
                                      "Other Animation", "EnterTrailer", "ExitTrailer", "cameravalue"};

bool IsRouteTag(const eng::SceneObject& o) {
  for (const char* t : kRouteTags)
    if (o.HasTag(t)) return true;
  return false;
}

// Depth first, an object before its children, starting with `o` itself. Inactive objects are
// included, so callers test for activity themselves.
void Collect(eng::SceneObject& o, std::vector<eng::SceneObject*>& out, bool (*keep)(const eng::SceneObject&)) {
  if (keep(o)) out.push_back(&o);
  for (eng::SceneObject* c : o.children()) Collect(*c, out, keep);
}

eng::SceneObject& LevelRoot(Gameplay& g) { return *g.AllLevel[statics::LevelNo].Main_Level; }

// Signed angle from `forward` to `to` on the ground, radians; positive to the right.
float HeadingError(const eng::Vec3& forward, const eng::Vec3& to) {
  // With forward (0,0,1) and to (1,0,1) this is atan2(1, 1), 45 degrees to the right. The lengths
  // cancel out, so neither vector has to be normalised.
  const eng::Vec3 f = eng::Flat(forward), d = eng::Flat(to);
  return std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z);
}

std::string Where(const eng::SceneObject& o) { return "'" + o.Path() + "'"; }

// Runs `body` and turns a fault into a failed result (a bad level index, a missing object).
template <class F>
AutopilotResult Guarded(const char* what, F&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    return {false, std::string(what) + ": " + e.what()};
  }
}

// A load replaced the scene the command started in: it ends there, and the script goes on in
// the new one.
AutopilotResult SceneChanged(const char* what) {
  // The result counts as success, so the script goes on; the warning leaves a mark in the log.
  const std::string message = std::string(what) + ": the scene changed";
  eng::Log::Warning(message);
  return {true, message};
}

}  // namespace

Gameplay* LiveGameplay() { return Gameplay::instance.get(); }

// Two tests: the Ref is empty once the mission is destroyed, and the comparison catches a new
// mission that has taken over as the instance.
bool StillRunning(const eng::Ref<Gameplay>& mission) { return mission && mission == LiveGameplay(); }

// The first active marker in the order of Parking; empty entries are skipped, and null means none
// is active.
eng::SceneObject* ActiveMarker(Gameplay& g) {
  for (auto& m : g.AllLevel[statics::LevelNo].Parking)
    if (m && m->ActiveInHierarchy()) return m.get();
  return nullptr;
}

eng::Car* DrivenCar(Gameplay& g) {
  eng::Car* car = g.world().service<eng::DriverInput>().driven.get();
  return car && car->ActiveAndEnabled() ? car : nullptr;
}

bool TapBound(Session& session, std::string_view binding, std::string& error) {
  for (eng::Button* b : session.world().FindComponents<eng::Button>()) {
    if (!b->ActiveAndEnabled() || !b->interactable) continue;
    for (const eng::Binding& on : b->onClick.items()) {
      // The binding must match the text of ToString() exactly.
      if (on.ToString() != binding) continue;
      // A button that refuses the press is given up, and the search goes on with the next button.
      if (!b->Press()) break;
      // Returning right after the frame matters: the press may have removed buttons that the list
      // being walked still points to.
      session.Frames(1);
      return true;
    }
  }
  error = "no button bound to " + std::string(binding) + " is on screen";
  return false;
}

AutopilotResult MissionAutopilot::Walk(Session& session, double maxSeconds) {
  return Guarded("walk", [&]() -> AutopilotResult {
    const eng::Ref<Gameplay> g = LiveGameplay();
    if (!g) return {false, "walk: no mission is running"};
    const eng::Ref<eng::SceneObject> man = g->Man.Main_Player;
    if (!man->ActiveInHierarchy()) return {false, "walk: the character is not on foot"};
    std::vector<eng::SceneObject*> zones;
    Collect(LevelRoot(*g), zones, [](const eng::SceneObject& o) { return o.HasTag("Door"); });
    eng::Ref<eng::SceneObject> target;
    // There is no break, so the last active door zone wins. The active marker is used only when no
    // door zone is active.
    for (eng::SceneObject* z : zones)
      if (z->ActiveInHierarchy()) target = z;
    if (!target) target = ActiveMarker(*g);
    if (!target) return {false, "walk: nowhere to go (no door zone, no active marker)"};
    // Taken now, because the target may be gone by the time a message needs its path.
    const std::string where = Where(*target);

    eng::World& world = session.world();
    auto& stick = world.service<eng::FootInput>();
    const eng::Ref<eng::OnFootCharacter> walker = man->Get<eng::OnFootCharacter>();
    const double until = world.gameTime() + maxSeconds;
    // Stands if the time runs out, and also if the session quits.
    AutopilotResult result{false, "walk: did not reach " + where + " in time"};
    while (world.gameTime() < until && !session.quitting()) {
      // Must come before any use of `g`, which a load in the last frame may have emptied.
      if (!StillRunning(g)) {
        result = SceneChanged("walk");
        break;
      }
      // Arrival is read from the door object turning active, not from a distance. If it is active
      // already, the walk succeeds without a step.
      if (g->Other.Door->activeSelf()) {
        result = {true, "reached " + where};
        break;
      }
      if (!man || !man->ActiveInHierarchy() || !target) {
        result = {false, "walk: the character left the scene"};
        break;
      }
      eng::Vec3 to = eng::Flat(target->position() - man->position());
      eng::Vec3 fwd(0, 0, 1);
      if (walker && walker->view) {
        const eng::Vec3 f = eng::Flat(walker->view->forward());
        // A view that looks straight down flattens to zero and gives no direction, so world +z
        // stays in use.
        if (f != eng::Vec3(0.0f)) fwd = f;
      }
      // A quarter turn to the right of fwd: (0,0,1) gives (1,0,0). The stick is relative to the
      // view, so a target off to its right becomes positive x.
      const eng::Vec3 right(fwd.z, 0.0f, -fwd.x);
      stick.stick = eng::Vec2(glm::dot(to, right), glm::dot(to, fwd));
      session.Frames(1);
    }
    stick.Release();
    return result;
  });
}

AutopilotResult MissionAutopilot::Drive(Session& session, double maxSeconds) {
  return Guarded("drive", [&]() -> AutopilotResult {
    const eng::Ref<Gameplay> g = LiveGameplay();
    if (!g) return {false, "drive: no mission is running"};
    const eng::Ref<eng::Car> car = DrivenCar(*g);
    if (!car) return {false, "drive: there is no vehicle to drive"};
    if (!car->engineRunning) return {false, "drive: the engine is not running"};
    if (!g->Truck.Ui->ActiveInHierarchy()) return {false, "drive: the driving interface is not on screen"};
    const eng::Ref<eng::SceneObject> vehicle = car->object();
    // May be empty; touches() is then false throughout, and only a volume that switches off can
    // end the drive as reached.
    const eng::Ref<eng::TriggerVolume> body = vehicle->Get<eng::TriggerVolume>();

    // The level's route volumes, and which of them the vehicle touches already. Tag and path are
    // kept for the message: a volume may be gone by the frame it counts as touched.
    struct RouteVolume {
      eng::Ref<eng::TriggerVolume> volume;  // looked up once: the drive checks every frame
      std::string name;  // "DropTrailer 'Level/Drop'"
      bool wasLive = false, touching = false;
    };
    auto live = [&](const RouteVolume& r) {
      const eng::TriggerVolume* v = r.volume.get();
      return v && v->ActiveAndEnabled();
    };
    auto touches = [&](const RouteVolume& r) {
      const eng::TriggerVolume* v = r.volume.get();
      return body && v && v->ActiveAndEnabled() && body->Overlaps(*v);
    };
    std::vector<eng::SceneObject*> found;
    Collect(LevelRoot(*g), found, IsRouteTag);
    Collect(*g->Other.Trailer[statics::LevelNo], found, IsRouteTag);  // the car carrier's ramp
    std::vector<RouteVolume> route;
    route.reserve(found.size());
    for (eng::SceneObject* o : found) {
      RouteVolume& r = route.emplace_back(RouteVolume{o->Get<eng::TriggerVolume>(), o->tag() + " " + Where(*o)});
      // The state before the first frame is the baseline: a volume the vehicle already stands in
      // does not end the drive at once, but has to be left and entered again.
      r.wasLive = live(r);
      r.touching = touches(r);
    }

    eng::World& world = session.world();
    auto& hands = world.service<eng::DriverInput>();
    const double until = world.gameTime() + maxSeconds;
    AutopilotResult result{false, "drive: reached nothing in time"};
    while (!session.quitting()) {
      if (world.gameTime() >= until) break;
      // Losing the driving interface or the car counts as success, since the game itself has taken
      // the wheel.
      if (!g->Truck.Ui->ActiveInHierarchy() || !car || !car->ActiveAndEnabled() || !vehicle) {
        result = {true, "the drive was taken over"};
        break;
      }
      eng::SceneObject* marker = ActiveMarker(*g);
      if (!marker) {
        result = {false, "drive: no active marker"};
        break;
      }
      const eng::Vec3 to = marker->position() - vehicle->position();
      const float error = HeadingError(vehicle->forward(), to);
      // Full lock from 25 degrees of error on; 10 degrees gives 0.4.
      const float steer = std::clamp(error / glm::radians(25.0f), -1.0f, 1.0f);
      const float bend = std::abs(error);
      // Slower for sharper turns: an error of 40 degrees asks for 35, one of 70 for 18, and up to
      // 25 the car's own top speed.
      const float wanted = bend > glm::radians(60.0f) ? 18.0f : bend > glm::radians(25.0f) ? 35.0f : car->maxSpeed;
      const float speed = car->speed();
      hands.tilt = hands.wheel = steer;
      // The buttons ignore small errors: 0.15 is reached at about 3.75 degrees.
      hands.left = steer < -0.15f;
      hands.right = steer > 0.15f;
      hands.gas = speed < wanted ? 1.0f : 0.0f;
      // The gap of 8 keeps gas and brake from alternating: with 35 wanted, the car coasts from 35
      // to 43 and brakes above that.
      hands.brake = speed > wanted + 8.0f ? 1.0f : 0.0f;
      session.Frames(1);
      // Checked straight after the frame, so a scene change is not mistaken for route volumes
      // switching off.
      if (!StillRunning(g)) {
        result = SceneChanged("drive");
        break;
      }

      // A route volume touched this frame: it overlaps now, or a cue switched itself off.
      for (RouteVolume& r : route) {
        const bool isLive = live(r);
        if ((r.wasLive && !isLive) || (!r.touching && touches(r))) {
          result = {true, "reached " + r.name};
          break;
        }
        // Cleared once the vehicle is out of the volume, so that coming back into it counts as
        // reaching it.
        r.touching = r.touching && touches(r);
        r.wasLive = isLive;
      }
      // The break above leaves only the loop over the volumes; result.ok, false until then,
      // carries the stop out to the drive loop.
      if (result.ok) break;
    }
    hands.Release();
    return result;
  });
}

}  // namespace app
