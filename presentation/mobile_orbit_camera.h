#pragma once
// MobileOrbitCamera: on the camera's object, looks around `target` by touch. One finger dragged
// beyond `dragThreshold` orbits (yaw free, pitch -5..60 degrees); two fingers pinch the distance
// (kept in minZoomDistance..maxZoomDistance); a finger resting `holdDuration` shows the hold view,
// preset 0, until it lifts. GoToSpecificView1..3 (the preset buttons) glide to presets 0..2,
// which stay until a drag or a hold (preset 0 only until a frame without touches). Position and
// rotation glide toward their goals; while a preset is shown the overlay images and texts fade
// to `transparentAlpha`. Touches over the interface are ignored. Runs in the late step, after
// everything that moves the target.

#include "engine/engine.h"
#include "engine/services/services.h"

class MobileOrbitCamera : public eng::Component {
  ROADHAUL_COMPONENT(MobileOrbitCamera)
 public:
  static void Describe(eng::TypeBuilder<MobileOrbitCamera>& t);

  static constexpr float kMinPitch = -5.0f;
  static constexpr float kMaxPitch = 60.0f;

  eng::Ref<eng::SceneObject> target;
  float touchSensitivity = 10.0f;
  float zoomSpeed = 0.5f;
  float minZoomDistance = 2.0f;
  float maxZoomDistance = 15.0f;
  float holdDuration = 0.5f;
  float dragThreshold = 20.0f;
  float transitionSpeed = 5.0f;
  eng::List<eng::Ref<eng::Image>> imagesToFade;
  eng::List<eng::Ref<eng::Text>> textfade;
  float transparentAlpha = 0.1f;
  float fadeSpeed = 5.0f;
  eng::List<eng::Ref<eng::SceneObject>> specificViewTransforms;
  float distance = 0.0f;
  float currentX = 0.0f;
  float currentY = 0.0f;
  int activeViewIndex = -1;
  float holdTimer = 0.0f;
  eng::Vec2 touchStartPosition{0.0f};
  bool isDragging = false;
  bool wasHoldViewActive = false;

  void OnFirstFrame() override;
  void OnLateFrame() override;

  void GoToSpecificView1();
  void GoToSpecificView2();
  void GoToSpecificView3();

 private:
  void HandleTouches(float dt);
  // Found at start-up, which also marks it done: an object switched on by a timed sequence gets
  // its late step in that frame, before its start-up in the next.
  const eng::TouchInput* input_ = nullptr;
  const eng::UiInput* ui_ = nullptr;
  void Place(float dt);
  void Fade(float dt);
  void GoTo(int index);
};
