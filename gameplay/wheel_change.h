#pragma once
// The rim switcher on a vehicle model: every wheel holds one rim model per rim, and the chosen
// rim is the only one shown. The garage shop of the menu and the in-mission garage both use the
// live one, `WheelChange.ins`.

#include "engine/engine.h"
#include "state/statics.h"

// One wheel: its rim models in rim order, and the effect restarted at each change.
struct change {
  eng::List<eng::Ref<eng::SceneObject>> Wheels;
  eng::Ref<eng::SceneObject> Particles;
  static void Describe(eng::RecordBuilder<change>& r);
};

class WheelChange : public eng::Component {
  ROADHAUL_COMPONENT(WheelChange)
 public:
  static void Describe(eng::TypeBuilder<WheelChange>& t);

  static inline eng::Ref<WheelChange>& ins = statics::wheelChange;
  eng::List<change> Wheel;

  void OnEnable() override;
  // Shows rim model i on every wheel, restarting each wheel's effect.
  void ChangeWheel(int i);
};
