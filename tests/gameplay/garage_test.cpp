// Level 2's garage: wash, paint and rims.
#include "mission_fixture.h"

#include "gameplay/wheel_change.h"

using missionfix::Mission;

namespace {

TEST_F(Mission, TheLastPaintChosenIsStoredWhenTheRimsAreConfirmed) {
  // The stored paint, 2, differs from both picks, so each check can tell whether the old paint or
  // the chosen one was used.
  store().SetInt(keys::kTexture, 2);
  Start(2);
  G().BodeTexture(3);
  G().BodeTexture(1);
  for (int i = 0; i < G().Other.Bodytexture.Count(); ++i) EXPECT_EQ(G().Other.Bodytexture[i]->activeSelf(), i == 1);
  EXPECT_EQ(P().Forbody->mainTexture(), P().ChaneTexture[1]);
  EXPECT_EQ(P().notEffect[1]->mainTexture(), P().ChaneTexture[1]);
  // ColorSave takes the dirt texture by the stored paint, still 2, and not by the chosen paint 1.
  // That is why dust[2] is expected.
  G().ColorSave();
  EXPECT_EQ(P().notEffect[0]->mainTexture(), P().dust[2]) << "the dirt of the paint stored before";
  EXPECT_EQ(store().GetInt(keys::kTexture), 2) << "nothing is stored before the rims";
  G().AfterRim();
  Frames(1);
  EXPECT_EQ(store().GetInt(keys::kTexture), 1);
  EXPECT_EQ(P().Forbody->mainTexture(), P().ChaneTexture[1]);
}

TEST_F(Mission, RimsConfirmedWithoutAPaintStorePaintZeroAndPutTheTruckBackOnTheRoad) {
  store().SetInt(keys::kTexture, 3);
  Start(2);
  // The truck is hidden and given drag first, so its return at the end can only be the work of the
  // sequence.
  Truck().SetActive(false);
  Body(G().Truck.Main_Player).drag = 3.0f;
  G().Wheel(2);
  for (int i = 0; i < G().Other.Wheel.Count(); ++i) EXPECT_EQ(G().Other.Wheel[i]->activeSelf(), i == 2);
  // Rim 2 has to reach the switcher's second wheel set too, not only the garage display.
  EXPECT_TRUE(WheelChange::ins->Wheel[1].Wheels[2]->activeSelf());
  G().AfterRim();
  Frames(1);
  // With no paint picked, the choice is still 0, and it replaces the stored 3.
  EXPECT_EQ(store().GetInt(keys::kTexture), 0);
  EXPECT_TRUE(Lvl(2).Animation[6]->activeSelf());
  // The truck returns between 9.4 and 9.6 s after the rims are confirmed.
  Seconds(9.4);
  EXPECT_FALSE(Truck().activeSelf());
  Seconds(0.2);
  EXPECT_TRUE(Truck().activeSelf());
  EXPECT_FALSE(Lvl(2).Animation[6]->activeSelf());
  EXPECT_EQ(Truck().position(), Lvl(2).Truck[3]->position());
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 0.0f);
  EXPECT_TRUE(G().Truck.Ui->activeSelf());
  EXPECT_TRUE(Lvl(2).Parking[0]->activeSelf());
}

TEST_F(Mission, APaintOrRimOutsideTheListsChangesNeitherTheStoredPaintNorTheRims) {
  store().SetInt(keys::kTexture, 1);
  Start(2);
  const uint64_t faults = world.faultCount();
  EXPECT_FALSE(G().Invoke("BodeTexture", eng::OpArg::Int(9)));
  // The choice is recorded before the list lookup fails, so `a` holds 9 although no body texture
  // was shown.
  EXPECT_EQ(G().a, 9);
  for (auto& h : G().Other.Bodytexture) EXPECT_FALSE(h->activeSelf());
  EXPECT_FALSE(G().Invoke("Wheel", eng::OpArg::Int(5)));
  EXPECT_TRUE(WheelChange::ins->Wheel[0].Wheels[0]->activeSelf()) << "the rim switcher is not called";
  EXPECT_EQ(world.faultCount(), faults + 2);

  // Stored, paint 9 would end every later opening at its paint set-up.
  G().AfterRim();
  Frames(1);
  EXPECT_EQ(store().GetInt(keys::kTexture), 1);
  // Confirming adds no third fault: the choice of 9 is passed over and the stored 1 stays.
  EXPECT_EQ(world.faultCount(), faults + 2);
}

TEST_F(Mission, WashThenPaintStationsFollowEachOtherAfterSixSeconds) {
  store().SetInt(keys::kTexture, 3);
  Start(2);
  // The wash station is switched on by hand, because the test starts at Wash() and skips the drive
  // to it.
  Lvl(2).Animation[3]->SetActive(true);
  G().Wash();
  Seconds(5.9);
  EXPECT_TRUE(Lvl(2).Animation[3]->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(Lvl(2).Animation[3]->activeSelf());
  EXPECT_TRUE(Lvl(2).Animation[4]->activeSelf());
  EXPECT_EQ(P().notEffect[0]->mainTexture(), P().dust[3]);
  G().ColorSave();
  // ColorSave starts a new wait of its own, so the paint station closes six seconds after this
  // call and not after the wash.
  Seconds(6.1);
  EXPECT_FALSE(Lvl(2).Animation[4]->activeSelf());
  EXPECT_TRUE(Lvl(2).Animation[5]->activeSelf());
}

}  // namespace
