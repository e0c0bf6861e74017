/*
 * Drives cars, a trailer, a chase camera, a walking character and a traffic agent through
 * simulated seconds and checks where they end up. Most tests build a Rig, set the pedals and
 * steering in its world's DriverInput, run frames at a fixed step and compare positions or speeds
 * within a tolerance. Input is held, not pulsed: a value set once stays until the test changes it.
 * The input mode is a static shared by all worlds, so the Rig sets it to Tilt both when built and
 * when destroyed.
 */
#include <gtest/gtest.h>

#include "stand_ins/character.h"
#include "stand_ins/traffic.h"
#include "engine/engine.h"
#include "stand_ins/vehicle.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A world with one car at the origin, its nose along +Z, engine off. The references depend on
// world and truck, so the declaration order matters.
struct Rig {
  eng::World world;
  eng::SceneObject& truck = world.CreateObject("truck");
  eng::RigidBody& body = truck.Add<eng::RigidBody>();
  eng::Car& car = truck.Add<eng::Car>();
  eng::DriverInput& input = world.service<eng::DriverInput>();
  Rig() { eng::VehicleSettings::inputMode = eng::InputMode::Tilt; }
  // A test may leave another mode set, and the static outlives the world, so it is put back for
  // whatever runs next.
  ~Rig() { eng::VehicleSettings::inputMode = eng::InputMode::Tilt; }
  void Drive(double seconds) { world.RunFor(seconds, kFrame); }
};

TEST(Car, DrivesOnlyWithEngineRunningAndEnabledAndIsCutAtTopSpeed) {
  Rig r;
  r.input.gas = 1.0f;
  r.Drive(2.0);
  // Exact equality is meant: without the engine the car must not creep at all, even with full gas.
  EXPECT_EQ(r.truck.position(), eng::Vec3(0.0f)) << "a stopped engine gives no drive";

  r.car.StartEngine();
  r.car.maxSpeed = 40.0f;
  r.Drive(6.0);
  EXPECT_NEAR(r.car.speed(), 40.0f, 0.5f);
  EXPECT_GT(r.truck.position().z, 20.0f);

  // Disabled: the pedals do nothing, the car only coasts and slows.
  r.car.SetEnabled(false);
  // Taken at about 40, the top speed. Gas stays pressed below, so falling under half of this in a
  // second shows that the pedal is ignored and the drag alone acts.
  const float before = r.body.velocity.z;
  r.input.gas = 1.0f;
  r.body.drag = 1.0f;
  r.Drive(1.0);
  EXPECT_LT(r.body.velocity.z, before * 0.5f);
}

TEST(Car, BodyDragBrakesTheDrive) {
  Rig r;
  r.car.StartEngine();
  r.input.gas = 1.0f;
  r.body.drag = 5.0f;  // a paused mission
  r.Drive(5.0);
  EXPECT_LT(r.car.speed(), 10.0f);
  // The same car, gas still down, gets another five seconds without drag. Passing 60 shows that
  // the drag is read as it stands now and leaves no lasting limit.
  r.body.drag = 0.0f;
  r.Drive(5.0);
  EXPECT_GT(r.car.speed(), 60.0f);
}

TEST(Car, SteersFromTheControlOfTheCurrentInputMode) {
  struct Case {
    eng::InputMode mode;
    bool turnsRight;
  };
  // Every hand on its control pointing right except the one of the mode, which holds left.
  for (const Case c : {Case{eng::InputMode::Tilt, false}, Case{eng::InputMode::SteeringWheel, false},
                       Case{eng::InputMode::TouchButtons, false}}) {
    Rig r;
    // Set after the Rig is built, because its constructor would put Tilt back.
    eng::VehicleSettings::inputMode = c.mode;
    // In SteeringWheel mode, for example, tilt is 1, wheel is -1 and the right button is down. The
    // truck drifts to negative x only if the wheel alone is read; listening to either of the
    // others would pull it right.
    r.input.tilt = c.mode == eng::InputMode::Tilt ? -1.0f : 1.0f;
    r.input.wheel = c.mode == eng::InputMode::SteeringWheel ? -1.0f : 1.0f;
    r.input.left = c.mode == eng::InputMode::TouchButtons;
    r.input.right = !r.input.left;
    r.car.StartEngine();
    r.input.gas = 1.0f;
    r.Drive(2.0);
    EXPECT_LT(r.truck.position().x, -0.5f) << eng::InputModeName(c.mode);
  }
}

TEST(Trailer, FollowsTheCarAtTheDistanceItWasAttachedAt) {
  Rig r;
  auto& trailerObject = r.world.CreateObject("trailer");
  trailerObject.SetPosition({0, 0, -12});
  trailerObject.Add<eng::RigidBody>();
  auto& trailer = trailerObject.Add<eng::Trailer>();
  trailer.AttachTo(r.car);
  // Measured from the tow point, not the truck's centre, right after attaching. This is the
  // distance the trailer has to keep.
  const float gap = glm::length(r.car.TowPoint() - trailerObject.position());
  r.car.StartEngine();
  r.input.gas = 1.0f;
  // A steady turn, so the distance and the heading are tested on a curve and not just in a
  // straight line.
  r.input.tilt = 0.4f;
  r.Drive(4.0);
  EXPECT_GT(glm::length(r.truck.position()), 20.0f);
  EXPECT_NEAR(glm::length(r.car.TowPoint() - trailerObject.position()), gap, 0.05f);
  // It faces its tow point.
  const eng::Vec3 toTow = eng::Flat(r.car.TowPoint() - trailerObject.position());
  EXPECT_GT(glm::dot(eng::Flat(trailerObject.forward()), toTow), 0.999f);
}

TEST(Trailer, AttachedTrailersDragSlowsTheCar) {
  // Two separate worlds with the same input and running time. The trailer is the only difference,
  // so the slower speed can come only from its drag.
  Rig free, towing;
  for (Rig* r : {&free, &towing}) {
    r->car.StartEngine();
    r->input.gas = 1.0f;
  }
  auto& t = towing.world.CreateObject("trailer");
  t.SetPosition({0, 0, -9});
  t.Add<eng::RigidBody>().drag = 10.0f;
  t.Add<eng::Trailer>().AttachTo(towing.car);
  free.Drive(3.0);
  towing.Drive(3.0);
  EXPECT_LT(towing.car.speed(), free.car.speed() * 0.5f);
}

TEST(ChaseCamera, ThirdPersonSitsBehindAndAboveTheCarLookingDownAtIt) {
  Rig r;
  // Turned so that behind the car means negative x: with distance 10 and height 4 the goal is at
  // (-10, 4), which a camera placed along the world's Z axis would miss.
  r.truck.SetEulerAngles({0, 90, 0});  // facing +X
  auto& camObject = r.world.CreateObject("cam");
  auto& cam = camObject.Add<eng::ChaseCamera>();
  cam.car = r.car;
  cam.distance = 10.0f;
  cam.height = 4.0f;
  cam.pitchAngle = 5.0f;
  eng::Vec3 p;
  eng::Quat q;
  cam.Goal(p, q);
  EXPECT_NEAR(p.x, -10.0f, 1e-3f);
  EXPECT_NEAR(p.y, 4.0f, 1e-3f);
  const eng::Vec3 f = eng::Forward(q);
  EXPECT_GT(f.x, 0.99f);
  EXPECT_LT(f.y, 0.0f);
  // The truck's engine is off, so the goal stays put and the camera has three seconds to settle
  // within 0.05 of it.
  r.world.RunFor(3.0, kFrame);
  EXPECT_LT(glm::length(camObject.position() - p), 0.05f);
}

TEST(OnFootCharacter, WalksAlongTheViewWhereTheStickPoints) {
  eng::World world;
  auto& view = world.CreateObject("camera");
  view.SetEulerAngles({0, 90, 0});  // looking along +X
  auto& man = world.CreateObject("man");
  auto& c = man.Add<eng::OnFootCharacter>();
  c.view = view;
  // Full forward on the stick. As the view looks along +X, the man must walk along x and leave z
  // unchanged.
  world.service<eng::FootInput>().stick = {0.0f, 1.0f};
  world.RunFor(2.0, kFrame);
  EXPECT_GT(man.position().x, 3.0f);
  EXPECT_NEAR(man.position().z, 0.0f, 1e-3f);
  EXPECT_GT(eng::Flat(man.forward()).x, 0.99f);
}

}  // namespace

namespace {

TEST(TrafficAgent, WalksItsLoopUnderAMovedRootAndFacesTheNextWaypoint) {
  eng::World world;
  auto& root = world.CreateObject("traffic");
  root.SetPosition({100, 0, 0});
  auto& a = world.CreateObject("a");
  a.SetPosition({0, 0, 0});
  auto& b = world.CreateObject("b");
  b.SetPosition({0, 0, 10});
  auto& car = world.CreateObject("car", &root);
  // A world position: the car starts at the origin although its parent stands at x = 100. If the
  // waypoints were taken in the root's space, x would not stay at 0.
  car.SetPosition({0, 0, 0});
  auto& agent = car.Add<eng::TrafficAgent>();
  agent.waypoints = {eng::Ref<eng::SceneObject>(b), eng::Ref<eng::SceneObject>(a)};
  agent.speed = 5.0f;
  world.RunFor(1.0, kFrame);
  EXPECT_NEAR(car.position().z, 5.0f, 0.1f);
  EXPECT_NEAR(car.position().x, 0.0f, 1e-3f);
  EXPECT_GT(car.forward().z, 0.999f);
  // At speed 5 the car is at z = 5 after the first second. Two more seconds cover 10: 5 on to b
  // and 5 back, so it is at z = 5 again but facing the other way.
  world.RunFor(2.0, kFrame);  // at b, then back toward a
  EXPECT_LT(car.forward().z, -0.999f);
  EXPECT_NEAR(car.position().z, 5.0f, 0.2f);
}

}  // namespace

namespace {

TEST(Car, TheCarEnabledLastTakesTheHandsAndTheChaseCamera) {
  Rig r;
  auto& cam = r.world.CreateObject("cam").Add<eng::ChaseCamera>();
  eng::SceneObject& other = r.world.CreateObject("other");
  other.SetPosition(eng::Vec3(20, 0, 0));
  other.Add<eng::RigidBody>();
  eng::Car& second = other.Add<eng::Car>();
  r.world.Frame(kFrame);
  ASSERT_EQ(r.input.driven.get(), &second);
  EXPECT_EQ(cam.car.get(), &second);

  r.car.StartEngine();
  second.StartEngine();
  r.input.gas = 1.0f;
  r.Drive(1.0);
  EXPECT_EQ(r.truck.position(), eng::Vec3(0.0f)) << "the truck's engine runs, but the hands are on the other car";
  EXPECT_GT(other.position().z, 1.0f);

  // Enabled again, the truck is driven and followed; the other car coasts to a stop.
  r.car.SetEnabled(false);
  // Switching off and on makes the truck the last car enabled. The camera is checked before any
  // frame runs, so it has to change over at once.
  r.car.SetEnabled(true);
  EXPECT_EQ(cam.car.get(), &r.car);
  // The second car's engine still runs and the gas is still down, so it slows only because the
  // input no longer goes to it.
  const float coasting = second.speed();
  r.Drive(1.0);
  EXPECT_GT(r.truck.position().z, 1.0f);
  EXPECT_LT(second.speed(), coasting);
}

}  // namespace
