#pragma once
// CameraMove: the player swings a camera by dragging over an interface area (a DragArea bound
// to OnBeginDrag and OnDrag). A drag sets goal pitch and yaw, `rotationSpeed` degrees per pixel,
// kept within minX..maxX and minY..maxY (dragging up tilts the view up); the camera's local
// rotation eases toward the goal every frame. The goals start from the camera's own angles,
// unclamped, and stay between drags. Handlers act on pointer events only.

#include "engine/engine.h"
#include "engine/services/services.h"

class CameraMove : public eng::Component {
  ROADHAUL_COMPONENT(CameraMove)
 public:
  static void Describe(eng::TypeBuilder<CameraMove>& t);

  eng::Ref<eng::SceneObject> MainCamera;
  float rotationSpeed = 0.2f;
  float smoothSpeed = 10.0f;
  float minX = -30.0f;
  float maxX = 60.0f;
  float minY = -90.0f;
  float maxY = 90.0f;
  eng::Vec2 lastTouchPosition{0.0f};
  float targetX = 0.0f;
  float targetY = 0.0f;

  void OnFirstFrame() override;
  void OnFrame() override;

  void OnBeginDrag(const eng::UiEventData& data);
  void OnDrag(const eng::UiEventData& data);

  // Into -180..180 (both ends kept).
  static float NormalizeAngle(float angle);

 private:
  // The goal rotation of the goal angles it was made from, remade when they change.
  float goalX_ = 0.0f, goalY_ = 0.0f;
  eng::Quat goal_ = eng::kIdentity;
};
