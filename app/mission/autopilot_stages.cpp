/*
 * Plays the middle stages of levels 2, 3 and 4 with button taps and slider drags, running the
 * session's frames between them. PlayStage picks the routine for the level, and the routine works
 * through a Hands object bound to the session, the mission handle and the caller's error string. A
 * step reports its milestone after its effect has been seen in the scene, and the first step that
 * fails ends the stage with a reason in that string. Waits and drags test the mission handle
 * before they look at scene objects, because any frame may replace the scene.
 */
#include "app/mission/autopilot_stages.h"

#include <algorithm>
#include <cmath>

#include "app/harness/session.h"
#include "app/mission/autopilot_mission.h"
#include "engine/engine.h"
#include "engine/services/services.h"
#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "gameplay/stations.h"
#include "stand_ins/machine_rig.h"
#include "state/keys.h"

namespace app {
namespace {

// The paint and rim the autopilot picks in the garage.
constexpr int kPaint = 2;
// Both numbers become part of the binding text that is looked up, "Gameplay.BodeTexture 2" and
// "Gameplay.Wheel 1", so a button with exactly that argument has to exist.
constexpr int kRim = 1;

// Keeps its own copy of the mission handle but only references to the session and the error
// string, so both must outlive it.
class Hands {
 public:
  Hands(Session& s, const eng::Ref<Gameplay>& g, std::string& error) : s_(s), g_(g), error_(error) {}

  // Returns false so that callers can fail in one statement. When the mission has gone, the given
  // reason would only be a symptom, so it is replaced.
  bool Fail(const std::string& why) {
    error_ = StillRunning(g_) ? why : "the scene changed";
    return false;
  }

  // Frames until `done`, at most `seconds` of game time.
  template <class F>
  bool Until(double seconds, F&& done) {
    const double end = s_.world().gameTime() + seconds;
    while (StillRunning(g_) && !s_.quitting()) {
      // Tested before the deadline, so a condition that comes true on the last frame still counts.
      if (done()) return true;
      if (s_.world().gameTime() >= end) return false;
      s_.Frames(1);
    }
    return false;
  }

  bool Tap(const std::string& binding, double waitSeconds) {
    std::string why;
    const bool on = Until(waitSeconds, [&] { return Visible(binding); });
    // Two failures are kept apart: the button never showed, or it showed and TapBound gave its own
    // reason for not pressing it.
    if (!on || !TapBound(s_, binding, why)) return Fail(on ? why : "no " + binding + " button came on screen");
    return true;
  }

  // Drags the slider toward `target` at `rate` units per game second, one step a frame, until it
  // gets there or `stop` holds. False when the slider cannot be dragged (not on screen, locked).
  template <class F>
  bool Drag(eng::Slider& slider, float target, float rate, F&& stop) {
    while (StillRunning(g_) && !s_.quitting()) {
      // Reaching the target and being stopped both return true, so a caller that needs to know
      // which one happened must test its condition again.
      if (stop()) return true;
      const float gap = target - slider.value;
      if (gap == 0.0f) return true;
      // At rate 0.4 and a frame of 0.02 s the step is 0.008. The floor keeps the slider moving on
      // a frame whose delta is zero.
      const float step = rate * std::max(s_.world().deltaTime(), 1e-3f);
      // The last step lands on the target itself, which lets the exact comparison with zero above
      // end the loop.
      if (!slider.DragTo(std::abs(gap) <= step ? target : slider.value + std::copysign(step, gap))) return false;
      s_.Frames(1);
    }
    return false;
  }
  bool Drag(eng::Slider& slider, float target, float rate) {
    return Drag(slider, target, rate, [] { return false; });
  }

  // Swings the machine until its grab points at `where` and stands still there.
  bool SwingTo(eng::Slider& swing, const eng::MachineRig& rig, const eng::Vec3& where, float span) {
    const eng::Vec3 d = where - rig.object().position();
    // Bearing seen from the machine, ignoring height: 0 along +z, 90 along +x, so an offset of (1,
    // 0, 1) gives 45.
    const float want = glm::degrees(std::atan2(d.x, d.z));
    float last = rig.GrabBearing();
    const double end = s_.world().gameTime() + 60;
    while (StillRunning(g_) && s_.world().gameTime() < end) {
      // Wrapped to the short way round: a wanted 170 against a bearing of -170 gives 340, which
      // becomes -20.
      float error = want - rig.GrabBearing();
      while (error > 180.0f) error -= 360.0f;
      while (error < -180.0f) error += 360.0f;
      const float moved = std::abs(rig.GrabBearing() - last);
      last = rig.GrabBearing();
      // Being on the mark is not enough, since the grab may be swinging through it; it must also
      // have hardly moved since the last look.
      if (std::abs(error) < 0.5f && moved < 0.02f) return true;
      // The step shrinks near the mark. With a span of 170, an error of 34 degrees or more moves
      // the full 1% of the slider's maximum per frame, and 17 degrees moves 0.5%.
      const float step = std::clamp(error / span * 0.05f, -0.01f, 0.01f) * swing.maxValue;
      if (!swing.DragTo(swing.value + step)) return Fail("the swing slider cannot be dragged");
      s_.Frames(1);
    }
    return Fail("the grab did not come over its mark");
  }

 private:
  bool Visible(const std::string& binding) {
    for (eng::Button* b : s_.world().FindComponents<eng::Button>())
      if (b->ActiveAndEnabled() && b->interactable)
        for (const eng::Binding& on : b->onClick.items())
          if (on.ToString() == binding) return true;
    return false;
  }

  Session& s_;
  eng::Ref<Gameplay> g_;
  std::string& error_;
};

// Each tap waits for its own button, so the garage's progress sets the pace. Tap fills in the
// error itself; a bare Until does not, hence the explicit Fail at the end.
bool Garage(Session& s, const eng::Ref<Gameplay>& g, const MilestoneFn& milestone, std::string& error) {
  Hands hands(s, g, error);
  if (!hands.Tap("Gameplay.Wash", 10)) return false;
  milestone("washing");
  if (!hands.Tap("Gameplay.BodeTexture " + std::to_string(kPaint), 15)) return false;
  milestone("paint " + std::to_string(kPaint) + " chosen");
  if (!hands.Tap("Gameplay.ColorSave", 5)) return false;
  milestone("painting");
  if (!hands.Tap("Gameplay.Wheel " + std::to_string(kRim), 15)) return false;
  milestone("rim " + std::to_string(kRim) + " chosen");
  if (!hands.Tap("Gameplay.AfterRim", 5)) return false;
  milestone("rims fitted");
  if (!hands.Until(20, [&] { return g->Truck.Main_Player->activeSelf() && g->Truck.Ui->activeSelf(); }))
    return hands.Fail("the truck did not come out of the garage");
  milestone("out of the garage");
  return true;
}

eng::MachineRig* RigOf(eng::Component& station) { return station.Get<eng::MachineRig>(); }

bool Crane(Session& s, const eng::Ref<Gameplay>& g, const MilestoneFn& milestone, std::string& error) {
  Hands hands(s, g, error);
  eng::Slider& start = *g->Other.Slidres[0]->Child(0).Get<eng::Slider>();
  if (!hands.Drag(start, start.maxValue, 1.0f)) return hands.Fail("the crane's start slider cannot be dragged");
  // The crane's component is looked for only after the start slider is at its end, and gets 2 s to
  // appear.
  if (!hands.Until(2, [&] { return s.world().FindComponent<Cylinderaa>() != nullptr; }))
    return hands.Fail("the crane did not come on");
  const eng::Ref<Cylinderaa> crane = s.world().FindComponent<Cylinderaa>();
  const eng::Ref<eng::MachineRig> rig = RigOf(*crane);
  if (!rig) return hands.Fail("the crane has no rig");
  eng::SceneObject& panel = *g->Other.Slidres[1];
  eng::Slider& swing = *panel.Child(0).Get<eng::Slider>();
  eng::Slider& hoist = *panel.Child(1).Get<eng::Slider>();
  milestone("crane on");
  for (int i = 0; i < 3; ++i) {
    AA& cyl = crane->Cyc[i];
    const std::string n = std::to_string(i + 1);
    if (!hands.SwingTo(swing, *rig, cyl.Park[0]->position(), 170.0f)) return false;
    // The drag also succeeds at the bottom of the hoist, so the second test tells a pick-up from a
    // miss.
    if (!hands.Drag(hoist, hoist.minValue, 0.4f, [&] { return cyl.Cylind[1]->activeSelf(); }) ||
        !cyl.Cylind[1]->activeSelf())
      return hands.Fail("the hook did not reach cylinder " + n);
    milestone("cylinder " + n + " picked up");
    if (!hands.Drag(hoist, hoist.maxValue, 0.6f)) return hands.Fail("the hoist slider cannot be dragged");
    if (!hands.SwingTo(swing, *rig, cyl.Park[1]->position(), 170.0f)) return false;
    // Only growth over this count matters, so the drop is recognised whatever the counter held
    // before.
    const int before = crane->dropint;
    if (!hands.Drag(hoist, hoist.minValue, 0.4f, [&] { return crane && crane->dropint > before; }) || !crane ||
        crane->dropint == before)
      return hands.Fail("the hook did not reach the place of cylinder " + n);
    milestone("cylinder " + n + " loaded");
    // After the third cylinder the hoist is left down, as no further pick-up follows.
    if (i < 2 && !hands.Drag(hoist, hoist.maxValue, 0.6f)) return hands.Fail("the hoist slider cannot be dragged");
  }
  return true;
}

bool Excavator(Session& s, const eng::Ref<Gameplay>& g, const MilestoneFn& milestone, std::string& error) {
  Hands hands(s, g, error);
  const eng::Ref<Soil> soil = s.world().FindComponent<Soil>();
  if (!soil) return hands.Fail("the excavator is not there");
  const eng::Ref<eng::MachineRig> rig = RigOf(*soil);
  if (!rig) return hands.Fail("the excavator has no rig");
  eng::Slider& swing = *soil->sliders[0];
  eng::Slider& arm = *soil->sliders[1];
  if (!hands.Drag(swing, swing.maxValue, 0.8f)) return hands.Fail("the swing slider cannot be dragged");
  if (!hands.Until(2, [&] { return arm.ActiveAndEnabled(); })) return hands.Fail("the arm's panel did not come on");
  milestone("excavator on");
  // The swing slider's values over the heap and over the vehicle. From here on the routine only
  // waits for the slider to equal them and drags nothing but the arm.
  const float heap = soil->SliderValue[0].PickValue[0];
  const float over = soil->SliderValue[0].DropValue[0];
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    // Remembers the grab's position between calls. It is called last in each condition, so its
    // first call usually compares with an old position and one more frame is needed to settle.
    auto still = [&, last = rig->GrabPosition()]() mutable {
      const eng::Vec3 now = rig->GrabPosition();
      const bool settled = glm::length(now - last) < 0.002f;
      last = now;
      return settled;
    };
    // Over the heap with the arm free: lower the bucket into it.
    if (!hands.Until(20, [&] { return arm.interactable && soil->Parking[k]->activeSelf() && swing.value == heap && still(); }))
      return hands.Fail("the arm did not come over the heap for load " + n);
    // The result is ignored because the arm may lock during the drag; whether the bucket holds
    // soil decides instead.
    hands.Drag(arm, arm.minValue, 0.3f, [&] { return soil->Parking[3]->activeSelf() || !arm.interactable; });
    if (!hands.Until(2, [&] { return soil->SoilinCrane->activeSelf(); }))
      return hands.Fail("the bucket did not reach the heap for load " + n);
    milestone("load " + n + " scooped");
    // The station swings the arm over the vehicle: raise the bucket into its body.
    if (!hands.Until(15, [&] { return arm.interactable && swing.value == over && still(); }))
      return hands.Fail("the arm did not swing over the vehicle with load " + n);
    hands.Drag(arm, arm.maxValue, 0.2f, [&] { return !soil->Parking[3]->activeSelf(); });
    // The drag also ends at the top of the slider, so the marker is checked again.
    if (soil->Parking[3]->activeSelf()) return hands.Fail("the bucket did not reach the vehicle with load " + n);
    if (!hands.Until(5, [&] { return soil->truckSoil[k]->activeSelf(); }))
      return hands.Fail("load " + n + " was not emptied");
    milestone("load " + n + " emptied");
  }
  return true;
}

}  // namespace

bool PlayStage(Session& session, const eng::Ref<Gameplay>& g, int level, const MilestoneFn& milestone,
               std::string& error) {
  try {
    switch (level) {
      case 2: return Garage(session, g, milestone, error);
      case 3: return Crane(session, g, milestone, error);
      case 4: return Excavator(session, g, milestone, error);
      default: return true;  // level 1's cars are driven like the truck
    }
  } catch (const std::exception& e) {
    // An exception from a step becomes an ordinary failure, with its text as the reason.
    error = e.what();
    return false;
  }
}

}  // namespace app
