// Play-script commands that start the game and let time pass: start, wait, frames.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/harness/command_words.h"
#include "app/harness/session.h"
#include "state/statics.h"

namespace app {
namespace {

using Result = CommandResult;

Result Start(Session& s, const Args& a) {
  // Must be read before Launched, which may start the game and so change the answer.
  const bool fresh = !s.launched();
  if (Result r = Launched(s); Failed(r)) return r;
  if (fresh) s.Frames(1);  // the boot scene's first frame: what it keeps across loads is up
  // LevelNo is written before the scene is loaded, so that its objects find the chosen level when
  // they come to life.
  if (a.size() == 3) {
    std::string error;
    auto v = eng::ResolvePath(s.world(), "LevelSelection.LevelNo", error);
    if (!v || !eng::WriteValue(s.world(), *v, a[2], error)) return Result::Fail(error);
  }
  // A launch that has just brought up the boot scene is already where `start` should lead, so that
  // scene is not loaded a second time. In a game that was already running, fresh is false and
  // starting the current scene loads it anew. This return also passes by the direct start hooks.
  if (s.world().activeScene().name() == a[0] && fresh && s.world().buildList().front().name == a[0]) return Result::Ok();
  if (!s.world().FindBuildEntry(a[0])) return Result::Fail("no scene '" + a[0] + "' in the build list");
  // The hooks run after the scene name is known to be good and before the load, so what they set
  // up is there for the new scene.
  RunDirectStartHooks(s, a[0]);
  if (!s.world().LoadSceneNow(a[0])) return Result::Fail("scene '" + a[0] + "' could not be built (see the log)");
  return Result::Ok();
}

// The conditions build on each other: n is read only with three words, and only after ToInt has
// filled it. Levels count from 0, so N equal to kLevelCount is already refused.
std::string CheckStart(const Args& a) {
  if (a.size() != 1 && a.size() != 3) return "start SCENE [level N]";
  long long n;
  if (a.size() == 3 && (a[1] != "level" || !ToInt(a[2], n))) return "start SCENE level N";
  if (a.size() == 3 && (n < 0 || n >= statics::kLevelCount))
    return "level " + a[2] + " is not a level of the game (0 to " + std::to_string(statics::kLevelCount - 1) + ")";
  return "";
}

constexpr double kUntilMax = 60;  // seconds a `wait until` gives the game by default

// wait until PATH [OP] VALUE [~TOL] [max SECONDS]: the comparison and the limit.
std::string SplitUntil(const Args& a, Comparison& c, double& max) {
  size_t end = a.size();
  // The default is cut to the general limit for durations, so a wait without `max` never lasts
  // longer than one that could be written out.
  max = std::min(kUntilMax, CommandDurationLimit().seconds);
  // Takes the limit off the end before the comparison is parsed. For `until PATH 3 max 5` there
  // are five words: a[3] is "max", max becomes 5 and end becomes 3, which leaves PATH and 3 as the
  // comparison.
  if (end >= 3 && a[end - 2] == "max") {
    if (std::string w = CheckDuration(a[end - 1]); !w.empty()) return "max SECONDS: " + w;
    max = Num(a[end - 1]);
    end -= 2;
  }
  return ParseComparison(Args(a.begin() + 1, a.begin() + static_cast<std::ptrdiff_t>(end)), 0, c);
}

// Uses the same SplitUntil as WaitUntil and throws the parsed parts away, so what passes the check
// is read the same way when it runs.
std::string CheckWait(const Args& a) {
  if (!a.empty() && a[0] == "until") {
    Comparison c;
    double max;
    return SplitUntil(a, c, max);
  }
  if (auto w = Count(a, 1, 1); !w.empty()) return w;
  return CheckDuration(a[0]);
}

// Frames until the comparison holds (none when it already does); a path that leads nowhere yet
// (an object of a scene still loading) is waited for like a value.
Result WaitUntil(Session& s, const Args& a) {
  Comparison c;
  double max;
  SplitUntil(a, c, max);
  // The limit is counted in simulated frames, not in real time: 2 s at 60 frames per second are
  // 120 frames.
  const long long limit = std::llround(max * s.options().fps);
  std::string last;
  // The value is compared before the limit is tested. With a limit of 120 there are up to 121
  // comparisons, the first before any frame and the last after the 120th, so a value reached on
  // the final frame still counts.
  for (long long k = 0;; ++k) {
    std::string error, why;
    if (auto v = eng::ResolvePath(s.world(), c.path, error)) {
      if (Compare(*v, c.op, c.value, c.tolerance, why)) return Result::Ok();
      // A reason here means that the two cannot be compared at all, so waiting longer would not
      // help and the command fails at once.
      if (!why.empty()) return Result::Fail(why);
      last = "the last value was " + eng::FormatValue(*v);
    } else {
      last = "the path led nowhere: " + error;
    }
    // A game that is quitting ends the wait early, with the last value seen so far in the message.
    if (k >= limit || s.quitting()) break;
    s.Frames(1);
  }
  // Equality is the plain form of the command, so its operator is left out of the message.
  const std::string want = c.op == CompareOp::Equal ? c.value : std::string(CompareOpWord(c.op)) + " " + c.value;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", max);
  return Result::Fail("waited " + std::string(seconds) + " s for " + c.path + " " + want + "; " + last);
}

// Both forms launch the game first if it is not running. The first word decides between them, as
// in CheckWait.
Result Wait(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  if (a[0] == "until") return WaitUntil(s, a);
  s.Wait(Num(a[0]));
  return Result::Ok();
}

std::string CheckFps(const Args& a) {
  if (auto w = Count(a, 1, 1); !w.empty()) return w;
  long long n;
  return ToInt(a[0], n) && n >= 1 && n <= 1000 ? std::string() : "frames per second are a whole number 1 to 1000";
}

// Does not launch the game, so it can stand before the first `start` of a script. The 60 is only a
// starting value; CheckFps guarantees that ToInt replaces it.
Result Fps(Session& s, const Args& a) {
  long long n = 60;
  ToInt(a[0], n);
  s.SetFps(static_cast<int>(n));
  return Result::Ok();
}

std::string CheckFrames(const Args& a) {
  if (auto w = Count(a, 1, 1); !w.empty()) return w;
  return CheckFrameCount(a[0]);
}

Result Frames(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  long long n = 0;
  // CheckFrames has already tested this word, so the result needs no second look.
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
    ScriptCommandRegistrar({.name = "wait",
                            .usage = "wait SECONDS | wait until PATH [==|!=|<|<=|>|>=] V [~TOL] [max SECONDS]",
                            .help = "let the game run for SECONDS; or frame by frame until the value compares with "
                                    "V (no frame if it already does), failing with the last value after max "
                                    "SECONDS (default 60)",
                            .check = CheckWait,
                            .run = Wait}),
    ScriptCommandRegistrar({.name = "fps",
                            .usage = "fps N",
                            .help = "simulate N frames per second from now on (as --fps; a frame is 1/N s)",
                            .check = CheckFps,
                            .run = Fps}),
    ScriptCommandRegistrar({.name = "frames", .usage = "frames N", .help = "run N frames", .check = CheckFrames, .run = Frames}),
};

}  // namespace
}  // namespace app
