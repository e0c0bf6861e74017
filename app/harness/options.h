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
  std::filesystem::path picturesDir;  // where a script's `picture` writes; empty: nowhere
  std::vector<std::string> pictures;  // "WHAT=FILE", written as the run ends

  std::filesystem::path storeFile() const;
};

// $XDG_DATA_HOME/roadhaul, else ~/.local/share/roadhaul.
std::filesystem::path DefaultSaveDir();
// The scene folder: ./scenes when it has a build list, else the nearest scenes/ above the
// program's own folder (a build tree inside the repository).
std::filesystem::path FindScenesDir();

}  // namespace app
