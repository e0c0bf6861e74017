#pragma once
// The mission's autopilot: a player's hands on the on-foot stick, the pedals and the steering of
// the current input mode, aimed at where the level wants the player to go.
//
// Walk: the character heads for its level's door zone (the volume tagged "Door" beside the
// parked vehicle) until the board button shows. Drive: the player vehicle heads for the level's
// active marker (the first active entry of `AllLevel[L].Parking`) while the driving interface is
// on screen, until it touches one of the level's tagged route volumes (those of its trailer
// included: the car carrier's ramp) or the interface is taken away. The car driven is the one
// the driver's hands are on: the truck, or one of level 1's trailer cars. Both advance the session's frames themselves and let go of the controls when they stop.
//
// A scene load during a walk or a drive (Restart, Home, Next tapped or called meanwhile) ends it
// at the frame the old scene goes: the result is ok, with the message "walk: the scene changed"
// or "drive: the scene changed", also logged as a warning, so a script goes on in the new scene
// and can `expect log` it. Everything they steer by is held by handle and looked at only while
// the mission they started in still runs.

#include <string>
#include <string_view>

#include "app/harness/autopilot.h"
#include "engine/core/ref.h"

class Gameplay;
namespace eng {
class SceneObject;
class Car;
}  // namespace eng

namespace app {

class MissionAutopilot : public Autopilot {
 public:
  AutopilotResult Walk(Session& session, double maxSeconds) override;
  AutopilotResult Drive(Session& session, double maxSeconds) override;
};

// The live gameplay controller, or null when no mission is loaded.
Gameplay* LiveGameplay();
// `mission` still runs: no scene load has replaced it since the handle was taken.
bool StillRunning(const eng::Ref<Gameplay>& mission);
// The level's active marker, or null.
eng::SceneObject* ActiveMarker(Gameplay& g);
// The car the player drives now (the one whose controller was enabled last), when it is active
// and enabled: the player vehicle, or one of level 1's trailer cars.
eng::Car* DrivenCar(Gameplay& g);
// Presses the visible button bound to `binding` ("Gameplay.Man_Setting"), as a player's tap;
// false with the reason when there is none on screen.
bool TapBound(Session& session, std::string_view binding, std::string& error);

}  // namespace app
