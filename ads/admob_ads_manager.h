#pragma once
// The one component that talks to the ad network. Created with the first scene and kept across
// loads; it initialises the network, decides from the adapter report whether ads may run and what
// to preload, and runs every format's load, show and reload cycle with its eCPM tier flags and
// fallback lists.
//
// Game code reaches it through AdmobAdsManager::Instance (absent until the boot scene has made
// it). The network's answers arrive on the main thread, once a frame (stand_ins/ad_network.h).
//
// Files: admob_ads_manager.cpp (life, initialisation, second network), ads_interstitial.cpp,
// ads_banners.cpp, ads_rewarded.cpp (rewarded, rewarded interstitial, app-open).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/admob_id.h"
#include "ads/fallback_list.h"
#include "ads/handler.h"
#include "stand_ins/ad_network.h"
#include "state/statics.h"

class AdmobAdsManager : public Handler {
  ROADHAUL_COMPONENT(AdmobAdsManager, Handler)
 public:
  static void Describe(eng::TypeBuilder<AdmobAdsManager>& t);

  // ---- Configuration: the three id records and the active one (which refers to one of them).
  ADMobID AndroidAdmob_ID;
  ADMobID IosAndroid_ID;
  ADMobID TestAdmob_ID;
  ADMobID* ADMOB_ID = &ownRecord_;

  // ---- Process-wide state
  static inline eng::Ref<AdmobAdsManager>& Instance = statics::adsManager;
  static inline bool isSmallBannerLoadedFirst = false;
  static inline bool isSmallBannerLoadedSecond = false;
  static inline bool isSmallBannerLoadedThird = false;
  static inline bool isMediumBannerLoaded = false;
  static inline bool Interstitial_HighEcpm = true;
  static inline bool SecondNetworkAds = false;
  static inline bool FirstBanner_High_Ecpm = true;
  static inline bool FirstBanner_Medium_Ecpm = false;
  static inline bool FirstBanner_Low_Ecpm = false;
  static inline bool SecondBanner_High_Ecpm = true;
  static inline bool SecondBanner_Medium_Ecpm = false;
  static inline bool SecondBanner_Low_Ecpm = false;
  static inline bool ThirdBanner_High_Ecpm = true;
  static inline bool ThirdBanner_Medium_Ecpm = false;
  static inline bool ThirdBanner_Low_Ecpm = false;
  static inline bool MediumBanner_High_Ecpm = true;
  static inline bool MediumBanner_Medium_Ecpm = false;
  static inline bool MediumBanner_Low_Ecpm = false;
  static inline bool RewardVideo_High_Ecpm = true;
  static inline bool SecondNetworkRewarded = false;
  // True silences the gated debug log; copied from DisableDebugLogs when the manager is created.
  static inline bool Logs = false;

  // ---- Fallback lists: the loaders to run again when a tier's load fails.
  using Callback = FallbackCallback<AdmobAdsManager>;
  struct InterstitialSecondNetwork : Callback { using Callback::Callback; };
  struct SmallBannerFirstHighEcpm : Callback { using Callback::Callback; };
  struct SmallBannerFirstMediumEcpm : Callback { using Callback::Callback; };
  struct SmallFirstBannerLow : Callback { using Callback::Callback; };
  struct SmallBanner2ndHighEcpm : Callback { using Callback::Callback; };
  struct SmallBanner2ndMediumEcpm : Callback { using Callback::Callback; };
  struct SmallBannr2ndLowEcmp : Callback { using Callback::Callback; };
  struct SmallBannerThirdHighEcpm : Callback { using Callback::Callback; };
  struct SmallBannerThirdMediumEcpm : Callback { using Callback::Callback; };
  struct SmallThirdBannerLow : Callback { using Callback::Callback; };
  struct MediumBannerHighECPM : Callback { using Callback::Callback; };
  struct MediumBannerMediumECPM : Callback { using Callback::Callback; };
  struct MediumBannerLowECPM : Callback { using Callback::Callback; };
  struct RewardVideoSecondNetwork : Callback { using Callback::Callback; };
  template <class C>
  using Fallback = FallbackList<C, AdmobAdsManager>;

  static inline Fallback<InterstitialSecondNetwork> Int_SecondNetwork;
  static inline Fallback<SmallBannerFirstHighEcpm> First_Small_Banner_High_Ecpm;
  static inline Fallback<SmallBannerFirstMediumEcpm> First_Small_Banner_Medium_Ecpm;
  static inline Fallback<SmallFirstBannerLow> First_Small_Banner_Low_Ecpm;
  static inline Fallback<SmallBanner2ndHighEcpm> Second_Small_banner_High_Ecpm;
  static inline Fallback<SmallBanner2ndMediumEcpm> Second_Small_banner_Medium_Ecpm;
  static inline Fallback<SmallBannr2ndLowEcmp> Second_Small_banner_Low_Ecpm;
  static inline Fallback<SmallBannerThirdHighEcpm> Third_Small_Banner_High_Ecpm;
  static inline Fallback<SmallBannerThirdMediumEcpm> Third_Small_Banner_Medium_Ecpm;
  static inline Fallback<SmallThirdBannerLow> Third_Small_Banner_Low_Ecpm;
  static inline Fallback<MediumBannerHighECPM> MediumbannerHighEcpm;
  static inline Fallback<MediumBannerMediumECPM> MediumbannerMediumEcpm;
  static inline Fallback<MediumBannerLowECPM> MediumbannerLowEcpm;
  static inline Fallback<RewardVideoSecondNetwork> RewardVideo_SecondNetwork;

  // ---- Held ads and banner views
  std::shared_ptr<eng::FullScreenAd> Interstitial_High_Ecpm;
  std::shared_ptr<eng::BannerView> SmallBanner_L_Low_ECPM, SmallBanner_L_Medium_Ecpm, SmallBanner_L_High_Ecpm;
  std::shared_ptr<eng::BannerView> SmallBanner_R_Low_ECPM, SmallBanner_R_Medium_Ecpm, SmallBanner_R_High_Ecpm;
  std::shared_ptr<eng::BannerView> SmallBannerBottom_L_Low_ECPM, SmallBannerBottom_L_Medium_Ecpm,
      SmallBannerBottom_L_High_Ecpm;
  std::shared_ptr<eng::BannerView> MediumBannerHighEcpm, MediumBannerMediumEcpm, MediumBannerLowEcpm;
  std::shared_ptr<eng::FullScreenAd> rewardBasedVideo;
  std::shared_ptr<eng::FullScreenAd> rewardedInterstitialAd;
  bool rewardedInterstitialHighECPMLoaded = false;

  // What the next completed reward grants: 0 paint, 1 rim, 2 skip the opening, 3 +500 cash.
  int32_t RewardType = 0;
  // Shown by the game while a rewarded video is requested; hidden when the reward arrives.
  eng::Ref<eng::SceneObject> notShow;

  // ---- Life
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  void OnAppPause(bool paused) override;

  // ---- Start-up
  void InitializeallAds();
  void InitAdmob();
  void MediationAdapterConsent(const std::string& AdapterClassname);

  // ---- The second network's entry points (it would report through these)
  void OnInitializationComplete();
  void OnSecondNetworkAdLoaded(const std::string& adUnitId);
  void OnSecondNetworkShowStart(const std::string& adUnitId);
  void OnSecondNetworkShowClick(const std::string& adUnitId);

  // ---- Interstitial
  bool IsInterstitialAdReady() override;
  void ShowInterstitialAd() override;
  void LoadInterstitialAd() override;
  void RegisterInterstitialHandlers_High(std::shared_ptr<eng::FullScreenAd> ad, const std::string& error);

  // ---- Banners
  bool IsSmallFirstBannerReady() override;
  void Load_Left_SmallBanner() override;
  void Show_Left_SmallBanner() override;
  void Hide_Left_SmallBannerEvent() override;
  bool IsSecondBannerReady() override;
  void Load_Right_SmallBanner() override;
  void Show_Right_SmallBanner() override;
  void Hide_Right_SmallBannerEvent() override;
  bool IsSmallThirdBannerReady() override;
  void Load_Left_SmallBannerBottom() override;
  void Hide_Left_SmallBannerBottomEvent() override;
  void Show_Left_SmallBannerBottom() override;
  bool IsMediumBannerReady() override;
  void LoadMediumBanner() override;
  void ShowMediumBanner(int position) override;
  void showmediumbanner();
  void HideMediumBannerEvent() override;

  // ---- Rewarded video
  bool IsRewardedAdReady() override;
  void LoadRewardedVideo() override;
  void ShowRewardedVideo();
  void ShowRewardedVideo(RewardUserDelegate callback) override;
  void ShowRewarded(RewardUserDelegate callback);

  // ---- Rewarded interstitial
  bool IsRewardedInterstitialAdReady() override;
  void LoadRewardedInterstitial() override;
  void ShowRewardedInterstitialAd();
  void ShowRewardedInterstitialAd(RewardUserDelegate callback) override;

  // ---- Rewards and app-open
  void OnCompleteRewards();
  void ShowAppOpenAdAdmob();

  // Every static above back to its launch value (a simulated relaunch).
  static void ResetStatics();

 private:
  eng::AdNetwork& Network() const;
  // Carrier data or local-area network (loads); any connection at all (app-open).
  static bool InternetReachable();
  static bool AnyConnection();
  void NeverSleep();

  // The three small banner slots share one loader, one pair of answers, one show and one hide,
  // driven by a record per slot and tier (flags, view, unit id, fallback list and the lines it
  // writes). The table is in ads_banners.cpp.
  using BannerLoader = void (AdmobAdsManager::*)();
  // A tier's fallback list, reached without naming its type (every list has its own).
  struct FallbackHooks {
    void (*subscribe)(AdmobAdsManager* target, BannerLoader loader);
    void (*unsubscribe)(AdmobAdsManager* target, BannerLoader loader);
    void (*invoke)();
  };
  template <auto& list>
  static constexpr FallbackHooks HooksOf();
  struct SmallBannerTier;
  struct SmallBannerSlot;
  static const SmallBannerSlot FirstSmallSlot, SecondSmallSlot, ThirdSmallSlot;
  void LoadSmallBanner(const SmallBannerSlot& slot);
  void OnSmallBannerLoaded(const SmallBannerSlot& slot, const SmallBannerTier& tier);
  void OnSmallBannerFailed(const SmallBannerSlot& slot, const SmallBannerTier& tier);
  void ShowSmallBanner(const SmallBannerSlot& slot);
  void HideSmallBanner(const SmallBannerSlot& slot);

  // Medium rectangle answers.
  void OnMediumBannerLoaded();
  void OnMediumBannerFailed(const std::string& error);
  void OnMediumBannerOpened();
  void OnMediumBannerClosed();

  // Full-screen answers.
  void OnInterstitialOpened();
  void OnRewardedLoaded(std::shared_ptr<eng::FullScreenAd> ad, const std::string& error);
  void OnRewardedOpened();
  void OnRewardedClosed();
  void OnRewardedInterstitialLoaded(std::shared_ptr<eng::FullScreenAd> ad, const std::string& error);
  void OnRewardedInterstitialOpened();
  void OnAppOpenLoaded(std::shared_ptr<eng::FullScreenAd> ad, const std::string& error);
  void RequestAppOpenAd();
  void ShowRewardedFormat(const std::shared_ptr<eng::FullScreenAd>& ad, RewardUserDelegate onReward);

  ADMobID ownRecord_;
  bool isAdmobInitialized = false;
  std::shared_ptr<eng::FullScreenAd> appOpenAd;
  bool minimizedByAdShow = false;

 public:
  bool initialized() const { return isAdmobInitialized; }  // for tests and `look`
  bool minimized() const { return minimizedByAdShow; }
};
