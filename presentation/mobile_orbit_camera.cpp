/*
 * Each late frame reads the touches, then moves the camera, then fades the overlay. The three
 * steps share `activeViewIndex`: -1 means orbiting and any other value a preset, so touches must
 * be handled first for the pose and the fade to agree within a frame. Orbit angles and distance
 * are kept while a preset shows, and the camera glides back to them afterwards.
 */
#include "presentation/mobile_orbit_camera.h"

#include <algorithm>

#include "presentation/orbit_touch.h"

ROADHAUL_REGISTER(MobileOrbitCamera)

void MobileOrbitCamera::Describe(eng::TypeBuilder<MobileOrbitCamera>& t) {
  t.Field("target", &MobileOrbitCamera::target)
      .Field("touchSensitivity", &MobileOrbitCamera::touchSensitivity)
      .Field("zoomSpeed", &MobileOrbitCamera::zoomSpeed)
      .Field("minZoomDistance", &MobileOrbitCamera::minZoomDistance)
      .Field("maxZoomDistance", &MobileOrbitCamera::maxZoomDistance)
      .Field("holdDuration", &MobileOrbitCamera::holdDuration)
      .Field("dragThreshold", &MobileOrbitCamera::dragThreshold)
      .Field("transitionSpeed", &MobileOrbitCamera::transitionSpeed)
      .Field("imagesToFade", &MobileOrbitCamera::imagesToFade)
      .Field("textfade", &MobileOrbitCamera::textfade)
      .Field("transparentAlpha", &MobileOrbitCamera::transparentAlpha)
      .Field("fadeSpeed", &MobileOrbitCamera::fadeSpeed)
      .Field("specificViewTransforms", &MobileOrbitCamera::specificViewTransforms)
      .Field("distance", &MobileOrbitCamera::distance)
      .Field("currentX", &MobileOrbitCamera::currentX)
      .Field("currentY", &MobileOrbitCamera::currentY)
      .Field("activeViewIndex", &MobileOrbitCamera::activeViewIndex)
      .Field("holdTimer", &MobileOrbitCamera::holdTimer)
      .Field("touchStartPosition", &MobileOrbitCamera::touchStartPosition)
      .Field("isDragging", &MobileOrbitCamera::isDragging)
      .Field("wasHoldViewActive", &MobileOrbitCamera::wasHoldViewActive);
  t.Op("GoToSpecificView1", &MobileOrbitCamera::GoToSpecificView1)
      .Op("GoToSpecificView2", &MobileOrbitCamera::GoToSpecificView2)
      .Op("GoToSpecificView3", &MobileOrbitCamera::GoToSpecificView3);
}

void MobileOrbitCamera::OnFirstFrame() {
  input_ = &world().service<eng::TouchInput>();
  ui_ = &world().service<eng::UiInput>();
  // Only the distance comes from where the camera was placed; the angles keep their field values,
  // so the camera glides to those on its first frames.
  if (target) distance = glm::length(object().position() - target->position());
}

void MobileOrbitCamera::OnLateFrame() {
  if (!target || !input_) return;
  const float dt = eng::DeltaTime();
  HandleTouches(dt);
  Place(dt);
  Fade(dt);
}

void MobileOrbitCamera::HandleTouches(float dt) {
  const eng::TouchInput& input = *input_;
  const eng::UiInput& ui = *ui_;
  const int count = input.touchCount();
  if (count == 2) {
    const eng::Touch& a = input.GetTouch(0);
    const eng::Touch& b = input.GetTouch(1);
    // One finger over the interface is enough to drop the whole pinch for this frame.
    if (ui.IsPointerOverUi(a.fingerId) || ui.IsPointerOverUi(b.fingerId)) return;
    distance += orbit::GapChange(a, b) * zoomSpeed * dt;
  } else if (count == 1) {
    const eng::Touch& touch = input.GetTouch(0);
    // Returns before the phase is read, so a lift over the interface is not seen here; the next
    // frame without touches does the reset.
    if (ui.IsPointerOverUi(touch.fingerId)) return;
    switch (touch.phase) {
      case eng::TouchPhase::Began:
        isDragging = false;
        holdTimer = 0.0f;
        touchStartPosition = touch.position;
        // Remembers that preset 0 was already showing when the finger came down, so that lifting
        // it ends that view.
        wasHoldViewActive = activeViewIndex == 0;
        break;
      case eng::TouchPhase::Moved:
        // With a threshold of 20, a finger 12 away from its start is still resting, and at 21 it
        // drags. Starting a drag leaves any preset; once started, it lasts even if the finger
        // comes back.
        if (!isDragging && glm::length(touch.position - touchStartPosition) > dragThreshold) {
          isDragging = true;
          activeViewIndex = -1;
        }
        if (isDragging) {
          // A move of 10 at sensitivity 10 in a frame of 0.02 turns the yaw by 2 degrees.
          currentX += touch.deltaPosition.x * touchSensitivity * dt;
          currentY -= touch.deltaPosition.y * touchSensitivity * dt;
        }
        break;
      case eng::TouchPhase::Stationary:
        break;
      case eng::TouchPhase::Ended:
      case eng::TouchPhase::Canceled:
        if (wasHoldViewActive) activeViewIndex = -1;
        isDragging = false;
        holdTimer = 0.0f;
        break;
    }
    if (isDragging) {
      holdTimer = 0.0f;
    } else {
      // Small moves below the threshold still count as resting. The hold also replaces presets 1
      // and 2, and the second test keeps it from being set again every frame.
      holdTimer += dt;
      if (holdTimer >= holdDuration && activeViewIndex != 0) {
        activeViewIndex = 0;
        wasHoldViewActive = true;
      }
    }
  } else if (count == 0) {
    // Only preset 0 ends when no finger is down; presets 1 and 2 stay.
    if (activeViewIndex == 0) activeViewIndex = -1;
    isDragging = false;
    wasHoldViewActive = false;
    holdTimer = 0.0f;
  }
}

void MobileOrbitCamera::Place(float dt) {
  // The clamped values are stored back, so pushing past a limit builds up no excess and a drag the
  // other way works at once.
  currentY = std::clamp(currentY, kMinPitch, kMaxPitch);
  distance = std::clamp(distance, minZoomDistance, maxZoomDistance);

  eng::Vec3 goalPosition;
  eng::Quat goalRotation;
  // A preset index outside the list, or a missing preset, falls back to the orbit pose.
  const eng::SceneObject* preset = nullptr;
  if (activeViewIndex >= 0 && activeViewIndex < specificViewTransforms.Count())
    preset = specificViewTransforms[activeViewIndex].get();
  if (preset) {
    goalPosition = preset->position();
    goalRotation = preset->rotation();
  } else {
    goalRotation = orbit::Rotation(currentY, currentX);
    goalPosition = orbit::Position(target->position(), goalRotation, distance);
  }
  eng::SceneObject& self = object();
  // Position and rotation are eased separately, which gives the same glide between orbit and
  // presets in either direction.
  self.SetPosition(eng::Ease(self.position(), goalPosition, transitionSpeed, dt));
  self.SetRotation(eng::Ease(self.rotation(), goalRotation, transitionSpeed, dt));
}

void MobileOrbitCamera::Fade(float dt) {
  // Depends on the index alone, so the overlay also fades when the preset is missing and the orbit
  // pose is used.
  const float goal = activeViewIndex == -1 ? 1.0f : transparentAlpha;
  for (const eng::Ref<eng::Image>& image : imagesToFade)
    if (image) image->color.a = eng::Ease(image->color.a, goal, fadeSpeed, dt);
  for (const eng::Ref<eng::Text>& text : textfade)
    if (text) text->color.a = eng::Ease(text->color.a, goal, fadeSpeed, dt);
}

// Clearing the flag keeps the lift of a finger already down from sending the newly chosen view
// back to orbit.
void MobileOrbitCamera::GoTo(int index) {
  activeViewIndex = index;
  wasHoldViewActive = false;
}
void MobileOrbitCamera::GoToSpecificView1() { GoTo(0); }
void MobileOrbitCamera::GoToSpecificView2() { GoTo(1); }
void MobileOrbitCamera::GoToSpecificView3() { GoTo(2); }
