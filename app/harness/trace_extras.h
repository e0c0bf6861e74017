#pragma once
// The trace's extra lines, for the pictures and the timeline (on with --trace-extra, --report,
// --trace-format chrome and `roadhaul map --run/--autoplay`; the default trace has none of them):
//
//   sequence.start / sequence.end   subject "object path:Type", detail "ID NAME" (ID unique per run
//                                   of a sequence; NAME left out for a sequence started unnamed)
//   sample.position                 subject the role ("vehicle", "character"), detail "x,y,z"
//   sample.speed                    subject the role, detail km/h
//   sample.map                      detail the map the run is now on ("level 0"; none: left out)
//   run.milestone                   detail what was reached (autoplay's milestone lines)
//
// Samples are taken every kSampleSeconds of game time, after the frame that reaches it, for each
// role in play (run_pictures.h says who they are).

#include <string>

#include "app/harness/trace.h"
#include "engine/scene/world.h"

namespace app {

class TraceExtras : public eng::SequenceObserver {
 public:
  static constexpr double kSampleSeconds = 0.25;
  TraceExtras(Trace& trace, eng::World& world);  // listens to the world's sequences
  ~TraceExtras() override;
  TraceExtras(const TraceExtras&) = delete;
  TraceExtras& operator=(const TraceExtras&) = delete;

  void AfterFrame();
  void Milestone(std::string_view what);

  void OnSequenceStart(const eng::Component& owner, std::string_view name, uint64_t id) override;
  void OnSequenceEnd(const eng::Component& owner, std::string_view name, uint64_t id) override;

 private:
  Trace& trace_;
  eng::World& world_;
  double next_ = 0;
  std::string map_;
  std::string line_;  // scratch
};

}  // namespace app
