/*
 * Turns the game's button operations into calls on the ad provider, and an earned reward into a
 * grant. A starting facade publishes itself in the shared Instance handle and looks the provider
 * up once; the forwarding operations go through that stored handle. Rewards travel the other way:
 * the static RewardEarned finds the facade then alive and hands over to OncompleteRewarded, which
 * reads RewardType from the manager and calls the live menu or, failing that, the gameplay
 * controller. RewardType therefore has to be set before the reward arrives.
 */
#include "ads/ad_call_back.h"

#include <algorithm>
#include <cstdint>

#include "ads/admob_ads_manager.h"
#include "engine/data/store.h"
#include "engine/scene/world.h"
#include "state/keys.h"

ROADHAUL_REGISTER(AdCallBack)

void AdCallBack::Describe(eng::TypeBuilder<AdCallBack>& t) {
  // Each string is the name under which the operation is exposed, so it has to stay as it is when
  // a method is renamed. LoadInterstitial and RewardEarned are not exposed by name.
  t.Op("Show_SmallBanner", &AdCallBack::Show_SmallBanner);
  t.Op("Show_SmallBanner_Right", &AdCallBack::Show_SmallBanner_Right);
  t.Op("Load_SmallBanner", &AdCallBack::Load_SmallBanner);
  t.Op("Hide_SmallBanner", &AdCallBack::Hide_SmallBanner);
  t.Op("Hide_SmallBanner_Right", &AdCallBack::Hide_SmallBanner_Right);
  t.Op("loadleftbanner", &AdCallBack::loadleftbanner);
  t.Op("loadrightbanner", &AdCallBack::loadrightbanner);
  t.Op("loadleftbannerbottom", &AdCallBack::loadleftbannerbottom);
  t.Op("showleftbanner", &AdCallBack::showleftbanner);
  t.Op("hideleftbanner", &AdCallBack::hideleftbanner);
  t.Op("showrightbanner", &AdCallBack::showrightbanner);
  t.Op("hiderightbanner", &AdCallBack::hiderightbanner);
  t.Op("showsmallbennerbottom", &AdCallBack::showsmallbennerbottom);
  t.Op("hidesmallbannerbottom", &AdCallBack::hidesmallbannerbottom);
  t.Op("Show_LargeBanner", &AdCallBack::Show_LargeBanner);
  t.Op("Hide_LargeBanner", &AdCallBack::Hide_LargeBanner);
  t.Op("showinterstitial", &AdCallBack::showinterstitial);
  t.Op("SecondNetwork_InterstitialMain_Ad", &AdCallBack::SecondNetwork_InterstitialMain_Ad);
  t.Op("SecondNetwork_InterstitialGame_Ad", &AdCallBack::SecondNetwork_InterstitialGame_Ad);
  t.Op("Show_Admob_InterstitialMain", &AdCallBack::Show_Admob_InterstitialMain);
  t.Op("Show_Admob_InterstitialGame", &AdCallBack::Show_Admob_InterstitialGame);
  t.Op("ShowAdmobRewardedVideo", &AdCallBack::ShowAdmobRewardedVideo);
  t.Op("ShowRewardedVideo_InterstitialAd", &AdCallBack::ShowRewardedVideo_InterstitialAd);
  t.Op("Show_Admob_InterstitialRewarded", &AdCallBack::Show_Admob_InterstitialRewarded);
  t.Op("OncompleteRewarded", &AdCallBack::OncompleteRewarded);
  t.Static("Instance", &statics::adCallBack);
}

void AdCallBack::OnFirstFrame() {
  // Published before the lookup, so a facade that finds no provider still receives rewards through
  // RewardEarned.
  Instance = this;
  adsControllerInstance = world().FindComponent<Handler>();
  if (adsControllerInstance) {
    // The network answers once a frame, not inside this call, so the show that follows runs before
    // this request has been answered.
    adsControllerInstance->LoadInterstitialAd();
    adsControllerInstance->ShowInterstitialAd();
  }
}

void AdCallBack::Show_SmallBanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Show_Left_SmallBanner();
  adsControllerInstance->Show_Right_SmallBanner();
}

// The same two as Show_SmallBanner: both top banners.
void AdCallBack::Show_SmallBanner_Right() { Show_SmallBanner(); }

void AdCallBack::Load_SmallBanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Load_Left_SmallBanner();
  adsControllerInstance->Load_Right_SmallBanner();
}

void AdCallBack::Hide_SmallBanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Hide_Left_SmallBannerEvent();
  adsControllerInstance->Hide_Right_SmallBannerEvent();
}

void AdCallBack::Hide_SmallBanner_Right() { Hide_SmallBanner(); }

void AdCallBack::loadleftbanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Load_Left_SmallBanner();
}

void AdCallBack::loadrightbanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Load_Right_SmallBanner();
}

void AdCallBack::loadleftbannerbottom() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Load_Left_SmallBannerBottom();
}

void AdCallBack::showleftbanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Show_Left_SmallBanner();
}

void AdCallBack::hideleftbanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Hide_Left_SmallBannerEvent();
}

void AdCallBack::showrightbanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Show_Right_SmallBanner();
}

void AdCallBack::hiderightbanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Hide_Right_SmallBannerEvent();
}

// Unlike showleftbanner, this requests the banner on each call before showing it, so a caller
// needs no separate loadleftbannerbottom.
void AdCallBack::showsmallbennerbottom() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Load_Left_SmallBannerBottom();
  adsControllerInstance->Show_Left_SmallBannerBottom();
}

void AdCallBack::hidesmallbannerbottom() {
  if (!adsControllerInstance) return;
  adsControllerInstance->Hide_Left_SmallBannerBottomEvent();
}

void AdCallBack::Show_LargeBanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->ShowMediumBanner(eng::kBannerBottomLeft);
}

void AdCallBack::Hide_LargeBanner() {
  if (!adsControllerInstance) return;
  adsControllerInstance->HideMediumBannerEvent();
}

// Tests the provider again although showinterstitial already has: Show_Admob_InterstitialMain
// hands this on as a callback, and by the time that runs the provider may be gone.
void AdCallBack::LoadInterstitial() {
  if (!adsControllerInstance) return;
  adsControllerInstance->LoadInterstitialAd();
}

void AdCallBack::showinterstitial() {
  if (!adsControllerInstance) return;
  LoadInterstitial();
  adsControllerInstance->ShowInterstitialAd();
}

// Makes no request of its own, unlike showinterstitial, so it counts on an earlier load, for
// instance the one in OnFirstFrame. The Game variant below does the same.
void AdCallBack::SecondNetwork_InterstitialMain_Ad() {
  if (!adsControllerInstance) return;
  adsControllerInstance->ShowInterstitialAd();
}

void AdCallBack::SecondNetwork_InterstitialGame_Ad() {
  if (!adsControllerInstance) return;
  adsControllerInstance->ShowInterstitialAd();
}

// The loading screen keeps the callback beyond this scene, so it holds the facade by handle:
// once this facade is gone the call ends there, logged, instead of reaching freed memory.
void AdCallBack::Show_Admob_InterstitialMain() {
  if (!adsControllerInstance) return;
  eng::Ref<AdCallBack> self(this);
  adsControllerInstance->ShowInt([self] { self->LoadInterstitial(); }, false);
}

void AdCallBack::Show_Admob_InterstitialGame() { Show_Admob_InterstitialMain(); }

// The reward may come after a scene change: it goes to the facade live then, not to this one.
void AdCallBack::ShowAdmobRewardedVideo() {
  if (!adsControllerInstance) return;
  adsControllerInstance->ShowRewardedAdsBoth(&AdCallBack::RewardEarned);
}

void AdCallBack::ShowRewardedVideo_InterstitialAd() { ShowAdmobRewardedVideo(); }

void AdCallBack::Show_Admob_InterstitialRewarded() {
  if (!adsControllerInstance) return;
  adsControllerInstance->ShowRewardVideo();
}

namespace {
// The menu and the gameplay controller belong to other subsystems: the router reaches them
// through their statics, by named operation, and only while they live.
template <class T>
eng::Component* Live(const eng::Ref<T>& handle) {
  // The cast gives null for a null pointer as well as for an object that is not a Component, so
  // callers need a single test.
  return dynamic_cast<eng::Component*>(handle.tracked());
}
}  // namespace

void AdCallBack::RewardEarned() {
  if (AdCallBack* facade = Instance.get()) {
    // The grant runs on an instance because the cash case needs world() to reach the store.
    facade->OncompleteRewarded();
    return;
  }
  AdmobAdsManager::Instance->notShow->SetActive(false);
}

void AdCallBack::OncompleteRewarded() {
  AdmobAdsManager& manager = *AdmobAdsManager::Instance;
  // Comes before the branches, so the cover is lifted even when neither menu nor gameplay lives or
  // RewardType matches no case.
  manager.notShow->SetActive(false);
  // The menu is asked first, and gameplay only when no menu lives. A skip (2) earned with the menu
  // alive falls to default, and 0, 1 or 3 earned in gameplay grants nothing.
  if (eng::Component* menu = Live(statics::mainMenu)) {
    switch (manager.RewardType) {
      case 0:
        menu->Invoke("buyTexture");
        break;
      case 1:
        menu->Invoke("buyRim");
        break;
      case 3: {
        eng::PersistentStore& store = world().store();
        // Summed wide: a stored cash near the top of the range stops there instead of wrapping.
        const int64_t cash = int64_t{store.GetInt(keys::kTotalCash, 0)} + 500;
        // A stored 1200 becomes 1700. With 2147483400 stored the sum is 2147483900, above
        // INT32_MAX, so 2147483647 is written and the cast back to 32 bits loses nothing. A
        // missing key counts as 0 and gives 500.
        store.SetInt(keys::kTotalCash, static_cast<int32_t>(std::min<int64_t>(cash, INT32_MAX)));
        break;
      }
      default:
        break;
    }
  } else if (eng::Component* gameplay = Live(statics::gameplay)) {
    if (manager.RewardType == 2) gameplay->Invoke("skip");
  }
}
