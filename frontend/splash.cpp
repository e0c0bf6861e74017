/*
 * Leads from launch to the menu through timed sequences, each ending in a scene load, with
 * kFor1Animation choosing the route. A first launch waits 6 s in Splash1, 38 s in the intro and 6
 * s in Splash, 50 s in all; later launches skip the intro and wait 12 s. WeatherForSplash takes no
 * part in this chain.
 */
#include "frontend/splash.h"

#include "ads/admob_ads_manager.h"
#include "engine/data/store.h"
#include "stand_ins/vehicle.h"
#include "state/keys.h"

ROADHAUL_REGISTER(Splash1)
ROADHAUL_REGISTER(Splash)
ROADHAUL_REGISTER(ForSplashAnimation)
ROADHAUL_REGISTER(WeatherForSplash)

void splash::TopBanners() {
  AdmobAdsManager& ads = *AdmobAdsManager::Instance;
  ads.Load_Left_SmallBanner();
  ads.Show_Left_SmallBanner();
  ads.Load_Right_SmallBanner();
  ads.Show_Right_SmallBanner();
}

void Splash1::Describe(eng::TypeBuilder<Splash1>& t) { t.Sequence("Wait", &Splash1::Wait); }

void Splash1::OnFirstFrame() { StartSequence("Wait"); }

eng::TimedSequence Splash1::Wait() {
  world().service<eng::AppServices>().SetSleepTimeout(eng::AppServices::NeverSleep);
  // Raised before the wait, so a launch closed during the logo still counts.
  world().store().SetInt(keys::kProfile, 1);
  co_await eng::Wait(6.0);
  if (world().store().GetInt(keys::kFor1Animation) == 1) {
    world().LoadSceneInBackground(scenes::kSplash);
  } else {
    // On this route the mission scene comes before the splash scene, so the banners are requested
    // here already.
    splash::TopBanners();
    world().LoadSceneInBackground(scenes::kGamePlay);
  }
}

void Splash::Describe(eng::TypeBuilder<Splash>& t) { t.Sequence("Wait", &Splash::Wait); }

void Splash::OnFirstFrame() { StartSequence("Wait"); }

eng::TimedSequence Splash::Wait() {
  // Set before the waits, so closing the game during the splash still counts the intro as seen.
  // Closing it during the intro leaves the key at 0, and the intro plays again at the next launch.
  world().store().SetInt(keys::kFor1Animation, 1);
  co_await eng::Wait(2.0);
  splash::TopBanners();
  co_await eng::Wait(4.0);
  world().LoadSceneInBackground(scenes::kMainMenu);
}

void ForSplashAnimation::Describe(eng::TypeBuilder<ForSplashAnimation>& t) {
  t.Field("Main", &ForSplashAnimation::Main).Field("anim", &ForSplashAnimation::anim);
  t.Sequence("Startait", &ForSplashAnimation::Startait);
}

void ForSplashAnimation::OnEnable() {
  eng::PersistentStore& store = world().store();
  if (store.GetInt(keys::kFor1Animation) == 1) {
    eng::VehicleSettings::engineOnCreation = false;
    Main->SetActive(true);
    anim->SetActive(false);
    return;
  }
  if (store.GetInt(keys::kFor1Animation) == 0) {
    // The menu later passes this value to Control, so a new player starts with the steering wheel.
    store.SetInt(keys::kControl, 1);
    // Set before `anim` is switched on; Startait clears it when the intro ends.
    eng::VehicleSettings::engineOnCreation = true;
    Main->SetActive(false);
    anim->SetActive(true);
    StartSequence("Startait");
  }
}

eng::TimedSequence ForSplashAnimation::Startait() {
  co_await eng::Wait(38.0);
  eng::VehicleSettings::engineOnCreation = false;
  world().LoadScene(scenes::kSplash);
}

void WeatherForSplash::Describe(eng::TypeBuilder<WeatherForSplash>& t) {
  t.Field("Light", &WeatherForSplash::Light)
      .Field("Skybox", &WeatherForSplash::Skybox)
      .Field("skyboxColor", &WeatherForSplash::skyboxColor)
      .Field("DirectionalColor", &WeatherForSplash::DirectionalColor)
      .Field("lightRotations", &WeatherForSplash::lightRotations);
  t.Op("Weather", &WeatherForSplash::Weather);
}

// The four lists are parallel, so `i` must be a valid index in each of them.
void WeatherForSplash::Weather(int i) {
  eng::RenderSettings& render = world().service<eng::RenderSettings>();
  render.skybox = Skybox[i];
  render.ambientSkyColor = skyboxColor[i];
  eng::Ref<eng::Light>(Light->Get<eng::Light>())->color = DirectionalColor[i];
  Light->SetRotation(lightRotations[i]);
}
