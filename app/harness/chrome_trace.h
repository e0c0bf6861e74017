#pragma once
// The trace in the Trace Event Format that timeline viewers open (`--trace-format chrome`): a
// JSON array of events, timestamps in microseconds of game time, one process.
//
//   timed sequences   duration events ("B" / "E"), named after the sequence, on the "sequences"
//                     threads: each running sequence takes the lowest free one, so that on every
//                     thread the durations nest (one after another)
//   scenes            a duration from "scene.loaded" to the next, on the "scenes" thread
//   vehicle speed,    counters ("C"): "vehicle speed" (km/h) from sample.speed, "time scale"
//   time scale
//   everything else   instant events ("i"), named by the event, with subject, detail and frame as
//                     arguments; log lines on the "log" thread, samples on "positions"
//
// The array is closed, and every open duration ended at the last timestamp, by End(); a file cut
// short by a crash still opens (the format allows the missing "]").

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ChromeTraceWriter {
 public:
  ChromeTraceWriter(std::FILE* file, int fps);
  void Write(uint64_t frame, double time, std::string_view event, std::string_view subject, std::string_view detail);
  void End();

 private:
  void Emit(const std::string& json);
  int SequenceLane(double ts);
  void NameThread(int tid, const std::string& name);

  std::FILE* file_;
  bool first_ = true;
  bool ended_ = false;
  double last_ = 0;                   // microseconds
  struct Open {
    int lane;
    std::string name;
  };
  std::map<uint64_t, Open> open_;     // running sequences by id
  std::vector<double> laneFreedAt_;   // per lane: when it came free; < 0 while busy
  bool sceneOpen_ = false;
  std::string scene_;
};

}  // namespace app
