#pragma once
// The autopilot behind the script commands `walk` and `drive` (and `roadhaul autoplay`).
//
// It plays as a player would: it steers the on-foot character, or the vehicle the player now
// controls, toward the active marker, advancing the session's frames itself, until a trigger
// contact or the time limit. The mission module provides it from its own .cpp:
//
//   namespace { const app::AutopilotRegistrar reg([] { return std::make_unique<MyAutopilot>(); }); }
//
// With none registered, `walk` and `drive` fail with a message saying so.

#include <functional>
#include <memory>
#include <string>

namespace app {

class Session;

struct AutopilotResult {
  bool ok = true;
  std::string message;  // why it failed, or what it reached
};

class Autopilot {
 public:
  virtual ~Autopilot() = default;
  virtual AutopilotResult Walk(Session& session, double maxSeconds) = 0;
  virtual AutopilotResult Drive(Session& session, double maxSeconds) = 0;
};

using AutopilotFactory = std::function<std::unique_ptr<Autopilot>()>;
void RegisterAutopilot(AutopilotFactory factory);  // the last one registered wins
const AutopilotFactory* RegisteredAutopilot();

struct AutopilotRegistrar {
  explicit AutopilotRegistrar(AutopilotFactory f) { RegisterAutopilot(std::move(f)); }
};

}  // namespace app
