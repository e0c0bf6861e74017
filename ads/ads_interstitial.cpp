// Interstitials: one High tier, handed to the second network when it fails.
#include "ads/admob_ads_manager.h"
#include "ads/logging.h"
#include "ads/preference_manager.h"
#include "engine/core/log.h"

bool AdmobAdsManager::IsInterstitialAdReady() { return Interstitial_High_Ecpm && Interstitial_High_Ecpm->CanShow(); }

void AdmobAdsManager::LoadInterstitialAd() {
  if (!isAdmobInitialized) return;
  if (IsInterstitialAdReady()) return;
  if (iAdStatus == AdsLoadingStatus::Loading) return;
  if (!PreferenceManager::GetAdsStatus()) return;
  if (!InternetReachable()) return;
  // A failed load clears this flag, so when Int_SecondNetwork runs this loader again the call ends
  // here.
  if (!Interstitial_HighEcpm) return;
  // Subscribed after every guard, so a refused call adds no entry, and before the request, so a
  // failure finds the loader in the list.
  Int_SecondNetwork.Subscribe({this, &AdmobAdsManager::LoadInterstitialAd});
  Network().LoadFullScreen(*this, eng::AdFormat::Interstitial, ADMOB_ID->Intersitial,
                           [this](std::shared_ptr<eng::FullScreenAd> ad, const std::string& error) {
                             RegisterInterstitialHandlers_High(std::move(ad), error);
                           });
  iAdStatus = AdsLoadingStatus::Loading;
}

// Success takes both an ad and an empty error text. It leaves iAdStatus at Loading until
// OnInterstitialOpened resets it.
void AdmobAdsManager::RegisterInterstitialHandlers_High(std::shared_ptr<eng::FullScreenAd> ad, const std::string& error) {
  if (ad && error.empty()) {
    eng::Log::Info("Interstitial High ad loaded with response : " + ad->ResponseInfo());
    Interstitial_High_Ecpm = ad;
    ad->onOpened = [this] { OnInterstitialOpened(); };
    return;
  }
  eng::Log::Error("interstitial ad failed to load an ad with error : " + error);
  if (Interstitial_HighEcpm) {
    iAdStatus = AdsLoadingStatus::NoInventory;
    // Cleared before Invoke: the status is already NoInventory, so a loader that still found this
    // flag set would send another request at once.
    Interstitial_HighEcpm = false;
    SecondNetworkAds = false;
    Int_SecondNetwork.Invoke();
  }
}

void AdmobAdsManager::OnInterstitialOpened() {
  // LoadInterstitialAd refuses to run while the status is Loading or a ready ad is held, so both
  // the status and the pointer are reset before it is called below.
  iAdStatus = AdsLoadingStatus::NotLoaded;
  if (!Interstitial_HighEcpm) return;
  Admob_LogHelper::LogSender(AdmobEvents::Interstitial_Displayed_High_Ecpm);
  Int_SecondNetwork.Unsubscribe({this, &AdmobAdsManager::LoadInterstitialAd});
  Interstitial_High_Ecpm.reset();
  Interstitial_HighEcpm = true;
  SecondNetworkAds = false;
  LoadInterstitialAd();
}

void AdmobAdsManager::ShowInterstitialAd() {
  if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized || !Interstitial_HighEcpm) return;
  if (IsInterstitialAdReady()) {
    // Set before Show, so that OnAppPause takes the return from this ad as our own and requests no
    // app-open ad.
    minimizedByAdShow = true;
    Admob_LogHelper::LogSender(AdmobEvents::Interstitial_WillDisplay_High_Ecpm);
    Interstitial_High_Ecpm->Show();
  }
}
