// The scene loader: reading a file once against building its scene again at every load.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/mission_world.h"
#include "engine/engine.h"
#include "engine/data/scene_file.h"

namespace {

// A route of `n` trigger volumes with bodies, under one root.
std::string Route(int n) {
  std::string s = R"({"objects":[{"name":"Route","children":[)";
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += R"({"name":"Cue)" + std::to_string(i) + R"(","tag":"LeftTurn","position":[0,0,)" + std::to_string(i * 10) +
         R"(],"volume":{"box":[4,2,4]},"components":[{"type":"RigidBody","drag":0.5,"kinematic":true}]})";
  }
  return s + "]}]}";
}

void ParseScene(benchmark::State& state) {
  const std::string text = Route(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    eng::LoadErrors errors;
    benchmark::DoNotOptimize(eng::SceneFile::Parse(text, "route.json", nullptr, errors));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParseScene)->Arg(100)->Arg(1000);

// The shipped mission scene (all five levels) as a run reads it at its first load.
void ParseGamePlayFile(benchmark::State& state) {
  const std::string dir = bench::ScenesDir();
  eng::LoadErrors errors;
  auto assets = eng::AssetFile::Read(dir + "/assets.json", errors);
  std::string text;
  if (!assets || !eng::ReadJsonText(dir + "/5_GamePlay.json", text, errors)) {
    state.SkipWithError(eng::ToString(errors).c_str());
    return;
  }
  for (auto _ : state) {
    auto scene = eng::SceneFile::Parse(text, "5_GamePlay.json", &*assets, errors);
    if (!scene) {
      state.SkipWithError(eng::ToString(errors).c_str());
      break;
    }
    benchmark::DoNotOptimize(scene);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseGamePlayFile);

void LoadParsedScene(benchmark::State& state) {
  eng::LoadErrors errors;
  auto scene = eng::SceneFile::Parse(Route(static_cast<int>(state.range(0))), "route.json", nullptr, errors);
  eng::World world;
  world.AddToBuild("route", scene);
  for (auto _ : state) {
    world.LoadSceneNow("route");
    world.Frame(1.0 / 60);  // as in a game, frames pass between loads
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadParsedScene)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
