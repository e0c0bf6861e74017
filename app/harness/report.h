#pragma once
// The report page of a run: one self-contained HTML file (inline CSS and SVG, no script, nothing
// fetched) that a browser opens from disk, on a laptop or a phone:
//   - the summary: scenes in order, game time, frames, the result, faults, errors and warnings;
//   - a timeline, one lane per kind: scene, panels and cutscenes shown, the player vehicle's
//     speed, time scale, weather phase (when the trace has any), ads on screen, store writes,
//     log warnings and errors, milestones; every mark has a hover title with its exact values;
//   - the level map with the run's path and milestones (when a map maker is registered and the
//     trace names the map: the trace's extra lines).

#include <filesystem>
#include <string>

#include "app/harness/options.h"
#include "app/harness/run_pictures.h"
#include "app/harness/trace_record.h"

namespace app {

struct ReportInput {
  std::string command;  // what ran ("roadhaul autoplay --level 0"), or the trace file read
  std::string result;   // how it ended; empty when not known (a trace read afterwards)
  int fps = 60;
  const TraceRecords* records = nullptr;
  LevelPicture* map = nullptr;  // null: `mapNote` says why there is none
  std::string mapNote;
};
std::string BuildReport(const ReportInput& input);

// Builds the page of `records` (asking the registered map maker for the run's map) and writes
// it to `file`. False, with the reason in `error`, when it cannot be written.
bool WriteReport(const Options& options, const TraceRecords& records, const std::string& command,
                 const std::string& result, const std::filesystem::path& file, std::string& error);

}  // namespace app
