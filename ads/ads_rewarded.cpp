// Rewarded video, rewarded interstitial and app-open ads, and the return to the foreground.
#include "ads/admob_ads_manager.h"
#include "ads/logging.h"
#include "ads/preference_manager.h"
#include "engine/core/log.h"

// ---------------------------------------------------------------------------------------------
// Rewarded video

bool AdmobAdsManager::IsRewardedAdReady() { return rewardBasedVideo && rewardBasedVideo->CanShow(); }

// Rewards stay available with ads removed: the remove-ads flag is not read here.
void AdmobAdsManager::LoadRewardedVideo() {
  if (!isAdmobInitialized) return;
  if (IsRewardedAdReady()) return;
  if (rAdStatus == AdsLoadingStatus::Loading) return;
  if (!InternetReachable()) return;
  // Cleared by a failed load and set again when a rewarded interstitial opens; in between, calls
  // stop here without subscribing or sending a request.
  if (!RewardVideo_High_Ecpm) return;
  RewardVideo_SecondNetwork.Subscribe({this, &AdmobAdsManager::LoadRewardedVideo});
  // A ready ad has already returned above, so whatever is still held here cannot be shown and is
  // released before its replacement is requested.
  if (rewardBasedVideo) {
    rewardBasedVideo->Destroy();
    rewardBasedVideo.reset();
  }
  Admob_LogHelper::LogSender(AdmobEvents::LoadRewardedVideo_High_Ecpm);
  Network().LoadFullScreen(*this, eng::AdFormat::Rewarded, ADMOB_ID->RewardedVideo,
                           [this](std::shared_ptr<eng::FullScreenAd> ad, const std::string& error) {
                             OnRewardedLoaded(std::move(ad), error);
                           });
  rAdStatus = AdsLoadingStatus::Loading;
}

// An ad that comes with an error text counts as a failure. Success stores the ad and hooks its
// events but leaves rAdStatus at Loading, which holds off further loads until the ad has opened.
void AdmobAdsManager::OnRewardedLoaded(std::shared_ptr<eng::FullScreenAd> ad, const std::string& error) {
  if (ad && error.empty()) {
    eng::Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
    rewardBasedVideo = ad;
    ad->onOpened = [this] { OnRewardedOpened(); };
    ad->onClosed = [this] { OnRewardedClosed(); };
    return;
  }
  eng::Log::Error("Rewarded ad failed to load an ad with error : " + error);
  if (RewardVideo_High_Ecpm) {
    rAdStatus = AdsLoadingStatus::NoInventory;
    // Has to be false before Invoke, which calls LoadRewardedVideo again on this same stack; with
    // NoInventory as the status, only this flag stops that call from sending a new request.
    RewardVideo_High_Ecpm = false;
    SecondNetworkRewarded = true;
    // The hand-over line is logged only when a loader was subscribed, since invoking an empty list
    // does nothing.
    if (!RewardVideo_SecondNetwork.Empty()) {
      RewardVideo_SecondNetwork.Invoke();
      eng::Log::Info("Rewarded video handed to the second network: the primary network failed to load one");
    }
  }
}

void AdmobAdsManager::OnRewardedOpened() {
  if (!RewardVideo_High_Ecpm) return;
  RewardVideo_SecondNetwork.Unsubscribe({this, &AdmobAdsManager::LoadRewardedVideo});
  // Must come before the load below, which returns at once while the status is Loading.
  rAdStatus = AdsLoadingStatus::NotLoaded;
  Admob_LogHelper::LogSender(AdmobEvents::RewardedVideo_Displayed_High_Ecpm);
  LoadRewardedVideo();  // the next one loads while this one plays
}

void AdmobAdsManager::OnRewardedClosed() {
  if (!RewardVideo_High_Ecpm) return;
  RewardVideo_SecondNetwork.Unsubscribe({this, &AdmobAdsManager::LoadRewardedVideo});
  rAdStatus = AdsLoadingStatus::NotLoaded;
}

void AdmobAdsManager::ShowRewardedVideo() {
  ShowRewardedVideo([this] { OnCompleteRewards(); });
}

// The callback-taking show runs the callback it is given when the reward is earned; the
// argument-less one gives OnCompleteRewards, which routes the reward through the facade.
void AdmobAdsManager::ShowRewardedVideo(RewardUserDelegate callback) {
  if (RewardVideo_High_Ecpm) {
    Admob_LogHelper::LogSender(AdmobEvents::ShowRewardedVideo_High_Ecpm);
    if (IsRewardedAdReady()) {
      minimizedByAdShow = true;
      Admob_LogHelper::LogSender(AdmobEvents::RewardedVideo_WillDisplay_High_Ecpm);
      ShowRewardedFormat(rewardBasedVideo, std::move(callback));
    }
  } else {
    minimizedByAdShow = true;  // handed to the second network, which shows nothing here
  }
}

void AdmobAdsManager::ShowRewarded(RewardUserDelegate) { ShowRewardedVideo(); }

// Shared by both rewarded formats. The ad must not be null, which the callers here test first. The
// delegate is moved into the closure given to Show, so it lives on after this call returns; an
// empty delegate is accepted, and earning the reward then does nothing.
void AdmobAdsManager::ShowRewardedFormat(const std::shared_ptr<eng::FullScreenAd>& ad, RewardUserDelegate onReward) {
  ad->Show([onReward = std::move(onReward)] {
    if (onReward) onReward();
  });
}

// ---------------------------------------------------------------------------------------------
// Rewarded interstitial

bool AdmobAdsManager::IsRewardedInterstitialAdReady() {
  // The flag tells a fresh ad from a used one: opening clears it, while the pointer keeps the old
  // ad until the next load replaces it. CanShow is not asked here, unlike for the rewarded video.
  return rewardedInterstitialAd && rewardedInterstitialHighECPMLoaded;
}

// This format has no tier flag and no fallback list, so the ready test and riAdStatus alone decide
// whether a second request may go out.
void AdmobAdsManager::LoadRewardedInterstitial() {
  if (!isAdmobInitialized) return;
  if (IsRewardedInterstitialAdReady()) return;
  if (riAdStatus == AdsLoadingStatus::Loading) return;
  if (!InternetReachable()) return;
  Network().LoadFullScreen(*this, eng::AdFormat::RewardedInterstitial, ADMOB_ID->RewardedInt,
                           [this](std::shared_ptr<eng::FullScreenAd> ad, const std::string& error) {
                             OnRewardedInterstitialLoaded(std::move(ad), error);
                           });
  riAdStatus = AdsLoadingStatus::Loading;
}

// A failed load leaves riAdStatus at Loading: the format stays quiet for the rest of the run.
void AdmobAdsManager::OnRewardedInterstitialLoaded(std::shared_ptr<eng::FullScreenAd> ad, const std::string& error) {
  if (!ad || !error.empty()) {
    eng::Log::Error("rewarded interstitial ad failed to load an ad with error : " + error);
    return;
  }
  eng::Log::Info("rewarded interstitial ad loaded ");
  rewardedInterstitialAd = ad;
  // The paid event is only logged; the user's reward comes through the callback that
  // ShowRewardedFormat passes to Show.
  ad->onPaid = [](int64_t) {
    Logging::Log("GG >> give reward to user after watching riAd_H_Ecpm");
    Admob_LogHelper::LogSender(AdmobEvents::RewardedInterstitialAdReward_H_ECPM);
  };
  ad->onOpened = [this] { OnRewardedInterstitialOpened(); };
  ad->onFailedToShow = [](const std::string&) { riAdStatus = AdsLoadingStatus::NotLoaded; };
  rewardedInterstitialHighECPMLoaded = true;
}

// The flag and the status are reset first because LoadRewardedInterstitial tests both and would
// otherwise return without a request.
void AdmobAdsManager::OnRewardedInterstitialOpened() {
  rewardedInterstitialHighECPMLoaded = false;
  riAdStatus = AdsLoadingStatus::NotLoaded;
  LoadRewardedInterstitial();
  RewardVideo_High_Ecpm = true;  // the rewarded video returns to its High tier
  SecondNetworkRewarded = false;
  // This revives a rewarded video whose load had failed: that failure left the High flag false and
  // rAdStatus at NoInventory, and with the flag now true every status but Loading lets the load
  // through. If a video is already ready, the call changes nothing.
  LoadRewardedVideo();
}

void AdmobAdsManager::ShowRewardedInterstitialAd() {
  ShowRewardedInterstitialAd([this] { OnCompleteRewards(); });
}

void AdmobAdsManager::ShowRewardedInterstitialAd(RewardUserDelegate callback) {
  Admob_LogHelper::LogSender(AdmobEvents::ShowRewardedInterstitialAd_H_ECPM);
  // Without a fresh ad the call ends after its log event: nothing is shown, the callback is
  // dropped and minimizedByAdShow stays as it was.
  if (rewardedInterstitialAd && rewardedInterstitialHighECPMLoaded) {
    minimizedByAdShow = true;
    ShowRewardedFormat(rewardedInterstitialAd, std::move(callback));
  }
}

// ---------------------------------------------------------------------------------------------
// App-open

void AdmobAdsManager::OnAppPause(bool paused) {
  if (paused) return;
  // The mark covers one return only. After a rewarded video sets it, the first return to the
  // foreground clears it and stops here; the next return with no ad in between goes on to request
  // an app-open ad.
  if (minimizedByAdShow) {
    minimizedByAdShow = false;  // the absence was one of our own full-screen ads
    return;
  }
  RequestAppOpenAd();
}

// App-open ads are not kept in stock: each request drops the ad held from the last one, and a
// successful load schedules its own show.
void AdmobAdsManager::RequestAppOpenAd() {
  if (!AnyConnection()) return;
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  Network().LoadFullScreen(
      *this, eng::AdFormat::AppOpen, ADMOB_ID->appOpenId,
      [this](std::shared_ptr<eng::FullScreenAd> ad, const std::string& error) { OnAppOpenLoaded(std::move(ad), error); },
      ADMOB_ID->appOpenAdOrientation);
}

void AdmobAdsManager::OnAppOpenLoaded(std::shared_ptr<eng::FullScreenAd> ad, const std::string& error) {
  if (!ad || !error.empty()) {
    eng::Log::Error("app open ad failed to load an ad with error : " + error);
    return;
  }
  eng::Log::Info("App open ad loaded with response : " + ad->ResponseInfo());
  appOpenAd = ad;
  // The method is called later by name, so this string has to change together with
  // ShowAppOpenAdAdmob.
  CallLater("ShowAppOpenAdAdmob", 0.5);
}

void AdmobAdsManager::ShowAppOpenAdAdmob() {
  // Tested at show time, because the connection or the ads setting may have changed since the
  // request went out.
  if (!AnyConnection() || !isAdmobInitialized || !PreferenceManager::GetAdsStatus()) return;
  if (appOpenAd && appOpenAd->CanShow()) {
    // Without this mark, coming back from the app-open ad would itself request another one.
    minimizedByAdShow = true;
    appOpenAd->Show();
  }
}
