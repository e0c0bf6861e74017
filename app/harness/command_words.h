#pragma once
// What the play script's own commands share: checks of their words, the launch before a command
// that needs the game, and a path resolved or a failure.

#include <optional>
#include <string>
#include <string_view>

#include "app/harness/script.h"
#include "engine/inspect/field_path.h"

namespace app {

// "" or "too few words" / "too many words".
std::string Count(const Args& a, size_t least, size_t most);
// "" or why a word in [from, to) is not a number; Floats also refuses what no float can hold.
std::string Numbers(const Args& a, size_t from, size_t to);
std::string Floats(const Args& a, size_t from, size_t to);
bool IsFloat(const std::string& word);
// A word the check has already passed as a number.
double Num(const std::string& word);

// The longest stretch of game one command may run: past it the line is malformed, so a slip of
// the keyboard (`wait 100000000`, `frames 1e9`) cannot hang a script or overflow a frame count.
// Every command that takes a duration checks it with CheckDuration or CheckFrameCount. The fuzzer
// lowers the limit to keep its runs short.
struct DurationLimit {
  double seconds = 3600;    // an hour of the game's time
  long long frames = 360000;  // an hour at 100 frames a second
};
DurationLimit& CommandDurationLimit();
// "" or why `word` is not a number of seconds from 0 to the limit.
std::string CheckDuration(std::string_view word);
// "" or why `word` is not a whole number of frames from 0 to the limit.
std::string CheckFrameCount(std::string_view word);

// Launches the game when it is not running yet: Ok, or why it could not be.
CommandResult Launched(Session& s);
inline bool Failed(const CommandResult& r) { return r.status != CommandResult::Status::Ok; }

std::optional<eng::PathValue> Resolve(Session& s, const std::string& path, CommandResult& fail);
CommandResult Expected(const std::string& want, const std::string& got);

// A comparison of `expect value` and `wait until`: == != < <= > >=.
enum class CompareOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
std::optional<CompareOp> CompareOpFromWord(std::string_view word);
const char* CompareOpWord(CompareOp op);
// "" or why `want` cannot be compared that way at all (an order of a value that is no number).
// Equality is the field path's own (numbers within `tolerance`, vectors, references by path).
bool Compare(const eng::PathValue& value, CompareOp op, std::string_view want, double tolerance, std::string& why);

// PATH [OP] VALUE [~TOL] in `words` from `from` on: "" or why it is malformed.
struct Comparison {
  std::string path;
  CompareOp op = CompareOp::Equal;
  std::string value;
  double tolerance = 1e-3;
};
std::string ParseComparison(const Args& words, size_t from, Comparison& out);

}  // namespace app
