#include "ads/admob_events.h"

#include <array>
#include <string>

namespace {

// "Admob_" + format code + "_" + action + "_" + tier + "_Ecpm", three values per action (H, M, L).
// The interstitial and rewarded codes spell the no-fill action "NoInventery"; the banners do not.
struct Group {
  int first;
  const char* code;
  std::array<const char*, 7> actions;
};
constexpr Group kGroups[] = {
    {2, "iAd", {"LoadRequest", "ShowCall", "WillDisplay", "Displayed", "NoInventery", "Closed", "Loaded"}},
    {23, "AB", {"LoadRequest", "ShowCall", "Loaded", "Displayed", "NoInventory"}},
    {38, "MB", {"LoadRequest", "ShowCall", "Loaded", "Displayed", "NoInventory"}},
    {53, "rAd", {"LoadRequest", "ShowCall", "WillDisplay", "Displayed", "NoInventery", "Closed", "Loaded"}},
    {77, "riAd", {"LoadRequest", "ShowCall", "NoInventery"}},
};
constexpr const char* kTiers[] = {"H", "M", "L"};
constexpr int kCount = 95;

std::array<std::string, kCount> BuildNames() {
  std::array<std::string, kCount> names;
  names[0] = "AdmobInitializing";
  names[1] = "AdmobInitialized";
  for (const Group& g : kGroups) {
    int value = g.first;
    for (const char* action : g.actions) {
      if (!action) break;
      for (const char* tier : kTiers)
        names[value++] = std::string("Admob_") + g.code + "_" + action + "_" + tier + "_Ecpm";
    }
  }
  // 86 to 94: per tier, displayed, closed, and a reward value without a name.
  for (int t = 0; t < 3; ++t) {
    names[86 + 3 * t] = std::string("Admob_riAd_Displayed_") + kTiers[t] + "_Ecpm";
    names[87 + 3 * t] = std::string("Admob_riAd_Closed_") + kTiers[t] + "_Ecpm";
  }
  return names;
}

}  // namespace

const char* AdmobEventName(int32_t value) {
  static const std::array<std::string, kCount> names = BuildNames();
  if (value < 0 || value >= kCount || names[value].empty()) return nullptr;
  return names[value].c_str();
}
