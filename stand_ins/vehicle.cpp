/*
 * Turns the driver's pedals and steering into a car's velocity, drags an attached trailer behind
 * the car and eases a camera after it. Enabling a car gives it the shared DriverInput and points
 * the chase cameras at it; each physics step then rewrites the body's velocity, and moving the
 * body is left to the physics. AttachTo links car and trailer both ways and Detach clears both
 * ends: the car reads the trailer's drag, the trailer reads the car's tow point and velocity. The
 * camera moves in the late frame.
 */
#include "stand_ins/vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/physics.h"
#include "engine/core/relaunch.h"
#include "engine/core/scene_object.h"

namespace eng {

ROADHAUL_REGISTER(VehicleSettings)
ROADHAUL_REGISTER(Car)
ROADHAUL_REGISTER(Trailer)
ROADHAUL_REGISTER(ChaseCamera)

namespace {
// Multiply by it to get m/s, divide by it to get km/h: 70 km/h * kKmh is about 19.4 m/s.
constexpr float kKmh = 1.0f / 3.6f;  // km/h to m/s

// The constant exists so that the registration runs during static initialisation. The values must
// match the initialisers in the class, or a relaunch would differ from a first launch.
const bool kResetSettings = OnRelaunch([] {
  VehicleSettings::inputMode = InputMode::Tilt;
  VehicleSettings::engineOnCreation = false;
});
}  // namespace

const char* InputModeName(InputMode mode) {
  switch (mode) {
    case InputMode::Tilt: return "tilt";
    case InputMode::SteeringWheel: return "steering wheel";
    case InputMode::TouchButtons: return "touch buttons";
  }
  // Reached by a value outside the enum, such as a stored integer that was cast without a range
  // check.
  return "unknown";
}

const char* ChaseModeName(ChaseMode mode) {
  switch (mode) {
    case ChaseMode::ThirdPerson: return "third-person";
    case ChaseMode::Wheel: return "wheel";
    case ChaseMode::Fixed: return "fixed";
    case ChaseMode::Top: return "top";
  }
  return "unknown";
}

// A vertical or near-zero vector gives exactly zero instead of a division by almost nothing; Goal
// and Trailer::OnPhysicsStep compare with zero to choose a fallback heading.
Vec3 Flat(const Vec3& v) {
  const Vec3 f(v.x, 0.0f, v.z);
  const float len = glm::length(f);
  return len > 1e-6f ? f / len : Vec3(0.0f);
}

Quat LookAlong(const Vec3& direction) {
  const float len = glm::length(direction);
  if (len < 1e-6f) return kIdentity;
  const Vec3 d = direction / len;
  // On the ground a yaw is all it takes.
  if (std::abs(d.y) < 1e-6f) return glm::angleAxis(std::atan2(d.x, d.z), Vec3(0, 1, 0));
  // Straight up or down: any yaw will do.
  if (std::abs(d.y) > 0.9999f) return glm::angleAxis(d.y > 0 ? -glm::half_pi<float>() : glm::half_pi<float>(), Vec3(1, 0, 0));
  // Near-vertical directions have returned by now; with them the cross product with the up vector
  // would vanish and leave no right axis.
  return glm::quatLookAtLH(d, Vec3(0, 1, 0));
}

void VehicleSettings::Describe(TypeBuilder<VehicleSettings>& t) {
  t.Static("inputMode", &VehicleSettings::inputMode);
  t.Static("engineOnCreation", &VehicleSettings::engineOnCreation);
}

// ---------------------------------------------------------------------------------------------

float DriverInput::Steering() const {
  float s = 0.0f;
  switch (VehicleSettings::inputMode) {
    case InputMode::Tilt: s = tilt; break;
    case InputMode::SteeringWheel: s = wheel; break;
    // Both buttons held cancel out to 0.
    case InputMode::TouchButtons: s = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f); break;
  }
  return std::clamp(s, -1.0f, 1.0f);
}

void DriverInput::Release() {
  tilt = wheel = gas = brake = 0.0f;
  left = right = false;
}

// ---------------------------------------------------------------------------------------------

void Car::Describe(TypeBuilder<Car>& t) {
  t.Field("engineTorque", &Car::engineTorque)
      .Field("maxSpeed", &Car::maxSpeed)
      .Field("accelPerTorque", &Car::accelPerTorque)
      .Field("brakeDecel", &Car::brakeDecel)
      .Field("rolling", &Car::rolling)
      .Field("reverseSpeed", &Car::reverseSpeed)
      .Field("maxSteerAngle", &Car::maxSteerAngle)
      .Field("wheelBase", &Car::wheelBase)
      .Field("towBar", &Car::towBar)
      .Field("engineRunning", &Car::engineRunning);
  t.Op("StartEngine", &Car::StartEngine).Op("KillEngine", &Car::KillEngine);
}

void Car::OnCreate() {
  if (VehicleSettings::engineOnCreation) StartEngine();
}

void Car::OnEnable() {
  world().service<DriverInput>().driven = Ref<Car>(*this);
  for (ChaseCamera* camera : world().FindComponents<ChaseCamera>(true)) camera->car = Ref<Car>(*this);
}

void Car::StartEngine() {
  engineRunning = true;
  if (world().observed()) world().Notify("car.engine", object().Path(), "on");
}

void Car::KillEngine() {
  engineRunning = false;
  if (world().observed()) world().Notify("car.engine", object().Path(), "off");
}

float Car::speed() const {
  const RigidBody* body = Get<RigidBody>();
  if (!body) return 0.0f;
  return glm::dot(body->velocity, Flat(object().forward())) / kKmh;
}

Vec3 Car::TowPoint() const { return object().position() - Flat(object().forward()) * towBar; }

void Car::OnPhysicsStep() {
  RigidBody& body = *Ref<RigidBody>(Get<RigidBody>());
  const float dt = static_cast<float>(Clock::kPhysicsStep);
  const Vec3 heading = Flat(object().forward());
  // Sideways velocity is left out here and so is lost when the velocity is written back below: the
  // car does not slide.
  float v = glm::dot(body.velocity, heading);  // m/s along the heading

  const DriverInput& in = world().service<DriverInput>();
  const bool mine = in.driven.get() == this;
  const float gas = mine ? std::clamp(in.gas, 0.0f, 1.0f) : 0.0f;
  const float brake = mine ? std::clamp(in.brake, 0.0f, 1.0f) : 0.0f;
  const float top = std::max(0.0f, maxSpeed) * kKmh;

  // With the defaults full gas adds 140 * 0.05 = 7 m/s². The test v < top matters as well as the
  // min: without it a car already faster than top would be snapped down to it.
  if (engineRunning && gas > 0.0f && v < top) v = std::min(top, v + gas * engineTorque * accelPerTorque * dt);
  if (brake > 0.0f) {
    // Braking stops at 0 and never crosses into reverse within one step; a pedal still held takes
    // the other branch from the next step on. Reverse has half the drive, 3.5 m/s² by default, up
    // to 12 km/h or about 3.3 m/s.
    if (v > 0.05f) {
      v = std::max(0.0f, v - brake * brakeDecel * dt);
    } else if (engineRunning) {
      // At a standstill the brake pedal backs the car up.
      v = std::max(-reverseSpeed * kKmh, v - brake * engineTorque * accelPerTorque * 0.5f * dt);
    }
  }
  if (gas <= 0.0f && brake <= 0.0f) {
    const float loss = rolling * dt;
    // A speed smaller than one step's loss becomes 0, otherwise the car would jitter around
    // standstill. copysign makes the loss work against reverse motion too.
    v = std::abs(v) <= loss ? 0.0f : v - std::copysign(loss, v);
  }
  if (const Trailer* t = trailer_.get()) {
    // The clamp keeps a large drag from turning the factor negative and throwing the car
    // backwards.
    if (const RigidBody* tb = t->Get<RigidBody>()) v *= std::clamp(1.0f - tb->drag * dt, 0.0f, 1.0f);
  }

  // Bicycle steering: the heading turns with the distance driven.
  const float steer = mine ? in.Steering() * glm::radians(maxSteerAngle) : 0.0f;
  Vec3 newHeading = heading;
  if (std::abs(steer) > 1e-4f && std::abs(v) > 1e-3f && wheelBase > 0.0f) {
    // Yaw rate is v / wheelBase * tan(steer): 10 m/s at 32 degrees gives 10 / 4.5 * 0.625, about
    // 1.39 rad/s. A negative v flips the sign, so a reversing car swings the other way.
    const float yaw = v / wheelBase * std::tan(steer) * dt;
    object().SetRotation(glm::normalize(glm::angleAxis(yaw, Vec3(0, 1, 0)) * object().rotation()));
    newHeading = Flat(object().forward());
  }
  // Uses the heading after the turn, so the velocity follows the car's nose. The vertical part
  // passes through untouched, leaving falling to the physics.
  body.velocity = Vec3(newHeading.x * v, body.velocity.y, newHeading.z * v);
}

// ---------------------------------------------------------------------------------------------

void Trailer::Describe(TypeBuilder<Trailer>& t) { t.Field("hitch", &Trailer::hitch); }

void Trailer::AttachTo(Car& car) {
  car_ = Ref<Car>(car);
  car.trailer_ = Ref<Trailer>(*this);
  const Vec3 gap = car.TowPoint() - object().position();
  length_ = glm::length(Vec3(gap.x, 0.0f, gap.z));
  // A trailer attached with its origin almost on the tow point would be kept there, inside the
  // car; a gap of 0.3 m becomes the 4 m default of hitch instead.
  if (length_ < 0.5f) length_ = hitch;
  if (world().observed()) world().Notify("trailer.attach", object().Path(), car.object().Path());
}

void Trailer::Detach() {
  // The car's end goes first, because car_ is the only way to reach it. Detaching a loose trailer
  // does nothing here.
  if (Car* c = car_.get()) c->trailer_.reset();
  car_.reset();
}

void Trailer::OnPhysicsStep() {
  Car* c = car_.get();
  if (!c) return;
  // Where the tow point will be once the car's body has moved in this step.
  Vec3 tow = c->TowPoint();
  if (const RigidBody* body = c->Get<RigidBody>(); body && !body->kinematic) {
    const float dt = static_cast<float>(Clock::kPhysicsStep);
    // Without this lead the trailer would lag one step of travel behind the car.
    tow += body->velocity * std::clamp(1.0f - body->drag * dt, 0.0f, 1.0f) * dt;
  }
  const Vec3 pos = object().position();
  Vec3 dir = Flat(tow - pos);
  // The origin lies straight above or below the tow point, so the gap gives no direction.
  if (dir == Vec3(0.0f)) dir = Flat(c->object().forward());
  // Pulls the origin along the line to the tow point until length_ remains: tow at z = 10, trailer
  // at z = 3 and length 4 put it at z = 6. Its own height is kept.
  object().SetPosition(Vec3(tow.x - dir.x * length_, pos.y, tow.z - dir.z * length_));
  object().SetRotation(LookAlong(dir));
}

// ---------------------------------------------------------------------------------------------

void ChaseCamera::Describe(TypeBuilder<ChaseCamera>& t) {
  t.Field("mode", &ChaseCamera::mode)
      .Field("distance", &ChaseCamera::distance)
      .Field("height", &ChaseCamera::height)
      .Field("pitchAngle", &ChaseCamera::pitchAngle)
      .Field("occlusion", &ChaseCamera::occlusion)
      .Field("car", &ChaseCamera::car)
      .Field("followRate", &ChaseCamera::followRate);
}

// Needs car to be set; OnLateFrame checks that before calling.
void ChaseCamera::Goal(Vec3& position, Quat& rotation) const {
  const SceneObject& target = car->object();
  const Vec3 p = target.position();
  const Vec3 flat = Flat(target.forward());
  const Vec3 fwd = flat == Vec3(0.0f) ? Vec3(0, 0, 1) : flat;
  const Vec3 right(fwd.z, 0.0f, -fwd.x);
  switch (mode) {
    default:  // a mode written from outside the four follows as third-person
    case ChaseMode::ThirdPerson:
      position = p - fwd * distance + Vec3(0, height, 0);
      // The pitch is applied after the yaw, about the car's own right side, so a positive angle
      // looks down whichever way the car faces.
      rotation = glm::angleAxis(glm::radians(pitchAngle), right) * LookAlong(fwd);
      return;
    case ChaseMode::Wheel:
      position = p + right * 1.6f + fwd * 1.2f + Vec3(0, 0.7f, 0);
      rotation = LookAlong(fwd);
      return;
    case ChaseMode::Fixed:
      // The goal is the camera's own place, so the easing leaves it there and only the rotation
      // changes.
      position = object().position();
      rotation = LookAlong(p - position);
      return;
    case ChaseMode::Top:
      // The defaults give 2 * 9.51 + 3.71 = 22.73 m; small settings still keep 10 m. The rotation
      // ignores the car's heading, so the view does not spin with it.
      position = p + Vec3(0, std::max(10.0f, 2.0f * distance + height), 0);
      rotation = LookAlong(Vec3(0, -1, 0));
      return;
  }
}

void ChaseCamera::OnLateFrame() {
  if (!car) return;  // nothing to follow yet
  Vec3 goal;
  Quat look;
  Goal(goal, look);
  const float dt = world().deltaTime();
  object().SetPosition(Ease(object().position(), goal, followRate, dt));
  object().SetRotation(glm::normalize(Ease(object().rotation(), look, followRate, dt)));
}

}  // namespace eng
