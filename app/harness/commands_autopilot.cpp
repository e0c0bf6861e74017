// Play-script commands handed to the autopilot: walk, drive.

#include <algorithm>

#include "app/harness/autopilot.h"
#include "app/harness/command_words.h"
#include "app/harness/session.h"

namespace app {
namespace {

using Result = CommandResult;

// None or less runs the autopilot for no time.
std::string CheckSeconds(const Args& a) {
  // The number may be left out, so zero or one word passes; Pilot picks the default when there is
  // none.
  if (auto w = Count(a, 0, 1); !w.empty()) return w;
  if (auto w = Numbers(a, 0, 1); !w.empty()) return w;
  // A positive number is handed to CheckDuration, whose answer becomes this one's. No argument, or
  // a number of 0 or less, gives the empty string, which means no complaint.
  return a.size() == 1 && Num(a[0]) > 0 ? CheckDuration(a[0]) : "";
}

// Shared by both commands; the flag picks Drive or Walk and the word in the message. It reads the
// number without testing it again, so it relies on CheckSeconds having accepted the same words.
Result Pilot(Session& s, const Args& a, bool drive) {
  if (Result r = Launched(s); Failed(r)) return r;
  Autopilot* p = s.autopilot();
  if (!p) return Result::Fail(std::string(drive ? "drive" : "walk") + ": no autopilot is built into this program");
  // Without a number the run takes 120 seconds, or the command duration limit if that is lower: a
  // limit of 60 gives 60, a limit of 300 gives 120. A number from the script is passed on uncut.
  const double seconds = a.empty() ? std::min(120.0, CommandDurationLimit().seconds) : Num(a[0]);
  AutopilotResult r = drive ? p->Drive(s, seconds) : p->Walk(s, seconds);
  return r.ok ? Result::Ok() : Result::Fail(r.message);
}

const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "walk",
      .usage = "walk [SECONDS]",
      .help = "the autopilot walks the character toward the active marker (a scene change ends it early, logged, "
              "without failing)",
      .check = CheckSeconds,
      .run = [](Session& s, const Args& a) { return Pilot(s, a, false); }}),
    ScriptCommandRegistrar({.name = "drive",
      .usage = "drive [SECONDS]",
      .help = "the autopilot drives the vehicle toward the active marker (a scene change ends it early, logged, "
              "without failing)",
      .check = CheckSeconds,
      .run = [](Session& s, const Args& a) { return Pilot(s, a, true); }}),
};

}  // namespace
}  // namespace app
