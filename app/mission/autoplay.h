#pragma once
// `roadhaul autoplay`: one level of the mission played by the autopilot (see autoplay.cpp).

#include <iosfwd>
#include <string>

#include "app/harness/options.h"

namespace app {

// Plays `level` from the scene `start`; 0 when it got where the level ends for now, 1 (with the
// reason on stderr) when it did not.
int Autoplay(const Options& options, const std::string& start, int level, std::ostream& out);

class Session;
// Plays the mission level now loaded in `session` as Autoplay does (same milestone lines); 0 when
// it got where the level ends for now, with `completed` set when that was the complete panel.
int PlayLevel(Session& session, int level, std::ostream& out, bool& completed);

// The whole game from launch, as on a phone: the boot scene, on a first launch the intro, the
// splash, the menu, level selection and every level in turn with Next, back to the menu after
// the last (autoplay_launch.cpp). 0 when it got through as far as the game is built. With
// `launches` above 1 the player closes the app after each run and opens it again in the same
// process, the way `app relaunch` does (store flushed, every process-wide value back to its launch
// value, boot scene first), so the later-launch route follows the first one.
int AutoplayFromLaunch(const Options& options, std::ostream& out, int launches = 1);

}  // namespace app
