// The opening of each level, its skip by reward, and boarding.
#include "mission_fixture.h"

using missionfix::Mission;

namespace {

// Each test starts a level, runs the clock to one side of an expected moment and then to the
// other, and compares the scene before and after. The opening is a timed sequence that begins
// during the fixture's first frame. When it ends, the cutscene object goes off and the character,
// its interface and an instruction come on. The later tests cut that sequence short by a skip or a
// bad stored paint, or go on from it to boarding, where one method handles both getting in and
// getting out. Stored values must be written before Start, since the opening reads them.
TEST_F(Mission, LevelZeroHidesTheTrailerDuringItsOpeningThenShowsItWithDrag100) {
  Start(0);
  auto& trailer = G().Other.Trailer[0];
  EXPECT_FALSE(trailer->activeSelf());
  EXPECT_TRUE(Lvl(0).Animation[0]->activeSelf());
  Seconds(9.8);
  EXPECT_FALSE(trailer->activeSelf());
  EXPECT_FALSE(G().Man.Main_Player->activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(trailer->activeSelf());
  EXPECT_FLOAT_EQ(Body(trailer).drag, 100.0f);
  EXPECT_FALSE(Lvl(0).Animation[0]->activeSelf());
  EXPECT_FALSE(G().Other.Skip->activeSelf());
  EXPECT_TRUE(G().Man.Main_Player->activeSelf());
  EXPECT_EQ(Instruction(), "Follow The Girl");
  EXPECT_EQ(Played(0), 1);
}

// One row for each level whose opening shares the same checks. When drag100 is false, the trailer
// must keep the drag it had at the start.
struct OpeningCase {
  int level;
  double seconds;
  const char* instruction;
  int cue;  // -1: none
  bool drag100;
};

class Opening : public Mission, public ::testing::WithParamInterface<OpeningCase> {};

// The hand-over is bracketed by a tenth of a second on each side: for level 1 the cutscene is
// still on at 40.9 s and gone at 41.1 s.
TEST_P(Opening, HandsOverAtItsTimeWithItsInstructionCueAndTrailerDrag) {
  const OpeningCase& c = GetParam();
  Start(c.level);
  // Read before the hand-over, because afterwards an untouched drag could not be told from a
  // rewritten one.
  const float sceneDrag = Body(G().Other.Trailer[c.level]).drag;
  Seconds(c.seconds - 0.1);
  EXPECT_TRUE(Lvl(c.level).Animation[0]->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(Lvl(c.level).Animation[0]->activeSelf());
  EXPECT_TRUE(G().Man.Ui->activeSelf());
  EXPECT_TRUE(G().Man.Camera->activeSelf());
  EXPECT_TRUE(G().Other.Canves->activeSelf());
  EXPECT_EQ(Instruction(), c.instruction);
  EXPECT_FLOAT_EQ(Body(G().Other.Trailer[c.level]).drag, c.drag100 ? 100.0f : sceneDrag);
  // A cue of -1 matches neither index, so both counts must be 0. Level 2 expects cue 3 once and
  // cue 0 not at all.
  for (int cue : {0, 3}) EXPECT_EQ(Played(cue), cue == c.cue ? 1 : 0) << "cue " << cue;
}

INSTANTIATE_TEST_SUITE_P(Levels, Opening,
                         ::testing::Values(OpeningCase{1, 41, "Enter in truck", -1, true},
                                           OpeningCase{2, 19, "Follow The Arrow", 3, true},
                                           OpeningCase{3, 14, "Enter in truck", -1, false},
                                           OpeningCase{4, 12, "Enter in truck", -1, false}));

TEST_F(Mission, RewardSkipDuringLevelOneHandsOverAfterAFifthOfASecondAndNothingHappensAt41) {
  Start(1);
  Seconds(5);
  eng::SetTimeScale(0.5f);  // a slowed cutscene: 0.2 game seconds are 0.4 real ones
  G().skip();
  // At half speed this is 0.175 game seconds, just short of the 0.2 wait. The next step brings it
  // to 0.225, which is past it.
  Seconds(0.35);
  EXPECT_TRUE(G().Other.Skip->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(G().Other.Skip->activeSelf());
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
  EXPECT_TRUE(G().Man.Main_Player->activeSelf());
  EXPECT_EQ(Instruction(), "Enter in truck");
  EXPECT_EQ(G().RunningSequences("StartWait"), 0);
  // This text is a marker. Had the original sequence survived the skip, its hand-over at 41 s
  // would write the instruction again, and the 40 s below carry the clock beyond that point.
  G().Other.InstructionText->SetText("boarded meanwhile");
  Seconds(40);
  EXPECT_EQ(Instruction(), "boarded meanwhile");
}

// Asking for the video and earning the skip are separate steps. The fixture has shown ads closed
// at once, so no reward arrives and the skip button must still be there a second later.
TEST_F(Mission, RewardSkipAsksTheAdsManagerForARewardedVideoOnly) {
  Start(1);
  G().rewardSkip();
  EXPECT_TRUE(AdmobAdsManager::Instance->notShow->activeSelf());
  EXPECT_EQ(AdmobAdsManager::Instance->RewardType, 2);
  EXPECT_GE(world.service<eng::AdNetwork>().RequestCount(eng::AdFormat::Rewarded), 1);
  Seconds(1);
  EXPECT_TRUE(G().Other.Skip->activeSelf()) << "only a completed reward skips";
}

// Index 9 is beyond the paint list, so the sequence faults and stops there. The cutscene is
// already off, yet the hand-over does not come even after 11 s, past level 0's usual time. skip()
// does not depend on the failed sequence.
TEST_F(Mission, StoredPaintOutsideTheListEndsTheOpeningAtItsPaintSetUp) {
  eng::ScopedCapture log;
  store().SetInt(keys::kTexture, 9);
  Start(0);
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "(timed sequence StartWait)"));
  EXPECT_TRUE(G().Other.Skip->activeSelf());
  EXPECT_FALSE(Lvl(0).Animation[0]->activeSelf());
  Seconds(11);
  EXPECT_FALSE(G().Man.Main_Player->activeSelf());
  // A skip still hands over.
  G().skip();
  Seconds(0.3);
  EXPECT_TRUE(G().Man.Main_Player->activeSelf());
}

// The stored number is used as an index into two lists: 2 selects entry 2 of the clean textures
// and entry 2 of the dusty ones.
TEST_F(Mission, OpeningPaintsTheBodyWithTheStoredPaintAndLevelTwoPreparesBothLooks) {
  store().SetInt(keys::kTexture, 2);
  Start(2);
  EXPECT_EQ(P().Forbody->mainTexture(), P().ChaneTexture[2]);
  EXPECT_EQ(G().Other.dusttex->mainTexture(), P().dust[2]);
  EXPECT_EQ(G().Other.cleantex->mainTexture(), P().ChaneTexture[2]);
}

TEST_F(Mission, BoardingPutsTheDriverInTheCabAndRepeatsOnASecondPress) {
  Start(2);
  PastOpening(19);
  G().Man_Setting();
  EXPECT_TRUE(P().Man->activeSelf());
  EXPECT_TRUE(P().intriorCamera->activeSelf());
  EXPECT_TRUE(G().Truck.canves->activeSelf());
  EXPECT_FALSE(G().Man.Main_Player->activeSelf());
  EXPECT_FALSE(G().Man.Camera->activeSelf());
  EXPECT_FALSE(G().Other.Door->activeSelf());
  EXPECT_TRUE(Lvl(2).Parking[3]->activeSelf());
  EXPECT_FALSE(Lvl(2).Parking[2]->activeSelf());
  EXPECT_EQ(Instruction(), "Press the Start Engine");
  EXPECT_EQ(Played(2), 1);
  // Overwriting the text shows that the second press writes the instruction afresh, as well as
  // starting the cue again.
  G().Other.InstructionText->SetText("x");
  G().Man_Setting();
  EXPECT_EQ(Instruction(), "Press the Start Engine");
  EXPECT_EQ(Played(2), 2);
}

// Enter decides which way Man_Setting goes: false boards, true leaves the cab. The call does not
// reset it, and the character is still hidden when it returns.
TEST_F(Mission, DoorButtonLeavesTheCabWhenEnterIsSet) {
  Start(0);
  PastOpening(9.9);
  G().Man_Setting();
  G().Enter = true;
  G().Man_Setting();
  EXPECT_FALSE(P().Man->activeSelf());
  EXPECT_TRUE(G().Other.DoorParticles->activeSelf());
  EXPECT_FALSE(G().Truck.canves->activeSelf());
  EXPECT_TRUE(G().Man.Ui->activeSelf());
  EXPECT_TRUE(G().Man.Camera->activeSelf());
  EXPECT_TRUE(P().intriorCamera->activeSelf()) << "the cab camera is left alone";
  EXPECT_FALSE(G().Man.Main_Player->activeSelf());
  EXPECT_TRUE(G().Enter);
}

}  // namespace
