/*
 * Declares a component that holds no ad state: its one reference, adcall, receives every
 * operation, and Describe makes both reference and operations known to the engine.
 */
#pragma once
// Eight button operations that forward to a facade.

#include "ads/ad_call_back.h"
#include "engine/core/component.h"

class AdsController : public eng::Component {
  ROADHAUL_COMPONENT(AdsController)
 public:
  static void Describe(eng::TypeBuilder<AdsController>& t);

  eng::Ref<AdCallBack> adcall;

  void ShowTopLeft();
  void HideTopLeft();
  void ShowTopRight();
  void HideTopRight();
  void ShowLargeBanner();
  void HideLargeBanner();
  void Interstitial();
  void Rewarded();
};
