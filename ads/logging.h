#pragma once
// The ads layer's debug log and its analytics event lines, behind one gate.
//
// Logging::Log writes at information level while AdmobAdsManager::Logs is false; the manager
// copies its DisableDebugLogs switch (on by default) into Logs when it is created, so the gate is
// closed in a normal run. Load failures and the few lines that must always be seen bypass the
// gate and go straight to eng::Log.

#include <string_view>

#include "ads/admob_events.h"
#include "engine/core/component.h"

class Logging {
 public:
  static void Log(std::string_view message);
};

// Turns analytics events into "GR >> <name>" lines. Holds no state; every operation is static.
class Admob_LogHelper : public eng::Component {
  ROADHAUL_COMPONENT(Admob_LogHelper)
 public:
  static void LogGAEvent(std::string_view log);
  static void LogSender(AdmobEvents Log);
  static void LogSender(int32_t Log);  // any value, named or not
  // Entry points for mission start, failure and completion reports (no caller yet).
  static void MissionOrLevelStartedEventLog(std::string_view GameMode, int LevelNumber);
  static void MissionOrLevelFailEventLog(std::string_view GameMode, int LevelNumber);
  static void MissionOrLevelCompletedEventLog(std::string_view GameMode, int LevelNumber);
};
