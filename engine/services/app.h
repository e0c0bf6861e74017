#pragma once
// The device and the app around the game: network reachability, memory, screen sleep, the
// application id, quitting, opening addresses, and going to the background and back.
//
// AppServices is state that play scripts and tests set and game code reads; nothing here talks
// to a real device. Guarantees:
// - Quit() records the request (the program ends its frame loop on quitRequested()) and flushes
//   the persistent store first.
// - OpenAddress(url) only records the address, in order; it never launches anything.
// - SetInBackground(paused), on a change only: calls OnAppPause(paused) on every component of the
//   world that is active and enabled at that moment (each inside the fault guard, so one fault
//   does not keep the others from hearing it), then, when going to the background, flushes the
//   persistent store so that what the handlers wrote is saved.
// Trace: "app.network", "app.memory", "app.sleep", "app.quit", "app.open" and "app.background"
// / "app.foreground".

#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace eng {

enum class Reachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };
const char* ReachabilityName(Reachability r);

class AppServices : public Service {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSleepSetting = -2;

  Reachability reachability() const { return reachability_; }
  void SetReachability(Reachability r);

  int deviceMemoryMB() const { return deviceMemoryMB_; }
  void SetDeviceMemoryMB(int megabytes);

  // Seconds without a touch before the screen dims, NeverSleep, or SystemSleepSetting.
  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int value);

  const std::string& applicationId() const { return applicationId_; }
  void SetApplicationId(std::string id) { applicationId_ = std::move(id); }

  void Quit();
  bool quitRequested() const { return quitRequested_; }

  void OpenAddress(const std::string& url);
  const std::vector<std::string>& openedAddresses() const { return opened_; }

  void SetInBackground(bool background);
  bool inBackground() const { return inBackground_; }

 private:
  Reachability reachability_ = Reachability::ViaLocalArea;
  int deviceMemoryMB_ = 4096;
  int sleepTimeout_ = SystemSleepSetting;
  std::string applicationId_ = "com.roadhaul.game";
  bool quitRequested_ = false;
  bool inBackground_ = false;
  std::vector<std::string> opened_;
};

}  // namespace eng
