// From launch to the menu: the first launch through the intro, later launches straight to the
// splash, and the intro switch of the mission scene.
#include "frontend/splash.h"
#include "stand_ins/vehicle.h"
#include "tests/frontend/frontend_fixture.h"

namespace {

using frontfix::Frontend;
using frontfix::kFrame;

class Launch : public Frontend {
 protected:
  void TearDown() override {
    eng::VehicleSettings::engineOnCreation = false;
    Frontend::TearDown();
  }
  int TopBannerRequests() {
    int n = 0;
    for (const eng::AdRequest& r : world.service<eng::AdNetwork>().requests())
      n += r.unitId.find("banner-top") != std::string::npos;
    return n;
  }
};

TEST_F(Launch, FirstLaunchPlaysTheIntroInTheMissionSceneThenTheSplashThenTheMenu) {
  ASSERT_TRUE(world.Launch());
  world.Frame(kFrame);
  // Raised before the boot wait, so a launch closed during the logo still leaves it.
  EXPECT_EQ(store().GetInt(keys::kProfile), 1);
  EXPECT_EQ(world.service<eng::AppServices>().sleepTimeout(), eng::AppServices::NeverSleep);
  Seconds(5.9);
  EXPECT_EQ(Scene(), "1_Boot");
  Seconds(0.2);
  EXPECT_EQ(Scene(), "5_GamePlay");
  EXPECT_EQ(TopBannerRequests(), 2);
  EXPECT_FALSE(Obj("GameplayController").activeSelf());
  EXPECT_TRUE(Active("Intro"));
  EXPECT_EQ(store().GetInt(keys::kControl), 1);
  EXPECT_TRUE(eng::VehicleSettings::engineOnCreation);
  EXPECT_EQ(Gameplay::instance.get(), nullptr);  // no level is set up behind the intro
  Seconds(37.8);
  EXPECT_EQ(Scene(), "5_GamePlay");
  Seconds(0.3);
  EXPECT_EQ(Scene(), "2_Splash");
  EXPECT_FALSE(eng::VehicleSettings::engineOnCreation);
  EXPECT_EQ(store().GetInt(keys::kFor1Animation), 1);
  Seconds(6.2);
  EXPECT_EQ(Scene(), "3_MainMenu");
  EXPECT_GE(TopBannerRequests(), 2);  // asked for again by the splash; the manager keeps loaded ones
  EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(Launch, LaterLaunchGoesStraightToTheSplashAndNeverShowsTheIntro) {
  store().SetInt(keys::kFor1Animation, 1);
  ASSERT_TRUE(world.Launch());
  Seconds(6.2);
  EXPECT_EQ(Scene(), "2_Splash");
  EXPECT_EQ(TopBannerRequests(), 0);  // the boot scene asks only on a first launch
  Seconds(6.2);
  EXPECT_EQ(Scene(), "3_MainMenu");
  EXPECT_EQ(TopBannerRequests(), 2);
  EXPECT_EQ(world.faultCount(), 0u);
}

TEST_F(Launch, MissionSceneReachedAfterTheSplashShowsTheRegularContent) {
  store().SetInt(keys::kFor1Animation, 1);
  eng::VehicleSettings::engineOnCreation = true;
  Start(0);
  EXPECT_TRUE(Obj("GameplayController").activeSelf());
  EXPECT_FALSE(Obj("Intro").activeSelf());
  EXPECT_FALSE(eng::VehicleSettings::engineOnCreation);
  EXPECT_NE(Gameplay::instance.get(), nullptr);
  EXPECT_EQ(store().GetInt(keys::kControl), 0);
}

TEST_F(Launch, SplashLookSetsSkyAmbientLightColourAndDirection) {
  store().SetInt(keys::kFor1Animation, 1);
  ASSERT_TRUE(world.Launch());
  Seconds(6.2);
  ASSERT_EQ(Scene(), "2_Splash");
  auto& looks = *world.FindComponent<WeatherForSplash>();
  ASSERT_TRUE(looks.Invoke("Weather", eng::OpArg::Int(2)));
  auto& render = world.service<eng::RenderSettings>();
  EXPECT_EQ(render.skybox, looks.Skybox[2]);
  EXPECT_EQ(render.ambientSkyColor, looks.skyboxColor[2]);
  EXPECT_EQ(looks.Light->Get<eng::Light>()->color, looks.DirectionalColor[2]);
  EXPECT_NEAR(glm::dot(looks.Light->rotation(), looks.lightRotations[2]), 1.0f, 1e-5f);
  // A look the lists do not have changes nothing.
  EXPECT_FALSE(looks.Invoke("Weather", eng::OpArg::Int(3)));
  EXPECT_EQ(render.skybox, looks.Skybox[2]);
}

}  // namespace
