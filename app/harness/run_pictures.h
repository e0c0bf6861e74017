#pragma once
// What the game tells the run's pictures (`roadhaul map`, the report page), registered from its
// own files: whom to follow (sample sources: the player vehicle, the on-foot character), which map
// the run is on now, and how to draw that map from the scene files. The trace's extra lines
// (trace_extras.h) carry the first two; the map maker is asked again when a picture is made.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/drawing.h"
#include "app/harness/options.h"
#include "app/harness/trace_record.h"
#include "engine/core/math.h"

namespace eng {
class World;
}

namespace app {

struct Sample {
  eng::Vec3 position{0.0f};
  std::optional<float> speed;  // km/h, where the role has one
};
struct SampleSource {
  std::string role;  // "vehicle", "character"
  std::function<std::optional<Sample>(eng::World&)> read;  // nothing while it is not in play
};
void AddSampleSource(SampleSource source);
const std::vector<SampleSource>& SampleSources();

// The map the run is on now ("level 0"); empty outside any.
using MapKeyReader = std::function<std::string(eng::World&)>;
void SetMapKeyReader(MapKeyReader reader);
const MapKeyReader* TheMapKeyReader();

// A map ready for the run to be drawn on it, and the objects whose showing the report's
// "panels and cutscenes" lane follows (object path, what it is).
struct LevelPicture {
  Drawing drawing;
  MapFrame frame;
  struct Watched {
    std::string path, what;
  };
  std::vector<Watched> watched;
};
using MapMaker = std::function<bool(const Options& options, const std::string& key, LevelPicture& out, std::string& error)>;
void SetMapMaker(MapMaker maker);
const MapMaker* TheMapMaker();

struct RunPicturesRegistrar {
  RunPicturesRegistrar(std::vector<SampleSource> sources, MapKeyReader key, MapMaker maker);
};

// The first map key of a run's trace; empty when it has none.
std::string FirstMapKey(const TraceRecords& records);
// The run on the map `key` (the parts of it spent there): each role's sampled path (broken where it left play or jumped), and a
// numbered dot at each milestone, placed where the followed role then was. Adds to the legend.
struct RunMilestone {
  double time;
  std::string what;
};
std::vector<RunMilestone> DrawRun(LevelPicture& picture, const TraceRecords& records, const std::string& key);

}  // namespace app
