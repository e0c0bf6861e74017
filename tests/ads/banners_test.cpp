/*
 * Runs the ads manager's banner slots against the simulated network: falling from the High to the
 * Medium unit, loads ordered before initialisation, failures, repeated loads, removed ads and
 * hiding. Each test boots the fixture's world, then steps frames or seconds so that answers
 * arrive. Fill and latency are set before the boot where its own requests must meet them. Results
 * are read from the requests sent, the visible views, the log and the manager's static flags.
 */
#include <gtest/gtest.h>

#include "ads/preference_manager.h"
#include "ads_fixture.h"

using namespace adsfix;
using eng::AdFormat;

namespace {

class Banners : public AdsWorld {
 protected:
  // A view that is loaded but hidden gives null just as a missing one does, so null alone does not
  // show that nothing was loaded.
  std::shared_ptr<eng::BannerView> Visible(const std::string& unit) const {
    for (auto& v : net->Banners())
      if (v->unitId() == unit && v->visible()) return v;
    return nullptr;
  }
};

TEST_F(Banners, ThirdSlotFallsToItsMediumUnitWithoutACallFromTheGame) {
  net->SetFill(AdFormat::Banner, false);
  eng::ScopedCapture log;
  Boot([](AdmobAdsManager& m) { m.DisableDebugLogs = false; }, 2);  // loads sent
  // Fill returns between the two requests: the High one, already sent, still fails, while the
  // Medium one sent during the next frame can load.
  net->SetFill(AdFormat::Banner, true);
  Frames(1);  // the High unit fails: the Medium unit is requested from the failure itself
  EXPECT_TRUE(log->Contains("GR >> ThirdSmallBanner_H_Fail_Ecpm"));
  EXPECT_FALSE(AdmobAdsManager::ThirdBanner_High_Ecpm);
  EXPECT_TRUE(AdmobAdsManager::ThirdBanner_Medium_Ecpm);
  EXPECT_EQ(RequestedUnits().back(), "android/SmallBannerBottom_L_Medium_Ecpm");
  EXPECT_EQ(AdmobAdsManager::Third_Small_Banner_Medium_Ecpm.Count(), 1u);  // invoking does not empty a list
  EXPECT_EQ(AdmobAdsManager::Third_Small_Banner_Low_Ecpm.Count(), 1u);
  Frames(1);
  EXPECT_TRUE(log->Contains("GR >> ThirdSmallBanner_M_Loaded_Ecpm"));
  EXPECT_TRUE(AdmobAdsManager::isSmallBannerLoadedThird);
  EXPECT_EQ(Handler::smallBannerStatus, AdsLoadingStatus::Loaded);
  // The Medium load drops the Low subscription that was still counted a frame earlier, so nothing
  // falls further.
  EXPECT_TRUE(AdmobAdsManager::Third_Small_Banner_Low_Ecpm.Empty());
  EXPECT_EQ(Visible("android/SmallBannerBottom_L_Medium_Ecpm"), nullptr);  // loaded hidden

  manager->Show_Left_SmallBannerBottom();
  auto shown = Visible("android/SmallBannerBottom_L_Medium_Ecpm");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->position(), eng::kBannerBottomLeft);
  EXPECT_TRUE(log->Contains("GR >> ThirdBanner_Medium_Ecpm_Show"));
  EXPECT_TRUE(log->Contains("botom Medium"));
  manager->Hide_Left_SmallBannerBottomEvent();
  EXPECT_EQ(Visible("android/SmallBannerBottom_L_Medium_Ecpm"), nullptr);
  EXPECT_TRUE(log->Contains("GR >> Admob:smallBannerBottom:Hide_H_Ecpm"));
  EXPECT_TRUE(log->Contains("GR >> Admob:smallBannerBottom:Hide_M_Ecpm"));
}

TEST_F(Banners, ThirdSlotMediumFailureRetriesTheMediumUnitOnlyWhenAskedAgain) {
  net->SetFill(AdFormat::Banner, false);
  Boot({}, 4);  // High fails, Medium fails
  // The flag stays set after the Medium failure, and the later load therefore asks for the Medium
  // unit and does not start again at High.
  EXPECT_TRUE(AdmobAdsManager::ThirdBanner_Medium_Ecpm);
  EXPECT_EQ(Handler::smallBannerStatus, AdsLoadingStatus::NoInventory);
  const int sent = Requests(AdFormat::Banner);
  // Idle frames give an automatic retry the chance to show itself; the unchanged count proves
  // there is none.
  Frames(3);
  EXPECT_EQ(Requests(AdFormat::Banner), sent);
  manager->Load_Left_SmallBannerBottom();
  EXPECT_EQ(RequestedUnits().back(), "android/SmallBannerBottom_L_Medium_Ecpm");
}

TEST_F(Banners, SplashOrderBeforeInitialisationLoadsHiddenAndAShowAfterMakesThemVisible) {
  net->SetLatency(0.5);
  Boot({}, 1);  // initialisation pending
  ASSERT_FALSE(manager->initialized());
  manager->Load_Left_SmallBanner();
  manager->Show_Left_SmallBanner();
  manager->Load_Right_SmallBanner();
  manager->Show_Right_SmallBanner();
  // Long enough for two answers of 0.5 s in a row, initialisation first and the banners after it.
  Seconds(1.2);
  ASSERT_TRUE(manager->initialized());
  EXPECT_TRUE(AdmobAdsManager::isSmallBannerLoadedFirst);
  // The shows ordered before initialisation are not remembered: the banners arrive but stay hidden
  // until shown again.
  EXPECT_EQ(Visible("android/SmallBanner_L_High_Ecpm"), nullptr);
  EXPECT_EQ(Visible("android/SmallBanner_R_High_Ecpm"), nullptr);
  manager->Show_Left_SmallBanner();
  manager->Show_Right_SmallBanner();
  ASSERT_NE(Visible("android/SmallBanner_L_High_Ecpm"), nullptr);
  EXPECT_EQ(Visible("android/SmallBanner_R_High_Ecpm")->position(), eng::kBannerTopRight);
}

TEST_F(Banners, FirstSlotFailureIsFinalAndItsShowOnlyHides) {
  net->SetFill(AdFormat::Banner, false);
  Boot();
  manager->Load_Left_SmallBanner();
  Frames(2);
  EXPECT_FALSE(AdmobAdsManager::FirstBanner_High_Ecpm);
  EXPECT_TRUE(AdmobAdsManager::FirstBanner_Medium_Ecpm);
  // With fill back a new request could succeed, so the steady count below comes from the slot
  // giving up and not from an empty network.
  net->SetFill(AdFormat::Banner, true);
  const int sent = Requests(AdFormat::Banner);
  manager->Show_Left_SmallBanner();
  manager->Load_Left_SmallBanner();
  Frames(2);
  EXPECT_EQ(Requests(AdFormat::Banner), sent);
}

TEST_F(Banners, TwoLoadsBeforeTheFirstAnswersReplaceTheViewAndSubscribeTwice) {
  net->SetFill(AdFormat::Banner, false);
  Boot();
  int reruns = 0;
  manager->Load_Left_SmallBanner();
  // Taken before the second load replaces the manager's view, so the old one can still be asked
  // whether it was destroyed.
  auto first = manager->SmallBanner_L_High_Ecpm;
  manager->Load_Left_SmallBanner();
  EXPECT_TRUE(first->destroyed());
  EXPECT_EQ(AdmobAdsManager::First_Small_Banner_Medium_Ecpm.Count(), 2u);
  const int sent = Requests(AdFormat::Banner);
  Frames(2);  // the second view fails; both subscriptions run the loader, which stops at its tier
  reruns = Requests(AdFormat::Banner) - sent;
  EXPECT_EQ(reruns, 0);
  EXPECT_FALSE(AdmobAdsManager::FirstBanner_High_Ecpm);
}

TEST_F(Banners, RemovingAdsHidesASmallSlotAtItsNextShowButLeavesTheMediumRectangleUp) {
  Boot();
  manager->Load_Left_SmallBanner();
  Frames(2);
  manager->Show_Left_SmallBanner();
  manager->ShowMediumBanner(eng::kBannerTopLeft);
  auto rect = Visible("android/MediumBanner_High_Ecpm");
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->position(), eng::kBannerTopLeft);
  ASSERT_NE(Visible("android/SmallBanner_L_High_Ecpm"), nullptr);

  PreferenceManager::SetAdsStatus(1);
  manager->Show_Left_SmallBanner();
  // Asks for another corner on purpose: had the call gone through, the rectangle would have moved.
  manager->ShowMediumBanner(eng::kBannerBottomLeft);
  EXPECT_EQ(Visible("android/SmallBanner_L_High_Ecpm"), nullptr);
  ASSERT_NE(Visible("android/MediumBanner_High_Ecpm"), nullptr);
  EXPECT_EQ(rect->position(), eng::kBannerTopLeft);  // the refused show did not move it
  // Hiding still works once ads are removed; only showing is refused.
  manager->HideMediumBannerEvent();
  EXPECT_EQ(Visible("android/MediumBanner_High_Ecpm"), nullptr);
}

TEST_F(Banners, HidingASlotThatNeverLoadedWritesNothing) {
  Boot([](AdmobAdsManager& m) { m.DisableDebugLogs = false; });
  // Starts after the boot, whose own lines would otherwise be counted. Debug logs are switched on
  // above, so an empty capture means silence and not suppressed output.
  eng::ScopedCapture log;
  manager->Hide_Left_SmallBannerEvent();
  manager->Hide_Right_SmallBannerEvent();
  EXPECT_EQ(log->Count(), 0u);
}

}  // namespace
