#pragma once
// The program's common options and where its files live by default.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::filesystem::path saveDir;    // the store file's folder; empty: DefaultSaveDir()
  bool fresh = false;               // start from an empty store, as a fresh install
  int fps = 60;                     // simulated frames per second
  std::filesystem::path traceFile;  // JSON Lines; empty: no trace
  bool realtime = false;            // pace frames to the wall clock
  std::filesystem::path scenesDir;  // empty: FindScenesDir()
  std::vector<std::filesystem::path> readFiles;  // what else the program reads (the script): never a trace

  std::filesystem::path storeFile() const;
  // "" or why --save cannot hold the store (it names something that is not a folder).
  std::string CheckSaveDir() const;
  // "" or why --trace would overwrite a file the game reads (the store, a scene, the script).
  std::string CheckTraceFile() const;
};

// $XDG_DATA_HOME/roadhaul, else ~/.local/share/roadhaul.
std::filesystem::path DefaultSaveDir();
// The scene folder: ./scenes when it has a build list, else the nearest scenes/ above the
// program's own folder (a build tree inside the repository).
std::filesystem::path FindScenesDir();

}  // namespace app
