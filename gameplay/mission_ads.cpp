/*
 * Passes the mission's ad requests to the shared ads manager. Where something is to be shown, the
 * load is asked for first and the show follows at once, with no result checked in between.
 */
#include "gameplay/mission_ads.h"

#include "ads/admob_ads_manager.h"

namespace mission_ads {

void RequestSkipReward() {
  AdmobAdsManager& ads = *AdmobAdsManager::Instance;
  ads.notShow->SetActive(true);
  ads.RewardType = 2;
  ads.LoadRewardedVideo();
  ads.ShowRewardedVideo();
}

void Interstitial() {
  AdmobAdsManager& ads = *AdmobAdsManager::Instance;
  ads.LoadInterstitialAd();
  ads.ShowInterstitialAd();
}

void MediumBanner() {
  AdmobAdsManager& ads = *AdmobAdsManager::Instance;
  ads.LoadMediumBanner();
  ads.showmediumbanner();
}

void HideMediumBanner() { AdmobAdsManager::Instance->HideMediumBannerEvent(); }

}  // namespace mission_ads
