// `roadhaul map [--level N] [--run SCRIPT | --autoplay] -o FILE.png`: the top-down picture of a
// level, with the path a run took when one is played first. A run played for the picture keeps
// its store in a throwaway folder unless --save names one: looking must not change a player's
// saves.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <iostream>

#include "app/harness/program.h"
#include "app/mission/autoplay.h"
#include "app/mission/level_map.h"
#include "state/keys.h"

namespace app {
namespace {

// Filled while the command line is parsed and read by MakeMap afterwards. `levelGiven` tells an
// explicit --level 0 from the default 0.
struct MapArgs {
  int level = 0;
  bool levelGiven = false;
  std::string script;
  bool autoplay = false;
  std::string output;
} g_map;

// Checks the output path, optionally plays a run, then draws the level and the run's path over it.
// The path check comes first so that a bad name fails before a run is spent on it.
int MakeMap(const Options& options) {
  Options reads = options;
  if (!g_map.script.empty()) reads.readFiles.push_back(g_map.script);
  if (std::string why = reads.CheckWrittenFile(g_map.output, "-o"); !why.empty()) {
    std::cerr << "map: " << why << "\n";
    return 1;
  }
  TraceRecords records;
  int code = 0;
  if (!g_map.script.empty() || g_map.autoplay) {
    Options o = options;
    // `records` belongs to this function, so it outlives the run that fills it.
    o.keepTrace = &records;
    o.traceExtra = true;
    std::filesystem::path scratch;
    if (o.saveDir.empty()) {
      // The process id keeps two commands running at once from sharing a folder.
      scratch = std::filesystem::temp_directory_path() / ("roadhaul-map-" + std::to_string(::getpid()));
      o.saveDir = scratch;
      o.fresh = true;
    }
    code = g_map.autoplay ? Autoplay(o, std::string(scenes::kGamePlay), g_map.level, std::cout)
                          : RunScriptFile(o, g_map.script);
    // `scratch` is set only when the folder was chosen here, so one named by the user is never
    // removed. The error code overload keeps a failed clean-up from throwing.
    if (!scratch.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(scratch, ec);
    }
    if (code != 0) std::cerr << "map: the run did not end well (exit " << code << "); drawing what it did\n";
  }
  int level = g_map.level;
  const std::string ran = FirstMapKey(records);
  // An explicit --level wins. Otherwise the run's first map key decides, so "level 3" gives 3, and
  // a key that does not parse falls back to the default.
  if (!g_map.levelGiven && std::sscanf(ran.c_str(), "level %d", &level) != 1) level = g_map.level;
  LevelPicture picture;
  std::string error, warning;
  if (!MakeLevelMap(options, level, picture, error)) {
    std::cerr << "map: " << error << "\n";
    return 1;
  }
  const std::vector<RunMilestone> milestones = DrawRun(picture, records, "level " + std::to_string(level));
  if (!RenderPng(picture.drawing, g_map.output, error, warning)) {
    std::cerr << "map: " << error << "\n";
    return 1;
  }
  if (!warning.empty()) std::cerr << "map: " << warning << "\n";
  // The reported height is the larger of the map's and the legend's: 14 legend entries need 24 *
  // 14 + 20 = 356 pixels below the title band.
  std::cout << g_map.output << ": level " << level << ", " << picture.drawing.width + kLegendColumn << " x "
            << std::max(picture.drawing.height + kTitleBand, kTitleBand + 24 * static_cast<int>(picture.drawing.legend.size()) + 20)
            << " pixels, " << milestones.size() << " milestones\n";
  // A run that ended badly still yields a picture, but the exit code reports it.
  return code == 0 ? 0 : 1;
}

const SubcommandRegistrar kMap({
    "map", "draw a level from above (volumes, anchors, markers, traffic) as a PNG, with a run's path if one is played",
    [](CLI::App& sub, SubcommandArgs&) {
      // The callback runs only when the option is present, which is how the default stays
      // distinguishable.
      sub.add_option("--level", g_map.level, "the level index (default: the one the run played, else 0)")
          ->each([](const std::string&) { g_map.levelGiven = true; });
      auto* run = sub.add_option("--run", g_map.script, "play this script first and draw its path");
      sub.add_flag("--autoplay", g_map.autoplay, "let the autopilot play the level first and draw its path")->excludes(run);
      sub.add_option("-o,--output", g_map.output, "the picture to write (FILE.png)")->required();
    },
    [](const Options& options, const SubcommandArgs&) { return MakeMap(options); },
    false});

}  // namespace
}  // namespace app
