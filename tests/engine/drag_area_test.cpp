/*
 * Exercises drag areas, the parsing of event arguments, the swing component and the choice of
 * current camera. Each test builds its own World and, where time matters, advances it by hand with
 * Frame. In the drag test touches go into TouchInput, take effect at the next Frame and reach a
 * probe component through bindings that name an operation, so the recorded calls show both order
 * and contents.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/inspect/field_path.h"
#include "engine/services/services.h"
#include "engine/services/swing.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes down each drag event it is handed.
class DragProbe : public eng::Component {
  ROADHAUL_COMPONENT(DragProbe)
 public:
  // Bindings refer to these operations by name, so a method has to be listed here before a drag
  // list can call it.
  static void Describe(eng::TypeBuilder<DragProbe>& t) {
    t.Op("Begin", &DragProbe::Begin).Op("Drag", &DragProbe::Drag).Op("End", &DragProbe::End).Op("Ping", &DragProbe::Ping);
  }
  void Begin(const eng::UiEventData& e) { Note("begin", e); }
  void Drag(const eng::UiEventData& e) { Note("drag", e); }
  void End(const eng::UiEventData& e) { Note("end", e); }
  void Ping() { calls.push_back("ping"); }
  // Writes the position, then the change since the last frame, for example "drag 212,200 d7,0", so
  // one string comparison checks both.
  void Note(const char* what, const eng::UiEventData& e) {
    calls.push_back(std::string(what) + " " + eng::OpArg::Event(e).ToString() + " d" +
                    eng::OpArg::Float(e.delta.x).ToString() + "," + eng::OpArg::Float(e.delta.y).ToString());
  }
  std::vector<std::string> calls;
};
ROADHAUL_REGISTER(DragProbe)

eng::Binding Bind(DragProbe& p, const char* op) { return eng::Binding{eng::Ref<eng::Component>(&p), op, {}}; }

TEST(DragArea, ATouchOnTheAreaBeginsADragPastTheThresholdThenReportsEachMoveAndTheEnd) {
  eng::World world;
  auto& probe = world.CreateObject("Probe").Add<DragProbe>();
  auto& area = world.CreateObject("Look").Add<eng::DragArea>();
  area.screenRect = eng::Rect{100, 100, 400, 300};
  area.onBeginDrag.push_back(Bind(probe, "Begin"));
  area.onDrag.push_back(Bind(probe, "Drag"));
  area.onEndDrag.push_back(Bind(probe, "End"));
  area.onEndDrag.push_back(Bind(probe, "Ping"));  // an operation without an argument is simply called
  auto& input = world.service<eng::TouchInput>();

  input.Press(1, {700, 200});  // outside the area: not followed
  input.Press(0, {200, 200});
  world.Frame(kFrame);
  EXPECT_TRUE(world.service<eng::UiInput>().IsPointerOverUi(0));
  EXPECT_FALSE(world.service<eng::UiInput>().IsPointerOverUi(1));
  EXPECT_EQ(area.finger(), 0);
  input.MoveTo(0, {205, 200});  // under the 10-pixel threshold
  world.Frame(kFrame);
  // Now 12 pixels from the press, past the threshold. Begin and the first drag come in the same
  // frame, both with the change since the last frame: 212 - 205 = 7, not 12.
  input.MoveTo(0, {212, 200});
  world.Frame(kFrame);
  input.MoveTo(0, {600, 50});  // off the area: the drag goes on
  world.Frame(kFrame);
  world.Frame(kFrame);  // resting: no event
  input.Release(0);
  world.Frame(kFrame);
  // The move off the area gives 600 - 212 = 388 and 50 - 200 = -150. The two end bindings run in
  // the order they were added.
  const std::vector<std::string> want = {"begin 212,200 d7,0", "drag 212,200 d7,0", "drag 600,50 d388,-150",
                                         "end 600,50 d0,0", "ping"};
  EXPECT_EQ(probe.calls, want);
  EXPECT_EQ(area.finger(), -1);

  // A tap that never moves far enough is no drag; an area switched off follows nothing.
  probe.calls.clear();
  input.Press(0, {200, 200});
  world.Frame(kFrame);
  input.Release(0);
  world.Frame(kFrame);
  area.object().SetActive(false);
  input.Press(0, {200, 200});
  world.Frame(kFrame);
  input.MoveTo(0, {300, 300});
  world.Frame(kFrame);
  EXPECT_TRUE(probe.calls.empty());
}

TEST(DragArea, ScriptsAndScenesHandAUiEventAsAPointerPositionOrAsAPlainEvent) {
  eng::World world;
  eng::OpArg a;
  std::string error;
  ASSERT_TRUE(eng::ParseArg(world, eng::ArgKind::Event, "120.5,-3", a, error)) << error;
  EXPECT_TRUE(a.event.pointer);
  EXPECT_EQ(a.event.position, eng::Vec2(120.5f, -3.0f));
  ASSERT_TRUE(eng::ParseArg(world, eng::ArgKind::Event, "event", a, error));
  EXPECT_FALSE(a.event.pointer);
  // One number is not a position, and neither is a pair with a part that does not parse; both are
  // refused.
  EXPECT_FALSE(eng::ParseArg(world, eng::ArgKind::Event, "12", a, error));
  EXPECT_FALSE(eng::ParseArg(world, eng::ArgKind::Event, "1,x", a, error));
}

TEST(Swing, TurnsAboutItsAxisThereAndBackOncePerPeriodOnTopOfItsRestPose) {
  eng::World world;
  auto& arm = world.CreateObject("Arm");
  // A rest pose other than identity, so that replacing it instead of turning on top of it would
  // show up.
  arm.SetLocalEulerAngles({0, 90, 0});
  auto& swing = arm.Add<eng::Swing>();
  // Not of unit length, while the expected rotation below uses (0, 0, 1), so the length must not
  // affect the angle.
  swing.axis = {0, 0, 2};
  swing.fromAngle = -60;
  swing.toAngle = 60;
  swing.period = 2;
  struct Case {
    double at;  // seconds after the first frame
    float angle;
  };
  // With a period of 2 the angle is midway after 0.5 seconds, at the far end after 1 and back at
  // the start after 2; 3.0 wraps round to the same angle as 1.0.
  const Case cases[] = {{0.0, -60}, {0.5, 0}, {1.0, 60}, {1.5, 0}, {2.0, -60}, {3.0, 60}};
  world.Frame(0);  // first frame: the rest pose is taken, time 0
  double t = 0;
  for (const Case& c : cases) {
    while (t + 1e-9 < c.at) {
      world.Frame(0.25);
      t += 0.25;
    }
    EXPECT_NEAR(swing.Angle(), c.angle, 1e-3f) << c.at;
    const eng::Quat want = eng::FromEulerDegrees({0, 90, 0}) * glm::angleAxis(glm::radians(c.angle), eng::Vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared, not its sign.
    EXPECT_NEAR(std::abs(glm::dot(arm.localRotation(), want)), 1.0f, 1e-5f) << c.at;
  }
}

TEST(Camera, TheCurrentCameraIsTheFirstActiveEnabledOneInSceneOrder) {
  eng::World world;
  EXPECT_EQ(eng::Camera::Current(), nullptr);
  // Two earlier cameras are passed over, one for its inactive object and one for its disabled
  // component; Second loses to Main by order alone.
  auto& off = world.CreateObject("Off");
  off.Add<eng::Camera>();
  off.SetActive(false);
  auto& disabled = world.CreateObject("Disabled").Add<eng::Camera>();
  disabled.SetEnabled(false);
  auto& main = world.CreateObject("Main").Add<eng::Camera>();
  world.CreateObject("Second").Add<eng::Camera>();
  EXPECT_EQ(eng::Camera::Current(), &main);
}

}  // namespace
