/*
 * Checks trigger contacts, the fixed physics step and rigid body motion, first with small scenes
 * and then by comparing two ways of finding contacts. In the second half a Play describes how to
 * build a scene and what to change before each step. Heard runs it in a new World and returns the
 * contact entries from the journal. A run with Afresh in the world gives the reference, and the
 * normal run must match it entry for entry, order included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "engine_fixture.h"

using namespace fixture;

namespace {

class Physics : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // Without the sphere flag the volume keeps its default shape and size, and the distances in the
  // tests below count on that being a unit box.
  eng::SceneObject& Volume(const std::string& name, const std::string& tag, eng::Vec3 at, bool sphere = false) {
    auto& o = world.CreateObject(name);
    o.SetTag(tag);
    o.SetPosition(at);
    auto& v = o.Add<eng::TriggerVolume>();
    if (sphere) {
      v.shape = eng::VolumeShape::Sphere;
      v.radius = 0.5f;
    }
    return o;
  }
  eng::World world;
};

TEST_F(Physics, ContactsReportEnterStayAndLeaveToBothObjects) {
  auto& truck = Volume("truck", "Player", {0, 0, 0});
  AddRecorder(truck, "truck");
  auto& pick = Volume("pick", "PickTrailer", {5, 0, 0});
  AddRecorder(pick, "pick");
  world.RunFor(0.1, kFrame);
  EXPECT_EQ(Count("truck:enter PickTrailer"), 0);  // five metres apart

  // Centres are now 0.5 apart, less than the width of 1 at which unit boxes stop overlapping.
  truck.SetPosition({4.5f, 0, 0});
  world.RunFor(0.1, kFrame);
  EXPECT_EQ(Count("truck:enter PickTrailer"), 1);
  EXPECT_EQ(Count("pick:enter Player"), 1);
  // A tenth of a second holds about five physics steps of 0.02 s, so several follow the one that
  // reported the enter.
  EXPECT_GT(Count("truck:stay PickTrailer"), 1);

  truck.SetPosition({20, 0, 0});
  world.RunFor(0.1, kFrame);
  EXPECT_EQ(Count("truck:leave PickTrailer"), 1);
  EXPECT_EQ(Count("pick:leave Player"), 1);
  // Still one: neither staying in touch nor leaving may report a second enter.
  EXPECT_EQ(Count("truck:enter PickTrailer"), 1);
}

TEST_F(Physics, TagsCompareWholeAndCaseSensitive) {
  auto& truck = Volume("truck", "Player", {0, 0, 0});
  AddRecorder(truck, "truck");
  Volume("a", "pickTrailer", {0.2f, 0, 0});
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(Count("truck:enter PickTrailer"), 0);
  EXPECT_EQ(Count("truck:enter pickTrailer"), 1);
  EXPECT_FALSE(truck.HasTag("player"));
  // A prefix of the tag is not a match either.
  EXPECT_FALSE(truck.HasTag("Play"));
}

TEST_F(Physics, ShapesOverlapByTheirRealGeometry) {
  // A rotated box: its corner reaches farther than its face.
  auto& box = Volume("box", "Box", {0, 0, 0});
  box.SetEulerAngles({0, 45, 0});
  // Unrotated, the box would reach 0.5 and the ball another 0.5, which is short of 1.1. Contact
  // here proves that the rotation counts.
  auto& ball = Volume("ball", "Ball", {1.1f, 0, 0}, true);
  AddRecorder(ball, "ball");
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(Count("ball:enter Box"), 1);  // corner at 0.707 + radius 0.5 > 1.1
  // Corner and radius reach 0.707 + 0.5 = 1.207, so at 1.3 the two are apart.
  ball.SetPosition({1.3f, 0, 0});
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(Count("ball:leave Box"), 1);
}

TEST_F(Physics, DeactivatedVolumeLeavesItsContactsAndTheActiveSideHearsIt) {
  auto& truck = Volume("truck", "Player", {0, 0, 0});
  AddRecorder(truck, "truck");
  // The door gets no Recorder, so the test hears the truck's side alone.
  auto& door = Volume("door", "Door", {0.5f, 0, 0});
  world.RunFor(0.05, kFrame);
  ASSERT_EQ(Count("truck:enter Door"), 1);
  door.SetActive(false);
  world.RunFor(0.05, kFrame);
  EXPECT_EQ(Count("truck:leave Door"), 1);
}

TEST_F(Physics, FixedStepIsTwoHundredthsOfAGameSecond) {
  struct Stepper : eng::Component {
    ROADHAUL_COMPONENT(Stepper)
   public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  auto& s = world.CreateObject("s").Add<Stepper>();
  world.RunFor(1.0, kFrame);
  // One second at 0.02 s a step is 50; the tolerance of one allows for where the last frame falls
  // against a step boundary.
  EXPECT_NEAR(s.steps, 50, 1);
  world.SetTimeScale(0.5f);
  s.steps = 0;
  world.RunFor(1.0, kFrame);
  // RunFor counts unscaled time: one second at scale 0.5 is half a game second, or 25 steps.
  EXPECT_NEAR(s.steps, 25, 1);
}

TEST_F(Physics, RigidBodyMovesByItsVelocitySlowedByDrag) {
  auto& o = world.CreateObject("trailer");
  auto& body = o.Add<eng::RigidBody>();
  body.velocity = {10, 0, 0};
  world.RunFor(1.0, kFrame);
  // Each 0.02 s step moves 0.2, so the tolerance of 0.3 allows one step more or fewer.
  EXPECT_NEAR(o.position().x, 10.0f, 0.3f);
  body.drag = 100;  // a parked trailer: stops at once
  body.velocity = {10, 0, 0};
  const float x = o.position().x;
  world.RunFor(1.0, kFrame);
  // A single undamped step would already move 0.2, so staying under 0.01 needs the drag to act
  // before the position changes.
  EXPECT_LT(o.position().x - x, 0.01f);
  body.kinematic = true;
  body.drag = 0;
  body.velocity = {10, 0, 0};
  world.RunFor(0.5, kFrame);
  // Drag is zero again, so it is the kinematic flag that must hold the body still. x dates from
  // before the drag run, so the limit covers both runs together.
  EXPECT_LT(o.position().x - x, 0.01f);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Kept contacts: a step tests again only what moved, came, went or changed shape. Each scene
// below plays twice, once as usual and once with every step testing every pair afresh (as after
// a script's field write); both must hear the same reports in the same order.

namespace {

using fixture::Journal;

// Makes every physics step test all pairs from scratch: the reference for the kept contacts.
class Afresh : public eng::Component {
  ROADHAUL_COMPONENT(Afresh)
 public:
  void OnPhysicsStep() override { world().FieldsWritten(); }
};

// Enables a volume when its object first touches something.
class EnableOnEnter : public eng::Component {
  ROADHAUL_COMPONENT(EnableOnEnter)
 public:
  eng::Ref<eng::TriggerVolume> target;
  void OnContactEnter(eng::SceneObject&) override {
    // Runs while contacts are being reported, so the set of live volumes changes in the middle of
    // a step. An unset or vanished target is skipped.
    if (target) target->SetEnabled(true);
  }
};

// Helpers for building and changing one world. Add uses the name for the object, its tag and its
// recorder's label, so entries read like "truck:enter door".
struct Stage {
  eng::World& world;
  eng::SceneObject& Add(const std::string& name, eng::Vec3 at, eng::SceneObject* parent = nullptr,
                        eng::Vec3 size = eng::Vec3(1.0f)) {
    auto& o = world.CreateObject(name, parent);
    o.SetTag(name);
    // Relative to the parent when one is given, otherwise the world position.
    o.SetLocalPosition(at);
    o.Add<eng::TriggerVolume>().size = size;
    fixture::AddRecorder(o, name);
    return o;
  }
  // The name must exist, as the result is dereferenced at once. Inactive objects have to be found
  // too, because the plays switch some back on by name.
  eng::SceneObject& Find(const std::string& name) { return *world.FindObject(name); }
  eng::TriggerVolume& VolumeOf(const std::string& name) { return *Find(name).Get<eng::TriggerVolume>(); }
};

// A scene script that is run more than once. Both callables must do the same on each run, so state
// kept between steps has to be reset at step 0.
struct Play {
  std::function<void(Stage&)> build;
  std::function<void(Stage&, int step)> act;  // before each step
  int steps;
};

// Plays the script in its own world and returns the contact reports in the order they were heard.
// The journal is cleared first, and read after the inner scope has destroyed the world.
std::vector<std::string> Heard(const Play& play, bool afresh) {
  Journal().clear();
  {
    eng::World world;
    Stage stage{world};
    // Has neither a volume nor a Recorder, so it adds no entries of its own to the result.
    if (afresh) world.CreateObject("afresh").Add<Afresh>();
    play.build(stage);
    for (int i = 0; i < play.steps; ++i) {
      play.act(stage, i);
      // The extra microsecond keeps rounding from leaving a frame just short of a step. Over the
      // longest play of 400 frames it adds up to 0.0004 s, far below the 0.02 s that would cause
      // an additional step.
      world.Frame(eng::Clock::kPhysicsStep + 1e-6);  // one step a frame
    }
  }
  std::vector<std::string> heard;
  // Life-cycle entries are dropped; the comparison is about contacts.
  for (const auto& e : Journal())
    if (e.find(":enter ") != std::string::npos || e.find(":stay ") != std::string::npos ||
        e.find(":leave ") != std::string::npos)
      heard.push_back(e);
  return heard;
}

int Times(const std::vector<std::string>& heard, const std::string& entry) {
  return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
}

TEST(KeptContacts, EachCaseHearsWhatAFreshTestHears) {
  struct Case {
    const char* name;
    Play play;
    std::vector<std::pair<std::string, int>> counts;  // entries and how often they are heard
  };
  const Case cases[] = {
      {"a truck that stops on a door keeps hearing stay",
       {[](Stage& s) {
          s.Add("truck", {-3, 0, 0});
          s.Add("door", {0, 0, 0});
        },
        [](Stage& s, int i) {
          // The truck stands at -1.8, -0.6 and 0.6 in steps 0 to 2 and then rests. Unit boxes
          // overlap below a distance of 1, so the enter falls in step 1 and the stays in steps 2
          // to 9, which makes 8.
          if (i < 3) s.Find("truck").SetPosition({-3.0f + 1.2f * static_cast<float>(i + 1), 0, 0});
        },
        10},
       {{"truck:enter door", 1}, {"truck:stay door", 8}, {"door:stay truck", 8}, {"truck:leave door", 0}}},
      {"resting triggers that overlap hear enter, then stay every step",
       {[](Stage& s) {
          s.Add("a", {0, 0, 0});
          s.Add("b", {0.5f, 0, 0});
        },
        [](Stage&, int) {}, 6},
       {{"a:enter b", 1}, {"a:stay b", 5}, {"b:stay a", 5}}},
      {"a parent carries its child's volume away",
       {[](Stage& s) {
          auto& rig = s.world.CreateObject("rig");
          s.Add("hook", {0, 0, 0}, &rig);
          s.Add("cargo", {0.5f, 0, 0});
        },
        [](Stage& s, int i) {
          if (i == 3) s.Find("rig").SetPosition({10, 0, 0});
          // The rig is still at x = 10, and a hook 30 wide spans -5 to 25, which covers the cargo
          // at 0.5. Stays fall in steps 1, 2, 7 and 8, hence 4.
          if (i == 6) s.Find("rig").SetLocalScale({30, 1, 1});  // grows back over the cargo
        },
        9},
       {{"hook:enter cargo", 2}, {"hook:leave cargo", 1}, {"cargo:stay hook", 4}}},
      {"a teleport away and back",
       {[](Stage& s) {
          s.Add("truck", {0, 0, 0});
          s.Add("gate", {0.5f, 0, 0});
          s.Add("far", {50, 0, 0});
        },
        [](Stage& s, int i) {
          // One move ends a contact and starts another, so the leave from the gate and the enter
          // at "far" fall in the same step.
          if (i == 2) s.Find("truck").SetPosition({50, 0, 0});
          if (i == 4) s.Find("truck").SetPosition({0, 0, 0});
        },
        6},
       {{"truck:enter gate", 2}, {"truck:leave gate", 1}, {"truck:enter far", 1}, {"far:leave truck", 1}}},
      {"deactivation and disabling while touching",
       {[](Stage& s) {
          s.Add("truck", {0, 0, 0});
          s.Add("door", {0.5f, 0, 0});
          s.Add("flag", {-0.5f, 0, 0});
        },
        [](Stage& s, int i) {
          // Deactivating the whole object silences its own recorder, so the door does not hear the
          // leave while the truck does. The flag in the next line loses just its volume.
          if (i == 2) s.Find("door").SetActive(false);
          if (i == 3) s.VolumeOf("flag").SetEnabled(false);
          if (i == 5) s.Find("door").SetActive(true);
          if (i == 6) s.VolumeOf("flag").SetEnabled(true);
        },
        8},
       {{"truck:leave door", 1}, {"door:leave truck", 0}, {"truck:leave flag", 1}, {"truck:enter door", 2},
        {"truck:enter flag", 2}}},
      {"a volume enabled inside a contact handler",
       {[](Stage& s) {
          s.Add("truck", {-3, 0, 0});
          s.Add("switch", {0, 0, 0});
          auto& lamp = s.Add("lamp", {-1, 0, 0});
          auto& v = *lamp.Get<eng::TriggerVolume>();
          v.SetEnabled(false);
          s.Find("switch").Add<EnableOnEnter>().target = &v;
        },
        [](Stage& s, int i) {
          // The truck meets the switch in step 1, and the handler enables the lamp 0.5 away. The
          // lamp joins in the next step: enter in step 2, stays in steps 3 and 4, hence 2.
          if (i == 1) s.Find("truck").SetPosition({-0.5f, 0, 0});
        },
        5},
       {{"truck:enter switch", 1}, {"truck:enter lamp", 1}, {"lamp:stay truck", 2}}},
      {"a body added above two touching volumes makes them one",
       {[](Stage& s) {
          auto& cab = s.world.CreateObject("cab");
          s.Add("seat", {0, 0, 0}, &cab);
          s.Add("door", {0.5f, 0, 0}, &cab);
        },
        [](Stage& s, int i) {
          // Volumes under one body do not touch each other, so adding the body ends the contact
          // between seat and door. Destroying it two steps later parts them again and brings the
          // second enter.
          if (i == 2) s.Find("cab").Add<eng::RigidBody>().kinematic = true;
          if (i == 4) s.world.Destroy(*s.Find("cab").Get<eng::RigidBody>());
        },
        7},
       {{"seat:enter door", 2}, {"seat:leave door", 1}}},
      {"a reshaped volume is tested again",
       {[](Stage& s) {
          s.Add("truck", {0, 0, 0});
          s.Add("zone", {5, 0, 0});
        },
        [](Stage& s, int i) {
          if (i == 2) {
            // Widened to 10, the zone spans 0 to 10 and reaches the truck, whose box ends at 0.5.
            // It has not moved, and size is a plain field, so Reshaped is what announces the
            // change.
            s.VolumeOf("zone").size = {10, 1, 1};
            s.VolumeOf("zone").Reshaped();
          }
        },
        4},
       {{"truck:enter zone", 1}, {"zone:stay truck", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto kept = Heard(c.play, false);
    // Equality alone could hide a mistake common to both runs, so the counts below also fix what
    // must be heard.
    EXPECT_EQ(kept, Heard(c.play, true));
    for (const auto& [entry, n] : c.counts) EXPECT_EQ(Times(kept, entry), n) << entry;
  }
}

// Many volumes, boxes and balls, some on moving parents or bodies, some touching at rest; each
// step moves, teleports, turns, hides or disables a few; handlers enable others. The reports and
// their order must match a check from scratch at every step.
TEST(KeptContacts, ABusySceneHearsWhatAFreshTestHearsInTheSameOrder) {
  const Play play{
      [](Stage& s) {
        // A fixed seed gives the same scene each time build is called.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-8.0f, 8.0f), size(0.5f, 3.0f);
        auto& carrier = s.world.CreateObject("carrier");
        carrier.Add<eng::RigidBody>().velocity = {0.5f, 0, 0.25f};
        // A rack on the carrier: volumes in a row and a column move together with equal bounds.
        for (int i = 0; i < 6; ++i)
          s.Add("rack" + std::to_string(i), {i < 3 ? 0.0f : 1.5f * static_cast<float>(i - 2), 0.0f,
                                            i < 3 ? 1.5f * static_cast<float>(i + 1) : 0.0f},
                &carrier);
        for (int i = 0; i < 48; ++i) {
          const std::string name = "v" + std::to_string(i);
          // Half sit on a half-metre grid, so many share a lower bound (ties in the sweep's order).
          const auto grid = [&](float x) { return i % 2 ? x : std::round(2 * x) / 2; };
          // About one in seven hangs on the moving carrier, so its world position changes without
          // anyone setting it.
          auto& o = s.Add(name, {grid(at(rng)), 0.0f, grid(at(rng))}, i % 7 == 3 ? &carrier : nullptr,
                          {grid(size(rng)), 1.0f, grid(size(rng))});
          auto& v = *o.Get<eng::TriggerVolume>();
          if (i % 5 == 0) {
            v.shape = eng::VolumeShape::Sphere;
            v.radius = size(rng) / 2;
          }
          // Mixes in volumes that are not triggers, so pairs of different kinds meet.
          if (i % 6 == 1) v.trigger = false;
          if (i % 4 == 2) o.SetEulerAngles({0, 30.0f * static_cast<float>(i), 0});
          if (i % 9 == 4) o.Add<eng::RigidBody>().velocity = {at(rng) / 4, 0, at(rng) / 4};
          if (i % 11 == 5) {
            auto& hidden = s.Add(name + "h", {at(rng), 0.0f, at(rng)});
            // Stays disabled until its partner touches something and EnableOnEnter fires, unless a
            // step's changes reach the partner first; this applies to i = 5, 16, 27 and 38.
            hidden.Get<eng::TriggerVolume>()->SetEnabled(false);
            o.Add<EnableOnEnter>().target = hidden.Get<eng::TriggerVolume>();
          }
        }
      },
      [](Stage& s, int i) {
        // The generator outlives the call and the whole play. Seeding it again at step 0 gives
        // every run the same moves; without that the second run would carry on from where the
        // first ended and the comparison would mean nothing.
        static std::mt19937 rng;
        if (i == 0) rng.seed(11);
        std::uniform_int_distribution<int> pick(0, 47), what(0, 9);
        std::uniform_real_distribution<float> step(-0.6f, 0.6f), at(-8.0f, 8.0f);
        // The same volume may be picked more than once in a step, so changes can pile up or cancel
        // out.
        for (int k = 0; k < 3; ++k) {
          const int n = pick(rng);
          // Keeps even-numbered volumes on half-metre moves: a nudge of 0.2 rounds to 0 and one of
          // 0.3 to 0.5.
          const auto grid = [&](float x) { return n % 2 ? x : std::round(2 * x) / 2; };
          eng::SceneObject& o = s.Find("v" + std::to_string(n));
          switch (what(rng)) {
            case 0: o.SetPosition({grid(at(rng)), 0.0f, grid(at(rng))}); break;  // teleport
            case 1: o.SetActive(!o.activeSelf()); break;
            case 2: o.Get<eng::TriggerVolume>()->SetEnabled(!o.Get<eng::TriggerVolume>()->enabled()); break;
            case 3: o.SetEulerAngles({0, 90.0f * step(rng), 0}); break;
            // Takes the values 4 to 9, so six in ten changes are small shifts that start, keep or
            // end contacts nearby.
            default: o.SetPosition(o.position() + eng::Vec3(grid(step(rng)), 0.0f, grid(step(rng)))); break;
          }
        }
      },
      400};
  const auto kept = Heard(play, false);
  // Two nearly empty lists would agree too easily, so the scene must first prove that it produces
  // contacts.
  EXPECT_GT(kept.size(), 1000u);  // a busy scene
  // A difference in length ends the test here, before the full lists are compared.
  ASSERT_EQ(kept.size(), Heard(play, true).size());
  EXPECT_EQ(kept, Heard(play, true));
}

}  // namespace
