// Play-script commands of the device: the app's life, the network, the memory.

#include "app/harness/command_words.h"
#include "app/harness/session.h"
#include "engine/services/app.h"

namespace app {
namespace {

using Result = CommandResult;

// The empty string means the word is accepted; otherwise the usage text is the complaint.
// AppCommand treats a word it does not test for as quit, so a word added here needs its own branch
// there.
std::string CheckApp(const Args& a) {
  if (auto w = Count(a, 1, 1); !w.empty()) return w;
  return a[0] == "background" || a[0] == "foreground" || a[0] == "quit" || a[0] == "relaunch"
             ? std::string()
             : "app background|foreground|quit|relaunch";
}

Result AppCommand(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  // Handled before the AppServices reference is taken, so no reference into the torn-down game is
  // held across the relaunch. It also returns ahead of the Settle that ends the background and
  // foreground branches.
  if (a[0] == "relaunch") {
    // Sets the stage: the boot scene is loaded, its first frame is the next to run.
    if (!s.Relaunch()) return Result::Fail("the game could not be launched again (see the log)");
    return Result::Ok();
  }
  auto& app = s.world().service<eng::AppServices>();
  if (a[0] == "background") {
    // The switch comes before the flush, so that what the game changes while SetInBackground runs
    // is already there when Flush is called.
    app.SetInBackground(true);
    s.Flush();
  } else if (a[0] == "foreground") {
    app.SetInBackground(false);
  } else {
    // Reached for quit, the one word left after CheckApp. It flushes after Quit for the same
    // reason as the background branch, then returns Result::Quit instead of Ok, without settling.
    app.Quit();
    s.Flush();
    return Result::Quit();
  }
  s.Settle();
  return Result::Ok();
}

std::string CheckNet(const Args& a) {
  if (auto w = Count(a, 1, 1); !w.empty()) return w;
  return a[0] == "offline" || a[0] == "carrier" || a[0] == "lan" ? std::string() : "net offline|carrier|lan";
}

// The last choice of the conditional stands for lan without testing for it, so it relies on
// CheckNet having refused other words. The Result named r lives only inside the if, which leaves
// the name free for the reachability.
Result Net(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  const eng::Reachability r = a[0] == "offline" ? eng::Reachability::NotReachable
                              : a[0] == "carrier" ? eng::Reachability::ViaCarrier
                                                  : eng::Reachability::ViaLocalArea;
  s.world().service<eng::AppServices>().SetReachability(r);
  s.Settle();
  return Result::Ok();
}

// Accepts whole numbers from 1 to 1073741823, one less than 2 to the 30th: 2048 passes, 0 and
// 1073741824 do not. The variable n has no value until ToInt succeeds, so that call has to stay
// first in the condition.
std::string CheckMemory(const Args& a) {
  if (auto w = Count(a, 1, 1); !w.empty()) return w;
  long long n;
  return ToInt(a[0], n) && n > 0 && n < (1LL << 30) ? std::string() : "'" + a[0] + "' is not a number of megabytes";
}

Result Memory(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  // The upper bound in CheckMemory is what keeps this cast within the range of an int; raising it
  // past the int range would break the conversion.
  s.world().service<eng::AppServices>().SetDeviceMemoryMB(static_cast<int>(Num(a[0])));
  s.Settle();
  return Result::Ok();
}

const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "app",
      .usage = "app background|foreground|quit|relaunch",
      .help = "the app goes to the background, comes back, quits; relaunch: the store is flushed, the game "
              "torn down and launched again in this run (every process-wide value back to its launch value, "
              "the boot scene first; the device's network and memory and the ad network's knobs stay)",
      .check = CheckApp,
      .run = AppCommand}),
    ScriptCommandRegistrar({.name = "net", .usage = "net offline|carrier|lan", .help = "set the network reachability", .check = CheckNet, .run = Net}),
    ScriptCommandRegistrar({.name = "memory", .usage = "memory MB", .help = "set the device memory", .check = CheckMemory, .run = Memory}),
};

}  // namespace
}  // namespace app
