/*
 * Drives the AdCallBack facade and the manager behind it through loading screens, stored callbacks
 * and banner buttons. A typical test boots the manager, loads a scene that holds a facade, calls a
 * show, then advances time in small steps and checks the screen after each. ShowInt stores a
 * callback that the loading screen runs while it is up; the manager keeps it across scene loads,
 * so it can outlive the objects it refers to.
 */
#include <gtest/gtest.h>

#include "ads/ads_controller.h"
#include "ads_fixture.h"

using namespace adsfix;
using eng::AdFormat;

namespace {

class Facade : public AdsWorld {};

TEST_F(Facade, StartingFacadeFindsTheKeptManagerAndShowsTheInterstitial) {
  Boot();
  ASSERT_TRUE(world.LoadSceneNow("menu"));
  Frames(1);
  EXPECT_EQ(AdCallBack::Instance.get(), facade);
  EXPECT_EQ(facade->provider(), manager);
  ASSERT_NE(net->adOnScreen(), nullptr);
  EXPECT_EQ(net->adOnScreen()->format(), AdFormat::Interstitial);
}

TEST_F(Facade, LoadingScreenWithoutAnInterstitialStaysUpAboutPointFourSecondsAndRequestsANewOne) {
  app().SetReachability(eng::Reachability::NotReachable);  // nothing loaded so far
  Boot();
  Load("menu");
  app().SetReachability(eng::Reachability::ViaCarrier);
  const int before = Requests(AdFormat::Interstitial);

  facade->Show_Admob_InterstitialMain();
  EXPECT_TRUE(LoadingShown());
  Seconds(0.25);  // ShowInt ran: nothing to show
  EXPECT_TRUE(LoadingShown());
  EXPECT_EQ(net->adOnScreen(), nullptr);
  EXPECT_EQ(Requests(AdFormat::Interstitial), before);
  Seconds(0.1);  // ShowNextScreen: the stored callback asks for the next interstitial
  EXPECT_EQ(Requests(AdFormat::Interstitial), before + 1);
  EXPECT_TRUE(LoadingShown());
  Seconds(0.1);
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(net->adOnScreen(), nullptr);
}

TEST_F(Facade, LoadingScreenShowsAReadyInterstitialAndTimeScaledClosesAtOnce) {
  Boot();
  Load("menu");
  Frames(2);
  ASSERT_TRUE(manager->IsInterstitialAdReady());
  int ran = 0;
  manager->ShowInt([&] { ++ran; }, true);
  Seconds(0.25);
  ASSERT_NE(net->adOnScreen(), nullptr);
  // With true as the second argument the screen is gone by 0.35 seconds, in the same step in which
  // the callback runs; the test above still has it up at that point.
  Seconds(0.1);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(LoadingShown());
}

// One slot holds the callback, so the second call drops the first before it has run, and running a
// callback does not empty the slot.
TEST_F(Facade, ASecondShowIntReplacesTheStoredCallback) {
  Boot();
  int first = 0, second = 0;
  manager->ShowInt([&] { ++first; }, true);
  manager->ShowInt([&] { ++second; }, true);
  Seconds(0.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  manager->Loading->SetActive(true);  // a later loading screen runs the kept callback again
  Seconds(0.5);
  EXPECT_EQ(second, 2);
}

TEST_F(Facade, ACallbackThatStartsTheNextLoadingScreenRunsWhole) {
  Boot();
  int chained = 0;
  std::string tail;
  // The inner ShowInt overwrites the slot that holds this very lambda. The captured string shows
  // that the running callable stays alive until it returns; chained stays 0 because the new
  // callback waits for the next loading screen.
  manager->ShowInt(
      [&, text = std::string("first screen done")] {
        manager->ShowInt([&] { ++chained; }, true);  // replaces the stored callback while it runs
        tail = text;                                  // still reads its own captures
      },
      true);
  Seconds(0.5);
  EXPECT_EQ(tail, "first screen done");
  EXPECT_EQ(chained, 0);
  manager->Loading->SetActive(true);
  Seconds(0.5);
  EXPECT_EQ(chained, 1);
}

TEST_F(Facade, StoredCallbackOfAnUnloadedFacadeEndsAsAFaultNotACrash) {
  Boot();
  Load("menu");
  facade->Show_Admob_InterstitialMain();
  Seconds(0.5);
  // Unloads the menu scene and with it the facade the stored callback refers to; the loading
  // screen must still come down afterwards.
  Load("mission");
  eng::ScopedCapture log;
  manager->Loading->SetActive(true);
  Seconds(0.5);
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "Fault in LoadingAds"));
}

TEST_F(Facade, TopRightButtonsWorkBothTopBannersLikeTopLeft) {
  Boot();
  Load("menu");
  facade->Load_SmallBanner();
  Frames(2);
  auto& controller = world.CreateObject("Buttons").Add<AdsController>();
  controller.adcall = facade;
  auto visible = [&] {
    int n = 0;
    for (auto& v : net->Banners()) n += v->visible();
    return n;
  };
  controller.ShowTopRight();
  EXPECT_EQ(visible(), 2);
  // Either side's button acts on both banners, so hiding through the left undoes a show through
  // the right.
  controller.HideTopLeft();
  EXPECT_EQ(visible(), 0);
  controller.ShowTopLeft();
  EXPECT_EQ(visible(), 2);
  controller.HideTopRight();
  EXPECT_EQ(visible(), 0);
}

TEST_F(Facade, WithoutAProviderEveryForwardDoesNothing) {
  world.AddToBuild("bare", std::make_shared<eng::FunctionSceneSource>([this](eng::World& w, eng::Scene&) {
    facade = &w.CreateObject("AdCallBack").Add<AdCallBack>();
  }));
  ASSERT_TRUE(world.Launch());
  Frames(2);
  EXPECT_EQ(facade->provider(), nullptr);
  const uint64_t faults = world.faultCount();
  // Goes through the operations registered on the type, so a forward added there later is covered
  // without editing the test; OncompleteRewarded is left out.
  for (const auto& op : AdCallBack::StaticType().operations)
    if (op.name != "OncompleteRewarded") facade->Invoke(op.name);
  EXPECT_EQ(world.faultCount(), faults);
  EXPECT_TRUE(net->requests().empty());
}

}  // namespace
