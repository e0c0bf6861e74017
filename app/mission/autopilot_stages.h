#pragma once
// The autopilot's hands at the levels' middle stages, with only what a player can do: taps on the
// garage buttons (level 2), and slider drags at the crane (level 3) and the excavator (level 4)
// until the grab reaches each pick-up and drop, watching the grab as a player watches the screen.
// Level 1's cars are driven by the ordinary drive toward the active marker.

#include <functional>
#include <string>

#include "engine/core/ref.h"

class Gameplay;

namespace app {

class Session;

using MilestoneFn = std::function<void(const std::string&)>;

// Plays the middle stage of `level` from where it has just begun to where the drive goes on;
// false with the reason when it could not.
bool PlayStage(Session& session, const eng::Ref<Gameplay>& g, int level, const MilestoneFn& milestone,
               std::string& error);

}  // namespace app
