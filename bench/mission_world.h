#pragma once
// What the game's benchmarks share: the shipped scene folder, found from the working folder up, and
// a world that has launched and loaded the mission for a level as a player reaches it from the menu
// (so no first-launch intro), with full-screen ads that close at once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/data/scene_file.h"
#include "engine/data/store.h"
#include "engine/engine.h"
#include "stand_ins/ad_network.h"
#include "state/keys.h"
#include "state/statics.h"

namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;

inline std::string ScenesDir() {
  for (std::filesystem::path p = std::filesystem::current_path(); !p.empty(); p = p.parent_path()) {
    if (std::filesystem::exists(p / "scenes" / "build.json")) return (p / "scenes").string();
    if (p == p.parent_path()) break;
  }
  return "scenes";
}

// The mission scene of `level` loaded into `world`, one boot frame before it; false (and the
// benchmark skipped with the reason) when the scene folder does not load. Parsed once a process.
inline bool StartMission(eng::World& world, int level, benchmark::State& state) {
  eng::LoadErrors errors;
  static const eng::SceneFolder folder = eng::SceneFolder::Load(ScenesDir(), errors);
  if (!errors.empty() || !folder.AddTo(world, errors)) {
    state.SkipWithError(eng::ToString(errors).c_str());
    return false;
  }
  world.service<eng::AdNetwork>().SetShownAdBehaviour(eng::AdNetwork::ShownAd::ClosedAtOnce);
  world.store().SetInt(keys::kFor1Animation, 1);  // reached from the menu: no first-launch intro
  world.Launch();
  world.Frame(kFrame);
  statics::LevelNo = level;
  world.LoadSceneNow(scenes::kGamePlay);
  return true;
}

}  // namespace bench
