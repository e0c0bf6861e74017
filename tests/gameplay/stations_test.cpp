// The loading stations of levels 3 and 4 and the height follower.
#include "mission_fixture.h"

#include "gameplay/stations.h"

using missionfix::Mission;

namespace {

// The helpers start level 3 or 4 and return the component that runs its loading station. Both
// stations keep a count of finished loads that picks the current set of markers and poses, and
// they advance when the grab touches a pick or drop volume. The tests set that count directly to
// jump to a late load, then pass the volume's object to the contact method. Sliders are both input
// and output here: the player moves them, and the excavator's sequences move them too. After the
// third load the station hands the drive back and shows the next marker.
class Stations : public Mission {
 protected:
  eng::SceneObject& Find(const std::string& path) { return *world.FindObject(path); }
  // Level 3 with the crane on screen.
  Cylinderaa& Crane() {
    Start(3);
    Lvl(3).Animation[3]->SetActive(true);
    Frames(1);
    return *world.FindComponent<Cylinderaa>();
  }
  Soil& Excavator() {
    Start(4);
    return *world.FindComponent<Soil>();
  }
};

TEST_F(Stations, TheHookFollowsItsSliderWithinItsTwoHeights) {
  Crane();
  eng::SceneObject& hook = Find("Level3/CraneStation/Crane/Turret/Jib/Trolley/Hook");
  SmoothPositionControl& follow = *hook.Get<SmoothPositionControl>();
  eng::Slider& slider = *follow.positionSlider;
  struct Case {
    float value;
    float height;
  };
  // The slider is read as a fraction between the two heights and limited to 0 to 1: 0.5 gives the
  // midpoint, 7 the upper height and -3 the lower.
  for (const Case c : {Case{0.5f, (follow.minYPosition + follow.maxYPosition) / 2},
                       Case{7.0f, follow.maxYPosition}, Case{-3.0f, follow.minYPosition}}) {
    slider.value = c.value;  // written directly: beyond what a drag allows
    // The hook eases toward its height, so it needs time to come within a thousandth.
    Seconds(3);
    EXPECT_NEAR(hook.localPosition().y, c.height, 1e-3) << "slider " << c.value;
    // The expected angles go through a rotation and back, because one rotation can be written as
    // several sets of angles and the hook reports the converted form.
    EXPECT_NEAR(hook.eulerAngles().y, eng::EulerDegrees(eng::FromEulerDegrees({-89, -44.005f, 55.598f})).y, 1e-3);
  }
}

TEST_F(Stations, CraneDropBeforeAnyPickStillPlacesTheCylinderAndLaterContactsOnlyMoveTheGrab) {
  Cylinderaa& crane = Crane();
  EXPECT_TRUE(crane.Cyc[0].Park[0]->activeSelf());
  EXPECT_TRUE(crane.Panga->GetBool("Open"));
  crane.OnContactEnter(Find("Level3/CraneYard/Place0/DropVolume"));
  EXPECT_TRUE(crane.Cyc[0].Cylind[2]->activeSelf());
  // The drop counts although nothing was picked up. The count goes from 0 to 1, and the next
  // cylinder's first marker comes on.
  EXPECT_EQ(crane.dropint, 1);
  EXPECT_TRUE(crane.Cyc[1].Park[0]->activeSelf());

  // Only indices 0 to 2 have a cylinder. From 3 on, a pick still closes the grab and a drop still
  // raises the count, but no cylinder may be looked up.
  crane.dropint = 3;
  crane.OnContactEnter(Find("Level3/CraneYard/Pick0/PickVolume"));
  EXPECT_TRUE(crane.Panga->GetBool("Close"));
  crane.OnContactEnter(Find("Level3/CraneYard/Place0/DropVolume"));
  EXPECT_EQ(crane.dropint, 4);
}

TEST_F(Stations, TheThirdCylinderBringsTheLoadHomeAndHandsBackTheDrive) {
  Cylinderaa& crane = Crane();
  G().Other.cranecontrol->SetActive(true);
  // The hold that the coupling normally applies is set by hand, so that its release to 0 can be
  // seen.
  Body(G().Truck.Main_Player).drag = 10.0f;
  crane.dropint = 2;
  crane.OnContactEnter(Find("Level3/CraneYard/Pick2/PickVolume"));
  EXPECT_TRUE(crane.Cyc[2].Cylind[1]->activeSelf());
  crane.OnContactEnter(Find("Level3/CraneYard/Place2/DropVolume"));
  EXPECT_TRUE(G().Other.cylinder->activeSelf());
  // The last cylinder is not shown at its own place: the complete load on the trailer appears
  // instead.
  EXPECT_FALSE(crane.Cyc[2].Cylind[2]->activeSelf());
  EXPECT_FALSE(G().Other.cranecontrol->activeSelf());
  EXPECT_FLOAT_EQ(G().Other.cranecontrol->Child(0).Child(0).Get<eng::Slider>()->value, 0.5f);
  EXPECT_TRUE(Lvl(3).Parking[1]->activeSelf());
  EXPECT_FALSE(Lvl(3).Animation[3]->activeSelf());
  EXPECT_FLOAT_EQ(Body(G().Truck.Main_Player).drag, 0.0f);
  EXPECT_TRUE(G().Truck.Ui->activeSelf());
}

TEST_F(Stations, AGlideStartingWithinAThousandthLandsOnItsTargetAtOnce) {
  Soil& soil = Excavator();
  eng::Slider& s = *soil.sliders[2];
  s.SetValue(0.5f);
  // The gap is 0.0008, under the 0.001 limit, so the value is written before the first wait and no
  // frame is needed. The second glide covers 0.4 and has to ease.
  soil.StartSequence(soil.SmoothUpdateSlider(eng::Ref<eng::Slider>(s), 0.5008f));
  EXPECT_FLOAT_EQ(s.value, 0.5008f);
  soil.StartSequence(soil.SmoothUpdateSlider(eng::Ref<eng::Slider>(s), 0.9f));
  EXPECT_LT(s.value, 0.9f) << "a longer glide eases over frames";
  Seconds(3);
  EXPECT_FLOAT_EQ(s.value, 0.9f);
}

TEST_F(Stations, TheThirdUnloadingUsesTheFirstPosesAndReturnsToDriving) {
  Soil& soil = Excavator();
  G().Other.Sandcontrol->SetActive(true);
  soil.SliderValue[2].DropValue[0] = 1.9f;  // never read
  // The count of 2 makes this the third unloading, which takes its poses from entry 0.
  soil.DropSoil = 2;
  soil.Parking[3]->SetActive(true);
  soil.OnContactEnter(Find("Level4/SoilYard/Unload/DropVolume"));
  // The swing slider is at its drop pose as soon as the contact returns, and the soil in the truck
  // follows within 1.6 s.
  EXPECT_FLOAT_EQ(soil.sliders[0]->value, soil.SliderValue[0].DropValue[0]);
  EXPECT_FALSE(soil.Parking[3]->activeSelf());
  EXPECT_TRUE(soil.particl->activeSelf());
  Seconds(1.6);
  EXPECT_TRUE(soil.truckSoil[2]->activeSelf());
  EXPECT_FALSE(G().Other.Sandcontrol->activeSelf());
  // The arm slider is put back to 1 when the station closes.
  EXPECT_FLOAT_EQ(soil.sliders[1]->value, 1.0f);
  EXPECT_TRUE(Lvl(4).Parking[1]->activeSelf());
  EXPECT_EQ(soil.DropSoil, 3);
  // After the third: a pick does nothing, a drop only hides the marker and counts.
  soil.Parking[3]->SetActive(true);
  soil.OnContactEnter(Find("Level4/SoilYard/Heap"));
  soil.OnContactEnter(Find("Level4/SoilYard/Unload/DropVolume"));
  Frames(1);
  EXPECT_FALSE(soil.SoilinCrane->activeSelf());
  EXPECT_FALSE(soil.Parking[3]->activeSelf());
  // The count keeps growing past 3, so it must not be used as a list index without a check.
  EXPECT_EQ(soil.DropSoil, 4);
}

TEST_F(Stations, APickUpLocksTheArmForHalfASecondThenSwingsTowardTheVehicle) {
  Soil& soil = Excavator();
  soil.OnContactEnter(Find("Level4/SoilYard/Heap"));
  EXPECT_FALSE(soil.sliders[1]->interactable);
  // The arm jumps to its pick pose at once and stays locked, so the player cannot pull it away
  // while the bucket fills.
  EXPECT_FLOAT_EQ(soil.sliders[1]->value, soil.SliderValue[0].PickValue[1]);
  Seconds(0.55);
  EXPECT_TRUE(soil.sliders[1]->interactable);
  EXPECT_TRUE(soil.SoilinCrane->activeSelf());
  EXPECT_TRUE(soil.MainSoil->GetBool("1"));
  EXPECT_FALSE(soil.Parking[0]->activeSelf());
  EXPECT_TRUE(soil.Parking[3]->activeSelf());
  // The swing toward the drop pose is a glide that starts after the lock ends, so it is given 3 s
  // to land exactly.
  Seconds(3);
  EXPECT_FLOAT_EQ(soil.sliders[0]->value, soil.SliderValue[0].DropValue[0]);
}

TEST_F(Stations, TheSwingPushedToTwoOverTheFirstHeapShowsTheArmPanel) {
  Soil& soil = Excavator();
  // The sliders count as active only while the panel above them is shown, so it has to be on
  // before they are checked.
  G().Other.Sandcontrol->SetActive(true);
  soil.sliders[0]->SetValue(1.99f);
  Frames(1);
  EXPECT_FALSE(soil.sliders[1]->ActiveAndEnabled());
  // Reaching 2 swaps the panels: the arm slider comes on and the swing slider goes off, so one is
  // usable at a time.
  soil.sliders[0]->SetValue(2.0f);
  Frames(1);
  EXPECT_TRUE(soil.sliders[1]->ActiveAndEnabled());
  EXPECT_FALSE(soil.sliders[0]->ActiveAndEnabled());
}

}  // namespace

namespace {

// With no slider there is no height to follow. The component disables itself within two frames and
// leaves the part at the origin, so it does not fault again on every frame.
TEST_F(Stations, AHeightFollowerWithoutASliderSwitchesItselfOff) {
  Start(3);
  eng::SceneObject& part = world.CreateObject("Part");
  SmoothPositionControl& follow = part.Add<SmoothPositionControl>();
  Frames(2);
  EXPECT_FALSE(follow.enabled());
  EXPECT_EQ(part.localPosition(), eng::Vec3(0.0f));
}

}  // namespace
