#pragma once
// `roadhaul autoplay`: one level of the mission played by the autopilot (see autoplay.cpp).

#include <iosfwd>
#include <string>

#include "app/harness/options.h"

namespace app {

// Plays `level` from the scene `start`; 0 when it got where the level ends for now, 1 (with the
// reason on stderr) when it did not.
int Autoplay(const Options& options, const std::string& start, int level, std::ostream& out);

}  // namespace app
