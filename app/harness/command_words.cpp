#include "app/harness/command_words.h"

#include <cfloat>
#include <cmath>
#include <sstream>

#include "app/harness/session.h"

namespace app {

std::string Count(const Args& a, size_t least, size_t most) {
  if (a.size() < least) return "too few words";
  if (a.size() > most) return "too many words";
  return "";
}

std::string Numbers(const Args& a, size_t from, size_t to) {
  for (size_t k = from; k < a.size() && k < to; ++k) {
    double d;
    if (!ToNumber(a[k], d)) return "'" + a[k] + "' is not a number";
  }
  return "";
}

// A number the game keeps as a float: a larger one has no float to become.
bool IsFloat(const std::string& w) {
  double d;
  return ToNumber(w, d) && std::fabs(d) <= FLT_MAX;
}

std::string Floats(const Args& a, size_t from, size_t to) {
  if (std::string w = Numbers(a, from, to); !w.empty()) return w;
  for (size_t k = from; k < a.size() && k < to; ++k)
    if (!IsFloat(a[k])) return "'" + a[k] + "' is too large for a float";
  return "";
}

double Num(const std::string& w) {
  double d = 0;
  ToNumber(w, d);
  return d;
}

CommandResult Launched(Session& s) {
  if (!s.EnsureLaunched()) return CommandResult::Fail("the game could not be launched (see the log)");
  return CommandResult::Ok();
}

std::optional<eng::PathValue> Resolve(Session& s, const std::string& path, CommandResult& fail) {
  std::string error;
  auto v = eng::ResolvePath(s.world(), path, error);
  if (!v) fail = CommandResult::Fail(error);
  return v;
}

CommandResult Expected(const std::string& want, const std::string& got) {
  return CommandResult::Fail("expected " + want + ", got " + got);
}

namespace {
std::string Number(double d) {
  std::ostringstream out;
  out << d;
  return out.str();
}
}  // namespace

DurationLimit& CommandDurationLimit() {
  static DurationLimit limit;
  return limit;
}

std::string CheckDuration(std::string_view word) {
  double d;
  if (!ToNumber(word, d) || d < 0) return "'" + std::string(word) + "' is not a number of seconds";
  if (d > CommandDurationLimit().seconds)
    return "'" + std::string(word) + "' seconds is past the longest a command may run (" +
           Number(CommandDurationLimit().seconds) + " seconds)";
  return "";
}

std::string CheckFrameCount(std::string_view word) {
  long long n;
  if (!ToInt(word, n) || n < 0) return "'" + std::string(word) + "' is not a count of frames";
  if (n > CommandDurationLimit().frames)
    return "'" + std::string(word) + "' frames is past the most a command may run (" +
           std::to_string(CommandDurationLimit().frames) + " frames)";
  return "";
}

}  // namespace app
