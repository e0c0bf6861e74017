// The mission's costs: one frame of the shipped mission scene while the truck drives in level 0
// (monitor, cameras, traffic, minimap, physics and every other component running), with the heap
// allocations it makes; and the whole level-0 autoplay as simulated seconds per wall second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/mission/autoplay.h"
#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "stand_ins/ad_network.h"
#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/data/scene_file.h"
#include "stand_ins/vehicle.h"
#include "state/keys.h"
#include "state/statics.h"



namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string ScenesDir() {
  for (std::filesystem::path p = std::filesystem::current_path(); !p.empty(); p = p.parent_path()) {
    if (std::filesystem::exists(p / "scenes" / "build.json")) return (p / "scenes").string();
    if (p == p.parent_path()) break;
  }
  return "scenes";
}

// Level 0 with the truck boarded, its engine on, circling on the open ground by its parking place.
void BM_MissionFrameDrivingLevel0(benchmark::State& state) {
  statics::ResetStatics();
  eng::World world;
  eng::LoadErrors errors;
  const eng::SceneFolder folder = eng::SceneFolder::Load(ScenesDir(), errors);
  if (!errors.empty() || !folder.AddTo(world, errors)) {
    state.SkipWithError(eng::ToString(errors).c_str());
    return;
  }
  world.service<eng::AdNetwork>().SetShownAdBehaviour(eng::AdNetwork::ShownAd::ClosedAtOnce);
  world.store().SetInt(keys::kFor1Animation, 1);  // reached from the menu: no first-launch intro
  world.Launch();
  world.Frame(kFrame);
  world.LoadSceneNow(scenes::kGamePlay);
  world.RunFor(10.5, kFrame);
  Gameplay& g = *Gameplay::instance;
  g.Man_Setting();
  Player::Instance->Enginestart();
  world.RunFor(1.5, kFrame);
  auto& hands = world.service<eng::DriverInput>();
  eng::Car& car = *g.Truck.Main_Player->Get<eng::Car>();
  hands.tilt = 1.0f;
  auto step = [&] {
    hands.gas = car.speed() < 30.0f ? 1.0f : 0.0f;
    world.Frame(kFrame);
  };
  for (int i = 0; i < 600; ++i) step();  // settle: every list and heap at its working size

  const long long before = bench::allocations.load();
  for (auto _ : state) step();
  const double allocs = static_cast<double>(bench::allocations.load() - before);
  state.counters["allocs_per_frame"] = allocs / static_cast<double>(state.iterations());
  state.counters["speed_kmh"] = car.speed();
  if (!g.Truck.Ui->activeSelf() || g.Truck.Main_Player->position().z > 20.0f) state.SkipWithError("the truck left its circle");
  statics::ResetStatics();
}
BENCHMARK(BM_MissionFrameDrivingLevel0);

// `roadhaul autoplay --level 0` from opening the session to the complete panel.
void BM_AutoplayLevel0(benchmark::State& state) {
  app::Options options;
  options.scenesDir = ScenesDir();
  options.saveDir = std::filesystem::temp_directory_path() / ("roadhaul-bench-" + std::to_string(::getpid()));
  options.fresh = true;
  double simulated = 0;
  for (auto _ : state) {
    statics::ResetStatics();
    std::ostringstream out;
    if (app::Autoplay(options, std::string(scenes::kGamePlay), 0, out) != 0) {
      state.SkipWithError("autoplay did not complete level 0");
      break;
    }
    // The last line: "[   44.77 s] level complete".
    const std::string text = out.str();
    const size_t open = text.rfind('[');
    simulated += std::stod(text.substr(open + 1));
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(options.saveDir);
  statics::ResetStatics();
}
BENCHMARK(BM_AutoplayLevel0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
