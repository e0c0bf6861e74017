#pragma once
// The ad-provider contract between the game and an ad network. AdmobAdsManager is its one
// implementation. Besides the 25 ad operations, in the order of their slots, it holds the shared
// load-status slots, the loading-screen interstitial (ShowInt) and the alternation of the two
// rewarded formats (ShowRewardedAdsBoth).

#include <cstdint>
#include <functional>

#include "ads/ads_loading_status.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class Handler : public eng::Component {
  ROADHAUL_COMPONENT(Handler)
 public:
  using RewardUserDelegate = std::function<void()>;  // run when a reward is earned
  using AfterLoading = std::function<void()>;        // run after the loading screen's interstitial step

  static void Describe(eng::TypeBuilder<Handler>& t) { DescribeHandler(t); }
  // The contract's fields, operations and statics (an implementation has them as its base's).
  template <class T>
  static void DescribeHandler(eng::TypeBuilder<T>& t) {
    t.Field("EnableTestModeAds", &Handler::EnableTestModeAds);
    t.Field("DisableDebugLogs", &Handler::DisableDebugLogs);
    t.Field("Loading", &Handler::Loading);
    t.Op("ShowRewardVideo", &Handler::ShowRewardVideo);
    t.Op("GiveReward", &Handler::GiveReward);
    t.Static("rAdStatus", &Handler::rAdStatus);
    t.Static("riAdStatus", &Handler::riAdStatus);
    t.Static("iAdStatus", &Handler::iAdStatus);
    t.Static("smallBannerStatus", &Handler::smallBannerStatus);
    t.Static("small2ndBannerStatus", &Handler::small2ndBannerStatus);
    t.Static("mediumBannerStatus", &Handler::mediumBannerStatus);
  }

  bool EnableTestModeAds = false;
  bool DisableDebugLogs = true;

  static inline AdsLoadingStatus rAdStatus = AdsLoadingStatus::NotLoaded;
  static inline AdsLoadingStatus riAdStatus = AdsLoadingStatus::NotLoaded;
  static inline AdsLoadingStatus iAdStatus = AdsLoadingStatus::NotLoaded;
  static inline AdsLoadingStatus smallBannerStatus = AdsLoadingStatus::NotLoaded;
  static inline AdsLoadingStatus small2ndBannerStatus = AdsLoadingStatus::NotLoaded;
  static inline AdsLoadingStatus mediumBannerStatus = AdsLoadingStatus::NotLoaded;

  // The loading-screen object; carries a LoadingAds.
  eng::Ref<eng::SceneObject> Loading;

  virtual bool IsInterstitialAdReady() = 0;                                // 1
  virtual void ShowInterstitialAd() = 0;                                   // 2
  virtual void LoadInterstitialAd() = 0;                                   // 3
  virtual bool IsSmallFirstBannerReady() = 0;                              // 4
  virtual void Load_Left_SmallBanner() = 0;                                // 5
  virtual void Show_Left_SmallBanner() = 0;                                // 6
  virtual void Hide_Left_SmallBannerEvent() = 0;                           // 7
  virtual bool IsSecondBannerReady() = 0;                                  // 8
  virtual void Load_Right_SmallBanner() = 0;                               // 9
  virtual void Show_Right_SmallBanner() = 0;                               // 10
  virtual void Hide_Right_SmallBannerEvent() = 0;                          // 11
  virtual bool IsSmallThirdBannerReady() = 0;                              // 12
  virtual void Load_Left_SmallBannerBottom() = 0;                          // 13
  virtual void Hide_Left_SmallBannerBottomEvent() = 0;                     // 14
  virtual void Show_Left_SmallBannerBottom() = 0;                          // 15
  virtual bool IsMediumBannerReady() = 0;                                  // 16
  virtual void LoadMediumBanner() = 0;                                     // 17
  virtual void ShowMediumBanner(int position) = 0;                         // 18: a banner position code
  virtual void HideMediumBannerEvent() = 0;                                // 19
  virtual bool IsRewardedAdReady() = 0;                                    // 20
  virtual void LoadRewardedVideo() = 0;                                    // 21
  virtual void ShowRewardedVideo(RewardUserDelegate callback) = 0;         // 22
  virtual void LoadRewardedInterstitial() = 0;                             // 23
  virtual void ShowRewardedInterstitialAd(RewardUserDelegate callback) = 0;  // 24
  virtual bool IsRewardedInterstitialAdReady() = 0;                        // 25

  // Shows the loading screen, which shows an interstitial behind it and then runs afterLoading.
  void ShowInt(AfterLoading afterLoading, bool IsTimeScaled);
  // Alternates the rewarded formats: rewarded video, then rewarded interstitial, and so on.
  void ShowRewardedAdsBoth(RewardUserDelegate callback);
  void ShowRewardVideo();
  void GiveReward();

  // Back to launch values (a simulated relaunch).
  static void ResetStatics();

 private:
  int32_t a = 0;  // 0: the next alternated request uses the rewarded video, 1: the rewarded interstitial
};
