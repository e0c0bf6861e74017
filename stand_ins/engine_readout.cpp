/*
 * Derives the reading from the car's speed alone and compares it with the last one shown before
 * touching the label.
 */
#include "stand_ins/engine_readout.h"

#include <charconv>
#include <cmath>

#include "stand_ins/vehicle.h"

namespace eng {

ROADHAUL_REGISTER(EngineReadout)

void EngineReadout::Describe(TypeBuilder<EngineReadout>& t) {
  t.Field("label", &EngineReadout::label).Field("idleRpm", &EngineReadout::idleRpm).Field("rpmPerKmh", &EngineReadout::rpmPerKmh);
}

int EngineReadout::Rpm() const {
  const Car* car = world().service<DriverInput>().driven.get();
  if (!car || !car->ActiveAndEnabled() || !car->engineRunning) return 0;
  const float rpm = idleRpm + std::abs(car->speed()) * rpmPerKmh;
  // With the defaults, a speed of 33 gives 2780, then 55.6 steps, rounded to 56: 2800.
  return static_cast<int>(std::lround(rpm / 50.0f)) * 50;
}

void EngineReadout::OnFrame() {
  const int rpm = Rpm();
  // shown_ starts at -1, no multiple of 50, so the first frame writes even a 0.
  if (rpm == shown_) return;
  shown_ = rpm;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, rpm).ptr;
  label->SetText(std::string(digits, end));
}

}  // namespace eng
