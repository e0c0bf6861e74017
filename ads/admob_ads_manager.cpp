/*
 * Brings the ad manager up and down and keeps the process-wide ad state consistent. Creation
 * publishes the manager and picks the active id record; the first frame starts the network, whose
 * adapter report then decides which formats are preloaded. The second network's load reports
 * switch the static tier flags, and completed rewards are passed on to AdCallBack. Flags and
 * fallback lists are static and outlive a manager, so there are two ways to clean up: OnDestroy
 * withdraws one manager's subscriptions, while ResetStatics returns everything it lists to launch
 * values.
 */
#include "ads/admob_ads_manager.h"

#include "ads/ad_call_back.h"
#include "ads/logging.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

ROADHAUL_REGISTER(Handler)
ROADHAUL_REGISTER(AdmobAdsManager)

namespace {
// The constant exists for its initialiser, which adds both hooks during static initialisation with
// no call from game code. AddResetHook therefore has to work that early.
const bool kResetHooks = [] {
  eng::World::AddResetHook(&AdmobAdsManager::ResetStatics);
  eng::World::AddResetHook(&Handler::ResetStatics);
  return true;
}();
}  // namespace

void AdmobAdsManager::Describe(eng::TypeBuilder<AdmobAdsManager>& t) {
  // The id records are registered so that the scene can fill them. ADMOB_ID, which merely points
  // at one of them, is not registered; OnCreate sets it.
  t.Field("AndroidAdmob_ID", &AdmobAdsManager::AndroidAdmob_ID);
  t.Field("IosAndroid_ID", &AdmobAdsManager::IosAndroid_ID);
  t.Field("TestAdmob_ID", &AdmobAdsManager::TestAdmob_ID);
  t.Field("rewardedInterstitialHighECPMLoaded", &AdmobAdsManager::rewardedInterstitialHighECPMLoaded);
  t.Field("RewardType", &AdmobAdsManager::RewardType);
  t.Field("notShow", &AdmobAdsManager::notShow);

  t.Op("InitializeallAds", &AdmobAdsManager::InitializeallAds);
  t.Op("LoadInterstitialAd", &AdmobAdsManager::LoadInterstitialAd);
  t.Op("ShowInterstitialAd", &AdmobAdsManager::ShowInterstitialAd);
  t.Op("Load_Left_SmallBanner", &AdmobAdsManager::Load_Left_SmallBanner);
  t.Op("Show_Left_SmallBanner", &AdmobAdsManager::Show_Left_SmallBanner);
  t.Op("Hide_Left_SmallBannerEvent", &AdmobAdsManager::Hide_Left_SmallBannerEvent);
  t.Op("Load_Right_SmallBanner", &AdmobAdsManager::Load_Right_SmallBanner);
  t.Op("Show_Right_SmallBanner", &AdmobAdsManager::Show_Right_SmallBanner);
  t.Op("Hide_Right_SmallBannerEvent", &AdmobAdsManager::Hide_Right_SmallBannerEvent);
  t.Op("Load_Left_SmallBannerBottom", &AdmobAdsManager::Load_Left_SmallBannerBottom);
  t.Op("Show_Left_SmallBannerBottom", &AdmobAdsManager::Show_Left_SmallBannerBottom);
  t.Op("Hide_Left_SmallBannerBottomEvent", &AdmobAdsManager::Hide_Left_SmallBannerBottomEvent);
  t.Op("LoadMediumBanner", &AdmobAdsManager::LoadMediumBanner);
  t.Op("ShowMediumBanner", &AdmobAdsManager::ShowMediumBanner);
  t.Op("showmediumbanner", &AdmobAdsManager::showmediumbanner);
  t.Op("HideMediumBannerEvent", &AdmobAdsManager::HideMediumBannerEvent);
  t.Op("LoadRewardedVideo", &AdmobAdsManager::LoadRewardedVideo);
  // ShowRewardedVideo is overloaded, so its bare address would be ambiguous; the cast selects the
  // version without a callback. ShowRewardedInterstitialAd below needs the same.
  t.Op("ShowRewardedVideo", static_cast<void (AdmobAdsManager::*)()>(&AdmobAdsManager::ShowRewardedVideo));
  t.Op("LoadRewardedInterstitial", &AdmobAdsManager::LoadRewardedInterstitial);
  t.Op("ShowRewardedInterstitialAd",
       static_cast<void (AdmobAdsManager::*)()>(&AdmobAdsManager::ShowRewardedInterstitialAd));
  t.Op("ShowAppOpenAdAdmob", &AdmobAdsManager::ShowAppOpenAdAdmob);
  t.Op("OnInitializationComplete", &AdmobAdsManager::OnInitializationComplete);
  t.Op("OnSecondNetworkAdLoaded", &AdmobAdsManager::OnSecondNetworkAdLoaded);

  t.Static("Instance", &statics::adsManager);
  t.Static("isSmallBannerLoadedFirst", &AdmobAdsManager::isSmallBannerLoadedFirst);
  t.Static("isSmallBannerLoadedSecond", &AdmobAdsManager::isSmallBannerLoadedSecond);
  t.Static("isSmallBannerLoadedThird", &AdmobAdsManager::isSmallBannerLoadedThird);
  t.Static("isMediumBannerLoaded", &AdmobAdsManager::isMediumBannerLoaded);
  t.Static("Interstitial_HighEcpm", &AdmobAdsManager::Interstitial_HighEcpm);
  t.Static("SecondNetworkAds", &AdmobAdsManager::SecondNetworkAds);
  t.Static("FirstBanner_High_Ecpm", &AdmobAdsManager::FirstBanner_High_Ecpm);
  t.Static("FirstBanner_Medium_Ecpm", &AdmobAdsManager::FirstBanner_Medium_Ecpm);
  t.Static("FirstBanner_Low_Ecpm", &AdmobAdsManager::FirstBanner_Low_Ecpm);
  t.Static("SecondBanner_High_Ecpm", &AdmobAdsManager::SecondBanner_High_Ecpm);
  t.Static("SecondBanner_Medium_Ecpm", &AdmobAdsManager::SecondBanner_Medium_Ecpm);
  t.Static("SecondBanner_Low_Ecpm", &AdmobAdsManager::SecondBanner_Low_Ecpm);
  t.Static("ThirdBanner_High_Ecpm", &AdmobAdsManager::ThirdBanner_High_Ecpm);
  t.Static("ThirdBanner_Medium_Ecpm", &AdmobAdsManager::ThirdBanner_Medium_Ecpm);
  t.Static("ThirdBanner_Low_Ecpm", &AdmobAdsManager::ThirdBanner_Low_Ecpm);
  t.Static("MediumBanner_High_Ecpm", &AdmobAdsManager::MediumBanner_High_Ecpm);
  t.Static("MediumBanner_Medium_Ecpm", &AdmobAdsManager::MediumBanner_Medium_Ecpm);
  t.Static("MediumBanner_Low_Ecpm", &AdmobAdsManager::MediumBanner_Low_Ecpm);
  t.Static("RewardVideo_High_Ecpm", &AdmobAdsManager::RewardVideo_High_Ecpm);
  t.Static("SecondNetworkRewarded", &AdmobAdsManager::SecondNetworkRewarded);
  t.Static("Logs", &AdmobAdsManager::Logs);
}

// These values repeat the initialisers in the header. A changed default or a new static has to be
// entered in both places, or a simulated relaunch starts from a different state than a real one.
void AdmobAdsManager::ResetStatics() {
  isSmallBannerLoadedFirst = isSmallBannerLoadedSecond = isSmallBannerLoadedThird = isMediumBannerLoaded = false;
  Interstitial_HighEcpm = true;
  SecondNetworkAds = false;
  // At launch each banner slot has exactly one tier flag set, the high one; medium and low start
  // false.
  FirstBanner_High_Ecpm = SecondBanner_High_Ecpm = ThirdBanner_High_Ecpm = MediumBanner_High_Ecpm = true;
  FirstBanner_Medium_Ecpm = SecondBanner_Medium_Ecpm = ThirdBanner_Medium_Ecpm = MediumBanner_Medium_Ecpm = false;
  FirstBanner_Low_Ecpm = SecondBanner_Low_Ecpm = ThirdBanner_Low_Ecpm = MediumBanner_Low_Ecpm = false;
  RewardVideo_High_Ecpm = true;
  SecondNetworkRewarded = false;
  Logs = false;
  // Clear empties a list whoever subscribed, whereas OnDestroy takes out only the entries of the
  // manager that is going.
  Int_SecondNetwork.Clear();
  First_Small_Banner_High_Ecpm.Clear();
  First_Small_Banner_Medium_Ecpm.Clear();
  First_Small_Banner_Low_Ecpm.Clear();
  Second_Small_banner_High_Ecpm.Clear();
  Second_Small_banner_Medium_Ecpm.Clear();
  Second_Small_banner_Low_Ecpm.Clear();
  Third_Small_Banner_High_Ecpm.Clear();
  Third_Small_Banner_Medium_Ecpm.Clear();
  Third_Small_Banner_Low_Ecpm.Clear();
  MediumbannerHighEcpm.Clear();
  MediumbannerMediumEcpm.Clear();
  MediumbannerLowEcpm.Clear();
  RewardVideo_SecondNetwork.Clear();
}

eng::AdNetwork& AdmobAdsManager::Network() const { return world().service<eng::AdNetwork>(); }

// ---------------------------------------------------------------------------------------------
// Life

void AdmobAdsManager::OnCreate() {
  Instance = this;
  NeverSleep();
  // Later scenes find this same manager, with its held ads and its initialised state, instead of
  // starting the network again.
  world().KeepAcrossLoads(object());
  // Copied once: changing DisableDebugLogs afterwards does not alter Logs until another manager is
  // created.
  Logs = DisableDebugLogs;
  // Until this line ADMOB_ID points at the manager's own ownRecord_, so it is not null even before
  // creation. Being a pointer and not a copy, it also shows later edits to the chosen record.
  ADMOB_ID = EnableTestModeAds ? &TestAdmob_ID : &AndroidAdmob_ID;
}

void AdmobAdsManager::OnFirstFrame() { InitAdmob(); }

// The manager lives as long as the process; when a world ends under it (a relaunch, a test), its
// subscriptions go with it so that no list calls into a manager that is gone.
void AdmobAdsManager::OnDestroy() {
  // Removal goes by target, so it needs no knowledge of which loaders were subscribed. A new
  // fallback list needs a line here and one in ResetStatics.
  Int_SecondNetwork.RemoveTarget(this);
  First_Small_Banner_High_Ecpm.RemoveTarget(this);
  First_Small_Banner_Medium_Ecpm.RemoveTarget(this);
  First_Small_Banner_Low_Ecpm.RemoveTarget(this);
  Second_Small_banner_High_Ecpm.RemoveTarget(this);
  Second_Small_banner_Medium_Ecpm.RemoveTarget(this);
  Second_Small_banner_Low_Ecpm.RemoveTarget(this);
  Third_Small_Banner_High_Ecpm.RemoveTarget(this);
  Third_Small_Banner_Medium_Ecpm.RemoveTarget(this);
  Third_Small_Banner_Low_Ecpm.RemoveTarget(this);
  MediumbannerHighEcpm.RemoveTarget(this);
  MediumbannerMediumEcpm.RemoveTarget(this);
  MediumbannerLowEcpm.RemoveTarget(this);
  RewardVideo_SecondNetwork.RemoveTarget(this);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void AdmobAdsManager::InitializeallAds() { InitAdmob(); }

void AdmobAdsManager::InitAdmob() {
  Admob_LogHelper::LogSender(AdmobEvents::Initializing);
  // The report arrives through a callback that captures this, which relies on the manager being
  // kept across scene loads.
  Network().Initialize(*this, [this](const std::vector<eng::AdapterStatus>& report) {
    for (const eng::AdapterStatus& adapter : report) {
      // Each adapter is judged alone. A report with two ready adapters and one that is not writes
      // Initialized twice and one "not ready" line, and only the two ready ones can start
      // preloads.
      if (!adapter.ready) {
        Logging::Log("GR >> Adapter: " + adapter.description + " not ready.Name=" + adapter.className);
      } else {
        Admob_LogHelper::LogSender(AdmobEvents::Initialized);
        MediationAdapterConsent(adapter.className);
      }
    }
  });
}

// Matches a case-sensitive part of the class name, so a package prefix does not matter. The two
// tests are independent: a name containing both texts runs both blocks, and a name with neither
// starts no load and leaves isAdmobInitialized as it was.
void AdmobAdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
  if (AdapterClassname.find("ExampleClass") != std::string::npos) {
    // Set ahead of the loads, so that code they run already sees the network as initialised.
    isAdmobInitialized = true;
    Load_Left_SmallBanner();
    Load_Right_SmallBanner();
    LoadMediumBanner();
    LoadRewardedInterstitial();
    LoadRewardedVideo();
    LoadInterstitialAd();
    Load_Left_SmallBannerBottom();
  }
  // This match preloads fewer formats: the two top banners and both rewarded formats are not
  // requested here and wait for a load call from elsewhere.
  if (AdapterClassname.find("MobileAds") != std::string::npos) {
    isAdmobInitialized = true;
    LoadMediumBanner();
    LoadInterstitialAd();
    Load_Left_SmallBannerBottom();
  }
}

// ---------------------------------------------------------------------------------------------
// The second network

void AdmobAdsManager::OnInitializationComplete() { Admob_LogHelper::LogGAEvent("SecondNetwork_Initialized"); }

void AdmobAdsManager::OnSecondNetworkAdLoaded(const std::string& adUnitId) {
  eng::Log::Info("Enter1");
  // Ids are compared with the active record, so the test ids count in test mode. An id that
  // matches neither unit changes no state.
  if (adUnitId == ADMOB_ID->SecondNetwork_Interstitial_ID) {
    iAdStatus = AdsLoadingStatus::Loaded;
    // The two flags change as a pair, the reverse of their launch values: the high tier steps back
    // and the second network takes over. The rewarded branch does the same with its own pair.
    Interstitial_HighEcpm = false;
    SecondNetworkAds = true;
  } else if (adUnitId == ADMOB_ID->SecondNetwork_RewardedVideo) {
    rAdStatus = AdsLoadingStatus::Loaded;
    RewardVideo_High_Ecpm = false;
    SecondNetworkRewarded = true;
  }
}

void AdmobAdsManager::OnSecondNetworkShowStart(const std::string&) {}
void AdmobAdsManager::OnSecondNetworkShowClick(const std::string&) {}

// ---------------------------------------------------------------------------------------------
// Rewards

void AdmobAdsManager::OnCompleteRewards() { AdCallBack::RewardEarned(); }
