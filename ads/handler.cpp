/*
 * Puts a loading screen before an ad, alternates between the two rewarded formats and returns the
 * shared load statuses to their starting value.
 */
#include "ads/handler.h"

#include "ads/loading_ads.h"
#include "engine/core/log.h"

void Handler::ShowInt(AfterLoading afterLoading, bool IsTimeScaled) {
  LoadingAds& screen = *eng::Ref<LoadingAds>(Loading->Get<LoadingAds>());
  screen.IsTimeScaled = IsTimeScaled;
  LoadingAds::Notify = std::move(afterLoading);
  // Activated last, so the screen finds its time setting and callback already in place.
  Loading->SetActive(true);
}

void Handler::ShowRewardedAdsBoth(RewardUserDelegate callback) {
  // Starting from 0, the first call asks for the rewarded video and leaves 1, the second asks for
  // the rewarded interstitial and leaves 0. The turn passes even if no ad was ready; any other
  // value shows nothing.
  if (a == 1) {
    ShowRewardedInterstitialAd(std::move(callback));
    a = 0;
  } else if (a == 0) {
    ShowRewardedVideo(std::move(callback));
    a = 1;
  }
}

void Handler::ShowRewardVideo() {
  ShowRewardedAdsBoth([this] { GiveReward(); });
}

void Handler::GiveReward() { eng::Log::Info("RewardGiven"); }

void Handler::ResetStatics() {
  // A slot left at Loading would make its loader refuse every call.
  rAdStatus = riAdStatus = iAdStatus = AdsLoadingStatus::NotLoaded;
  smallBannerStatus = small2ndBannerStatus = mediumBannerStatus = AdsLoadingStatus::NotLoaded;
}
