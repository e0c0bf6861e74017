// The on-foot character's gestures and door zone, terminal doors, and the hand weights.
#include "gameplay/effect_man.h"
#include "gameplay/man.h"
#include "gameplay/terminal_door.h"
#include "mission_fixture.h"

using missionfix::Mission;

namespace {

// Most of these tests build a bare world holding just the component under test and its parts, and
// the door-zone test plays the mission through the fixture instead. A component is driven by a
// direct call, by setting its fields, or by moving an object into or out of its trigger volume.
// Frames are then run, and the outcome is read from animator flags, audio start counts or the
// instruction text. The array's order matters: gesture index i is checked against the animator
// flag at position i.
constexpr const char* kGestures[] = {"bye", "Sad", "strong", "back-jump", "footwork"};

TEST(ManGestures, UnknownIndexClearsAllAndStillStartsTheWait) {
  eng::World world;
  auto& o = world.CreateObject("man");
  auto& animator = o.Add<eng::Animator>();
  auto& man = o.Add<Man>();
  man.animator = animator;
  for (const char* g : kGestures) animator.SetBool(g, true);
  man.Animation(7);
  for (const char* g : kGestures) EXPECT_FALSE(animator.GetBool(g)) << g;
  EXPECT_EQ(man.RunningSequences("AnimationWait"), 1);
  // No frame runs between these calls, so no pending wait can clear a flag here. Each call must
  // itself drop the previous gesture: index 2 leaves "strong" set and the other four clear.
  for (int i = 0; i < 5; ++i) {
    man.Animation(i);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(animator.GetBool(kGestures[j]), i == j) << i << " " << kGestures[j];
  }
}

// A new gesture does not cancel the wait of the one before. The second is set at 1.5 s, still
// holds at 1.95 s, and is gone by 2.05 s.
TEST(ManGestures, EachCallsWaitClearsEverythingTwoSecondsAfterItsOwnStart) {
  eng::World world;
  auto& o = world.CreateObject("man");
  auto& man = o.Add<Man>();
  man.animator = o.Add<eng::Animator>();
  man.Animation(0);
  world.RunFor(1.5, missionfix::kFrame);
  man.Animation(2);
  world.RunFor(0.45, missionfix::kFrame);
  EXPECT_TRUE(man.animator->GetBool("strong"));
  world.RunFor(0.1, missionfix::kFrame);
  EXPECT_FALSE(man.animator->GetBool("strong")) << "the first wait clears it 0.5 s after it was set";
}

TEST_F(Mission, DoorZonePromptsBoardingWhileTheCharacterStandsInItAndItsCuePlaysOnce) {
  Start(0);
  PastOpening(9.9);
  auto& man = *G().Man.Main_Player;
  auto& zone = *world.FindObject("Level0/DoorZone");
  // The hand-over spot serves as the point outside the zone, so it must be read before the
  // character is moved.
  const eng::Vec3 away = man.position();
  auto& cue = *G().Other.audio[1];

  man.SetPosition(zone.position());
  Frames(3);
  EXPECT_EQ(Instruction(), "Press the Door Button");
  EXPECT_TRUE(G().Other.Door->activeSelf());
  EXPECT_EQ(cue.timesStarted(), 1);
  G().Other.InstructionText->SetText("something else");
  Frames(2);
  EXPECT_EQ(Instruction(), "Press the Door Button") << "rewritten every physics step";
  Seconds(2.0);
  EXPECT_FALSE(cue.enabled()) << "disabled, not stopped";

  man.SetPosition(away);
  Frames(3);
  EXPECT_EQ(Instruction(), "Follow The Girl");
  EXPECT_FALSE(G().Other.Door->activeSelf());
  man.SetPosition(zone.position());
  Frames(3);
  EXPECT_EQ(cue.timesStarted(), 1) << "a disabled cue plays nothing";
}

TEST(TerminalDoor, OpensForThePlayerTagOnlyAndClosesWhenItLeaves) {
  eng::World world;
  auto& doorObject = world.CreateObject("door");
  doorObject.Add<eng::TriggerVolume>().size = {3, 3, 3};
  eng::AudioClip sound("DoorSound", 1.0f);
  auto& source = doorObject.Add<eng::AudioSource>();
  source.clip = &sound;
  auto& door = doorObject.Add<terminalDoor>();
  door.Door = doorObject.Add<eng::Animator>();
  auto& walker = world.CreateObject("walker");
  // The walker starts 20 units off, well outside the 3-unit volume, so that each visit is a fresh
  // entry.
  walker.SetPosition({20, 0, 0});
  walker.Add<eng::TriggerVolume>().trigger = false;

  walker.SetTag("Pedestrian");
  walker.SetPosition({0, 0, 0});
  world.RunFor(0.1, missionfix::kFrame);
  EXPECT_FALSE(door.Door->GetBool("Open"));
  EXPECT_EQ(source.timesStarted(), 0);

  // It has to leave before its tag changes, because the door is expected to react to an entry and
  // not to a tag that changes inside.
  walker.SetPosition({20, 0, 0});
  world.RunFor(0.1, missionfix::kFrame);
  walker.SetTag("Player");
  walker.SetPosition({0, 0, 0});
  world.RunFor(0.1, missionfix::kFrame);
  EXPECT_TRUE(door.Door->GetBool("Open"));
  EXPECT_FALSE(door.Door->GetBool("Close"));
  EXPECT_EQ(source.timesStarted(), 1);
  walker.SetPosition({20, 0, 0});
  world.RunFor(0.1, missionfix::kFrame);
  EXPECT_FALSE(door.Door->GetBool("Open"));
  EXPECT_TRUE(door.Door->GetBool("Close"));
}

// Neither value is clamped to the 0 to 1 range: 1.5 and -0.25 arrive unchanged, weights as the
// position weight and weightr as the rotation weight. A hand whose flag is off is not written.
TEST(EffectManWeights, CopiesTheWeightsOntoTheChosenHandsAsTheyStand) {
  eng::World world;
  auto& o = world.CreateObject("driver");
  auto& rig = o.Add<eng::IKRig>();
  auto& e = o.Add<EffectMan>();
  e.IK = rig;
  e.weights = 1.5f;
  e.weightr = -0.25f;
  world.Frame(missionfix::kFrame);
  EXPECT_EQ(rig.leftHand.positionWeight, 0.0f);
  EXPECT_EQ(rig.rightHand.rotationWeight, 0.0f);
  e.Right = true;
  world.Frame(missionfix::kFrame);
  EXPECT_EQ(rig.rightHand.positionWeight, 1.5f);
  EXPECT_EQ(rig.rightHand.rotationWeight, -0.25f);
  EXPECT_EQ(rig.leftHand.positionWeight, 0.0f);
}

}  // namespace
