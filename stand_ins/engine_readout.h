#pragma once
// The driving interface's engine-speed readout: a label showing the engine speed (rpm, in steps
// of 50) of the car the driver's hands are on; 0 with the engine off or no car driven. It writes
// the label only when the reading changes, and allocates nothing per frame.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/services/ui.h"

namespace eng {

class EngineReadout : public Component {
  ROADHAUL_COMPONENT(EngineReadout)
 public:
  static void Describe(TypeBuilder<EngineReadout>& t);

  Ref<Text> label;
  float idleRpm = 800.0f;
  float rpmPerKmh = 60.0f;

  // The reading for the car driven now.
  int Rpm() const;
  void OnFrame() override;

 private:
  int shown_ = -1;
};

}  // namespace eng
