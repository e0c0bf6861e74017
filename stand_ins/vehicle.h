#pragma once
// The vehicle controller package, our own small stand-in: a car that drives on its rigid body,
// a trailer that follows a car once attached, a chase camera with four modes, the driver's
// hands (per input mode) and the package's two process-wide settings.
//
// Car: with its engine running and the component enabled, each physics step turns the driver's
// pedals and steering (read from the current input mode) into the rigid body's velocity along
// the car's heading; the body's linear drag then slows it (RigidBody::Integrate), and so does the
// drag of an attached trailer's body. A stopped engine gives no drive; a disabled car reads no
// input at all and only coasts. Only one car takes the driver's input: the car whose component
// was enabled last (DriverInput::driven); enabling a car also points every chase camera of the
// world at it. Any other car coasts. Engine torque and top speed are the package's own units: the
// drive accelerates by `engineTorque * accelPerTorque` m/s² and is cut at `maxSpeed` km/h.
//
// Trailer: once attached, its front (the hitch point `hitch` metres ahead of its origin) is
// pinned every physics step to the car's tow point (`towBar` metres behind the car's origin)
// and its body swings toward the car, as a real drawbar trailer does. It never moves by itself.
//
// ChaseCamera: places its object every late step relative to the followed car: third-person
// (behind by `distance`, above by `height`, tilted down by `pitchAngle` degrees), wheel (low at
// the front wheel, looking ahead), fixed (stays put, keeps the car in view) and top (straight
// above). The occlusion flag is kept for the scenes that set it; the headless world has no
// geometry to pull the camera in front of.
//
// Costs: one component walk per step for the rigid body; no allocation per frame.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"

namespace eng {

class RigidBody;
class Trailer;
class Car;

// The on-screen or device control the car steers by. Stored by the game as 0, 1, 2.
enum class InputMode : int { Tilt = 0, SteeringWheel = 1, TouchButtons = 2 };
template <>
struct EnumRange<InputMode> {
  static constexpr int64_t min = 0, max = 2;
};
const char* InputModeName(InputMode mode);

// The package's process-wide settings (not per scene; back to launch values at a relaunch).
class VehicleSettings {
  ROADHAUL_STATICS(VehicleSettings)
 public:
  static void Describe(TypeBuilder<VehicleSettings>& t);
  static inline InputMode inputMode = InputMode::Tilt;
  // A car's engine starts by itself when the car is created.
  static inline bool engineOnCreation = false;
};

// What the driver's hands do. Tilt reads the device roll, the steering wheel its on-screen
// wheel, the touch buttons their left and right buttons; the pedals serve every mode.
class DriverInput : public Service {
 public:
  float tilt = 0.0f;   // -1 (rolled left) .. 1 (rolled right)
  float wheel = 0.0f;  // -1 .. 1, the on-screen wheel turned
  bool left = false;   // touch buttons
  bool right = false;
  float gas = 0.0f;    // 0 .. 1
  float brake = 0.0f;  // 0 .. 1; held at a standstill it reverses

  // -1 .. 1 from the control of the current input mode.
  float Steering() const;
  // Everything at rest, as when the player lets go of the screen.
  void Release();

  // The car the hands are on: the one enabled last, while it stays enabled.
  Ref<Car> driven;
};

class Car : public Component {
  ROADHAUL_COMPONENT(Car)
 public:
  static void Describe(TypeBuilder<Car>& t);

  float engineTorque = 140.0f;
  float maxSpeed = 70.0f;        // top speed, km/h
  float accelPerTorque = 0.05f;  // m/s² per unit of torque at full gas
  float brakeDecel = 14.0f;      // m/s² at full brake
  float rolling = 0.5f;          // m/s² of coasting loss
  float reverseSpeed = 12.0f;    // km/h
  float maxSteerAngle = 32.0f;   // degrees at full lock
  float wheelBase = 4.5f;        // metres
  float towBar = 3.0f;           // the tow point, metres behind the origin
  bool engineRunning = false;

  void StartEngine();
  void KillEngine();
  // Forward speed along the heading, km/h (negative when reversing).
  float speed() const;
  Trailer* trailer() const { return trailer_.get(); }
  Vec3 TowPoint() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;

 private:
  friend class Trailer;
  Ref<Trailer> trailer_;
};

class Trailer : public Component {
  ROADHAUL_COMPONENT(Trailer)
 public:
  static void Describe(TypeBuilder<Trailer>& t);

  float hitch = 4.0f;  // the drawbar's end, metres ahead of the origin

  // From now on the trailer follows `car`; it keeps the distance it has to the tow point now.
  void AttachTo(Car& car);
  void Detach();
  Car* car() const { return car_.get(); }
  bool attached() const { return car_.get() != nullptr; }

  void OnPhysicsStep() override;

 private:
  Ref<Car> car_;
  float length_ = 0.0f;  // from the origin to the tow point, on the ground
};

enum class ChaseMode : int { ThirdPerson = 0, Wheel = 1, Fixed = 2, Top = 3 };
template <>
struct EnumRange<ChaseMode> {
  static constexpr int64_t min = 0, max = 3;
};
const char* ChaseModeName(ChaseMode mode);

class ChaseCamera : public Component {
  ROADHAUL_COMPONENT(ChaseCamera)
 public:
  static void Describe(TypeBuilder<ChaseCamera>& t);

  ChaseMode mode = ChaseMode::ThirdPerson;
  float distance = 9.51f;
  float height = 3.71f;
  float pitchAngle = 4.62f;  // degrees, down
  bool occlusion = false;
  Ref<Car> car;              // the followed car
  float followRate = 6.0f;   // easing of position and rotation

  void OnLateFrame() override;
  // Where the camera wants to be for the current mode (position, rotation).
  void Goal(Vec3& position, Quat& rotation) const;
};

// A rotation whose forward (+Z) points along `direction` (up stays up).
Quat LookAlong(const Vec3& direction);
// The horizontal part of a direction, normalised (zero stays zero).
Vec3 Flat(const Vec3& v);

}  // namespace eng
