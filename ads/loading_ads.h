#pragma once
// The loading screen that shows an interstitial behind it: enabled by Handler::ShowInt, it shows
// the interstitial after 0.2 s, 0.1 s later runs the stored callback and closes (at once when
// time-scaled, else after another 0.1 s). Each step is a delayed call by its name.

#include "ads/handler.h"
#include "engine/core/component.h"

class LoadingAds : public eng::Component {
  ROADHAUL_COMPONENT(LoadingAds)
 public:
  static void Describe(eng::TypeBuilder<LoadingAds>& t);

  eng::Ref<Handler> handler;
  bool IsTimeScaled = false;
  // The last callback given to ShowInt; runs on every later loading screen until replaced.
  static inline Handler::AfterLoading Notify;

  void OnEnable() override;
  void ShowInt();
  void ShowNextScreen();
  void DisableLoading();
};
