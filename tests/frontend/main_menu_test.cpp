// The main menu: its start (first start, first visit after a launch, return from a level), the
// profile and settings controls, the click rule and the links.
#include "stand_ins/vehicle.h"
#include "tests/frontend/frontend_fixture.h"

namespace {

using frontfix::Frontend;

class MenuTest : public Frontend {
 protected:
  // The input mode is static and outlives the world, so a test that leaves it on SteeringWheel
  // would pass that on to the next one without this reset.
  void TearDown() override {
    eng::VehicleSettings::inputMode = eng::InputMode::Tilt;
    Frontend::TearDown();
  }
  bool Shown(int pannel) { return M().Pannel[pannel]->activeSelf(); }
  bool MediumBannerAsked() { return world.service<eng::AdNetwork>().RequestCount(eng::AdFormat::MediumRectangle) > 0; }
};

TEST_F(MenuTest, FirstStartWritesTheDefaultsShowsTheNoticeAndGrantsPaintAndRimZero) {
  Menu();
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(MediumBannerAsked());
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kSound), 1.0f);
  EXPECT_EQ(store().GetInt(keys::kTextValue), 18);
  EXPECT_EQ(store().GetString(keys::kName), "Write Your Name......");
  EXPECT_EQ(M().Profile.Name->text, "Write Your Name......");
  // A value of 1 marks an item as owned. Its lock is hidden and its price is 0, while item 1 keeps
  // its lock.
  EXPECT_EQ(store().GetInt("Texture0"), 1);
  EXPECT_EQ(store().GetInt("Wheel0"), 1);
  EXPECT_FALSE(M().Garage.textureLock[0]->activeSelf());
  EXPECT_FALSE(M().Garage.Rimlock[0]->activeSelf());
  EXPECT_TRUE(M().Garage.textureLock[1]->activeSelf());
  EXPECT_EQ(M().TexturePrice[0], 0);
  EXPECT_EQ(M().RimPrice[0], 0);
  EXPECT_FALSE(M().Profile.Exit->activeSelf());
  // Showing the notice does not count as accepting it. The key stays 0 until accept() runs, and
  // that is what makes the next start a first start again.
  EXPECT_EQ(store().GetInt(keys::kOnce), 0);
  EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(MenuTest, UntilAcceptEveryStartRewritesTheDefaultsOverWhatThePlayerTyped) {
  Menu();
  M().Profile.Name->SetText("Ayla");
  M().IncreaseAge();
  // The typed name gets a frame to reach the store. The age key needs none, because the age
  // buttons write it during the call.
  Frames(1);
  EXPECT_EQ(store().GetString(keys::kName), "Ayla");
  EXPECT_EQ(store().GetInt(keys::kTextValue), 19);
  // With "Once" still 0, this start puts the placeholder back over "Ayla" and 18 back over 19.
  Menu();
  EXPECT_EQ(store().GetString(keys::kName), "Write Your Name......");
  EXPECT_EQ(store().GetInt(keys::kTextValue), 18);
  EXPECT_TRUE(Shown(0));
}

TEST_F(MenuTest, AfterAcceptTheLaunchShowsPannelOneOnceThenPannelTwo) {
  Boot();  // the boot scene raised "Profile"
  Menu();
  M().accept();
  EXPECT_EQ(store().GetInt(keys::kOnce), 1);
  EXPECT_EQ(store().GetInt(keys::kProfile), 1);  // not read while "Once" was 0
  // This is the first start with "Once" at 1, so it uses up the "Profile" mark: it shows pannel 1
  // and lowers the key to 0. The start after it finds 0 and goes to pannel 2.
  Menu();
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(store().GetInt(keys::kProfile), 0);
  Menu();
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(1));
}

TEST_F(MenuTest, InputModeControlsSetMarkerModeAndKeyAndAnyOtherIndexOnlyClearsTheMarkers) {
  Menu();
  struct Case {
    int i;
    eng::InputMode mode;
  };
  // The order ends on index 1, so the loop over bad indexes below has a known mode and key,
  // SteeringWheel and 1, that must survive.
  for (Case c : {Case{2, eng::InputMode::TouchButtons}, Case{0, eng::InputMode::Tilt}, Case{1, eng::InputMode::SteeringWheel}}) {
    M().Control(c.i);
    EXPECT_EQ(eng::VehicleSettings::inputMode, c.mode) << c.i;
    EXPECT_EQ(store().GetInt(keys::kControl), c.i);
    for (int m = 0; m < 3; ++m) EXPECT_EQ(M().Setting.control[m]->activeSelf(), m == c.i) << c.i << " marker " << m;
  }
  // 3 is one past the last marker and -1 is below the first. Both still play the click and switch
  // all three markers off, but mode and key keep their last valid values.
  for (int bad : {3, -1}) {
    const int clicks = Clicks();
    M().Control(bad);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(eng::VehicleSettings::inputMode, eng::InputMode::SteeringWheel);
    EXPECT_EQ(store().GetInt(keys::kControl), 1);
    for (int m = 0; m < 3; ++m) EXPECT_FALSE(M().Setting.control[m]->activeSelf());
  }
}

TEST_F(MenuTest, AgeHasNoLowerLimitAndAnAgeThatIsNotANumberChangesNothing) {
  Menu();
  // The age buttons work from the label's text, not from the stored number: the key still holds 18
  // here, yet the step down gives -1 and not 17.
  M().Profile.Age->SetText("0");
  M().DecreaseAge();
  EXPECT_EQ(M().Profile.Age->text, "-1");
  EXPECT_EQ(store().GetInt(keys::kTextValue), -1);
  // Ages is a second label that is checked only after a frame, while Age and the key are right as
  // soon as the call returns.
  Frames(1);
  EXPECT_EQ(M().Profile.Ages->text, "-1");
  M().Profile.Age->SetText("2147483647");
  M().IncreaseAge();
  EXPECT_EQ(store().GetInt(keys::kTextValue), 2147483647);  // stops at the top, no wrap

  M().Profile.Age->SetText("twelve");
  // Invoke reports the failed call as false, so the test can go on and check that the key still
  // holds the number from the step before.
  EXPECT_FALSE(M().Invoke("IncreaseAge"));
  EXPECT_EQ(store().GetInt(keys::kTextValue), 2147483647);
}

TEST_F(MenuTest, EveryMenuOperationPlaysTheClickFirstExceptTheQuietOnes) {
  Menu();
  // With no cash, buyTexture and buyRim run with nothing to spend. The table asks only that they
  // finish and stay quiet.
  store().SetInt(keys::kTotalCash, 0);
  struct Case {
    const char* op;
    eng::OpArg arg;
    bool clicks;
  };
  // The rows share one menu and run from top to bottom, so paint 1 and rim 1 are already chosen
  // when the price, buy and reward operations run. The table is built after Menu() because the
  // Main_Pannel row takes its object from the loaded scene.
  const Case cases[] = {
      {"IncreaseAge", {}, true},         {"DecreaseAge", {}, true},        {"Avator", eng::OpArg::Int(1), true},
      {"Flag", eng::OpArg::Int(2), true}, {"Gender", eng::OpArg::Int(1), true}, {"Profile_Pannel", eng::OpArg::Int(1), true},
      {"Main_Pannel", eng::OpArg::Object(M().Pannel[2]), true},             {"Sound", {}, true},
      {"accept", {}, true},              {"RateUS", {}, true},             {"PrivayPolicy", {}, true},
      {"MoreGames", {}, true},           {"ModeGames", {}, true},          {"BodeTexture", eng::OpArg::Int(1), true},
      {"Wheel", eng::OpArg::Int(1), true}, {"avatorFalse", {}, false},     {"FlagFalse", {}, false},
      {"GenderFalse", {}, false},        {"compPro", {}, false},           {"Utm", {}, false},
      {"inter", {}, false},              {"rect", {}, false},              {"Hiderect", {}, false},
      {"ShowREwardFor500", {}, false},   {"SetTexture", {}, false},        {"PriceTexture", {}, false},
      {"buyTexture", {}, false},         {"rewardTexture", {}, false},     {"SetRim", {}, false},
      {"PriceRim", {}, false},           {"buyRim", {}, false},            {"rewardRim", {}, false},
  };
  for (const Case& c : cases) {
    // The count is taken again for each row, so a wrong click is reported against its own
    // operation and does not shift the rows after it.
    const int clicks = Clicks();
    EXPECT_TRUE(M().Invoke(c.op, c.arg)) << c.op;
    EXPECT_EQ(Clicks(), clicks + (c.clicks ? 1 : 0)) << c.op;
  }
  EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(MenuTest, ProfileChoicesAreStoredAndShownAndCompletingTheProfileShowsExit) {
  Menu();
  M().Avator(2);
  M().Flag(1);
  M().Gender(1);
  EXPECT_EQ(store().GetInt(keys::kAvator), 2);
  EXPECT_EQ(store().GetInt(keys::kFlag), 1);
  EXPECT_EQ(store().GetInt(keys::kGender), 1);
  // Choosing one entry must also clear the others: only index 2 of the avatars and index 1 of the
  // flags may be showing.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(M().Profile.AvatorSel[i]->activeSelf(), i == 2);
    EXPECT_EQ(M().Profile.Flag[i]->activeSelf(), i == 1);
  }
  EXPECT_FALSE(M().Profile.Gender[0]->activeSelf());
  M().compPro();
  EXPECT_TRUE(M().Profile.Exit->activeSelf());
  EXPECT_EQ(store().GetInt(keys::kCompPro), 1);
  // accept() was not called, so this start writes the defaults again. The completed mark goes back
  // to 0 and hides Exit, but the avatar choice is not among the things reset.
  Menu();
  EXPECT_EQ(store().GetInt(keys::kCompPro), 0);
  EXPECT_FALSE(M().Profile.Exit->activeSelf());
  EXPECT_TRUE(M().Profile.Avator[2]->activeSelf());  // the stored choice comes back
}

TEST_F(MenuTest, SoundSliderSetsTheMasterVolumeAndTheKey) {
  Menu();
  EXPECT_FLOAT_EQ(M().Setting.Sound->value, 1.0f);
  // Setting the slider's value reaches both the master volume and the key within the call, with no
  // frame in between.
  M().Setting.Sound->SetValue(0.25f);
  EXPECT_FLOAT_EQ(world.service<eng::Audio>().masterVolume(), 0.25f);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::kSound), 0.25f);
}

TEST_F(MenuTest, LinksOpenTheirConfiguredAddressesAndTheStoreLinkEndsInTheAppIdentifier) {
  Menu();
  auto& app = world.service<eng::AppServices>();
  M().RateUS();
  M().PrivayPolicy();
  M().MoreGames();
  M().ModeGames();
  M().Utm();
  const auto& opened = app.openedAddresses();
  // Five calls must leave exactly five addresses in call order. The indexes below rely on that,
  // and a missing one stops the test before they are read.
  ASSERT_EQ(opened.size(), 5u);
  EXPECT_EQ(opened[0], M().Link.StoreDetails + app.applicationId());
  EXPECT_TRUE(opened[0].ends_with("/store/apps/details?id=" + app.applicationId())) << opened[0];
  EXPECT_EQ(opened[1], M().Link.PrivacyPolicy);
  EXPECT_NE(opened[2].find("/store/apps/developer?id="), std::string::npos);
  EXPECT_NE(opened[2].find("hl=en"), std::string::npos);
  EXPECT_NE(opened[3].find("hl=en"), std::string::npos);
  EXPECT_EQ(opened[4], M().Link.OtherGame);
  // Every configured address has to contain ".example.", so a real host entered in the links fails
  // here.
  for (const std::string& a : opened) EXPECT_NE(a.find(".example."), std::string::npos) << a;
  // An identifier cannot add to the query.
  app.SetApplicationId("com.x&hl=fr#y");
  M().RateUS();
  // The characters that would change the address are escaped: & becomes %26, = becomes %3D and #
  // becomes %23. Left as they are, the & would start a second parameter hl=fr and the # would cut
  // off the rest as a fragment.
  EXPECT_EQ(app.openedAddresses().back(), M().Link.StoreDetails + "com.x%26hl%3Dfr%23y");
  M().Quit();
  EXPECT_TRUE(app.quitRequested());
}

}  // namespace
