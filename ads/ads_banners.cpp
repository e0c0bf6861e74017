// Banner slots: three small banners (top-left, top-right, bottom-left) and the medium rectangle.
// Each loads from its High tier; the third small slot falls back to a Medium unit of its own.
// Views are loaded hidden and only a show puts them on screen.
#include <array>
#include <exception>
#include <span>
#include <string>

#include "ads/admob_ads_manager.h"
#include "ads/logging.h"
#include "ads/preference_manager.h"
#include "engine/core/log.h"

using eng::BannerSize;

bool AdmobAdsManager::IsSmallFirstBannerReady() { return isSmallBannerLoadedFirst; }
bool AdmobAdsManager::IsSecondBannerReady() { return isSmallBannerLoadedSecond; }
bool AdmobAdsManager::IsSmallThirdBannerReady() { return isSmallBannerLoadedThird; }
bool AdmobAdsManager::IsMediumBannerReady() { return isMediumBannerLoaded; }

// ---------------------------------------------------------------------------------------------
// Small slots

// One tier of a small slot. Its flag says whether its loads are sent and its answers count; the
// slot's other flag is cleared when this tier loads. A tier that steps down on failure clears its
// own flag, sets the other and runs its fallback list (the first two slots then stop for the run,
// the third moves to its Medium unit). The third slot's Medium tier keeps its flag on a failure,
// so the next load call asks for the Medium unit again.
struct AdmobAdsManager::SmallBannerTier {
  bool* flag;
  bool* otherFlag;
  bool stepsDownOnFailure;
  std::shared_ptr<eng::BannerView> AdmobAdsManager::* view;
  std::string ADMobID::* unitId;
  FallbackHooks fallback;
  const char* loadSentLine;
  const char* loadedLine;
  const char* failedLine;
  const char* showLine;   // gated
  const char* shownLine;  // always written
  const char* hideLine;
};

struct AdmobAdsManager::SmallBannerSlot {
  bool* loadedFlag;
  AdsLoadingStatus* status;
  int position;
  BannerLoader load;
  void (AdmobAdsManager::*hide)();
  bool showLineOncePlaced;  // the second slot writes its show line after moving the view
  std::array<SmallBannerTier, 2> tiers;
  size_t tierCount;
  std::span<const SmallBannerTier> Tiers() const { return {tiers.data(), tierCount}; }
  // The first tier whose flag is set, or none once every tier is spent.
  const SmallBannerTier* CurrentTier() const {
    for (const SmallBannerTier& tier : Tiers())
      if (*tier.flag) return &tier;
    return nullptr;
  }
};

template <auto& list>
constexpr AdmobAdsManager::FallbackHooks AdmobAdsManager::HooksOf() {
  return {[](AdmobAdsManager* target, BannerLoader loader) { list.Subscribe({target, loader}); },
          [](AdmobAdsManager* target, BannerLoader loader) { list.Unsubscribe({target, loader}); },
          [] { list.Invoke(); }};
}

constinit const AdmobAdsManager::SmallBannerSlot AdmobAdsManager::FirstSmallSlot{
    &isSmallBannerLoadedFirst,
    &smallBannerStatus,
    eng::kBannerTopLeft,
    &AdmobAdsManager::Load_Left_SmallBanner,
    &AdmobAdsManager::Hide_Left_SmallBannerEvent,
    false,
    {{{&FirstBanner_High_Ecpm, &FirstBanner_Medium_Ecpm, true, &AdmobAdsManager::SmallBanner_L_High_Ecpm,
       &ADMobID::SmallBanner_L_High_Ecpm, HooksOf<First_Small_Banner_Medium_Ecpm>(), "FirstSmallBanner_H_Ecpm",
       "GR >> FirstSmallBanner_H_Loaded_Ecpm", "GR >> FirstSmallBanner_H_Fail_Ecpm", "GR >> FirstBanner_High_Ecpm_Show",
       "first Banner high", "GR >> Admob:smallBanner:Hide_H_Ecpm"}}},
    1};

constinit const AdmobAdsManager::SmallBannerSlot AdmobAdsManager::SecondSmallSlot{
    &isSmallBannerLoadedSecond,
    &small2ndBannerStatus,
    eng::kBannerTopRight,
    &AdmobAdsManager::Load_Right_SmallBanner,
    &AdmobAdsManager::Hide_Right_SmallBannerEvent,
    true,
    {{{&SecondBanner_High_Ecpm, &SecondBanner_Medium_Ecpm, true, &AdmobAdsManager::SmallBanner_R_High_Ecpm,
       &ADMobID::SmallBanner_R_High_Ecpm, HooksOf<Second_Small_banner_Medium_Ecpm>(), "SecondSmallBanner_H_Ecpm",
       "GR >> 2ndSmallBanner_H_Loaded_Ecpm", "GR >> 2ndSmallBanner_H_Failed_Ecpm",
       "GR >> SecondBanner_High__Ecpm_Show", "right banner high", "GR >> Admob:smallBanner:Hide_H_Ecpm"}}},
    1};

// The third slot shares its status slot with the first.
constinit const AdmobAdsManager::SmallBannerSlot AdmobAdsManager::ThirdSmallSlot{
    &isSmallBannerLoadedThird,
    &smallBannerStatus,
    eng::kBannerBottomLeft,
    &AdmobAdsManager::Load_Left_SmallBannerBottom,
    &AdmobAdsManager::Hide_Left_SmallBannerBottomEvent,
    false,
    {{{&ThirdBanner_High_Ecpm, &ThirdBanner_Medium_Ecpm, true, &AdmobAdsManager::SmallBannerBottom_L_High_Ecpm,
       &ADMobID::SmallBannerBottom_L_High_Ecpm, HooksOf<Third_Small_Banner_Medium_Ecpm>(),
       "ThirdSmallBannerBottom_H_Ecpm", "GR >> ThirdSmallBanner_H_Loaded_Ecpm", "GR >> ThirdSmallBanner_H_Fail_Ecpm",
       "GR >> ThirdBanner_High_Ecpm_Show", "botom High", "GR >> Admob:smallBannerBottom:Hide_H_Ecpm"},
      {&ThirdBanner_Medium_Ecpm, &ThirdBanner_High_Ecpm, false, &AdmobAdsManager::SmallBannerBottom_L_Medium_Ecpm,
       &ADMobID::SmallBannerBottom_L_Medium_Ecpm, HooksOf<Third_Small_Banner_Low_Ecpm>(), "ThirdSmallBanner_M_Ecpm",
       "GR >> ThirdSmallBanner_M_Loaded_Ecpm", "GR >> ThirdSmallBanner_M_Fail_Ecpm",
       "GR >> ThirdBanner_Medium_Ecpm_Show", "botom Medium", "GR >> Admob:smallBannerBottom:Hide_M_Ecpm"}}},
    2};

void AdmobAdsManager::Load_Left_SmallBanner() { LoadSmallBanner(FirstSmallSlot); }
void AdmobAdsManager::Show_Left_SmallBanner() { ShowSmallBanner(FirstSmallSlot); }
void AdmobAdsManager::Hide_Left_SmallBannerEvent() { HideSmallBanner(FirstSmallSlot); }
void AdmobAdsManager::Load_Right_SmallBanner() { LoadSmallBanner(SecondSmallSlot); }
void AdmobAdsManager::Show_Right_SmallBanner() { ShowSmallBanner(SecondSmallSlot); }
void AdmobAdsManager::Hide_Right_SmallBannerEvent() { HideSmallBanner(SecondSmallSlot); }
void AdmobAdsManager::Load_Left_SmallBannerBottom() { LoadSmallBanner(ThirdSmallSlot); }
void AdmobAdsManager::Show_Left_SmallBannerBottom() { ShowSmallBanner(ThirdSmallSlot); }
void AdmobAdsManager::Hide_Left_SmallBannerBottomEvent() { HideSmallBanner(ThirdSmallSlot); }

// Nothing marks the slot Loading, so a second call while a load is pending replaces the view and
// subscribes the loader once more.
void AdmobAdsManager::LoadSmallBanner(const SmallBannerSlot& slot) {
  if (!PreferenceManager::GetAdsStatus() || *slot.loadedFlag || *slot.status == AdsLoadingStatus::Loading) return;
  if (!InternetReachable()) return;
  const SmallBannerTier* tier = slot.CurrentTier();
  if (!tier) return;
  std::shared_ptr<eng::BannerView>& view = this->*tier->view;
  if (view) {
    view->Destroy();
    view.reset();
  }
  view = Network().CreateBanner(*this, ADMOB_ID->*tier->unitId, BannerSize::Standard, slot.position);
  tier->fallback.subscribe(this, slot.load);
  Logging::Log(tier->loadSentLine);
  view->onLoaded = [this, &slot, tier] { OnSmallBannerLoaded(slot, *tier); };
  view->onFailedToLoad = [this, &slot, tier](const std::string&) { OnSmallBannerFailed(slot, *tier); };
  view->Load();
  view->Hide();
}

void AdmobAdsManager::OnSmallBannerLoaded(const SmallBannerSlot& slot, const SmallBannerTier& tier) {
  if (!*tier.flag) return;
  *slot.status = AdsLoadingStatus::Loaded;
  tier.fallback.unsubscribe(this, slot.load);
  Logging::Log(tier.loadedLine);
  *slot.loadedFlag = true;
  *tier.flag = true;
  *tier.otherFlag = false;
}

void AdmobAdsManager::OnSmallBannerFailed(const SmallBannerSlot& slot, const SmallBannerTier& tier) {
  if (tier.stepsDownOnFailure && !*tier.flag) return;
  *slot.status = AdsLoadingStatus::NoInventory;
  Logging::Log(tier.failedLine);
  *slot.loadedFlag = false;
  if (!tier.stepsDownOnFailure) return;
  *tier.flag = false;
  *tier.otherFlag = true;
  tier.fallback.invoke();  // the loader runs again at once: the third slot asks for its Medium unit
}

// Hidden first, so the slot ends hidden whatever follows. A show never waits for a load.
void AdmobAdsManager::ShowSmallBanner(const SmallBannerSlot& slot) {
  (this->*slot.hide)();
  try {
    if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized) return;
    if (const SmallBannerTier* tier = slot.CurrentTier()) {
      std::shared_ptr<eng::BannerView>& view = this->*tier->view;
      if (view) {
        if (!slot.showLineOncePlaced) Logging::Log(tier->showLine);
        view->Hide();
        view->Show();
        view->SetPosition(slot.position);
        if (slot.showLineOncePlaced) Logging::Log(tier->showLine);
        eng::Log::Info(tier->shownLine);
      }
    } else {
      (this->*slot.load)();
    }
  } catch (const std::exception& e) {
    Logging::Log(std::string("Small Banner Error: ") + e.what());
  }
}

void AdmobAdsManager::HideSmallBanner(const SmallBannerSlot& slot) {
  for (const SmallBannerTier& tier : slot.Tiers()) {
    if (std::shared_ptr<eng::BannerView>& view = this->*tier.view) {
      view->Hide();
      Logging::Log(tier.hideLine);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Medium rectangle: bottom-left unless a show moves it, High tier only

void AdmobAdsManager::LoadMediumBanner() {
  if (!PreferenceManager::GetAdsStatus() || IsMediumBannerReady() || mediumBannerStatus == AdsLoadingStatus::Loading)
    return;
  if (!InternetReachable()) return;
  if (!MediumBanner_High_Ecpm) return;
  MediumbannerMediumEcpm.Subscribe({this, &AdmobAdsManager::LoadMediumBanner});
  if (MediumBannerHighEcpm) {
    MediumBannerHighEcpm->Destroy();
    MediumBannerHighEcpm.reset();
  }
  MediumBannerHighEcpm = Network().CreateBanner(*this, ADMOB_ID->MediumBanner_High_Ecpm, BannerSize::MediumRectangle,
                                                eng::kBannerBottomLeft);
  MediumBannerHighEcpm->onLoaded = [this] { OnMediumBannerLoaded(); };
  MediumBannerHighEcpm->onFailedToLoad = [this](const std::string& e) { OnMediumBannerFailed(e); };
  MediumBannerHighEcpm->onOpened = [this] { OnMediumBannerOpened(); };
  MediumBannerHighEcpm->onClosed = [this] { OnMediumBannerClosed(); };
  MediumBannerHighEcpm->Load();
  MediumBannerHighEcpm->Hide();
}

void AdmobAdsManager::OnMediumBannerLoaded() {
  if (!MediumBanner_High_Ecpm) return;
  mediumBannerStatus = AdsLoadingStatus::Loaded;
  Admob_LogHelper::LogSender(AdmobEvents::MediumBanner_Loaded_HighEcpm);
  MediumbannerMediumEcpm.Unsubscribe({this, &AdmobAdsManager::LoadMediumBanner});
  isMediumBannerLoaded = true;
}

void AdmobAdsManager::OnMediumBannerFailed(const std::string&) {
  if (!MediumBanner_High_Ecpm) return;
  mediumBannerStatus = AdsLoadingStatus::NotLoaded;
  Admob_LogHelper::LogSender(AdmobEvents::MediumBanner_NoInventory_HighEcpm);
  MediumBanner_High_Ecpm = false;
  MediumBanner_Medium_Ecpm = true;
  isMediumBannerLoaded = false;
  MediumbannerMediumEcpm.Invoke();
}

void AdmobAdsManager::OnMediumBannerOpened() {
  if (!MediumBanner_High_Ecpm) return;
  Admob_LogHelper::LogSender(AdmobEvents::MediumBanner_Displayed_HighEcpm);
  MediumbannerMediumEcpm.Unsubscribe({this, &AdmobAdsManager::LoadMediumBanner});
}

void AdmobAdsManager::OnMediumBannerClosed() {
  MediumbannerMediumEcpm.Unsubscribe({this, &AdmobAdsManager::LoadMediumBanner});
}

void AdmobAdsManager::ShowMediumBanner(int position) {
  try {
    if (PreferenceManager::GetAdsStatus() && isAdmobInitialized && MediumBanner_High_Ecpm) {
      Admob_LogHelper::LogSender(AdmobEvents::MediumBanner_Show_MediumEcpm);
      if (MediumBannerHighEcpm) {
        MediumBannerHighEcpm->Hide();
        MediumBannerHighEcpm->Show();
        MediumBannerHighEcpm->SetPosition(position);
      }
    }
  } catch (const std::exception& e) {
    Logging::Log(std::string("Medium Banner Error: ") + e.what());
  }
}

void AdmobAdsManager::showmediumbanner() { ShowMediumBanner(eng::kBannerBottomLeft); }

void AdmobAdsManager::HideMediumBannerEvent() {
  if (MediumBannerHighEcpm) {
    Logging::Log("GR >> Admob:mediumBanner:Hide_H_Ecpm");
    MediumBannerHighEcpm->Hide();
  }
}
