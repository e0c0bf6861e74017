#pragma once
// Play scripts: one command a line, words separated by spaces, "double quotes" around a word
// with spaces (\" and \\ inside them), '#' at the start of a word begins a comment.
//
// Commands live in one registry, so any module adds its own from its .cpp (the ads module adds
// `ads ...`):
//
//   namespace {
//   const app::ScriptCommandRegistrar kAds({
//       .name = "ads", .usage = "ads fill FORMAT on|off | ...", .help = "drive the simulated ad network",
//       .check = [](const app::Args& a) -> std::string { return a.empty() ? "say what to do" : ""; },
//       .run = [](app::Session& s, const app::Args& a) { ...; return app::CommandResult::Ok(); }});
//   }
//
// `check` sees only the words and says why they are malformed (or ""); the runner checks every
// line before the first one runs, so a malformed script runs nothing. `run` does the command;
// a command that fails (an expect that does not hold, a tap on a hidden button) ends the script.
// Commands that only look (`expect`, `look`) set opensWindow = false: the window of what "was"
// logged or played stays the one the last other command opened.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class Session;

using Args = std::vector<std::string>;  // the words after the command's name

struct CommandResult {
  enum class Status { Ok, Failed, Quit };
  Status status = Status::Ok;
  std::string message;  // why it failed; or output to show (look)

  static CommandResult Ok(std::string output = {}) { return {Status::Ok, std::move(output)}; }
  static CommandResult Fail(std::string why) { return {Status::Failed, std::move(why)}; }
  static CommandResult Quit() { return {Status::Quit, {}}; }
};

struct ScriptCommand {
  std::string name;
  std::string usage;  // "wait SECONDS"
  std::string help;
  bool opensWindow = true;
  std::function<std::string(const Args&)> check;  // null: any words
  std::function<CommandResult(Session&, const Args&)> run;
};

void AddScriptCommand(ScriptCommand command);  // a later command of the same name replaces it
const ScriptCommand* FindScriptCommand(std::string_view name);
std::vector<const ScriptCommand*> ScriptCommands();  // by name

struct ScriptCommandRegistrar {
  explicit ScriptCommandRegistrar(ScriptCommand command) { AddScriptCommand(std::move(command)); }
};

// Splits one line; false with `error` on an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

// Word helpers for checks and commands.
bool ToNumber(std::string_view word, double& out);  // finite
bool ToInt(std::string_view word, long long& out);
std::string Join(const Args& args, size_t from = 0, size_t to = std::string::npos);

// Checks one command's words: "" or why they are malformed (unknown command, usage).
std::string CheckCommand(const std::vector<std::string>& words);
// Runs one command (already checked), opening its window first when it does.
CommandResult RunCommand(Session& session, const std::vector<std::string>& words);

// Runs a whole script. Exit codes: 0 when it ends (or the app quits), 1 at the first command
// that fails (with the line, the command, expected and actual), 2 when a line is malformed
// (nothing runs then). What commands show (look) goes to `out`, failures to `err`.
int RunScript(Session& session, std::string_view text, const std::string& name, std::ostream& out, std::ostream& err);

// The interactive prompt: the same commands, plus `help`, `quit` at the end. Returns 0.
int RunInteractive(Session& session, std::istream& in, std::ostream& out, bool prompt);

}  // namespace app
