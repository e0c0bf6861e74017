#include "app/harness/command_words.h"

#include <cfloat>
#include <cmath>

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

}  // namespace app
