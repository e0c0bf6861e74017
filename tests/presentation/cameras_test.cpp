// The touch orbit cameras and the camera sway, on a target and a camera of their own.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/services/services.h"
#include "presentation/camera_move.h"
#include "presentation/mobile_orbit_camera.h"
#include "presentation/mobile_orbit_camera_zoom.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Orbit : ::testing::Test {
  void SetUp() override {
    target = &world.CreateObject("Target");
    target->SetPosition({0, 1, 0});
    camera = &world.CreateObject("Camera");
    camera->SetPosition({0, 1, -30});  // 30 from the target
    for (int i = 0; i < 3; ++i) {
      presets.push_back(&world.CreateObject("View" + std::to_string(i)));
      presets.back()->SetPosition({10.0f * (i + 1), 5, 0});
    }
    image = &world.CreateObject("Hint").Add<eng::Image>();
    text = &world.CreateObject("Label").Add<eng::Text>();
    button = &world.CreateObject("Button").Add<eng::Button>();
    button->screenRect = eng::Rect{0, 0, 100, 100};
  }
  MobileOrbitCamera& Free() {
    auto& c = camera->Add<MobileOrbitCamera>();
    c.target = target;
    for (auto* p : presets) c.specificViewTransforms.push_back(p);
    c.imagesToFade = {image, nullptr};
    c.textfade = {text};
    return c;
  }
  MobileOrbitCameraZoom& Zoom() {
    auto& c = camera->Add<MobileOrbitCameraZoom>();
    c.target = target;
    c.imagesToFade = {image, nullptr};
    return c;
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world.Frame(dt);
  }
  float Distance() const { return glm::length(camera->position() - target->position()); }
  eng::TouchInput& input() { return world.service<eng::TouchInput>(); }

  eng::World world;
  eng::SceneObject* target = nullptr;
  eng::SceneObject* camera = nullptr;
  std::vector<eng::SceneObject*> presets;
  eng::Image* image = nullptr;
  eng::Text* text = nullptr;
  eng::Button* button = nullptr;
};

TEST_F(Orbit, TheFreeCameraClampsItsStartDistanceOnTheFirstFrameTheZoomVariantKeepsIt) {
  MobileOrbitCamera& free = Free();
  Frames(1);
  EXPECT_FLOAT_EQ(free.distance, 15.0f);

  free.SetEnabled(false);
  camera->SetPosition({0, 1, -30});
  MobileOrbitCameraZoom& zoom = Zoom();
  Frames(30);
  EXPECT_FLOAT_EQ(zoom.pinchDistance, 30.0f);
  EXPECT_NEAR(Distance(), 30.0f, 1e-3f);
}

TEST_F(Orbit, PitchIsKeptWithinEachCamerasLimitsAndYawIsFree) {
  struct Case {
    float set, freeGets, zoomGets;
  };
  const Case cases[] = {{80, 60, 60}, {-10, -5, -10}, {-20, -5, -14}, {30, 30, 30}};
  MobileOrbitCamera& free = Free();
  Frames(1);
  for (const Case& c : cases) {
    free.currentY = c.set;
    free.currentX = 725;
    Frames(1);
    EXPECT_FLOAT_EQ(free.currentY, c.freeGets);
    EXPECT_FLOAT_EQ(free.currentX, 725);
  }
  free.SetEnabled(false);
  MobileOrbitCameraZoom& zoom = Zoom();
  Frames(1);
  for (const Case& c : cases) {
    zoom.currentY = c.set;
    Frames(1);
    EXPECT_FLOAT_EQ(zoom.currentY, c.zoomGets);
  }
}

TEST_F(Orbit, PresetViewsGlideInAndTheHoldViewLastsOnlyWhileAFingerIsDown) {
  MobileOrbitCamera& free = Free();
  Frames(1);
  free.GoToSpecificView3();
  Frames(240);  // persists without touches, and the camera glides onto the preset
  EXPECT_EQ(free.activeViewIndex, 2);
  EXPECT_NEAR(glm::length(camera->position() - presets[2]->position()), 0.0f, 1e-3f);
  EXPECT_NEAR(image->color.a, free.transparentAlpha, 1e-3f);
  EXPECT_NEAR(text->color.a, free.transparentAlpha, 1e-3f);

  // A quick tap on view 2 or 3 changes nothing.
  input().Press(0, {900, 500});
  Frames(5);
  input().Release(0);
  Frames(2);
  EXPECT_EQ(free.activeViewIndex, 2);

  // View 1 (the hold view) ends at the first frame without a touch.
  free.GoToSpecificView1();
  EXPECT_EQ(free.activeViewIndex, 0);
  Frames(1);
  EXPECT_EQ(free.activeViewIndex, -1);

  // A tap begun while the hold view shows returns to free orbit when the finger lifts.
  free.GoToSpecificView1();
  input().Press(0, {900, 500});
  Frames(1);
  EXPECT_TRUE(free.wasHoldViewActive);
  Frames(5);
  EXPECT_EQ(free.activeViewIndex, 0);
  input().Release(0);
  Frames(1);
  EXPECT_EQ(free.activeViewIndex, -1);
  Frames(120);
  EXPECT_NEAR(image->color.a, 1.0f, 1e-3f);
}

TEST_F(Orbit, ARestingFingerShowsTheHoldViewAndADragReturnsToFreeOrbit) {
  MobileOrbitCamera& free = Free();
  Frames(1);
  input().Press(0, {900, 500});
  Frames(29);  // 29 frames: just under half a second
  EXPECT_EQ(free.activeViewIndex, -1);
  Frames(2);
  EXPECT_EQ(free.activeViewIndex, 0);
  EXPECT_TRUE(free.wasHoldViewActive);
  input().MoveTo(0, {915, 500});  // 15 pixels: not yet a drag
  Frames(1);
  EXPECT_EQ(free.activeViewIndex, 0);
  input().MoveTo(0, {960, 470});  // now beyond 20: a drag that orbits
  Frames(1);
  EXPECT_EQ(free.activeViewIndex, -1);
  EXPECT_TRUE(free.isDragging);
  EXPECT_NEAR(free.currentX, 45 * 10 * kFrame, 1e-4f);
  EXPECT_NEAR(free.currentY, 30 * 10 * kFrame, 1e-4f);
  input().Release(0);
  Frames(1);
  EXPECT_FALSE(free.isDragging);
}

TEST_F(Orbit, AFrameWhoseTimeAloneReachesTheHoldDurationIsAHoldEvenAsTheTouchBeginsOrEnds) {
  MobileOrbitCamera& free = Free();
  free.holdDuration = 0.25f;
  Frames(1);
  input().Press(0, {900, 500});
  Frames(1, 0.3);  // the Began frame
  EXPECT_EQ(free.activeViewIndex, 0);
  input().Release(0);
  Frames(1, 0.3);  // the Ended frame: back to free orbit, then held again by the frame's time
  EXPECT_EQ(free.activeViewIndex, 0);
  Frames(1);
  EXPECT_EQ(free.activeViewIndex, -1);
}

TEST_F(Orbit, AnIndexBeyondThePresetsOrAMissingPresetOrbitsWithTheWidgetsFaded) {
  MobileOrbitCamera& free = Free();
  free.specificViewTransforms[1] = nullptr;
  Frames(1);
  for (int index : {1, 7}) {
    free.activeViewIndex = index;
    Frames(240);
    EXPECT_EQ(free.activeViewIndex, index);
    EXPECT_NEAR(Distance(), 15.0f, 1e-2f);  // the orbit pose at yaw 0, pitch 0
    EXPECT_NEAR(camera->position().z, -15.0f, 1e-2f);
    EXPECT_NEAR(image->color.a, free.transparentAlpha, 1e-3f);
  }
}

// Two fingers, one of them on the button, moving apart by 100 pixels a frame.
void Pinch(eng::TouchInput& in, float gap) {
  in.MoveTo(0, {50, 50});
  in.MoveTo(1, {50 + gap, 50});
}

TEST_F(Orbit, APinchWithAFingerOnAButtonIsIgnoredByTheFreeCameraButZoomsTheOther) {
  camera->SetPosition({0, 1, -10});
  MobileOrbitCamera& free = Free();
  Frames(1);
  input().Press(0, {50, 50});
  input().Press(1, {450, 50});
  Frames(1);
  Pinch(input(), 500);
  Frames(1);
  EXPECT_FLOAT_EQ(free.distance, 10.0f);
  free.SetEnabled(false);
  input().Release(0);
  input().Release(1);
  Frames(2);

  MobileOrbitCameraZoom& zoom = Zoom();
  Frames(1);
  EXPECT_NEAR(zoom.pinchDistance, 10.0f, 1e-3f);
  input().Press(0, {50, 50});
  input().Press(1, {450, 50});
  Frames(1);
  Pinch(input(), 500);  // spreading the fingers moves the zoom camera away
  Frames(1);
  EXPECT_NEAR(zoom.pinchDistance, 10.0f + 100 * 0.5f * kFrame, 1e-4f);
  zoom.pinchZoomSpeed = 10;
  Pinch(input(), 10);  // closing brings it in, no nearer than minZoomDistance
  Frames(1);
  EXPECT_FLOAT_EQ(zoom.pinchDistance, 2.0f);
}

TEST_F(Orbit, TheFreeCameraPinchIsTheOtherWayRoundAndClampedAtPlacement) {
  camera->SetPosition({0, 1, -10});
  MobileOrbitCamera& free = Free();
  Frames(1);
  input().Press(0, {800, 500});
  input().Press(1, {1200, 500});
  Frames(1);
  input().MoveTo(1, {1100, 500});  // closing by 100 moves the camera away
  Frames(1);
  EXPECT_NEAR(free.distance, 10.0f + 100 * 0.5f * kFrame, 1e-4f);
}

TEST_F(Orbit, AHoldGlidesTheZoomCameraInAndADragEndsTheCloseUpAtOnce) {
  camera->SetPosition({0, 1, -10});
  MobileOrbitCameraZoom& zoom = Zoom();
  Frames(1);
  input().Press(0, {900, 500});
  Frames(40);
  EXPECT_TRUE(zoom.isHolding);
  Frames(120);
  EXPECT_NEAR(Distance(), zoom.holdZoomDistance, 1e-2f);
  input().MoveTo(0, {1000, 500});
  Frames(1);
  EXPECT_FALSE(zoom.isHolding);
  EXPECT_TRUE(zoom.isDragging);
  EXPECT_LT(image->color.a, 1.0f);  // dragging fades the hint
  const float near = Distance();
  Frames(5);
  EXPECT_GT(Distance(), near);  // gliding back out toward the pinch distance
  input().Release(0);
  Frames(240);
  EXPECT_NEAR(Distance(), 10.0f, 1e-2f);
  EXPECT_NEAR(image->color.a, 1.0f, 1e-3f);
}

TEST_F(Orbit, TheZoomCameraKeepsTheDirectionItWasPlacedWithEvenTiltedUp) {
  camera->SetPosition({0, 1, -10});
  camera->SetEulerAngles({350, 20, 0});  // a little up: read back as 350
  MobileOrbitCameraZoom& zoom = Zoom();
  Frames(1);
  EXPECT_NEAR(zoom.currentY, -10.0f, 1e-3f);
  EXPECT_NEAR(zoom.currentX, 20.0f, 1e-3f);
}

TEST(CameraMove, NormalizeAngleKeepsBothEnds) {
  const std::pair<float, float> cases[] = {{350, -10}, {540, 180}, {-540, -180}, {180, 180}, {-180, -180}, {725, 5}};
  for (auto [in, out] : cases) EXPECT_FLOAT_EQ(CameraMove::NormalizeAngle(in), out) << in;
}

struct Sway : ::testing::Test {
  eng::World world;
  eng::SceneObject& cam = world.CreateObject("Cab");
  static eng::UiEventData At(float x, float y) { return {true, 0, {x, y}, {0, 0}}; }
};

TEST_F(Sway, GoalsStartUnclampedFromTheCameraAndDragsMoveThemWithinTheLimits) {
  cam.Add<eng::Camera>();
  cam.SetLocalEulerAngles({350, 135, 0});
  auto& move = cam.Add<CameraMove>();  // no MainCamera: the current camera, this one
  world.Frame(kFrame);
  EXPECT_EQ(move.MainCamera.get(), &cam);
  EXPECT_NEAR(move.targetX, -10.0f, 1e-3f);
  EXPECT_NEAR(move.targetY, 135.0f, 1e-3f);

  move.OnDrag(At(10, 0));  // no begin: measured from (0, 0); the yaw is clamped at once
  EXPECT_FLOAT_EQ(move.targetY, 90.0f);
  EXPECT_NEAR(move.targetX, -10.0f, 1e-3f);
  move.OnBeginDrag(At(500, 500));
  move.OnDrag(At(400, 600));  // up 100 pixels: tilts up 20 degrees; left 100: yaw -20
  EXPECT_NEAR(move.targetX, -30.0f, 1e-3f);
  EXPECT_NEAR(move.targetY, 70.0f, 1e-3f);
  move.OnDrag(At(400, 1000));
  EXPECT_FLOAT_EQ(move.targetX, -30.0f);  // minX

  eng::UiEventData plain;  // not a pointer event: nothing changes
  move.OnBeginDrag(plain);
  move.OnDrag(plain);
  EXPECT_EQ(move.lastTouchPosition, eng::Vec2(400, 1000));
  EXPECT_FLOAT_EQ(move.targetX, -30.0f);

  for (int i = 0; i < 120; ++i) world.Frame(kFrame);
  const eng::Quat goal = eng::FromEulerDegrees({-30, 70, 0});
  EXPECT_NEAR(std::abs(glm::dot(cam.localRotation(), goal)), 1.0f, 1e-5f);
}

}  // namespace
