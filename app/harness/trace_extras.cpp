/*
 * Adds sampled positions, speeds and map changes, sequence starts and ends, and milestones to a
 * trace as ordinary events. It observes the world's sequences from construction to destruction, so
 * the trace and the world must outlive it.
 */
#include "app/harness/trace_extras.h"

#include <cmath>
#include <cstdio>

#include "app/harness/run_pictures.h"

namespace app {

TraceExtras::TraceExtras(Trace& trace, eng::World& world) : trace_(trace), world_(world) {
  world_.SetSequenceObserver(this);
}

TraceExtras::~TraceExtras() { world_.SetSequenceObserver(nullptr); }

void TraceExtras::AfterFrame() {
  const double now = world_.gameTime();
  if (now + 1e-9 < next_) return;
  // The next multiple of 0.25 after now: a long frame that ends at 1.1 gives one sample and sets
  // 1.25, with no catching up. The 1e-9 lets a time a hair under a multiple count as having
  // reached it.
  next_ = (std::floor(now / kSampleSeconds + 1e-9) + 1) * kSampleSeconds;
  if (const MapKeyReader* key = TheMapKeyReader()) {
    std::string map = (*key)(world_);
    // map_ starts empty, so no line appears until there is a map; going back to none later does
    // write a line, with an empty detail.
    if (map != map_) {
      map_ = std::move(map);
      trace_.OnEvent("sample.map", "", map_);
    }
  }
  char text[96];
  for (const SampleSource& s : SampleSources()) {
    const std::optional<Sample> at = s.read(world_);
    if (!at) continue;
    std::snprintf(text, sizeof text, "%.2f,%.2f,%.2f", at->position.x, at->position.y, at->position.z);
    trace_.OnEvent("sample.position", s.role, text);
    if (at->speed) {
      std::snprintf(text, sizeof text, "%.1f", *at->speed);
      trace_.OnEvent("sample.speed", s.role, text);
    }
  }
}

void TraceExtras::Milestone(std::string_view what) { trace_.OnEvent("run.milestone", "", what); }

void TraceExtras::OnSequenceStart(const eng::Component& owner, std::string_view name, uint64_t id) {
  line_ = std::to_string(id);
  if (!name.empty()) (line_ += ' ') += name;
  trace_.OnEvent("sequence.start", owner.object().Path() + ":" + owner.type().name, line_);
}

void TraceExtras::OnSequenceEnd(const eng::Component& owner, std::string_view name, uint64_t id) {
  line_ = std::to_string(id);
  if (!name.empty()) (line_ += ' ') += name;
  trace_.OnEvent("sequence.end", owner.object().Path() + ":" + owner.type().name, line_);
}

}  // namespace app
