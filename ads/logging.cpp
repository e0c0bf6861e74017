/*
 * Builds the text of the analytics lines and passes each to Logging::Log, whose gate silences them
 * together.
 */
#include "ads/logging.h"

#include <string>

#include "ads/admob_ads_manager.h"
#include "engine/core/log.h"

ROADHAUL_REGISTER(Admob_LogHelper)

void Logging::Log(std::string_view message) {
  if (!AdmobAdsManager::Logs) eng::Log::Info(message);
}

void Admob_LogHelper::LogGAEvent(std::string_view log) { Logging::Log("GR >> " + std::string(log)); }

void Admob_LogHelper::LogSender(AdmobEvents Log) { LogSender(static_cast<int32_t>(Log)); }

void Admob_LogHelper::LogSender(int32_t Log) {
  // A value without a name gives null and is dropped without a line.
  if (const char* name = AdmobEventName(Log)) LogGAEvent(name);
}

void Admob_LogHelper::MissionOrLevelStartedEventLog(std::string_view GameMode, int LevelNumber) {
  // Mode "Career" and level 3 give "GR >> LevelStarted_Career_Level_3". The failure line differs
  // in form: it has "_Level_Number_" before the number.
  Logging::Log("GR >> LevelStarted_" + std::string(GameMode) + "_Level_" + std::to_string(LevelNumber));
}

void Admob_LogHelper::MissionOrLevelFailEventLog(std::string_view GameMode, int LevelNumber) {
  Logging::Log("GR >> LevelFail_" + std::string(GameMode) + "_Level_Number_" + std::to_string(LevelNumber));
}

void Admob_LogHelper::MissionOrLevelCompletedEventLog(std::string_view GameMode, int LevelNumber) {
  Logging::Log("GR >> LevelComplete_" + std::string(GameMode) + "_Level_" + std::to_string(LevelNumber));
}
