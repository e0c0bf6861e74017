#pragma once
// The facade between the game's buttons and the ad provider, and the reward router through which
// every completed reward reaches the game.

#include "ads/handler.h"
#include "engine/core/component.h"
#include "state/statics.h"

class AdCallBack : public eng::Component {
  ROADHAUL_COMPONENT(AdCallBack)
 public:
  static void Describe(eng::TypeBuilder<AdCallBack>& t);

  // The live facade: set when a facade starts, kept until another one starts.
  static inline eng::Ref<AdCallBack>& Instance = statics::adCallBack;

  void OnFirstFrame() override;

  // Forwarding operations: each does nothing when the provider found at start is gone.
  void Show_SmallBanner();
  void Show_SmallBanner_Right();
  void Load_SmallBanner();
  void Hide_SmallBanner();
  void Hide_SmallBanner_Right();
  void loadleftbanner();
  void loadrightbanner();
  void loadleftbannerbottom();
  void showleftbanner();
  void hideleftbanner();
  void showrightbanner();
  void hiderightbanner();
  void showsmallbennerbottom();
  void hidesmallbannerbottom();
  void Show_LargeBanner();
  void Hide_LargeBanner();
  void showinterstitial();
  void SecondNetwork_InterstitialMain_Ad();
  void SecondNetwork_InterstitialGame_Ad();
  void Show_Admob_InterstitialMain();
  void Show_Admob_InterstitialGame();
  void ShowAdmobRewardedVideo();
  void ShowRewardedVideo_InterstitialAd();
  void Show_Admob_InterstitialRewarded();

  // The reward router: grants what AdmobAdsManager::Instance->RewardType names, in the scene
  // that is loaded (paint, rim or cash in the menu; the opening skip in a mission).
  void OncompleteRewarded();

  // Where every earned reward goes, whichever show started it: the router of the facade that
  // lives when the reward arrives (the one that started the show may have gone with its scene).
  // With no live facade the grant is dropped, but the "Loading video..." cover still comes down.
  static void RewardEarned();

  Handler* provider() const { return adsControllerInstance.get(); }

 private:
  void LoadInterstitial();

  eng::Ref<Handler> adsControllerInstance;
};
