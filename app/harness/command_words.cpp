/*
 * Checks the words of script commands and holds steps that commands have in common. The checks
 * answer with an empty string for good words and the reason otherwise, so a caller can chain them
 * and return the first non-empty answer. Comparisons take two stages: ParseComparison splits the
 * words without touching the game, then Compare weighs a resolved value against them. The duration
 * checks read one shared limit on each call, so a changed limit takes effect at once.
 */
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
  // The range is cut at the end of the list, so an optional word that was left out passes.
  for (size_t k = from; k < a.size() && k < to; ++k) {
    double d;
    if (!ToNumber(a[k], d)) return "'" + a[k] + "' is not a number";
  }
  return "";
}

// A number the game keeps as a float: a larger one has no float to become.
bool IsFloat(const std::string& w) {
  double d;
  // 1e39 fits a double but is above FLT_MAX, about 3.4e38, and is refused.
  return ToNumber(w, d) && std::fabs(d) <= FLT_MAX;
}

std::string Floats(const Args& a, size_t from, size_t to) {
  // Numbers runs first, so the message about size is kept for words that are numbers.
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
  // fail is written just on failure; the caller returns it when the optional is empty.
  if (!v) fail = CommandResult::Fail(error);
  return v;
}

std::optional<CompareOp> CompareOpFromWord(std::string_view w) {
  if (w == "==") return CompareOp::Equal;
  if (w == "!=") return CompareOp::NotEqual;
  if (w == "<") return CompareOp::Less;
  if (w == "<=") return CompareOp::LessOrEqual;
  if (w == ">") return CompareOp::Greater;
  if (w == ">=") return CompareOp::GreaterOrEqual;
  return std::nullopt;
}

const char* CompareOpWord(CompareOp op) {
  switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessOrEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterOrEqual: return ">=";
  }
  return "?";
}

bool Compare(const eng::PathValue& v, CompareOp op, std::string_view want, double tolerance, std::string& why) {
  // False with an empty why means the comparison did not hold; false with a reason means the two
  // cannot be ordered.
  why.clear();
  if (op == CompareOp::Equal) return eng::ValueMatches(v, want, tolerance);
  if (op == CompareOp::NotEqual) return !eng::ValueMatches(v, want, tolerance);
  double w, have;
  if (!ToNumber(want, w)) {
    why = "'" + std::string(want) + "' is not a number to order by";
    return false;
  }
  // The value is ordered through its formatted text, so one that does not read as a single number
  // is refused with a reason.
  if (!ToNumber(eng::FormatValue(v), have)) {
    why = "the value " + eng::FormatValue(v) + " is not one number";
    return false;
  }
  switch (op) {
    case CompareOp::Less: return have < w;
    // Tolerance widens the two inclusive orders and leaves the strict ones alone: against 10 with
    // tolerance 0.5, 10.4 passes <= but not <.
    case CompareOp::LessOrEqual: return have <= w + tolerance;
    case CompareOp::Greater: return have > w;
    case CompareOp::GreaterOrEqual: return have >= w - tolerance;
    default: return false;
  }
}

std::string ParseComparison(const Args& a, size_t from, Comparison& out) {
  size_t end = a.size();
  // The tolerance is taken off only when a path and a value remain before it. Any other last word
  // starting with ~ is refused below, so such a word cannot be the value.
  if (end > from + 2 && a[end - 1].size() > 1 && a[end - 1][0] == '~') {
    double t;
    if (!ToNumber(a[end - 1].substr(1), t) || t < 0) return "a tolerance is written ~0.01";
    out.tolerance = t;
    --end;
  } else if (end > from && !a[end - 1].empty() && a[end - 1][0] == '~') {
    return "a tolerance is written ~0.01";
  }
  // from must not be past the end, as the subtraction is unsigned. For "P >= 10 ~0.5" from 0, the
  // tolerance lowers end from 4 to 3, leaving path, operator and value.
  const size_t n = end - from;
  if (n < 2) return "too few words";
  if (n > 3) return "too many words";
  out.path = a[from];
  if (n == 3) {
    auto op = CompareOpFromWord(a[from + 1]);
    if (!op) return "'" + a[from + 1] + "' is not a comparison (== != < <= > >=)";
    out.op = *op;
    out.value = a[from + 2];
    double d;
    // A wanted value that cannot be ordered is refused here, before the game is consulted; the
    // game's own value can be judged only in Compare.
    if (out.op != CompareOp::Equal && out.op != CompareOp::NotEqual && !ToNumber(out.value, d))
      return "'" + out.value + "' is not a number to compare with " + CompareOpWord(out.op);
  } else {
    out.value = a[from + 1];
  }
  return "";
}

CommandResult Expected(const std::string& want, const std::string& got) {
  return CommandResult::Fail("expected " + want + ", got " + got);
}

namespace {
std::string Number(double d) {
  // A stream prints 3600 as "3600", where std::to_string would give "3600.000000".
  std::ostringstream out;
  out << d;
  return out.str();
}
}  // namespace

DurationLimit& CommandDurationLimit() {
  // Built on first use and returned by reference, so a caller that changes it changes the limit
  // for both checks below.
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
