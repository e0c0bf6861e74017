#pragma once
// The mission's requests to the ads manager (`AdmobAdsManager.Instance`), in one place. Each is
// fire-and-forget: the mission relies on no result. An absent ads manager is a fault, like any
// missing reference, and ends the step that asked.

namespace mission_ads {

// The skip of the opening: the manager's `notShow` shown, `RewardType` 2, a rewarded video
// loaded and shown.
void RequestSkipReward();
void Interstitial();      // LoadInterstitialAd, then ShowInterstitialAd
void MediumBanner();      // LoadMediumBanner, then showmediumbanner
void HideMediumBanner();  // HideMediumBannerEvent

}  // namespace mission_ads
