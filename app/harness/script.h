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
//
// Windows and frames, one rule for every command:
//   - a command that acts on the running game (tap, slide, type, touch, app background|foreground,
//     net, memory, call, set, destroy, ads close|watch|tap) opens a new window, acts, then runs
//     one frame, so what the game does in answer (the next frame's reactions, a network answer
//     without latency) lands in its own window; its `run` calls Session::Settle() last;
//   - a command that lets time pass (wait, frames, wait until, walk, drive) opens a new window and
//     runs its frames;
//   - a command that sets the stage (start, key, preset, fps, app relaunch, the ad network's knobs
//     ads fill|latency|adapters|fail-show) opens a new window and runs no frame: start and app
//     relaunch leave their scene loaded with its first frame the next to run;
//   - a command that only looks (expect, look) sets opensWindow = false: it runs no frame, and
//     the window stays the one the last other command opened.
//
// `expect` has one form per word after it (`expect value ...`, `expect log ...`); a module adds
// its own form from its .cpp with ExpectFormRegistrar, as commands register.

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

// One form of `expect`: `expect WORD ...`. `check` and `run` see the words after WORD.
struct ExpectForm {
  std::string word;   // "value"
  std::string usage;  // "expect value PATH [OP] V [~TOL]"
  std::string help;
  bool needsGame = true;  // launch the game first (the store's forms do not)
  std::function<std::string(const Args&)> check;  // null: any words
  std::function<CommandResult(Session&, const Args&)> run;
};

void AddExpectForm(ExpectForm form);  // a later form of the same word replaces it
const ExpectForm* FindExpectForm(std::string_view word);
std::vector<const ExpectForm*> ExpectForms();  // by word

struct ExpectFormRegistrar {
  explicit ExpectFormRegistrar(ExpectForm form) { AddExpectForm(std::move(form)); }
};

// Every command with its usage and help, `expect` with each of its forms: what `help` shows at
// the prompt and `roadhaul run --help` after its options.
std::string CommandsHelp();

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
