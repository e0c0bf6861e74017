// Several threads subscribe and unsubscribe on one fallback list at once; the compare-and-swap
// replacement must lose no change. Run under ThreadSanitizer in CI (label "threads").
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ads/admob_ads_manager.h"

namespace {

// Stands in for the manager as the target of the callbacks; only their identity matters here.
AdmobAdsManager* Target(int i) { return reinterpret_cast<AdmobAdsManager*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }

TEST(FallbackListStress, ConcurrentSubscribesAndUnsubscribesLoseNoChange) {
  using List = AdmobAdsManager::Fallback<AdmobAdsManager::InterstitialSecondNetwork>;
  List list;
  constexpr int kThreads = 6;
  constexpr int kRounds = 400;
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      const AdmobAdsManager::InterstitialSecondNetwork mine(Target(t), &AdmobAdsManager::LoadInterstitialAd);
      const AdmobAdsManager::InterstitialSecondNetwork kept(Target(t), &AdmobAdsManager::LoadRewardedVideo);
      for (int i = 0; i < kRounds; ++i) {
        list.Subscribe(mine);
        list.Subscribe(mine);
        list.Unsubscribe(mine);
        if (i % 4 == 0) list.Subscribe(kept);
      }
    });
  }
  go = true;
  for (auto& th : threads) th.join();

  // Each thread leaves kRounds of its own loader and kRounds / 4 of the other.
  EXPECT_EQ(list.Count(), static_cast<size_t>(kThreads * (kRounds + kRounds / 4)));
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(list.Count({Target(t), &AdmobAdsManager::LoadInterstitialAd}), static_cast<size_t>(kRounds));
    EXPECT_EQ(list.Count({Target(t), &AdmobAdsManager::LoadRewardedVideo}), static_cast<size_t>(kRounds / 4));
  }
}

TEST(FallbackListStress, ConcurrentRemovalsEachTakeExactlyOne) {
  using List = AdmobAdsManager::Fallback<AdmobAdsManager::RewardVideoSecondNetwork>;
  List list;
  const AdmobAdsManager::RewardVideoSecondNetwork cb(Target(0), &AdmobAdsManager::LoadRewardedVideo);
  constexpr int kThreads = 6, kEach = 300;
  for (int i = 0; i < kThreads * kEach + 5; ++i) list.Subscribe(cb);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) list.Unsubscribe(cb);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(list.Count(), 5u);
}

}  // namespace
