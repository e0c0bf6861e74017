#pragma once
// The program's common options and where its files live by default.

#include <filesystem>
#include <string>
#include <vector>

#include "app/harness/trace_record.h"

namespace app {

struct Options {
  std::filesystem::path saveDir;    // the store file's folder; empty: DefaultSaveDir()
  bool fresh = false;               // start from an empty store, as a fresh install
  int fps = 60;                     // simulated frames per second
  std::filesystem::path traceFile;  // JSON Lines; empty: no trace
  bool realtime = false;            // pace frames to the wall clock
  std::filesystem::path scenesDir;  // empty: FindScenesDir()
  TraceFormat traceFormat = TraceFormat::JsonLines;
  bool traceExtra = false;            // sequences, samples, milestones (trace_extras.h)
  std::filesystem::path reportFile;   // the run's page, written when the command ends
  TraceRecords* keepTrace = nullptr;  // every trace line also here (the pictures), file or not
  std::vector<std::filesystem::path> readFiles;  // what else the program reads (the script): never a trace

  std::filesystem::path storeFile() const;
  // "" or why --save cannot hold the store (it names something that is not a folder).
  std::string CheckSaveDir() const;
  // "" or why --trace would overwrite a file the game reads (the store, a scene, the script).
  std::string CheckTraceFile() const;
  // The same for any file the program writes at `option`'s word (--report, map -o).
  std::string CheckWrittenFile(const std::filesystem::path& file, const std::string& option) const;
};

// $XDG_DATA_HOME/roadhaul, else ~/.local/share/roadhaul.
std::filesystem::path DefaultSaveDir();

// Where the scene folder is looked for when --scenes is not given, in this order:
//   1. $ROADHAUL_SCENES, taken as given;
//   2. ./scenes, when it holds a build list (build.json);
//   3. <prefix>/share/roadhaul/scenes beside the program at <prefix>/bin/roadhaul;
//   4. the source tree's scenes, for a program run from its own build folder.
struct ScenesPlaces {
  std::string env;                  // $ROADHAUL_SCENES; empty: not set
  std::filesystem::path here;       // ./scenes
  std::filesystem::path exe;        // the running program; empty: unknown
  std::filesystem::path buildDir;   // the folder the program was built in
  std::filesystem::path sourceDir;  // the source tree it was built from
};
ScenesPlaces ThisProgramsPlaces();
// The scene folder, or an empty path with every place looked at in `whyNot`.
std::filesystem::path FindScenesDir(const ScenesPlaces& places, std::string* whyNot);
std::filesystem::path FindScenesDir(std::string* whyNot = nullptr);

}  // namespace app
