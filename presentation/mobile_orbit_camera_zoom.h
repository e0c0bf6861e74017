#pragma once
// MobileOrbitCameraZoom: on the camera's object, a free look around `target`. One finger dragged
// beyond `dragThreshold` orbits (yaw free, pitch -14..60 degrees); two fingers pinch the chosen
// distance (closing them brings the camera in, kept in minZoomDistance..maxZoomDistance, even
// when a finger is on a button); a finger resting `holdDuration` glides in to
// `holdZoomDistance` until it moves, lifts or a frame has no touch. Only the distance glides; the
// pose is set exactly each frame. While the player drags, the overlay images fade to
// `transparentAlpha`. Runs in the late step.

#include "engine/engine.h"
#include "engine/services/services.h"

class MobileOrbitCameraZoom : public eng::Component {
  ROADHAUL_COMPONENT(MobileOrbitCameraZoom)
 public:
  static void Describe(eng::TypeBuilder<MobileOrbitCameraZoom>& t);

  static constexpr float kMinPitch = -14.0f;
  static constexpr float kMaxPitch = 60.0f;

  eng::Ref<eng::SceneObject> target;
  float touchSensitivity = 10.0f;
  float pinchZoomSpeed = 0.5f;
  float minZoomDistance = 2.0f;
  float maxZoomDistance = 15.0f;
  float holdDuration = 0.5f;
  float dragThreshold = 20.0f;
  float holdZoomDistance = 2.5f;
  float transitionSpeed = 5.0f;
  eng::List<eng::Ref<eng::Image>> imagesToFade;
  float transparentAlpha = 0.1f;
  float fadeSpeed = 5.0f;
  float currentDistance = 0.0f;
  float pinchDistance = 0.0f;
  float currentX = 0.0f;
  float currentY = 0.0f;
  bool isHolding = false;
  float holdTimer = 0.0f;
  eng::Vec2 touchStartPosition{0.0f};
  bool isDragging = false;

  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  void HandleTouches(float dt);
  // Found at start-up, which also marks it done: an object switched on by a timed sequence gets
  // its late step in that frame, before its start-up in the next.
  const eng::TouchInput* input_ = nullptr;
  const eng::UiInput* ui_ = nullptr;
  void Place(float dt);
  void Fade(float dt);
};
