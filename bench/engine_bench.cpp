// The engine's per-frame costs: component dispatch against a plain loop of virtual calls,
// waiting timed sequences against none, and heap allocations in a steady-state frame.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/allocation_counter.h"
#include "engine/engine.h"



namespace {

constexpr double kFrame = 1.0 / 60.0;

class Spinner : public eng::Component {
  ROADHAUL_COMPONENT(Spinner)
 public:
  int value = 0;
  void OnFrame() override { ++value; }
};

class Waiter : public eng::Component {
  ROADHAUL_COMPONENT(Waiter)
 public:
  eng::TimedSequence Forever(double seconds) {
    for (;;) co_await eng::Wait(seconds);
  }
};

void BM_FrameDispatch10kComponents(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < 10000; ++i) world.CreateObject("o").Add<Spinner>();
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameDispatch10kComponents);

// The same objects, called the way a hand-written game loop would: one virtual call each.
void BM_HandWrittenVirtualLoop10k(benchmark::State& state) {
  eng::World world;
  std::vector<eng::Component*> list;
  for (int i = 0; i < 10000; ++i) list.push_back(&world.CreateObject("o").Add<Spinner>());
  for (auto _ : state) {
    for (eng::Component* c : list) c->OnFrame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HandWrittenVirtualLoop10k);

void BM_FrameWithWaitingSequences(benchmark::State& state) {
  eng::World world;
  auto& w = world.CreateObject("waiters").Add<Waiter>();
  for (long i = 0; i < state.range(0); ++i) w.StartSequence(w.Forever(1e9));  // never due
  world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  state.counters["waiting"] = static_cast<double>(world.waitingSequences());
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(0)->Arg(100000);

void BM_SteadyStateFrameAllocations(benchmark::State& state) {
  eng::World world;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> wait(0.05, 1.0);
  auto& w = world.CreateObject("waiters").Add<Waiter>();
  for (int i = 0; i < 1000; ++i) w.StartSequence(w.Forever(wait(rng)));  // some fall due every frame
  for (int i = 0; i < 100; ++i) world.CreateObject("o").Add<Spinner>();
  world.RunFor(2.0, kFrame);  // warm: every container has reached its size
  long long frames = 0;
  const long long before = bench::allocations.load();
  for (auto _ : state) {
    world.Frame(kFrame);
    ++frames;
  }
  const long long after = bench::allocations.load();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(after - before) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_SteadyStateFrameAllocations);

// A route: 300 trigger volumes along a road and one truck driving past them.
void BM_PhysicsStepRouteOf300Volumes(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < 300; ++i) {
    auto& o = world.CreateObject("cue");
    o.SetPosition({0.0f, 0.0f, 20.0f * static_cast<float>(i)});
    o.Add<eng::TriggerVolume>().size = {8, 4, 4};
  }
  auto& truck = world.CreateObject("truck");
  truck.Add<eng::TriggerVolume>().size = {3, 3, 10};
  auto& body = truck.Add<eng::RigidBody>();
  body.velocity = {0, 0, 20};
  world.Frame(0.02);
  for (auto _ : state) {
    world.Frame(0.02);  // one physics step a frame
    if (truck.position().z > 6000) truck.SetPosition({0, 0, 0});
  }
}
BENCHMARK(BM_PhysicsStepRouteOf300Volumes);

}  // namespace

BENCHMARK_MAIN();
