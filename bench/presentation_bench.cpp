// The world's presentation on top of a mission frame: level 0 with the truck driving in circles
// (as in mission_bench), the day cycle running, the wiper painting its mask every frame, the cab
// view on (its look-around easing), and both touch orbit cameras following a finger that circles
// on the screen: the free-look camera of the complete panel and an orbit camera added beside it.
// Reports the heap allocations of steady frames (no cycle event in them: no look transition,
// light switch or phase start) apart from those of the frames with a cycle event.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bench/mission_world.h"
#include "bench/allocation_counter.h"
#include "engine/data/scene_file.h"
#include "engine/engine.h"
#include "engine/services/services.h"
#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "presentation/mobile_orbit_camera.h"
#include "presentation/weather.h"
#include "stand_ins/ad_network.h"
#include "stand_ins/vehicle.h"
#include "state/keys.h"
#include "state/statics.h"

namespace {

// Whether anything of the cycle happens in this frame: a running transition or light switch, a
// sequence begun or ended, or a new phase.
struct CycleWatch {
  int sequences = 0;
  const char* phase = nullptr;
  bool Event(const Weather& w) {
    const int now = w.RunningSequences();
    const char* p = w.Phase();
    const bool event = now != sequences || p != phase || w.RunningSequences("SmoothChange") > 0 ||
                       w.RunningSequences("SmoothGB0to1") > 0 || w.RunningSequences("SmoothGB1to0") > 0;
    sequences = now;
    phase = p;
    return event;
  }
};

void BM_MissionFrameWithPresentationLevel0(benchmark::State& state) {
  statics::ResetStatics();
  eng::World world;
  if (!bench::StartMission(world, 0, state)) return;
  world.RunFor(10.5, bench::kFrame);
  Gameplay& g = *Gameplay::instance;
  g.Man_Setting();
  Player::Instance->Enginestart();
  world.RunFor(1.5, bench::kFrame);
  for (int i = 0; i < 4; ++i) g.CameraChange();  // the cab view
  g.Other.Complete->SetActive(true);              // its free-look camera
  eng::SceneObject& view = world.CreateObject("GarageView");
  view.SetPosition({8, 4, -8});
  view.Add<eng::Camera>();
  auto& orbit = view.Add<MobileOrbitCamera>();
  orbit.target = g.Truck.Main_Player;

  auto& hands = world.service<eng::DriverInput>();
  auto& touch = world.service<eng::TouchInput>();
  eng::Car& car = *g.Truck.Main_Player->Get<eng::Car>();
  hands.tilt = 1.0f;
  touch.Press(0, {240, 150});  // away from every button and drag area
  long long frame = 0;
  auto step = [&] {
    hands.gas = car.speed() < 30.0f ? 1.0f : 0.0f;
    const double a = 0.05 * static_cast<double>(++frame);
    touch.MoveTo(0, {200.0f + 40.0f * static_cast<float>(std::cos(a)), 150.0f + 40.0f * static_cast<float>(std::sin(a))});
    world.Frame(bench::kFrame);
  };
  for (int i = 0; i < 600; ++i) step();  // settle: every list and heap at its working size

  const Weather& w = *Weather::Instance;
  CycleWatch watch;
  watch.Event(w);
  long long steadyFrames = 0, steadyAllocs = 0, eventFrames = 0, eventAllocs = 0;
  const double startTime = world.gameTime();
  for (auto _ : state) {
    const long long before = bench::allocations.load();
    step();
    const long long made = bench::allocations.load() - before;
    if (watch.Event(w)) {
      ++eventFrames;
      eventAllocs += made;
    } else {
      ++steadyFrames;
      steadyAllocs += made;
    }
  }
  const double cycles = (world.gameTime() - startTime) / 300.0;
  state.counters["steady_allocs_per_frame"] = steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0.0;
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["event_allocs_per_cycle"] = cycles > 0 ? static_cast<double>(eventAllocs) / cycles : 0.0;
  state.counters["wiper_draws"] = static_cast<double>(world.service<eng::Graphics>().drawCount());
  if (!g.Truck.Ui->activeSelf() || g.Truck.Main_Player->position().z > 20.0f) state.SkipWithError("the truck left its circle");
  if (!orbit.isDragging) state.SkipWithError("the orbit camera does not follow the finger");
  if (world.faultCount() != 0) state.SkipWithError("a fault was logged");
  statics::ResetStatics();
}
BENCHMARK(BM_MissionFrameWithPresentationLevel0);

}  // namespace

BENCHMARK_MAIN();
