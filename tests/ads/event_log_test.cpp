/*
 * Checks what ad logging writes and when it stays silent. Two tests call the static
 * Admob_LogHelper functions without booting a manager and compare each captured line with a table
 * or a literal; the other two boot an AdmobAdsManager and look at the lines its start-up leaves.
 * All four depend on one static flag, AdmobAdsManager::Logs, where true suppresses the "GR >> "
 * lines, so the direct tests first set it to false. A ScopedCapture has to exist before the calls
 * whose lines it should hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/logging.h"
#include "ads_fixture.h"

using namespace adsfix;

namespace {

struct NamedEvent {
  int value;
  const char* name;  // nullptr: the value writes nothing
};

// Every value from -1 to 95 and the line it writes after "GR >> ".
const NamedEvent kEvents[] = {
    {-1, nullptr},
    {0, "AdmobInitializing"},
    {1, "AdmobInitialized"},
    {2, "Admob_iAd_LoadRequest_H_Ecpm"},
    {3, "Admob_iAd_LoadRequest_M_Ecpm"},
    {4, "Admob_iAd_LoadRequest_L_Ecpm"},
    {5, "Admob_iAd_ShowCall_H_Ecpm"},
    {6, "Admob_iAd_ShowCall_M_Ecpm"},
    {7, "Admob_iAd_ShowCall_L_Ecpm"},
    {8, "Admob_iAd_WillDisplay_H_Ecpm"},
    {9, "Admob_iAd_WillDisplay_M_Ecpm"},
    {10, "Admob_iAd_WillDisplay_L_Ecpm"},
    {11, "Admob_iAd_Displayed_H_Ecpm"},
    {12, "Admob_iAd_Displayed_M_Ecpm"},
    {13, "Admob_iAd_Displayed_L_Ecpm"},
    {14, "Admob_iAd_NoInventery_H_Ecpm"},
    {15, "Admob_iAd_NoInventery_M_Ecpm"},
    {16, "Admob_iAd_NoInventery_L_Ecpm"},
    {17, "Admob_iAd_Closed_H_Ecpm"},
    {18, "Admob_iAd_Closed_M_Ecpm"},
    {19, "Admob_iAd_Closed_L_Ecpm"},
    {20, "Admob_iAd_Loaded_H_Ecpm"},
    {21, "Admob_iAd_Loaded_M_Ecpm"},
    {22, "Admob_iAd_Loaded_L_Ecpm"},
    {23, "Admob_AB_LoadRequest_H_Ecpm"},
    {24, "Admob_AB_LoadRequest_M_Ecpm"},
    {25, "Admob_AB_LoadRequest_L_Ecpm"},
    {26, "Admob_AB_ShowCall_H_Ecpm"},
    {27, "Admob_AB_ShowCall_M_Ecpm"},
    {28, "Admob_AB_ShowCall_L_Ecpm"},
    {29, "Admob_AB_Loaded_H_Ecpm"},
    {30, "Admob_AB_Loaded_M_Ecpm"},
    {31, "Admob_AB_Loaded_L_Ecpm"},
    {32, "Admob_AB_Displayed_H_Ecpm"},
    {33, "Admob_AB_Displayed_M_Ecpm"},
    {34, "Admob_AB_Displayed_L_Ecpm"},
    {35, "Admob_AB_NoInventory_H_Ecpm"},
    {36, "Admob_AB_NoInventory_M_Ecpm"},
    {37, "Admob_AB_NoInventory_L_Ecpm"},
    {38, "Admob_MB_LoadRequest_H_Ecpm"},
    {39, "Admob_MB_LoadRequest_M_Ecpm"},
    {40, "Admob_MB_LoadRequest_L_Ecpm"},
    {41, "Admob_MB_ShowCall_H_Ecpm"},
    {42, "Admob_MB_ShowCall_M_Ecpm"},
    {43, "Admob_MB_ShowCall_L_Ecpm"},
    {44, "Admob_MB_Loaded_H_Ecpm"},
    {45, "Admob_MB_Loaded_M_Ecpm"},
    {46, "Admob_MB_Loaded_L_Ecpm"},
    {47, "Admob_MB_Displayed_H_Ecpm"},
    {48, "Admob_MB_Displayed_M_Ecpm"},
    {49, "Admob_MB_Displayed_L_Ecpm"},
    {50, "Admob_MB_NoInventory_H_Ecpm"},
    {51, "Admob_MB_NoInventory_M_Ecpm"},
    {52, "Admob_MB_NoInventory_L_Ecpm"},
    {53, "Admob_rAd_LoadRequest_H_Ecpm"},
    {54, "Admob_rAd_LoadRequest_M_Ecpm"},
    {55, "Admob_rAd_LoadRequest_L_Ecpm"},
    {56, "Admob_rAd_ShowCall_H_Ecpm"},
    {57, "Admob_rAd_ShowCall_M_Ecpm"},
    {58, "Admob_rAd_ShowCall_L_Ecpm"},
    {59, "Admob_rAd_WillDisplay_H_Ecpm"},
    {60, "Admob_rAd_WillDisplay_M_Ecpm"},
    {61, "Admob_rAd_WillDisplay_L_Ecpm"},
    {62, "Admob_rAd_Displayed_H_Ecpm"},
    {63, "Admob_rAd_Displayed_M_Ecpm"},
    {64, "Admob_rAd_Displayed_L_Ecpm"},
    {65, "Admob_rAd_NoInventery_H_Ecpm"},
    {66, "Admob_rAd_NoInventery_M_Ecpm"},
    {67, "Admob_rAd_NoInventery_L_Ecpm"},
    {68, "Admob_rAd_Closed_H_Ecpm"},
    {69, "Admob_rAd_Closed_M_Ecpm"},
    {70, "Admob_rAd_Closed_L_Ecpm"},
    {71, "Admob_rAd_Loaded_H_Ecpm"},
    {72, "Admob_rAd_Loaded_M_Ecpm"},
    {73, "Admob_rAd_Loaded_L_Ecpm"},
    {74, nullptr},
    {75, nullptr},
    {76, nullptr},
    {77, "Admob_riAd_LoadRequest_H_Ecpm"},
    {78, "Admob_riAd_LoadRequest_M_Ecpm"},
    {79, "Admob_riAd_LoadRequest_L_Ecpm"},
    {80, "Admob_riAd_ShowCall_H_Ecpm"},
    {81, "Admob_riAd_ShowCall_M_Ecpm"},
    {82, "Admob_riAd_ShowCall_L_Ecpm"},
    {83, "Admob_riAd_NoInventery_H_Ecpm"},
    {84, "Admob_riAd_NoInventery_M_Ecpm"},
    {85, "Admob_riAd_NoInventery_L_Ecpm"},
    {86, "Admob_riAd_Displayed_H_Ecpm"},
    {87, "Admob_riAd_Closed_H_Ecpm"},
    {88, nullptr},
    {89, "Admob_riAd_Displayed_M_Ecpm"},
    {90, "Admob_riAd_Closed_M_Ecpm"},
    {91, nullptr},
    {92, "Admob_riAd_Displayed_L_Ecpm"},
    {93, "Admob_riAd_Closed_L_Ecpm"},
    {94, nullptr},
    {95, nullptr},
};

// Walks the silent values as well as the named ones, so the ends (-1 and 95) and gaps such as 74
// to 76 are shown to write nothing. Value 0 must give exactly "GR >> AdmobInitializing".
TEST(EventLog, EveryValueFromMinusOneTo95WritesItsNameOrNothing) {
  AdmobAdsManager::Logs = false;  // the gate is open until a manager closes it
  for (const NamedEvent& e : kEvents) {
    SCOPED_TRACE(e.value);
    eng::ScopedCapture log;
    Admob_LogHelper::LogSender(e.value);
    if (!e.name) {
      EXPECT_EQ(log->Count(), 0u);
      continue;
    }
    // ASSERT rather than EXPECT: with no line captured, reading Lines()[0] below would go past the
    // end. A failure here also ends the loop, leaving later values unchecked.
    ASSERT_EQ(log->Count(), 1u);
    EXPECT_EQ(log->Lines()[0].text, std::string("GR >> ") + e.name);
    EXPECT_EQ(log->Lines()[0].level, eng::LogLevel::Info);
  }
}

// The mode goes into the text unchanged, space included, and the number keeps its sign: "Free
// Ride" with 12 gives "LevelComplete_Free Ride_Level_12". Of the three lines, the fail line alone
// has the word Number before its value.
TEST(EventLog, LevelLinesCarryModeAndSignedNumber) {
  // The flag is static, so a manager booted by an earlier test in the same process may have left
  // it true.
  AdmobAdsManager::Logs = false;
  eng::ScopedCapture log;
  Admob_LogHelper::MissionOrLevelFailEventLog("Career", 7);
  Admob_LogHelper::MissionOrLevelStartedEventLog("Career", -2);
  Admob_LogHelper::MissionOrLevelCompletedEventLog("Free Ride", 12);
  ASSERT_EQ(log->Count(), 3u);
  EXPECT_EQ(log->Lines()[0].text, "GR >> LevelFail_Career_Level_Number_7");
  EXPECT_EQ(log->Lines()[1].text, "GR >> LevelStarted_Career_Level_-2");
  EXPECT_EQ(log->Lines()[2].text, "GR >> LevelComplete_Free Ride_Level_12");
}

class Gate : public AdsWorld {};

// An unfilled interstitial request yields an error line of its own, which the flag does not hold
// back. The capture starts before Boot because the request and its failure both happen inside it.
TEST_F(Gate, ClosedByDefaultOnceTheManagerExistsWhileLoadFailuresStillReachTheErrorLog) {
  eng::ScopedCapture log;
  net->SetFill(eng::AdFormat::Interstitial, false);
  Boot();  // DisableDebugLogs left at its default
  EXPECT_TRUE(AdmobAdsManager::Logs);
  // Shows that a request did go out, so the absent debug lines mean suppression rather than
  // nothing to report.
  EXPECT_EQ(Requests(eng::AdFormat::Interstitial), 1);
  EXPECT_FALSE(log->Contains("GR >> "));
  EXPECT_TRUE(log->Contains(eng::LogLevel::Error, "interstitial ad failed to load an ad with error : No fill."));
}

TEST_F(Gate, OpenWhenDebugLogsAreEnabled) {
  eng::ScopedCapture log;
  // The lambda receives the manager early enough in Boot for the first start-up line,
  // AdmobInitializing, to be let through.
  Boot([](AdmobAdsManager& m) { m.DisableDebugLogs = false; });
  EXPECT_TRUE(log->Contains("GR >> AdmobInitializing"));
  EXPECT_TRUE(log->Contains("GR >> AdmobInitialized"));
  EXPECT_TRUE(log->Contains("GR >> Admob_MB_Loaded_H_Ecpm"));
}

}  // namespace
