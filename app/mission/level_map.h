#pragma once
// The mission's part of the run pictures: the player vehicle and the on-foot character as the
// roles the trace samples, "level N" as the map a mission is on, and the top-down map of a level
// drawn from the scene files (level_map.cpp).

#include <string>

#include "app/harness/run_pictures.h"

namespace app {

// The map of level `level` of the mission scene in `options.scenesDir`: its ground, every
// trigger volume of the level by its shape and coloured by its tag (with a legend), the spawn
// point, anchors and markers labelled by their list index (`Man[0]`, `Truck[2]`, `Parking[1]`),
// the level's trailer and the traffic's extent nearby. `longSide` is the map's longer side in
// pixels. False, with the reason, when the scenes cannot be read or the level does not exist.
bool MakeLevelMap(const Options& options, int level, LevelPicture& out, std::string& error, int longSide = 1000);

}  // namespace app
