/*
 * Swaps the visible rim on all wheels in one call; the component enabled last is the one `ins`
 * refers to.
 */
#include "gameplay/wheel_change.h"

ROADHAUL_REGISTER(WheelChange)

void change::Describe(eng::RecordBuilder<change>& r) {
  r.Field("Wheels", &change::Wheels).Field("Particles", &change::Particles);
}

void WheelChange::Describe(eng::TypeBuilder<WheelChange>& t) {
  t.Static("ins", &WheelChange::ins);
  t.Field("Wheel", &WheelChange::Wheel);
  t.Op("ChangeWheel", &WheelChange::ChangeWheel);
}

void WheelChange::OnEnable() { ins = this; }

void WheelChange::ChangeWheel(int i) {
  for (change& wheel : Wheel) {
    // Off and on again restarts the effect.
    wheel.Particles->SetActive(false);
    for (auto& rim : wheel.Wheels) rim->SetActive(false);
    // Every rim is off by now, and `i` is not range-checked, so each wheel's list needs an entry
    // for it.
    wheel.Wheels[i]->SetActive(true);
    wheel.Particles->SetActive(true);
  }
}
