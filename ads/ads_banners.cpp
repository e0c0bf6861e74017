// Banner slots: three small banners (top-left, top-right, bottom-left) and the medium rectangle.
// Each loads from its High tier; the third small slot falls back to a Medium unit of its own.
// Views are loaded hidden and only a show puts them on screen.
#include <exception>

#include "ads/admob_ads_manager.h"
#include "ads/logging.h"
#include "ads/preference_manager.h"
#include "platform/log.h"

using eng::BannerSize;

bool AdmobAdsManager::IsSmallFirstBannerReady() { return isSmallBannerLoadedFirst; }
bool AdmobAdsManager::IsSecondBannerReady() { return isSmallBannerLoadedSecond; }
bool AdmobAdsManager::IsSmallThirdBannerReady() { return isSmallBannerLoadedThird; }
bool AdmobAdsManager::IsMediumBannerReady() { return isMediumBannerLoaded; }

// ---------------------------------------------------------------------------------------------
// First small slot: top-left, High tier only

void AdmobAdsManager::Load_Left_SmallBanner() {
  if (!PreferenceManager::GetAdsStatus() || IsSmallFirstBannerReady() || smallBannerStatus == AdsLoadingStatus::Loading)
    return;
  if (!InternetReachable()) return;
  if (!FirstBanner_High_Ecpm) return;
  if (SmallBanner_L_High_Ecpm) {
    SmallBanner_L_High_Ecpm->Destroy();
    SmallBanner_L_High_Ecpm.reset();
  }
  SmallBanner_L_High_Ecpm =
      Network().CreateBanner(*this, ADMOB_ID->SmallBanner_L_High_Ecpm, BannerSize::Standard, eng::kBannerTopLeft);
  First_Small_Banner_Medium_Ecpm.Subscribe({this, &AdmobAdsManager::Load_Left_SmallBanner});
  Logging::Log("FirstSmallBanner_H_Ecpm");
  SmallBanner_L_High_Ecpm->onLoaded = [this] { OnFirstBannerLoaded(); };
  SmallBanner_L_High_Ecpm->onFailedToLoad = [this](const std::string& e) { OnFirstBannerFailed(e); };
  SmallBanner_L_High_Ecpm->Load();
  SmallBanner_L_High_Ecpm->Hide();
}

void AdmobAdsManager::OnFirstBannerLoaded() {
  if (!FirstBanner_High_Ecpm) return;
  smallBannerStatus = AdsLoadingStatus::Loaded;
  First_Small_Banner_Medium_Ecpm.Unsubscribe({this, &AdmobAdsManager::Load_Left_SmallBanner});
  Logging::Log("GR >> FirstSmallBanner_H_Loaded_Ecpm");
  isSmallBannerLoadedFirst = true;
  FirstBanner_High_Ecpm = true;
  FirstBanner_Medium_Ecpm = false;
}

void AdmobAdsManager::OnFirstBannerFailed(const std::string&) {
  if (!FirstBanner_High_Ecpm) return;
  smallBannerStatus = AdsLoadingStatus::NoInventory;
  Logging::Log("GR >> FirstSmallBanner_H_Fail_Ecpm");
  isSmallBannerLoadedFirst = false;
  FirstBanner_High_Ecpm = false;
  FirstBanner_Medium_Ecpm = true;
  First_Small_Banner_Medium_Ecpm.Invoke();
}

void AdmobAdsManager::Show_Left_SmallBanner() {
  Hide_Left_SmallBannerEvent();
  try {
    if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized) return;
    if (FirstBanner_High_Ecpm) {
      if (SmallBanner_L_High_Ecpm) {
        Logging::Log("GR >> FirstBanner_High_Ecpm_Show");
        SmallBanner_L_High_Ecpm->Hide();
        SmallBanner_L_High_Ecpm->Show();
        SmallBanner_L_High_Ecpm->SetPosition(eng::kBannerTopLeft);
        eng::Log::Info("first Banner high");
      }
    } else {
      Load_Left_SmallBanner();
    }
  } catch (const std::exception& e) {
    Logging::Log(std::string("Small Banner Error: ") + e.what());
  }
}

void AdmobAdsManager::Hide_Left_SmallBannerEvent() {
  if (SmallBanner_L_High_Ecpm) {
    SmallBanner_L_High_Ecpm->Hide();
    Logging::Log("GR >> Admob:smallBanner:Hide_H_Ecpm");
  }
}

// ---------------------------------------------------------------------------------------------
// Second small slot: top-right, High tier only

void AdmobAdsManager::Load_Right_SmallBanner() {
  if (!PreferenceManager::GetAdsStatus() || IsSecondBannerReady() || small2ndBannerStatus == AdsLoadingStatus::Loading)
    return;
  if (!InternetReachable()) return;
  if (!SecondBanner_High_Ecpm) return;
  if (SmallBanner_R_High_Ecpm) {
    SmallBanner_R_High_Ecpm->Destroy();
    SmallBanner_R_High_Ecpm.reset();
  }
  SmallBanner_R_High_Ecpm =
      Network().CreateBanner(*this, ADMOB_ID->SmallBanner_R_High_Ecpm, BannerSize::Standard, eng::kBannerTopRight);
  Second_Small_banner_Medium_Ecpm.Subscribe({this, &AdmobAdsManager::Load_Right_SmallBanner});
  Logging::Log("SecondSmallBanner_H_Ecpm");
  SmallBanner_R_High_Ecpm->onLoaded = [this] { OnSecondBannerLoaded(); };
  SmallBanner_R_High_Ecpm->onFailedToLoad = [this](const std::string& e) { OnSecondBannerFailed(e); };
  SmallBanner_R_High_Ecpm->Load();
  SmallBanner_R_High_Ecpm->Hide();
}

void AdmobAdsManager::OnSecondBannerLoaded() {
  if (!SecondBanner_High_Ecpm) return;
  small2ndBannerStatus = AdsLoadingStatus::Loaded;
  Second_Small_banner_Medium_Ecpm.Unsubscribe({this, &AdmobAdsManager::Load_Right_SmallBanner});
  Logging::Log("GR >> 2ndSmallBanner_H_Loaded_Ecpm");
  isSmallBannerLoadedSecond = true;
  SecondBanner_High_Ecpm = true;
  SecondBanner_Medium_Ecpm = false;
}

void AdmobAdsManager::OnSecondBannerFailed(const std::string&) {
  if (!SecondBanner_High_Ecpm) return;
  small2ndBannerStatus = AdsLoadingStatus::NoInventory;
  Logging::Log("GR >> 2ndSmallBanner_H_Failed_Ecpm");
  isSmallBannerLoadedSecond = false;
  SecondBanner_High_Ecpm = false;
  SecondBanner_Medium_Ecpm = true;
  Second_Small_banner_Medium_Ecpm.Invoke();
}

void AdmobAdsManager::Show_Right_SmallBanner() {
  Hide_Right_SmallBannerEvent();
  try {
    if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized) return;
    if (SecondBanner_High_Ecpm) {
      if (SmallBanner_R_High_Ecpm) {
        SmallBanner_R_High_Ecpm->Hide();
        SmallBanner_R_High_Ecpm->Show();
        SmallBanner_R_High_Ecpm->SetPosition(eng::kBannerTopRight);
        Logging::Log("GR >> SecondBanner_High__Ecpm_Show");
        eng::Log::Info("right banner high");
      }
    } else {
      Load_Right_SmallBanner();
    }
  } catch (const std::exception& e) {
    Logging::Log(std::string("Small Banner Error: ") + e.what());
  }
}

void AdmobAdsManager::Hide_Right_SmallBannerEvent() {
  if (SmallBanner_R_High_Ecpm) {
    SmallBanner_R_High_Ecpm->Hide();
    Logging::Log("GR >> Admob:smallBanner:Hide_H_Ecpm");
  }
}

// ---------------------------------------------------------------------------------------------
// Third small slot: bottom-left, High tier, then its Medium tier

void AdmobAdsManager::Load_Left_SmallBannerBottom() {
  if (!PreferenceManager::GetAdsStatus() || IsSmallThirdBannerReady() || smallBannerStatus == AdsLoadingStatus::Loading)
    return;
  if (!InternetReachable()) return;
  if (ThirdBanner_High_Ecpm) {
    if (SmallBannerBottom_L_High_Ecpm) {
      SmallBannerBottom_L_High_Ecpm->Destroy();
      SmallBannerBottom_L_High_Ecpm.reset();
    }
    SmallBannerBottom_L_High_Ecpm = Network().CreateBanner(*this, ADMOB_ID->SmallBannerBottom_L_High_Ecpm,
                                                           BannerSize::Standard, eng::kBannerBottomLeft);
    Third_Small_Banner_Medium_Ecpm.Subscribe({this, &AdmobAdsManager::Load_Left_SmallBannerBottom});
    Logging::Log("ThirdSmallBannerBottom_H_Ecpm");
    SmallBannerBottom_L_High_Ecpm->onLoaded = [this] { OnThirdBannerHighLoaded(); };
    SmallBannerBottom_L_High_Ecpm->onFailedToLoad = [this](const std::string& e) { OnThirdBannerHighFailed(e); };
    SmallBannerBottom_L_High_Ecpm->Load();
    SmallBannerBottom_L_High_Ecpm->Hide();
  } else if (ThirdBanner_Medium_Ecpm) {
    if (SmallBannerBottom_L_Medium_Ecpm) {
      SmallBannerBottom_L_Medium_Ecpm->Destroy();
      SmallBannerBottom_L_Medium_Ecpm.reset();
    }
    SmallBannerBottom_L_Medium_Ecpm = Network().CreateBanner(*this, ADMOB_ID->SmallBannerBottom_L_Medium_Ecpm,
                                                             BannerSize::Standard, eng::kBannerBottomLeft);
    Third_Small_Banner_Low_Ecpm.Subscribe({this, &AdmobAdsManager::Load_Left_SmallBannerBottom});
    Logging::Log("ThirdSmallBanner_M_Ecpm");
    SmallBannerBottom_L_Medium_Ecpm->onLoaded = [this] { OnThirdBannerMediumLoaded(); };
    SmallBannerBottom_L_Medium_Ecpm->onFailedToLoad = [this](const std::string& e) { OnThirdBannerMediumFailed(e); };
    SmallBannerBottom_L_Medium_Ecpm->Load();
    SmallBannerBottom_L_Medium_Ecpm->Hide();
  }
}

void AdmobAdsManager::OnThirdBannerHighLoaded() {
  if (!ThirdBanner_High_Ecpm) return;
  smallBannerStatus = AdsLoadingStatus::Loaded;
  Third_Small_Banner_Medium_Ecpm.Unsubscribe({this, &AdmobAdsManager::Load_Left_SmallBannerBottom});
  Logging::Log("GR >> ThirdSmallBanner_H_Loaded_Ecpm");
  isSmallBannerLoadedThird = true;
  ThirdBanner_High_Ecpm = true;
  ThirdBanner_Medium_Ecpm = false;
}

void AdmobAdsManager::OnThirdBannerHighFailed(const std::string&) {
  if (!ThirdBanner_High_Ecpm) return;
  smallBannerStatus = AdsLoadingStatus::NoInventory;
  Logging::Log("GR >> ThirdSmallBanner_H_Fail_Ecpm");
  isSmallBannerLoadedThird = false;
  ThirdBanner_High_Ecpm = false;
  ThirdBanner_Medium_Ecpm = true;
  Third_Small_Banner_Medium_Ecpm.Invoke();  // the loader runs again at once, on the Medium unit
}

void AdmobAdsManager::OnThirdBannerMediumLoaded() {
  if (!ThirdBanner_Medium_Ecpm) return;
  smallBannerStatus = AdsLoadingStatus::Loaded;
  Third_Small_Banner_Low_Ecpm.Unsubscribe({this, &AdmobAdsManager::Load_Left_SmallBannerBottom});
  Logging::Log("GR >> ThirdSmallBanner_M_Loaded_Ecpm");
  isSmallBannerLoadedThird = true;
  ThirdBanner_High_Ecpm = false;
  ThirdBanner_Medium_Ecpm = true;
}

// The Medium flag stays set, so the next load call asks for the Medium unit again.
void AdmobAdsManager::OnThirdBannerMediumFailed(const std::string&) {
  smallBannerStatus = AdsLoadingStatus::NoInventory;
  Logging::Log("GR >> ThirdSmallBanner_M_Fail_Ecpm");
  isSmallBannerLoadedThird = false;
}

void AdmobAdsManager::Show_Left_SmallBannerBottom() {
  Hide_Left_SmallBannerBottomEvent();
  try {
    if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized) return;
    if (ThirdBanner_High_Ecpm) {
      if (SmallBannerBottom_L_High_Ecpm) {
        Logging::Log("GR >> ThirdBanner_High_Ecpm_Show");
        SmallBannerBottom_L_High_Ecpm->Hide();
        SmallBannerBottom_L_High_Ecpm->Show();
        SmallBannerBottom_L_High_Ecpm->SetPosition(eng::kBannerBottomLeft);
        eng::Log::Info("botom High");
      }
    } else if (ThirdBanner_Medium_Ecpm) {
      if (SmallBannerBottom_L_Medium_Ecpm) {
        Logging::Log("GR >> ThirdBanner_Medium_Ecpm_Show");
        SmallBannerBottom_L_Medium_Ecpm->Hide();
        SmallBannerBottom_L_Medium_Ecpm->Show();
        SmallBannerBottom_L_Medium_Ecpm->SetPosition(eng::kBannerBottomLeft);
        eng::Log::Info("botom Medium");
      }
    } else {
      Load_Left_SmallBannerBottom();
    }
  } catch (const std::exception& e) {
    Logging::Log(std::string("Small Banner Error: ") + e.what());
  }
}

void AdmobAdsManager::Hide_Left_SmallBannerBottomEvent() {
  if (SmallBannerBottom_L_High_Ecpm) {
    SmallBannerBottom_L_High_Ecpm->Hide();
    Logging::Log("GR >> Admob:smallBannerBottom:Hide_H_Ecpm");
  }
  if (SmallBannerBottom_L_Medium_Ecpm) {
    SmallBannerBottom_L_Medium_Ecpm->Hide();
    Logging::Log("GR >> Admob:smallBannerBottom:Hide_M_Ecpm");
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
