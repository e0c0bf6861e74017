#pragma once
// The ad unit ids a build requests, filled in with the scene. No id is built into the game: a new
// record is empty and the shipped scenes carry placeholders only.

#include <cstdint>
#include <string>

#include "engine/core/registry.h"

struct ADMobID {
  std::string SecondNetworkId;
  std::string SecondNetwork_Interstitial_ID;
  std::string SecondNetwork_RewardedVideo;
  std::string AdmobAPPID;
  std::string Intersitial;
  std::string SmallBanner_L_High_Ecpm;
  std::string SmallBanner_R_High_Ecpm;
  std::string SmallBannerBottom_L_High_Ecpm;
  std::string SmallBannerBottom_L_Medium_Ecpm;
  std::string MediumBanner_High_Ecpm;
  std::string RewardedVideo;
  std::string RewardedInt;
  // Screen orientation sent with every app-open request: 0 not set, 1 portrait, 2 portrait
  // upside down, 3 landscape left, 4 landscape right, 5 auto-rotation.
  int32_t appOpenAdOrientation = 0;
  std::string appOpenId;

  static void Describe(eng::RecordBuilder<ADMobID>& r) {
    r.Field("SecondNetworkId", &ADMobID::SecondNetworkId);
    r.Field("SecondNetwork_Interstitial_ID", &ADMobID::SecondNetwork_Interstitial_ID);
    r.Field("SecondNetwork_RewardedVideo", &ADMobID::SecondNetwork_RewardedVideo);
    r.Field("AdmobAPPID", &ADMobID::AdmobAPPID);
    r.Field("Intersitial", &ADMobID::Intersitial);
    r.Field("SmallBanner_L_High_Ecpm", &ADMobID::SmallBanner_L_High_Ecpm);
    r.Field("SmallBanner_R_High_Ecpm", &ADMobID::SmallBanner_R_High_Ecpm);
    r.Field("SmallBannerBottom_L_High_Ecpm", &ADMobID::SmallBannerBottom_L_High_Ecpm);
    r.Field("SmallBannerBottom_L_Medium_Ecpm", &ADMobID::SmallBannerBottom_L_Medium_Ecpm);
    r.Field("MediumBanner_High_Ecpm", &ADMobID::MediumBanner_High_Ecpm);
    r.Field("RewardedVideo", &ADMobID::RewardedVideo);
    r.Field("RewardedInt", &ADMobID::RewardedInt);
    r.Field("appOpenAdOrientation", &ADMobID::appOpenAdOrientation);
    r.Field("appOpenId", &ADMobID::appOpenId);
  }
};
