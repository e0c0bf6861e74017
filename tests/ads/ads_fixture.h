#pragma once
// A world with the boot scene's ads manager on the simulated network, and probes that stand in
// for the menu and the gameplay controller (registered under test-only names).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_call_back.h"
#include "ads/admob_ads_manager.h"
#include "ads/loading_ads.h"
#include "stand_ins/ad_network.h"
#include "engine/services/app.h"
#include "engine/engine.h"
#include "engine/data/store.h"
#include "state/statics.h"

namespace adsfix {

constexpr double kFrame = 1.0 / 60.0;

// Every unit id of a record as "<prefix>/<field>", so a request names its record and slot.
inline ADMobID Ids(const std::string& prefix) {
  ADMobID id;
  id.Intersitial = prefix + "/Intersitial";
  id.SmallBanner_L_High_Ecpm = prefix + "/SmallBanner_L_High_Ecpm";
  id.SmallBanner_R_High_Ecpm = prefix + "/SmallBanner_R_High_Ecpm";
  id.SmallBannerBottom_L_High_Ecpm = prefix + "/SmallBannerBottom_L_High_Ecpm";
  id.SmallBannerBottom_L_Medium_Ecpm = prefix + "/SmallBannerBottom_L_Medium_Ecpm";
  id.MediumBanner_High_Ecpm = prefix + "/MediumBanner_High_Ecpm";
  id.RewardedVideo = prefix + "/RewardedVideo";
  id.RewardedInt = prefix + "/RewardedInt";
  id.appOpenId = prefix + "/appOpenId";
  id.SecondNetwork_Interstitial_ID = prefix + "/SecondNetwork_Interstitial_ID";
  id.SecondNetwork_RewardedVideo = prefix + "/SecondNetwork_RewardedVideo";
  id.appOpenAdOrientation = 3;
  return id;
}

// Counts what the router asks of the menu.
class MenuProbe : public eng::Component {
  ROADHAUL_COMPONENT(MenuProbe)
 public:
  static void Describe(eng::TypeBuilder<MenuProbe>& t) {
    t.Op("buyTexture", &MenuProbe::buyTexture);
    t.Op("buyRim", &MenuProbe::buyRim);
  }
  int textures = 0, rims = 0;
  void buyTexture() { ++textures; }
  void buyRim() { ++rims; }
};

class GameplayProbe : public eng::Component {
  ROADHAUL_COMPONENT(GameplayProbe)
 public:
  static void Describe(eng::TypeBuilder<GameplayProbe>& t) { t.Op("skip", &GameplayProbe::skip); }
  int skips = 0;
  void skip() { ++skips; }
};

class AdsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    statics::ResetStatics();
    net = &world.service<eng::AdNetwork>();
  }
  void TearDown() override { statics::ResetStatics(); }

  // The boot scene: the manager with its loading screen and notShow object, adjusted by
  // `configure` before it comes to life; then `frames` frames.
  void Boot(const std::function<void(AdmobAdsManager&)>& configure = {}, int frames = 3) {
    world.AddToBuild("boot", std::make_shared<eng::FunctionSceneSource>([this, configure](eng::World& w, eng::Scene&) {
      auto& root = w.CreateObject("AdsManager");
      auto& m = root.Add<AdmobAdsManager>();
      m.AndroidAdmob_ID = Ids("android");
      m.TestAdmob_ID = Ids("test");
      auto& screen = w.CreateObject("Loading", &root);
      screen.SetActive(false);
      screen.Add<LoadingAds>().handler = &m;
      m.Loading = &screen;
      auto& notShow = w.CreateObject("notShow", &root);
      notShow.SetActive(false);
      m.notShow = &notShow;
      if (configure) configure(m);
      manager = &m;
    }));
    world.AddToBuild("menu", std::make_shared<eng::FunctionSceneSource>([this](eng::World& w, eng::Scene&) {
      auto& o = w.CreateObject("Menu");
      menu = &o.Add<MenuProbe>();
      facade = &w.CreateObject("AdCallBack").Add<AdCallBack>();
      statics::mainMenu = eng::Ref<Main_Menu>::Adopt(menu);
    }));
    world.AddToBuild("mission", std::make_shared<eng::FunctionSceneSource>([this](eng::World& w, eng::Scene&) {
      auto& o = w.CreateObject("Gameplay");
      gameplay = &o.Add<GameplayProbe>();
      facade = &w.CreateObject("AdCallBack").Add<AdCallBack>();
      statics::gameplay = eng::Ref<Gameplay>::Adopt(gameplay);
    }));
    ASSERT_TRUE(world.Launch());
    Frames(frames);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Seconds(double s) { world.RunFor(s, kFrame); }
  // Loads a menu or mission scene. Its facade shows the interstitial held since boot when it
  // starts; the player closes it.
  void Load(const char* scene) {
    ASSERT_TRUE(world.LoadSceneNow(scene));
    Frames(2);
    if (net->CloseShownAd()) Frames(2);
  }

  eng::AppServices& app() { return world.service<eng::AppServices>(); }
  eng::PersistentStore& store() { return world.store(); }
  int Requests(eng::AdFormat f) const { return net->RequestCount(f); }
  std::vector<std::string> RequestedUnits() const {
    std::vector<std::string> out;
    for (const auto& r : net->requests()) out.push_back(r.unitId);
    return out;
  }
  bool LoadingShown() const { return manager->Loading->activeSelf(); }

  eng::World world;
  eng::AdNetwork* net = nullptr;
  AdmobAdsManager* manager = nullptr;
  MenuProbe* menu = nullptr;
  GameplayProbe* gameplay = nullptr;
  AdCallBack* facade = nullptr;
};

}  // namespace adsfix
