// The stand-in packages' own share of a driving frame, without the scene files and the game: a
// truck driving a circle with its driver's hands on the wheel (IK), a chase camera, the minimap
// and one level's traffic (a car and a walker), with the heap allocations it makes. The same
// truck parked shows what the IK rig costs when nothing moved.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "stand_ins/ik.h"
#include "stand_ins/traffic.h"
#include "stand_ins/vehicle.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Cab {
  eng::World world;
  eng::SceneObject& truck = world.CreateObject("Truck");
  eng::Car* car = nullptr;

  Cab() {
    truck.Add<eng::RigidBody>();
    car = &truck.Add<eng::Car>();
    auto& driver = world.CreateObject("Driver", &truck);
    driver.SetLocalPosition({-0.5f, 1.4f, 2.5f});
    auto& left = world.CreateObject("LeftHand", &driver);
    left.SetLocalPosition({-0.3f, 0.2f, 0.3f});
    auto& right = world.CreateObject("RightHand", &driver);
    right.SetLocalPosition({0.3f, 0.2f, 0.3f});
    auto& wheel = world.CreateObject("Wheel", &truck);
    wheel.SetLocalPosition({-0.5f, 1.7f, 3.1f});
    auto& leftGrip = world.CreateObject("LeftGrip", &wheel);
    leftGrip.SetLocalPosition({-0.2f, 0, 0});
    auto& rightGrip = world.CreateObject("RightGrip", &wheel);
    rightGrip.SetLocalPosition({0.2f, 0, 0});
    auto& steering = world.CreateObject("SteeringHands", &driver);
    steering.SetActive(false);
    auto& rig = steering.Add<eng::IKRig>();
    rig.leftHand = {1.0f, 1.0f, eng::Ref<eng::SceneObject>(left), eng::Ref<eng::SceneObject>(leftGrip)};
    rig.rightHand = {1.0f, 1.0f, eng::Ref<eng::SceneObject>(right), eng::Ref<eng::SceneObject>(rightGrip)};
    steering.SetActive(true);  // the rest pose: the hands as placed

    world.CreateObject("ChaseCamera").Add<eng::ChaseCamera>().car = eng::Ref<eng::Car>(*car);
    auto& icon = world.CreateObject("TruckIcon");
    auto& map = world.CreateObject("Minimap").Add<eng::Minimap>();
    map.tracked = eng::Ref<eng::SceneObject>(truck);
    map.marker = eng::Ref<eng::SceneObject>(icon);

    auto& traffic = world.CreateObject("Traffic");
    traffic.Add<eng::TrafficRoot>();
    eng::List<eng::Ref<eng::SceneObject>> loop;
    const eng::Vec3 corners[] = {{40, 0, -20}, {40, 0, 200}, {80, 0, 200}, {80, 0, -20}};
    for (const eng::Vec3& c : corners) {
      auto& w = world.CreateObject("W", &traffic);
      w.SetPosition(c);
      loop.push_back(eng::Ref<eng::SceneObject>(w));
    }
    for (const float speed : {9.0f, 1.4f}) {
      auto& agent = world.CreateObject("Agent", &traffic).Add<eng::TrafficAgent>();
      agent.waypoints = loop;
      agent.speed = speed;
    }
  }
};

void DrivingFrame(benchmark::State& state, bool driving) {
  Cab cab;
  auto& hands = cab.world.service<eng::DriverInput>();
  cab.car->StartEngine();
  hands.tilt = driving ? 1.0f : 0.0f;
  auto step = [&] {
    hands.gas = driving && cab.car->speed() < 30.0f ? 1.0f : 0.0f;
    cab.world.Frame(kFrame);
  };
  for (int i = 0; i < 600; ++i) step();  // settle: every list at its working size
  const long long before = bench::allocations.load();
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations());
  if (driving && cab.car->speed() < 10.0f) state.SkipWithError("the truck does not drive");
}

void BM_StandInsDrivingFrame(benchmark::State& state) { DrivingFrame(state, true); }
BENCHMARK(BM_StandInsDrivingFrame);

void BM_StandInsParkedFrame(benchmark::State& state) { DrivingFrame(state, false); }
BENCHMARK(BM_StandInsParkedFrame);

}  // namespace

BENCHMARK_MAIN();
