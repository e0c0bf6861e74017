// The ads commands of play scripts, on the shipped boot scene (its kept ads manager).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/harness/script.h"
#include "app/harness/session.h"

namespace {

// Like the script fixture, but on the shipped scenes, and with the streams kept as members so that
// a test can read them after Play.
class AdsScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    options.scenesDir = std::string(ROADHAUL_SOURCE_DIR) + "/scenes";
    options.saveDir = std::filesystem::temp_directory_path() /
                      ("roadhaul-ads-script-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    options.fresh = true;
  }
  void TearDown() override { std::filesystem::remove_all(options.saveDir); }

  // out and err are replaced on each call, so they describe the latest script only.
  int Play(const std::string& script) {
    app::Session session(options);
    std::ostringstream o, e;
    const int code = app::RunScript(session, script, "ads.rh", o, e);
    out = o.str();
    err = e.str();
    return code;
  }
  app::Options options;
  std::string out, err;
};

TEST_F(AdsScripts, DriveTheNetworkExpectAdsStateAndLookAtTheScreen) {
  // With interstitial fill off, the one-second wait outlasts the 0.2 s latency and the status ends
  // at 3, the NoInventory of the list quoted further down. Both the banner and the rewarded ad are
  // up for the first `look`; `ads watch` stands between it and the second.
  const int code = Play(R"(
ads adapters Other:notready SimulatedMobileAds:ready
ads fill interstitial off
ads latency 0.2
wait 1
expect value Handler.iAdStatus 3
expect value AdmobAdsManager.isMediumBannerLoaded true
expect value AdmobAdsManager.Instance.RewardType 0
call AdmobAdsManager.showmediumbanner
call AdmobAdsManager.LoadRewardedInterstitial
wait 0.5
call AdmobAdsManager.ShowRewardedInterstitialAd
look
ads watch
wait 0.5
look
)");
  ASSERT_EQ(code, 0) << err;
  // The search starts at 1 to step over the word "scene" that opens the first look, so it finds
  // the start of the second and splits the output there.
  const std::string first = out.substr(0, out.find("scene", 1));
  EXPECT_NE(first.find("banner  bottom-left 300x250: placeholder-android/medium-rectangle-high"), std::string::npos)
      << out;
  EXPECT_NE(first.find("ad on screen  rewarded-interstitial: placeholder-android/rewarded-interstitial"),
            std::string::npos)
      << out;
  const std::string second = out.substr(out.find("scene", 1));
  // Watching must take away the full-screen ad and leave the banner where it was.
  EXPECT_EQ(second.find("ad on screen"), std::string::npos) << out;
  EXPECT_NE(second.find("banner  bottom-left 300x250"), std::string::npos) << out;
}

// The trace's last word on a banner's place is where `look` shows it.
TEST_F(AdsScripts, TraceAndLookAgreeOnWhereAMovedBannerIs) {
  options.traceFile = options.saveDir / "trace.jsonl";
  std::filesystem::create_directories(options.saveDir);
  ASSERT_EQ(Play("wait 1\ncall AdmobAdsManager.ShowMediumBanner 2\nlook\n"), 0) << err;
  EXPECT_NE(out.find("banner  top-left 300x250: placeholder-android/medium-rectangle-high"), std::string::npos) << out;
  std::ifstream in(options.traceFile);
  std::string line, place;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    // Missing fields read as empty, so lines without an event or subject, such as the trace's
    // head, are skipped and do not throw.
    if (j.value("event", "") != "ad.banner" || j.value("subject", "") != "placeholder-android/medium-rectangle-high")
      continue;
    const std::string detail = j.value("detail", "");
    // rfind from position 0 is a starts-with test: "moved to top-left" yields "top-left". Later
    // lines overwrite earlier ones, so place ends as the last position reported.
    for (const char* says : {"shown at ", "moved to "})
      if (detail.rfind(says, 0) == 0) place = detail.substr(std::string(says).size());
  }
  EXPECT_EQ(place, "top-left");
}

// `line` may hold several script lines joined by line breaks, for failures that need some time or
// an ad on screen first.
struct BadLine {
  const char* line;
  int code;
  const char* says;
};

TEST_F(AdsScripts, MalformedAndFailingLinesSayWhy) {
  // Code 2 rows are refused as text; code 1 rows are well formed but meet the wrong state, such as
  // an interstitial, which has no reward to watch for.
  const BadLine cases[] = {
      {"ads fill popup on", 2, "not an ad format"},
      {"ads fill banner maybe", 2, "ads fill FORMAT on|off"},
      {"ads latency -1", 2, "ads latency SECONDS"},
      {"ads adapters Solo", 2, "not NAME:ready or NAME:notready"},
      {"ads close", 1, "no full-screen ad is on screen"},
      {"set Handler.iAdStatus 7", 1,
       "Handler.iAdStatus: '7' is not one of NotLoaded, Loading, Loaded, NoInventory (or 0 to 3)"},
      {"wait 1\nexpect value Handler.iAdStatus Loaded", 1, "expected Loaded, got Loading"},
      {"ads tap top-left", 1, "no banner on screen at 'top-left'"},
      {"ads tap", 1, "no full-screen ad is on screen"},
      {"wait 0.5\ncall AdmobAdsManager.ShowInterstitialAd\nads watch", 1, "no reward to watch for"},
  };
  // Each row gets a new session on a fresh store, so the order of the rows does not matter.
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Play(c.line), c.code);
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

}  // namespace
