/*
 * Runs the loading screen as a chain of delayed calls, each step scheduling the next by name.
 * IsTimeScaled picks the order of the last two events, closing and callback.
 */
#include "ads/loading_ads.h"

#include "engine/core/relaunch.h"
#include "engine/core/scene_object.h"
#include "engine/scene/world.h"

ROADHAUL_REGISTER(LoadingAds)

namespace {
// Notify is static and outlives a scene, so a simulated relaunch has to clear it.
const bool kReset = eng::OnRelaunch([] { LoadingAds::Notify = nullptr; });
}  // namespace

void LoadingAds::Describe(eng::TypeBuilder<LoadingAds>& t) {
  t.Field("handler", &LoadingAds::handler);
  t.Field("IsTimeScaled", &LoadingAds::IsTimeScaled);
  t.Op("ShowInt", &LoadingAds::ShowInt);
  t.Op("ShowNextScreen", &LoadingAds::ShowNextScreen);
  t.Op("DisableLoading", &LoadingAds::DisableLoading);
}

void LoadingAds::OnEnable() { CallLater("ShowInt", 0.2); }

void LoadingAds::ShowInt() {
  handler->ShowInterstitialAd();
  CallLater("ShowNextScreen", 0.1);
}

void LoadingAds::ShowNextScreen() {
  // When time-scaled the screen is closed before the callback runs; otherwise the callback runs
  // first and the screen closes 0.1 s later.
  if (IsTimeScaled) {
    object().SetActive(false);
  } else {
    CallLater("DisableLoading", 0.1);
  }
  // Run a copy: the callback may start the next loading screen, which replaces Notify.
  if (auto notify = Notify) notify();
}

void LoadingAds::DisableLoading() { object().SetActive(false); }
