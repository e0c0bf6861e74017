/*
 * Turns drag events into goal angles and eases a camera's local rotation toward them. The handlers
 * only change the goals; the frame step alone moves the camera, so it goes on gliding after the
 * finger stops.
 */
#include "presentation/camera_move.h"

#include <algorithm>

ROADHAUL_REGISTER(CameraMove)

void CameraMove::Describe(eng::TypeBuilder<CameraMove>& t) {
  t.Field("MainCamera", &CameraMove::MainCamera)
      .Field("rotationSpeed", &CameraMove::rotationSpeed)
      .Field("smoothSpeed", &CameraMove::smoothSpeed)
      .Field("minX", &CameraMove::minX)
      .Field("maxX", &CameraMove::maxX)
      .Field("minY", &CameraMove::minY)
      .Field("maxY", &CameraMove::maxY)
      .Field("lastTouchPosition", &CameraMove::lastTouchPosition)
      .Field("targetX", &CameraMove::targetX)
      .Field("targetY", &CameraMove::targetY);
  t.Op("OnBeginDrag", &CameraMove::OnBeginDrag).Op("OnDrag", &CameraMove::OnDrag);
}

float CameraMove::NormalizeAngle(float angle) {
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

void CameraMove::OnFirstFrame() {
  if (!MainCamera) MainCamera = &eng::Ref<eng::Camera>(eng::Camera::Current())->object();
  const eng::Vec3 euler = MainCamera->localEulerAngles();
  // Angles may be read back as 350 for a slight upward tilt; as -10 they fit the signed limits.
  targetX = NormalizeAngle(euler.x);
  targetY = NormalizeAngle(euler.y);
}

void CameraMove::OnBeginDrag(const eng::UiEventData& data) {
  // Without this, the first step of a drag would be measured from where the last one ended.
  if (data.pointer) lastTouchPosition = data.position;
}

void CameraMove::OnDrag(const eng::UiEventData& data) {
  if (!data.pointer) return;
  const eng::Vec2 p = data.position;
  // Moving up 50 pixels at 0.2 lowers the pitch by 10 degrees.
  targetX = std::clamp(targetX - (p.y - lastTouchPosition.y) * rotationSpeed, minX, maxX);
  targetY = std::clamp(targetY + (p.x - lastTouchPosition.x) * rotationSpeed, minY, maxY);
  lastTouchPosition = p;
}

void CameraMove::OnFrame() {
  // The quaternion is rebuilt only for new angles; the initial zero angles already match the
  // identity.
  if (targetX != goalX_ || targetY != goalY_) {
    goalX_ = targetX;
    goalY_ = targetY;
    goal_ = eng::FromEulerDegrees(eng::Vec3(targetX, targetY, 0.0f));
  }
  const eng::Quat& goal = goal_;
  eng::SceneObject& camera = *MainCamera;
  // Capped so that a long frame lands on the goal and does not overshoot.
  const float k = std::min(eng::DeltaTime() * smoothSpeed, 1.0f);
  eng::Quat from = camera.localRotation();
  // A quaternion and its negative are the same rotation; the sign is chosen to blend the shorter
  // way.
  const eng::Quat to = glm::dot(from, goal) < 0.0f ? -goal : goal;
  camera.SetLocalRotation(glm::normalize(from * (1.0f - k) + to * k));
}
