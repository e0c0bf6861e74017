// Play-script commands that start the game and let time pass: start, wait, frames.

#include "app/harness/command_words.h"
#include "app/harness/session.h"

namespace app {
namespace {

using Result = CommandResult;

Result Start(Session& s, const Args& a) {
  const bool fresh = !s.launched();
  if (Result r = Launched(s); Failed(r)) return r;
  if (fresh) s.Frames(1);  // the boot scene's first frame: what it keeps across loads is up
  if (a.size() == 3) {
    std::string error;
    auto v = eng::ResolvePath(s.world(), "LevelSelection.LevelNo", error);
    if (!v || !eng::WriteValue(s.world(), *v, a[2], error)) return Result::Fail(error);
  }
  if (s.world().activeScene().name() == a[0] && fresh && s.world().buildList().front().name == a[0]) return Result::Ok();
  if (!s.world().FindBuildEntry(a[0])) return Result::Fail("no scene '" + a[0] + "' in the build list");
  if (!s.world().LoadSceneNow(a[0])) return Result::Fail("scene '" + a[0] + "' could not be built (see the log)");
  return Result::Ok();
}

std::string CheckStart(const Args& a) {
  if (a.size() != 1 && a.size() != 3) return "start SCENE [level N]";
  long long n;
  if (a.size() == 3 && (a[1] != "level" || !ToInt(a[2], n))) return "start SCENE level N";
  return "";
}

std::string CheckWait(const Args& a) {
  if (auto w = Count(a, 1, 1); !w.empty()) return w;
  double d;
  return ToNumber(a[0], d) && d >= 0 ? std::string() : "'" + a[0] + "' is not a number of seconds";
}

Result Wait(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  s.Wait(Num(a[0]));
  return Result::Ok();
}

std::string CheckFrames(const Args& a) {
  if (auto w = Count(a, 1, 1); !w.empty()) return w;
  long long n;
  return ToInt(a[0], n) && n >= 0 ? std::string() : "'" + a[0] + "' is not a count of frames";
}

Result Frames(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  long long n = 0;
  ToInt(a[0], n);
  s.Frames(n);
  return Result::Ok();
}

const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "start",
      .usage = "start SCENE [level N]",
      .help = "launch, then go straight to SCENE (with LevelSelection.LevelNo = N)",
      .check = CheckStart,
      .run = Start}),
    ScriptCommandRegistrar({.name = "wait", .usage = "wait SECONDS", .help = "let the game run for SECONDS", .check = CheckWait, .run = Wait}),
    ScriptCommandRegistrar({.name = "frames", .usage = "frames N", .help = "run N frames", .check = CheckFrames, .run = Frames}),
};

}  // namespace
}  // namespace app
