/*
 * Checks what start-up requests for a given adapter report, and how the interstitial behaves from
 * five starting states. A start-up row hands its report to the simulated network before Boot, then
 * compares the initialised flag and the ordered list of unit ids. The state tests reach a state
 * through connectivity, fill, the length of Boot or a second-network call, then try a load
 * followed by a show. State is spread over the held ad, the static status slot and the static tier
 * flag, so all three are compared.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"

using namespace adsfix;
using eng::AdFormat;

namespace {

struct Report {
  const char* what;
  std::vector<eng::AdapterStatus> adapters;
  bool testMode;
  bool initialised;
  std::vector<std::string> requests;  // in order
};

class StartUp : public AdsWorld, public ::testing::WithParamInterface<Report> {};

TEST_P(StartUp, AdapterReportDecidesWhetherAdsRunAndWhatPreloads) {
  const Report& r = GetParam();
  net->SetAdapters(r.adapters);
  eng::ScopedCapture log;
  Boot([&](AdmobAdsManager& m) {
    m.EnableTestModeAds = r.testMode;
    m.DisableDebugLogs = false;
  });
  EXPECT_EQ(manager->initialized(), r.initialised);
  EXPECT_EQ(RequestedUnits(), r.requests);
  // One AdmobInitialized line is written per ready adapter, whatever its name. The "no marker" row
  // has one such line while initialized() stays false, so the line is no proof that ads run.
  size_t ready = 0;
  for (auto& a : r.adapters) ready += a.ready;
  size_t initialisedLines = 0;
  for (auto& l : log->Lines()) initialisedLines += l.text == "GR >> AdmobInitialized";
  EXPECT_EQ(initialisedLines, ready);
  EXPECT_EQ(net->initializations(), 1);
}

// The first three rows start the ads, the last two do not. The example adapter preloads seven
// units instead of three, and test mode changes the prefix from android to test while the order
// stays.
INSTANTIATE_TEST_SUITE_P(
    Reports, StartUp,
    ::testing::Values(
        Report{"mobile ads marker",
               {{"SimulatedMobileAdsAdapter", true, "Ready"}},
               false,
               true,
               {"android/MediumBanner_High_Ecpm", "android/Intersitial", "android/SmallBannerBottom_L_High_Ecpm"}},
        Report{"test ids", {{"MobileAds", true, "Ready"}}, true, true,
               {"test/MediumBanner_High_Ecpm", "test/Intersitial", "test/SmallBannerBottom_L_High_Ecpm"}},
        Report{"example marker preloads everything",
               {{"ExampleClassAdapter", true, "Ready"}},
               false,
               true,
               {"android/SmallBanner_L_High_Ecpm", "android/SmallBanner_R_High_Ecpm", "android/MediumBanner_High_Ecpm",
                "android/RewardedInt", "android/RewardedVideo", "android/Intersitial",
                "android/SmallBannerBottom_L_High_Ecpm"}},
        Report{"no marker", {{"OtherNetworkAdapter", true, "Ready"}}, false, false, {}},
        Report{"marker not ready", {{"SimulatedMobileAdsAdapter", false, "Timeout"}}, false, false, {}}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in these names, so "test ids" becomes
      // test_ids. The cast matters because isalnum is undefined for negative char values.
      std::string n = info.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(StartUp, NotReadyAdapterWritesOnlyItsDebugLine) {
  net->SetAdapters({{"SimulatedMobileAdsAdapter", false, "Timeout"}});
  eng::ScopedCapture log;
  Boot([](AdmobAdsManager& m) { m.DisableDebugLogs = false; });
  EXPECT_TRUE(log->Contains("GR >> Adapter: Timeout not ready.Name=SimulatedMobileAdsAdapter"));
  EXPECT_FALSE(log->Contains("GR >> AdmobInitialized"));
  manager->LoadRewardedVideo();
  manager->Show_Left_SmallBanner();
  Frames(2);
  EXPECT_TRUE(net->requests().empty());
}

// ---------------------------------------------------------------------------------------------
// Interstitial states: what is held, the status slot, the tier flag, and what a load or a show
// does from each state.

enum class State { Idle, Loading, Ready, Exhausted, HandedOver };
struct StateRow {
  State state;
  const char* name;
  bool held;
  AdsLoadingStatus status;
  bool highTier;
  bool loadSends;
  bool showShows;
};

class InterstitialStates : public AdsWorld, public ::testing::WithParamInterface<StateRow> {
 protected:
  // Conditions are set before Boot, because start-up sends the first interstitial request itself,
  // and put back afterwards so that a later refusal comes from the state and not from the network.
  void Enter(State s) {
    switch (s) {
      case State::Idle:  // initialised while offline: nothing was sent
        app().SetReachability(eng::Reachability::NotReachable);
        Boot();
        app().SetReachability(eng::Reachability::ViaCarrier);
        break;
      case State::Loading:
        // A shorter Boot returns while the request is still unanswered.
        Boot({}, 2);
        break;
      case State::Ready:
        Boot();
        break;
      case State::Exhausted:
        net->SetFill(AdFormat::Interstitial, false);
        Boot();
        net->SetFill(AdFormat::Interstitial, true);
        break;
      case State::HandedOver:
        Boot();
        // Called after a normal Boot, so an interstitial is already held; the call sets the status
        // to Loaded and clears the tier flag.
        manager->OnSecondNetworkAdLoaded("android/SecondNetwork_Interstitial_ID");
        break;
    }
  }
};

TEST_P(InterstitialStates, HoldStatusFlagAndWhatLoadAndShowDo) {
  const StateRow& r = GetParam();
  Enter(r.state);
  EXPECT_EQ(manager->Interstitial_High_Ecpm != nullptr, r.held);
  EXPECT_EQ(Handler::iAdStatus, r.status);
  EXPECT_EQ(AdmobAdsManager::Interstitial_HighEcpm, r.highTier);

  const int before = Requests(AdFormat::Interstitial);
  // The load runs first, so showShows describes a show right after it, with no frame for an
  // answer: Idle sends a request yet shows nothing.
  manager->LoadInterstitialAd();
  EXPECT_EQ(Requests(AdFormat::Interstitial) - before, r.loadSends ? 1 : 0);

  manager->ShowInterstitialAd();
  EXPECT_EQ(net->adOnScreen() != nullptr, r.showShows);
  EXPECT_EQ(manager->minimized(), r.showShows);
}

// Ready and HandedOver both hold an ad, yet only Ready shows it; they differ in the tier flag and
// the status. Exhausted, with the flag false and nothing held, neither sends nor shows.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialStates,
    ::testing::Values(StateRow{State::Idle, "Idle", false, AdsLoadingStatus::NotLoaded, true, true, false},
                      StateRow{State::Loading, "Loading", false, AdsLoadingStatus::Loading, true, false, false},
                      StateRow{State::Ready, "Ready", true, AdsLoadingStatus::Loading, true, false, true},
                      StateRow{State::Exhausted, "Exhausted", false, AdsLoadingStatus::NoInventory, false, false, false},
                      StateRow{State::HandedOver, "HandedOver", true, AdsLoadingStatus::Loaded, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialStates, OpeningSendsTheNextLoadWhileTheAdIsOnScreen) {
  eng::ScopedCapture log;
  Boot([](AdmobAdsManager& m) { m.DisableDebugLogs = false; });
  manager->ShowInterstitialAd();
  EXPECT_TRUE(log->Contains("GR >> Admob_iAd_WillDisplay_H_Ecpm"));
  Frames(1);  // opened
  EXPECT_TRUE(log->Contains("GR >> Admob_iAd_Displayed_H_Ecpm"));
  // By the time the ad is open its slot is empty again, which makes room for the next one: request
  // 2 is out while the first ad still plays.
  EXPECT_EQ(manager->Interstitial_High_Ecpm, nullptr);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 2);
  EXPECT_EQ(Handler::iAdStatus, AdsLoadingStatus::Loading);
  EXPECT_EQ(AdmobAdsManager::Int_SecondNetwork.Count(), 1u);  // the new load's subscription only
  ASSERT_TRUE(net->CloseShownAd());
  Frames(2);
  EXPECT_TRUE(manager->IsInterstitialAdReady());
}

TEST_F(InterstitialStates, OneFailureExhaustsTheFormatForTheRun) {
  net->SetFill(AdFormat::Interstitial, false);
  Boot();
  EXPECT_EQ(AdmobAdsManager::Int_SecondNetwork.Count(), 1u);  // invoked; its loader returned at the tier test
  net->SetFill(AdFormat::Interstitial, true);
  // Fill is back and each round allows two frames for an answer, so a total of 1 after three
  // rounds shows that the format does not recover.
  for (int i = 0; i < 3; ++i) {
    manager->LoadInterstitialAd();
    manager->ShowInterstitialAd();
    Frames(2);
  }
  EXPECT_EQ(Requests(AdFormat::Interstitial), 1);
  EXPECT_EQ(net->adOnScreen(), nullptr);
}

TEST_F(InterstitialStates, OfflineSendsNothingAndComingBackOnlineWaitsForTheNextLoadCall) {
  app().SetReachability(eng::Reachability::NotReachable);
  Boot();
  EXPECT_EQ(Requests(AdFormat::Interstitial), 0);
  app().SetReachability(eng::Reachability::ViaLocalArea);
  Frames(5);
  EXPECT_EQ(Requests(AdFormat::Interstitial), 0);
  manager->LoadInterstitialAd();
  EXPECT_EQ(Requests(AdFormat::Interstitial), 1);
}

}  // namespace
