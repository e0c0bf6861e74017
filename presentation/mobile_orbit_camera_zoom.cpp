/*
 * Orbits a target by touch with two distances: `pinchDistance` is what the player has chosen, and
 * `currentDistance` is the eased one the camera stands at. A resting finger only swaps the goal of
 * that easing, so the chosen distance is still there when the hold ends. Each late frame handles
 * touches first, then places the camera and fades the images from the resulting state.
 */
#include "presentation/mobile_orbit_camera_zoom.h"

#include <algorithm>

#include "presentation/camera_move.h"
#include "presentation/orbit_touch.h"

ROADHAUL_REGISTER(MobileOrbitCameraZoom)

void MobileOrbitCameraZoom::Describe(eng::TypeBuilder<MobileOrbitCameraZoom>& t) {
  t.Field("target", &MobileOrbitCameraZoom::target)
      .Field("touchSensitivity", &MobileOrbitCameraZoom::touchSensitivity)
      .Field("pinchZoomSpeed", &MobileOrbitCameraZoom::pinchZoomSpeed)
      .Field("minZoomDistance", &MobileOrbitCameraZoom::minZoomDistance)
      .Field("maxZoomDistance", &MobileOrbitCameraZoom::maxZoomDistance)
      .Field("holdDuration", &MobileOrbitCameraZoom::holdDuration)
      .Field("dragThreshold", &MobileOrbitCameraZoom::dragThreshold)
      .Field("holdZoomDistance", &MobileOrbitCameraZoom::holdZoomDistance)
      .Field("transitionSpeed", &MobileOrbitCameraZoom::transitionSpeed)
      .Field("imagesToFade", &MobileOrbitCameraZoom::imagesToFade)
      .Field("transparentAlpha", &MobileOrbitCameraZoom::transparentAlpha)
      .Field("fadeSpeed", &MobileOrbitCameraZoom::fadeSpeed)
      .Field("currentDistance", &MobileOrbitCameraZoom::currentDistance)
      .Field("pinchDistance", &MobileOrbitCameraZoom::pinchDistance)
      .Field("currentX", &MobileOrbitCameraZoom::currentX)
      .Field("currentY", &MobileOrbitCameraZoom::currentY)
      .Field("isHolding", &MobileOrbitCameraZoom::isHolding)
      .Field("holdTimer", &MobileOrbitCameraZoom::holdTimer)
      .Field("touchStartPosition", &MobileOrbitCameraZoom::touchStartPosition)
      .Field("isDragging", &MobileOrbitCameraZoom::isDragging);
}

void MobileOrbitCameraZoom::OnFirstFrame() {
  input_ = &world().service<eng::TouchInput>();
  ui_ = &world().service<eng::UiInput>();
  // Both distances start equal, so the camera does not zoom by itself on the first frame.
  if (target) currentDistance = pinchDistance = glm::length(object().position() - target->position());
  // Keep the direction the camera was placed with. The pitch is read back in 0..360; as such a
  // camera tilted up a little (350) would be clamped to 60 and drop to a steep look down, so it
  // is taken as the signed angle (-10) it stands for.
  const eng::Vec3 euler = object().eulerAngles();
  currentX = euler.y;
  currentY = CameraMove::NormalizeAngle(euler.x);
}

void MobileOrbitCameraZoom::OnLateFrame() {
  if (!target || !input_) return;
  const float dt = eng::DeltaTime();
  HandleTouches(dt);
  Place(dt);
  Fade(dt);
}

void MobileOrbitCameraZoom::HandleTouches(float dt) {
  const eng::TouchInput& input = *input_;
  const int count = input.touchCount();
  if (count == 2) {
    const float gap = orbit::GapChange(input.GetTouch(0), input.GetTouch(1));
    // A positive gap change shortens the distance: 40 at speed 0.5 in a frame of 0.02 takes off
    // 0.4. Clamping the stored value lets the opposite pinch act at once.
    pinchDistance = std::clamp(pinchDistance - gap * pinchZoomSpeed * dt, minZoomDistance, maxZoomDistance);
  } else if (count == 1) {
    const eng::Touch& touch = input.GetTouch(0);
    if (ui_->IsPointerOverUi(touch.fingerId)) return;
    switch (touch.phase) {
      case eng::TouchPhase::Began:
        isDragging = false;
        holdTimer = 0.0f;
        touchStartPosition = touch.position;
        break;
      case eng::TouchPhase::Moved:
        // Set once the finger is beyond the threshold and kept until the touch ends, even if the
        // finger returns to its start.
        if (!isDragging && glm::length(touch.position - touchStartPosition) > dragThreshold) isDragging = true;
        if (isDragging) {
          currentX += touch.deltaPosition.x * touchSensitivity * dt;
          currentY -= touch.deltaPosition.y * touchSensitivity * dt;
        }
        break;
      case eng::TouchPhase::Stationary:
        break;
      case eng::TouchPhase::Ended:
      case eng::TouchPhase::Canceled:
        isDragging = false;
        holdTimer = 0.0f;
        isHolding = false;
        break;
    }
    if (isDragging) {
      // Dragging cancels a hold and restarts its timer, so the two states exclude each other here.
      holdTimer = 0.0f;
      isHolding = false;
    } else {
      // Adds up frame time: a duration of 0.5 is reached after about 25 frames of 0.02.
      holdTimer += dt;
      if (holdTimer >= holdDuration) isHolding = true;
    }
  } else if (count == 0) {
    // Also clears the state when the lift happened over the interface, where the early return
    // skips the phases.
    isHolding = false;
    isDragging = false;
    holdTimer = 0.0f;
  }
}

void MobileOrbitCameraZoom::Place(float dt) {
  currentY = std::clamp(currentY, kMinPitch, kMaxPitch);
  // The hold distance is used as it is; the pinch limits do not apply to it.
  const float goal = isHolding ? holdZoomDistance : pinchDistance;
  currentDistance = eng::Ease(currentDistance, goal, transitionSpeed, dt);
  const eng::Quat rotation = orbit::Rotation(currentY, currentX);
  eng::SceneObject& self = object();
  // Rotation follows the finger without easing, and the position is computed from that same
  // rotation, so only the distance lags behind.
  self.SetRotation(rotation);
  self.SetPosition(orbit::Position(target->position(), rotation, currentDistance));
}

void MobileOrbitCameraZoom::Fade(float dt) {
  // The images fade during a drag only; a hold leaves them at full alpha.
  const float goal = isDragging ? transparentAlpha : 1.0f;
  for (const eng::Ref<eng::Image>& image : imagesToFade)
    if (image) image->color.a = eng::Ease(image->color.a, goal, fadeSpeed, dt);
}
