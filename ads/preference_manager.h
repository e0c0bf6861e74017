#pragma once
// The player's remove-ads flag over the persistent store. Read fresh on every call, so a change
// takes effect at the next load or show.

class PreferenceManager {
 public:
  // True while ads may be loaded and shown ("RemoveAds" is 0 or absent).
  static bool GetAdsStatus();
  // Any non-zero value removes ads.
  static void SetAdsStatus(int value);

 private:
  static constexpr const char* RemoveAds = "RemoveAds";
};
