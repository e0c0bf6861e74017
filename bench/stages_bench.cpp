// The middle stages' costs: a steady frame of each (level 1's car driving by the trailer, level
// 2's paint station, level 3's crane and level 4's excavator swinging on their sliders) with the
// heap allocations it makes, and the five autoplays together as simulated seconds per wall second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bench/mission_world.h"
#include "app/mission/autoplay.h"
#include "bench/allocation_counter.h"
#include "engine/data/scene_file.h"
#include "engine/engine.h"
#include "engine/services/services.h"
#include "gameplay/gameplay.h"
#include "gameplay/mission_access.h"
#include "gameplay/player.h"
#include "gameplay/stations.h"
#include "stand_ins/ad_network.h"
#include "stand_ins/vehicle.h"
#include "state/keys.h"
#include "state/statics.h"

namespace {

constexpr double kOpening[5] = {9.9, 41.0, 19.0, 14.0, 12.0};

// Level `level` past its opening, boarded and with the engine on.
bool Boarded(eng::World& world, int level, benchmark::State& state) {
  if (!bench::StartMission(world, level, state)) return false;
  world.RunFor(kOpening[level] + 0.5, bench::kFrame);
  if (!Gameplay::instance || !Player::Instance) {
    state.SkipWithError("the mission did not start");
    return false;
  }
  Gameplay::instance->Man_Setting();
  Player::Instance->Enginestart();
  world.RunFor(1.5, bench::kFrame);
  return true;
}

// Runs `step` until every list and heap is at its working size, then counts what it allocates.
template <class F>
void Measure(benchmark::State& state, eng::World& world, F&& step) {
  for (int i = 0; i < 600; ++i) step();
  const long long before = bench::allocations.load();
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
  if (world.faultCount() != 0) state.SkipWithError("the stage faulted");
}

// Sweeps a slider between two values, a little each frame, as a finger on it.
struct Sweep {
  eng::Slider* slider;
  float lo, hi, step;
  void operator()() {
    float v = slider->value + step;
    if (v > hi || v < lo) {
      step = -step;
      v = slider->value + step;
    }
    slider->DragTo(v);
  }
};

void BM_StageFrameLevel1CarCircling(benchmark::State& state) {
  statics::ResetStatics();
  eng::World world;
  if (!Boarded(world, 1, state)) return;
  Gameplay& g = *Gameplay::instance;
  eng::SceneObject& car = *g.Other.Cars[0];
  car.SetPosition(car.position() + eng::Vec3(-40, 0, 0));  // open ground beside the loading place
  g.Truck.Ui->SetActive(true);
  mission::EnableNamed(car, "Level2Cars");
  world.Frame(bench::kFrame);
  auto& hands = world.service<eng::DriverInput>();
  eng::Car& driven = *car.Get<eng::Car>();
  hands.tilt = 1.0f;
  Measure(state, world, [&] {
    hands.gas = driven.speed() < 20.0f ? 1.0f : 0.0f;
    world.Frame(bench::kFrame);
  });
  if (g.Cars != 0) state.SkipWithError("the car reached the trailer");
  statics::ResetStatics();
}
BENCHMARK(BM_StageFrameLevel1CarCircling);

void BM_StageFrameLevel2PaintStation(benchmark::State& state) {
  statics::ResetStatics();
  eng::World world;
  if (!Boarded(world, 2, state)) return;
  Gameplay& g = *Gameplay::instance;
  g.Truck.Main_Player->SetActive(false);
  g.AllLevel[2].Animation[4]->SetActive(true);
  g.BodeTexture(1);
  Measure(state, world, [&] { world.Frame(bench::kFrame); });
  statics::ResetStatics();
}
BENCHMARK(BM_StageFrameLevel2PaintStation);

void BM_StageFrameLevel3CraneSwinging(benchmark::State& state) {
  statics::ResetStatics();
  eng::World world;
  if (!Boarded(world, 3, state)) return;
  Gameplay& g = *Gameplay::instance;
  g.Other.cranecontrol->SetActive(true);
  g.Other.Slidres[0]->SetActive(false);
  g.Other.Slidres[1]->SetActive(true);
  g.AllLevel[3].Animation[3]->SetActive(true);
  world.Frame(bench::kFrame);
  Sweep swing{g.Other.Slidres[1]->Child(0).Get<eng::Slider>(), 0.2f, 0.6f, 0.004f};
  Measure(state, world, [&] {
    swing();
    world.Frame(bench::kFrame);
  });
  statics::ResetStatics();
}
BENCHMARK(BM_StageFrameLevel3CraneSwinging);

void BM_StageFrameLevel4ExcavatorSwinging(benchmark::State& state) {
  statics::ResetStatics();
  eng::World world;
  if (!Boarded(world, 4, state)) return;
  Gameplay& g = *Gameplay::instance;
  g.Other.Sandcontrol->SetActive(true);
  Soil& soil = *world.FindComponent<Soil>();
  Sweep swing{&*soil.sliders[0], 0.3f, 1.7f, 0.01f};
  Measure(state, world, [&] {
    swing();
    world.Frame(bench::kFrame);
  });
  statics::ResetStatics();
}
BENCHMARK(BM_StageFrameLevel4ExcavatorSwinging);

// `roadhaul autoplay --level N` for N = 0..4, one after another, each from a fresh store.
void BM_AutoplayAllLevels(benchmark::State& state) {
  app::Options options;
  options.scenesDir = bench::ScenesDir();
  options.saveDir = std::filesystem::temp_directory_path() / ("roadhaul-bench-stages-" + std::to_string(::getpid()));
  options.fresh = true;
  double simulated = 0;
  for (auto _ : state) {
    for (int level = 0; level < 5; ++level) {
      statics::ResetStatics();
      std::ostringstream out;
      if (app::Autoplay(options, std::string(scenes::kGamePlay), level, out) != 0) {
        state.SkipWithError(("autoplay did not complete level " + std::to_string(level)).c_str());
        return;
      }
      const std::string text = out.str();  // the last line: "[  125.73 s] level complete"
      simulated += std::stod(text.substr(text.rfind('[') + 1));
    }
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(options.saveDir);
  statics::ResetStatics();
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->UseRealTime();  // the rate over wall time

}  // namespace

BENCHMARK_MAIN();
