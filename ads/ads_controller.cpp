/*
 * Publishes one reference and eight operations to the engine under string names, then passes each
 * call straight to the facade in adcall. No forwarder checks or changes anything on the way, so
 * adcall has to be set before an operation runs.
 */
#include "ads/ads_controller.h"

ROADHAUL_REGISTER(AdsController)

void AdsController::Describe(eng::TypeBuilder<AdsController>& t) {
  t.Field("adcall", &AdsController::adcall);
  // The quoted names are what the engine registers, separate from the C++ names; renaming a method
  // leaves its string as it was.
  t.Op("ShowTopLeft", &AdsController::ShowTopLeft);
  t.Op("HideTopLeft", &AdsController::HideTopLeft);
  t.Op("ShowTopRight", &AdsController::ShowTopRight);
  t.Op("HideTopRight", &AdsController::HideTopRight);
  t.Op("ShowLargeBanner", &AdsController::ShowLargeBanner);
  t.Op("HideLargeBanner", &AdsController::HideLargeBanner);
  t.Op("Interstitial", &AdsController::Interstitial);
  t.Op("Rewarded", &AdsController::Rewarded);
}

void AdsController::ShowTopLeft() { adcall->Show_SmallBanner(); }
void AdsController::HideTopLeft() { adcall->Hide_SmallBanner(); }
void AdsController::ShowTopRight() { adcall->Show_SmallBanner_Right(); }
void AdsController::HideTopRight() { adcall->Hide_SmallBanner_Right(); }
void AdsController::ShowLargeBanner() { adcall->Show_LargeBanner(); }
void AdsController::HideLargeBanner() { adcall->Hide_LargeBanner(); }
void AdsController::Interstitial() { adcall->Show_Admob_InterstitialMain(); }
void AdsController::Rewarded() { adcall->ShowAdmobRewardedVideo(); }
