/*
 * Follows rewards from the ad to the grant, then covers app-open ads and the remove-ads setting.
 * RewardType is set on the manager before the ad is shown and takes effect when OncompleteRewarded
 * runs, where the scene live at that moment decides whether anything is granted. The cover object
 * notShow is raised by the caller and taken down on that same route. Ad events arrive on later
 * frames, which is why Frames stands between a load and the show that needs it.
 */
#include <gtest/gtest.h>

#include "ads/ads_controller.h"
#include "ads/preference_manager.h"
#include "ads_fixture.h"
#include "state/keys.h"

using namespace adsfix;
using eng::AdFormat;

namespace {

// ---------------------------------------------------------------------------------------------
// The reward router, in the menu and in a mission.

struct RewardCase {
  const char* name;
  const char* scene;
  int rewardType;
  int textures, rims, skips;
  int cashAfter;  // "TotalCash" starts at 120
};

class RewardRouter : public AdsWorld, public ::testing::WithParamInterface<RewardCase> {};

// In the menu type 0 gives a texture, 1 a rim and 3 cash, 120 + 500 = 620; in a mission type 2
// gives a skip. Types 2 and 7 in the menu, and 0 and 3 in a mission, grant nothing, yet notShow
// comes down each time.
TEST_P(RewardRouter, GrantsWhatRewardTypeNamesInTheLoadedSceneAndAlwaysHidesNotShow) {
  const RewardCase& c = GetParam();
  Boot();
  store().SetInt(keys::kTotalCash, 120);
  Load(c.scene);
  manager->notShow->SetActive(true);
  manager->RewardType = c.rewardType;
  AdCallBack::Instance->OncompleteRewarded();
  EXPECT_FALSE(manager->notShow->activeSelf());
  EXPECT_EQ(menu ? menu->textures : 0, c.textures);
  EXPECT_EQ(menu ? menu->rims : 0, c.rims);
  EXPECT_EQ(gameplay ? gameplay->skips : 0, c.skips);
  EXPECT_EQ(store().GetInt(keys::kTotalCash), c.cashAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardRouter,
                         ::testing::Values(RewardCase{"MenuPaint", "menu", 0, 1, 0, 0, 120},
                                           RewardCase{"MenuRim", "menu", 1, 0, 1, 0, 120},
                                           RewardCase{"MenuSkipGrantsNothing", "menu", 2, 0, 0, 0, 120},
                                           RewardCase{"MenuCash", "menu", 3, 0, 0, 0, 620},
                                           RewardCase{"MenuUnknownType", "menu", 7, 0, 0, 0, 120},
                                           RewardCase{"MissionSkip", "mission", 2, 0, 0, 1, 120},
                                           RewardCase{"MissionPaintGrantsNothing", "mission", 0, 0, 0, 0, 120},
                                           RewardCase{"MissionCashGrantsNothing", "mission", 3, 0, 0, 0, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardRouter, InAMissionTheMenuLeftOverFromAnUnloadedSceneCountsAsAbsent) {
  Boot();
  Load("menu");
  // Proves the menu was registered before it is unloaded, so the null below is a real change.
  ASSERT_TRUE(statics::mainMenu.tracked() != nullptr);
  Load("mission");
  EXPECT_EQ(statics::mainMenu.tracked(), nullptr);
  manager->RewardType = 2;
  AdCallBack::Instance->OncompleteRewarded();
  EXPECT_EQ(gameplay->skips, 1);
}

TEST_F(RewardRouter, RewardWithNeitherMenuNorMissionOnlyHidesNotShow) {
  Boot();
  manager->notShow->SetActive(true);
  // A facade created by hand gives a live router with no menu or gameplay around it; type 3 then
  // leaves the cash at 0.
  eng::Ref<AdCallBack> facadeHere(world.CreateObject("AdCallBack").Add<AdCallBack>());
  Frames(1);
  manager->RewardType = 3;
  facadeHere->OncompleteRewarded();
  EXPECT_FALSE(manager->notShow->activeSelf());
  EXPECT_EQ(store().GetInt(keys::kTotalCash), 0);
}

// ---------------------------------------------------------------------------------------------
// The game's reward request end to end: show notShow, set RewardType, load, show.

class RewardedVideo : public AdsWorld {
 protected:
  // The show follows the load without waiting, so a first tap finds no ad and just starts the
  // request; a later tap shows what has arrived meanwhile.
  void Tap(int rewardType) {
    manager->notShow->SetActive(true);
    manager->RewardType = rewardType;
    manager->LoadRewardedVideo();
    manager->ShowRewardedVideo();
  }
};

TEST_F(RewardedVideo, FirstTapShowsNothingAndLoadsASecondTapShowsAndWatchingRoutesTheReward) {
  eng::ScopedCapture log;
  Boot([](AdmobAdsManager& m) { m.DisableDebugLogs = false; });
  Load("mission");
  Tap(2);
  EXPECT_TRUE(log->Contains("GR >> Admob_rAd_ShowCall_H_Ecpm"));
  EXPECT_EQ(net->adOnScreen(), nullptr);
  EXPECT_EQ(Requests(AdFormat::Rewarded), 1);
  Frames(1);
  Tap(2);
  ASSERT_NE(net->adOnScreen(), nullptr);
  EXPECT_EQ(net->adOnScreen()->format(), AdFormat::Rewarded);
  Frames(1);  // opened: the next rewarded video is requested while this one plays
  EXPECT_TRUE(log->Contains("GR >> Admob_rAd_Displayed_H_Ecpm"));
  EXPECT_EQ(Requests(AdFormat::Rewarded), 2);
  ASSERT_TRUE(net->WatchShownAd());
  Frames(1);
  EXPECT_EQ(gameplay->skips, 1);
  EXPECT_FALSE(manager->notShow->activeSelf());
  EXPECT_EQ(Handler::rAdStatus, AdsLoadingStatus::NotLoaded);  // closed, although a load is pending
}

TEST_F(RewardedVideo, ClosingWithoutWatchingGrantsNothing) {
  Boot();
  Load("mission");
  Tap(2);
  Frames(1);
  Tap(2);
  Frames(1);
  ASSERT_TRUE(net->CloseShownAd());
  Frames(2);
  EXPECT_EQ(gameplay->skips, 0);
  // The cover is lowered on the reward route, which an unwatched ad does not reach, so it stays
  // up.
  EXPECT_TRUE(manager->notShow->activeSelf());
}

TEST_F(RewardedVideo, AfterAFailedLoadEveryTapOnlyMarksTheNextReturnAsOurs) {
  net->SetFill(AdFormat::Rewarded, false);
  Boot();
  Tap(3);
  Frames(1);
  EXPECT_FALSE(AdmobAdsManager::RewardVideo_High_Ecpm);
  EXPECT_TRUE(AdmobAdsManager::SecondNetworkRewarded);
  // Filling again changes nothing: the failed load cleared the high-tier flag, so the total stays
  // at one request.
  net->SetFill(AdFormat::Rewarded, true);
  Tap(3);
  Frames(1);
  EXPECT_EQ(Requests(AdFormat::Rewarded), 1);
  EXPECT_TRUE(manager->minimized());
  // The tap set minimized although no ad opened; this return to the foreground consumes it and so
  // asks for no app-open ad.
  app().SetInBackground(true);
  app().SetInBackground(false);
  EXPECT_FALSE(manager->minimized());
  EXPECT_EQ(Requests(AdFormat::AppOpen), 0);
}

// The decision on the callback-taking shows: they show the format and run the given callback.
TEST_F(RewardedVideo, ControllerRewardedAlternatesFormatsAndGrantsThroughTheRouter) {
  // This adapter name makes start-up preload the rewarded video and the rewarded interstitial too,
  // so the controller can show both without a load call here.
  net->SetAdapters({{"ExampleClassAdapter", true, "Ready"}});
  Boot();
  Load("menu");
  auto& controller = world.CreateObject("Buttons").Add<AdsController>();
  controller.adcall = facade;
  manager->RewardType = 3;

  controller.Rewarded();  // rewarded video
  ASSERT_NE(net->adOnScreen(), nullptr);
  EXPECT_EQ(net->adOnScreen()->format(), AdFormat::Rewarded);
  net->WatchShownAd();
  Frames(3);
  EXPECT_EQ(store().GetInt(keys::kTotalCash), 500);

  // The second call picks the other format. RewardType is still 3, so another 500 brings the cash
  // to 1000.
  controller.Rewarded();  // rewarded interstitial
  ASSERT_NE(net->adOnScreen(), nullptr);
  EXPECT_EQ(net->adOnScreen()->format(), AdFormat::RewardedInterstitial);
  net->WatchShownAd();
  Frames(3);
  EXPECT_EQ(store().GetInt(keys::kTotalCash), 1000);
}

TEST_F(RewardedVideo, RewardsStayAvailableWithAdsRemoved) {
  store().SetInt(keys::kRemoveAds, 1);
  Boot();
  Load("menu");
  Tap(3);
  Frames(1);
  Tap(3);
  ASSERT_NE(net->adOnScreen(), nullptr);
  net->WatchShownAd();
  Frames(1);
  EXPECT_EQ(store().GetInt(keys::kTotalCash), 500);
}

// A reward earned after the scene changed under the ad goes to the facade live then, whichever
// show started it; in a scene without a facade only the cover comes down.
struct LateReward {
  const char* name;
  bool facadeShow;        // the facade's callback-taking show, else the manager's own
  const char* landingIn;  // the scene loaded while the ad plays
  int skips;              // of the mission live when the reward arrives
};

class RewardAfterASceneChange : public RewardedVideo, public ::testing::WithParamInterface<LateReward> {};

TEST_P(RewardAfterASceneChange, ReachesTheLiveFacadeOrOnlyHidesTheCover) {
  const LateReward& c = GetParam();
  Boot();
  world.AddToBuild("splash", std::make_shared<eng::FunctionSceneSource>([](eng::World&, eng::Scene&) {}));
  Load("mission");
  manager->LoadRewardedVideo();
  Frames(1);
  ASSERT_TRUE(manager->IsRewardedAdReady());
  manager->notShow->SetActive(true);
  manager->RewardType = 2;
  // Both ways of starting the ad are expected to look up the facade when the reward arrives, not
  // to hold on to the one live now.
  if (c.facadeShow) facade->ShowAdmobRewardedVideo();
  else manager->ShowRewardedVideo();
  ASSERT_NE(net->adOnScreen(), nullptr);
  // Cleared so that it is non-null afterwards only if the landing scene sets it; after "splash" it
  // stays null and counts as 0 skips. Left as it was, it would still refer to the unloaded
  // mission.
  gameplay = nullptr;
  ASSERT_TRUE(world.LoadSceneNow(c.landingIn));  // Restart, or a scene with no facade
  Frames(2);
  const uint64_t faults = world.faultCount();
  ASSERT_TRUE(net->WatchShownAd());
  Frames(2);
  EXPECT_EQ(world.faultCount(), faults);
  EXPECT_FALSE(manager->notShow->activeSelf());
  EXPECT_EQ(gameplay ? gameplay->skips : 0, c.skips);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardAfterASceneChange,
                         ::testing::Values(LateReward{"FacadeShowThenRestart", true, "mission", 1},
                                           LateReward{"ManagerShowThenRestart", false, "mission", 1},
                                           LateReward{"FacadeShowThenNoFacade", true, "splash", 0},
                                           LateReward{"ManagerShowThenNoFacade", false, "splash", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// App-open: each return to the foreground asks for one, unless our own ad caused the absence.

class AppOpen : public AdsWorld {};

TEST_F(AppOpen, ReturnAfterOurOwnAdIsNotThePlayersButTheFollowingOneRequestsAndShows) {
  Boot();
  // Showing our own ad sets minimized, and the return that follows clears it without a request.
  // The next absence has no such mark, so it counts as the player's.
  manager->ShowInterstitialAd();
  Frames(1);  // the ad covers the app
  EXPECT_TRUE(app().inBackground());
  net->CloseShownAd();
  Frames(1);  // back in the foreground
  EXPECT_FALSE(app().inBackground());
  EXPECT_FALSE(manager->minimized());
  EXPECT_EQ(Requests(AdFormat::AppOpen), 0);

  app().SetInBackground(true);
  app().SetInBackground(false);
  ASSERT_EQ(Requests(AdFormat::AppOpen), 1);
  EXPECT_EQ(net->requests().back().unitId, "android/appOpenId");
  Frames(1);  // loaded; shown half a second later
  // At 0.4 seconds the half-second delay is still running, at 0.6 it is over.
  Seconds(0.4);
  EXPECT_EQ(net->adOnScreen(), nullptr);
  Seconds(0.2);
  ASSERT_NE(net->adOnScreen(), nullptr);
  EXPECT_EQ(net->adOnScreen()->format(), AdFormat::AppOpen);
  EXPECT_EQ(net->adOnScreen()->orientation(), 3);
}

TEST_F(AppOpen, OfflineReturnAsksForNothing) {
  Boot();
  app().SetReachability(eng::Reachability::NotReachable);
  app().SetInBackground(true);
  app().SetInBackground(false);
  Frames(2);
  EXPECT_EQ(Requests(AdFormat::AppOpen), 0);
}

TEST_F(AppOpen, LoadedBeforeInitialisationStaysHeldUnshown) {
  // With one second of latency, initialisation is still pending when the short Boot returns.
  // Dropping the latency to 0 lets the app-open request finish first, and 0.6 seconds is longer
  // than the half-second delay, so the empty screen is due to the pending initialisation. When
  // that completes, the held ad is still not shown by itself.
  net->SetLatency(1.0);
  Boot({}, 1);
  net->SetLatency(0);
  app().SetInBackground(true);
  app().SetInBackground(false);
  Seconds(0.6);
  EXPECT_FALSE(manager->initialized());
  EXPECT_EQ(net->adOnScreen(), nullptr);
  Seconds(1.0);
  EXPECT_TRUE(manager->initialized());
  EXPECT_EQ(net->adOnScreen(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Remove-ads: interstitials and banners neither load nor show, app-open ads load but do not
// show, rewarded formats carry on.

class RemoveAds : public AdsWorld, public ::testing::WithParamInterface<int> {};

TEST_P(RemoveAds, OnlyTheRewardedFormatsRunAndAppOpenAdsLoadUnshown) {
  const int value = GetParam();
  const bool removed = value != 0;
  if (value != 0) store().SetInt(keys::kRemoveAds, value);
  EXPECT_EQ(PreferenceManager::GetAdsStatus(), !removed);
  Boot();
  manager->Load_Left_SmallBanner();
  manager->Load_Right_SmallBanner();
  manager->LoadRewardedVideo();
  manager->LoadRewardedInterstitial();
  Frames(2);
  EXPECT_EQ(Requests(AdFormat::Interstitial), removed ? 0 : 1);
  // Three small banners: left and right were asked for above, the third by start-up. The medium
  // rectangle also comes from start-up.
  EXPECT_EQ(Requests(AdFormat::Banner), removed ? 0 : 3);
  EXPECT_EQ(Requests(AdFormat::MediumRectangle), removed ? 0 : 1);
  EXPECT_EQ(Requests(AdFormat::Rewarded), 1);
  EXPECT_EQ(Requests(AdFormat::RewardedInterstitial), 1);

  manager->Show_Left_SmallBanner();
  manager->showmediumbanner();
  int visible = 0;
  for (auto& v : net->Banners()) visible += v->visible();
  EXPECT_EQ(visible, removed ? 0 : 2);

  manager->ShowInterstitialAd();
  EXPECT_EQ(net->adOnScreen() != nullptr, !removed);
  // Closes the interstitial if there is one, so that the rewarded ad can take the screen; with ads
  // removed nothing is showing and the result is ignored.
  net->CloseShownAd();
  Frames(2);

  manager->ShowRewardedVideo();
  ASSERT_NE(net->adOnScreen(), nullptr);
  net->CloseShownAd();
  Frames(2);

  const int before = Requests(AdFormat::AppOpen);
  app().SetInBackground(true);
  app().SetInBackground(false);
  EXPECT_EQ(Requests(AdFormat::AppOpen), before + 1);
  // One second is past the half-second delay, so with ads removed an empty screen means the loaded
  // ad was withheld.
  Seconds(1.0);
  EXPECT_EQ(net->adOnScreen() != nullptr, !removed);
}

// The non-zero values 1, 2 and -1 all mean removed; 0 leaves ads allowed and serves as the
// contrast.
INSTANTIATE_TEST_SUITE_P(Values, RemoveAds, ::testing::Values(0, 1, 2, -1));

TEST_F(RemoveAds, AllowingAdsAgainTakesEffectAtTheNextCall) {
  PreferenceManager::SetAdsStatus(1);
  Boot();
  EXPECT_EQ(Requests(AdFormat::Interstitial), 0);
  PreferenceManager::SetAdsStatus(0);
  // No reboot is needed since the setting is read at the call, but an explicit load is: start-up
  // has already passed over its own request.
  manager->LoadInterstitialAd();
  EXPECT_EQ(Requests(AdFormat::Interstitial), 1);
}

}  // namespace
