// The contact check at scale: one frame (one physics step) of a world with 3,176 live volumes,
// packed over a city or spread along roads, while one truck drives through them.
#include <benchmark/benchmark.h>

#include "bench/broadphase_scene.h"

namespace {

constexpr int kVolumes = 3176;

void BM_Broadphase(benchmark::State& state, bench::Layout layout) {
  eng::World world;
  eng::SceneObject& truck = bench::BuildBroadphaseScene(world, kVolumes, layout);
  world.Frame(0.02);
  for (auto _ : state) {
    world.Frame(0.02);  // one physics step a frame
    if (truck.position().z > 200) truck.SetPosition({0, 0, -200});
  }
}
BENCHMARK_CAPTURE(BM_Broadphase, packed_3176, bench::Layout::Packed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Broadphase, spread_3176, bench::Layout::Spread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
