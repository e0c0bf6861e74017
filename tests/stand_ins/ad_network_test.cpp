// The simulated ad network: when its answers arrive, which are dropped, and what a shown
// full-screen ad does.
#include <gtest/gtest.h>

#include <thread>

#include "stand_ins/ad_network.h"
#include "engine/services/app.h"
#include "engine/engine.h"

namespace {

// One frame at 60 per second, so a latency of 0.05 s spans about three frames and 0.5 s about
// thirty.
constexpr double kFrame = 1.0 / 60.0;

// Stands in for the game object that asks for ads. It counts the app pauses and resumes that reach
// it, so a test can tell that a full-screen ad covered the app exactly once and gave it back.
class Listener : public eng::Component {
  ROADHAUL_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  int pauses = 0, resumes = 0;
  // The conditional picks the counter itself, so true adds to pauses and false to resumes.
  void OnAppPause(bool paused) override { ++(paused ? pauses : resumes); }
};

class AdNetworkTest : public ::testing::Test {
 protected:
  // Declared first because net and owner are initialised from it, and members are built in
  // declaration order.
  eng::World world;
  eng::AdNetwork& net = world.service<eng::AdNetwork>();
  Listener& owner = world.CreateObject("owner").Add<Listener>();

  // Loads one ad and hands it back, or null when the answer is no fill. The callback writes to a
  // local by reference, so the answer has to come within the single frame run here: use it only
  // while the latency is still the default.
  std::shared_ptr<eng::FullScreenAd> LoadOne(eng::AdFormat format) {
    std::shared_ptr<eng::FullScreenAd> got;
    net.LoadFullScreen(owner, format, "unit", [&](std::shared_ptr<eng::FullScreenAd> ad, const std::string&) { got = ad; });
    world.Frame(kFrame);
    return got;
  }
};

TEST_F(AdNetworkTest, AnswersArriveAfterTheLatencyWithTheFillSettledWhenSent) {
  net.SetLatency(0.5);
  net.SetFill(eng::AdFormat::Rewarded, false);
  net.SetErrorText("No fill here.");
  std::string error = "(none)";
  net.LoadFullScreen(owner, eng::AdFormat::Rewarded, "r", [&](auto ad, const std::string& e) {
    EXPECT_EQ(ad, nullptr);
    error = e;
  });
  // Fill is back on before the answer is due, yet the request must still fail, since its outcome
  // was fixed when it was sent.
  net.SetFill(eng::AdFormat::Rewarded, true);
  // 0.45 s stops short of the 0.5 s latency, so nothing may have been heard. The next 0.1 s brings
  // the total to 0.55 s and the answer in.
  world.RunFor(0.45, kFrame);
  EXPECT_EQ(error, "(none)");
  world.RunFor(0.1, kFrame);
  EXPECT_EQ(error, "No fill here.");
  EXPECT_EQ(net.RequestCount(eng::AdFormat::Rewarded), 1);
}

TEST_F(AdNetworkTest, AnswersForADestroyedViewOrAGoneOwnerAreDropped) {
  int loaded = 0;
  auto view = net.CreateBanner(owner, "b", eng::BannerSize::Standard, eng::kBannerTopLeft);
  view->onLoaded = [&] { ++loaded; };
  view->Load();
  // Destroyed before any frame has run, so the answer to the load is still pending and must not
  // reach onLoaded.
  view->Destroy();
  world.Frame(kFrame);
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(net.Banners().empty());

  auto& other = world.CreateObject("other").Add<Listener>();
  auto kept = net.CreateBanner(other, "b2", eng::BannerSize::MediumRectangle, eng::kBannerBottomLeft);
  kept->onLoaded = [&] { ++loaded; };
  // Longer than a frame, so that the owner is already gone when the answer falls due.
  net.SetLatency(0.05);
  kept->Load();
  world.Destroy(other.object());  // gone at the end of this frame, before the answer
  world.RunFor(0.1, kFrame);
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(kept->loaded());  // the network answered; nobody was there to hear it
}

TEST_F(AdNetworkTest, BannerIsOnScreenOnlyWhenLoadedAndNotHidden) {
  auto view = net.CreateBanner(owner, "b", eng::BannerSize::Standard, eng::kBannerTop);
  view->Load();
  // Hidden while the load is still pending. The answer must not undo this: after the frame the
  // banner is loaded but stays off screen until Show.
  view->Hide();
  EXPECT_FALSE(view->visible());
  world.Frame(kFrame);
  EXPECT_TRUE(view->loaded());
  EXPECT_FALSE(view->visible());
  view->Show();
  view->SetPosition(eng::kBannerCenter);
  EXPECT_TRUE(view->visible());
  EXPECT_STREQ(eng::BannerPositionName(view->position()), "centre");
}

TEST_F(AdNetworkTest, WatchingEarnsTheRewardBeforeTheCloseAndTheAppIsCoveredMeanwhile) {
  auto ad = LoadOne(eng::AdFormat::Rewarded);
  ASSERT_NE(ad, nullptr);
  std::vector<std::string> order;
  ad->onOpened = [&] { order.push_back("opened"); };
  ad->onClosed = [&] { order.push_back("closed"); };
  ASSERT_TRUE(ad->CanShow());
  ad->Show([&] { order.push_back("reward"); });
  // The ad is spent as soon as Show is called, before any frame has run.
  EXPECT_FALSE(ad->CanShow());
  world.Frame(kFrame);
  EXPECT_TRUE(world.service<eng::AppServices>().inBackground());
  EXPECT_EQ(owner.pauses, 1);
  ad->Destroy();  // the game lets go while it plays: it still plays to its end
  // Watching to the end both earns the reward and closes the ad. The callbacks are checked after
  // the next frame, where the reward has to come before the close.
  ASSERT_TRUE(net.WatchShownAd());
  world.Frame(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"opened", "reward", "closed"}));
  EXPECT_EQ(owner.resumes, 1);
  EXPECT_EQ(net.adOnScreen(), nullptr);
}

TEST_F(AdNetworkTest, ClosingGivesNoRewardAndASecondAdCannotShowOverTheFirst) {
  auto first = LoadOne(eng::AdFormat::Interstitial);
  auto second = LoadOne(eng::AdFormat::Rewarded);
  std::string failed;
  bool rewarded = false;
  second->onFailedToShow = [&](const std::string& e) { failed = e; };
  first->Show();
  // The first ad holds the screen, so this show fails. The failure text is read after a frame, and
  // the reward callback must never run.
  second->Show([&] { rewarded = true; });
  EXPECT_FALSE(net.WatchShownAd());  // an interstitial has nothing to watch for
  ASSERT_TRUE(net.CloseShownAd());
  world.Frame(kFrame);
  EXPECT_EQ(failed, "Another full-screen ad is on screen.");
  EXPECT_FALSE(rewarded);
  // The first ad was closed above and the second never opened, so there is nothing left to close.
  EXPECT_FALSE(net.CloseShownAd());
}

// A show the network fails answers like any failed show and spends the ad; only the next one
// fails. A tap on the ad on screen is its clicked event.
TEST_F(AdNetworkTest, AFailedShowSpendsTheAdOnceAndATapIsAClick) {
  auto spent = LoadOne(eng::AdFormat::Interstitial);
  auto next = LoadOne(eng::AdFormat::Interstitial);
  std::string failed;
  int clicks = 0;
  spent->onFailedToShow = [&](const std::string& e) { failed = e; };
  next->onClicked = [&] { ++clicks; };
  // With no ad on screen a tap finds nothing and reports false.
  EXPECT_FALSE(net.ClickShownAd());
  net.FailNextShow();
  // Armed for one show only: spent uses it up, which is why next can open normally further down.
  spent->Show();
  EXPECT_EQ(net.adOnScreen(), nullptr);
  EXPECT_FALSE(spent->CanShow());
  world.Frame(kFrame);
  EXPECT_EQ(failed, "The ad failed to show.");
  next->Show();
  ASSERT_EQ(net.adOnScreen(), next.get());
  ASSERT_TRUE(net.ClickShownAd());
  world.Frame(kFrame);
  EXPECT_EQ(clicks, 1);
}

TEST(MainThreadQueue, RunsPostsFromEveryThreadInOrderAndLeavesLaterPostsForTheNextDrain) {
  eng::MainThreadQueue q;
  std::vector<int> ran;
  std::thread a([&] {
    for (int i = 0; i < 100; ++i) q.Post([&ran, i] { ran.push_back(i); });
  });
  // Joined before the main thread posts, so the order is fixed: the hundred numbers first, then
  // the nested post.
  a.join();
  q.Post([&] { q.Post([&] { ran.push_back(-1); }); });
  // 101 is the hundred pushes plus the outer post. The inner post is made during this drain and
  // waits for the next one, so ran holds 100 entries here and gets its -1 from the second drain,
  // which returns 1.
  EXPECT_EQ(q.Drain(), 101u);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_EQ(q.Drain(), 1u);
  EXPECT_EQ(ran.back(), -1);
}

}  // namespace
