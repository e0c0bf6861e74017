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
  constexpr int kRounds = 2000;
  constexpr int kKeepEvery = 40;  // that round's subscription stays
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      const AdmobAdsManager::InterstitialSecondNetwork mine(Target(t), &AdmobAdsManager::LoadInterstitialAd);
      for (int i = 0; i < kRounds; ++i) {
        list.Subscribe(mine);
        if (i % kKeepEvery != 0) list.Unsubscribe(mine);
      }
    });
  }
  go = true;
  for (auto& th : threads) th.join();

  constexpr size_t kKept = kRounds / kKeepEvery;
  EXPECT_EQ(list.Count(), kThreads * kKept);
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(list.Count({Target(t), &AdmobAdsManager::LoadInterstitialAd}), kKept);
}

TEST(FallbackListStress, ConcurrentRemovalsEachTakeExactlyOne) {
  using List = AdmobAdsManager::Fallback<AdmobAdsManager::RewardVideoSecondNetwork>;
  List list;
  const AdmobAdsManager::RewardVideoSecondNetwork cb(Target(0), &AdmobAdsManager::LoadRewardedVideo);
  constexpr int kThreads = 6, kEach = 150;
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
