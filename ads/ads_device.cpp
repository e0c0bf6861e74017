// What the ads manager asks of the device: reachability and the screen's sleep.
#include "ads/admob_ads_manager.h"
#include "engine/services/app.h"
#include "engine/scene/world.h"

// Carrier data or a local-area network; asked anew on every load, never queued for later.
bool AdmobAdsManager::InternetReachable() {
  const eng::Reachability r = eng::TheWorld().service<eng::AppServices>().reachability();
  return r == eng::Reachability::ViaCarrier || r == eng::Reachability::ViaLocalArea;
}

// Any connection at all (the app-open test accepts every kind).
bool AdmobAdsManager::AnyConnection() {
  return eng::TheWorld().service<eng::AppServices>().reachability() != eng::Reachability::NotReachable;
}

void AdmobAdsManager::NeverSleep() { world().service<eng::AppServices>().SetSleepTimeout(eng::AppServices::NeverSleep); }
