/*
 * Holds the registries of script commands and expect forms, and runs lines of words against a
 * Session, from a script or at a prompt. SplitWords cuts a line up, CheckCommand finds the command
 * and asks its check, and RunCommand opens a window if the command wants one and calls its run.
 * RunScript does the first two steps for the whole text before it opens the session.
 * RunInteractive takes one line through all the steps at a time, so a bad line there costs only
 * itself.
 */
#include "app/harness/script.h"

#include <istream>
#include <map>
#include <ostream>

#include "app/harness/look.h"
#include "app/harness/session.h"
#include "engine/core/printable.h"
#include "engine/inspect/field_path.h"

namespace app {

namespace {
// std::less<> lets find() take a string_view without making a std::string. Map nodes stay in
// place, so pointers from FindScriptCommand remain good when more commands are added.
std::map<std::string, ScriptCommand, std::less<>>& Table() {
  static std::map<std::string, ScriptCommand, std::less<>> table;
  return table;
}
}  // namespace

void AddScriptCommand(ScriptCommand command) {
  std::string name = command.name;
  Table()[name] = std::move(command);
}

const ScriptCommand* FindScriptCommand(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<const ScriptCommand*> ScriptCommands() {
  std::vector<const ScriptCommand*> out;
  for (const auto& [name, c] : Table()) out.push_back(&c);
  return out;
}

namespace {
std::map<std::string, ExpectForm, std::less<>>& Forms() {
  static std::map<std::string, ExpectForm, std::less<>> forms;
  return forms;
}
}  // namespace

void AddExpectForm(ExpectForm form) {
  std::string word = form.word;
  Forms()[word] = std::move(form);
}

const ExpectForm* FindExpectForm(std::string_view word) {
  auto it = Forms().find(word);
  return it == Forms().end() ? nullptr : &it->second;
}

std::vector<const ExpectForm*> ExpectForms() {
  std::vector<const ExpectForm*> out;
  for (const auto& [word, f] : Forms()) out.push_back(&f);
  return out;
}

std::string CommandsHelp() {
  std::string out;
  for (const ScriptCommand* c : ScriptCommands()) {
    out += "  " + c->usage + "\n      " + c->help + "\n";
    if (c->name == "expect")
      for (const ExpectForm* f : ExpectForms()) out += "    " + f->usage + "\n        " + f->help + "\n";
  }
  return out;
}

// A quote opens a quoted word only at the start of a word, and the closing quote ends it: "a b"c
// gives the words a b and c, while a"b and a#b are single plain words. A pair of quotes with
// nothing between gives an empty word; a blank or comment line gives no words.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash escapes only a quote or another backslash. Before any other character it
        // stays in the word, so "C:\dir" keeps its backslash.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
        word += d;
      }
      if (!closed) {
        error = "a quoted word is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

// The same numbers as field paths read. Only a quoted word can hold white space, which both
// trim: `wait " 2 "` waits two seconds, as `set P " 2 "` writes 2.
bool ToNumber(std::string_view word, double& out) { return eng::ParseDouble(word, out); }

bool ToInt(std::string_view word, long long& out) {
  int64_t n = 0;
  if (!eng::ParseInt(word, n)) return false;
  out = n;
  return true;
}

// Joins from args[from] up to, but not including, args[to]. A to past the end is cut to the end,
// and a from past the end gives an empty string.
std::string Join(const Args& args, size_t from, size_t to) {
  std::string s;
  for (size_t k = from; k < args.size() && k < to; ++k) s += (k > from ? " " : "") + args[k];
  return s;
}

std::string CheckCommand(const std::vector<std::string>& words) {
  if (words.empty()) return "";
  const ScriptCommand* c = FindScriptCommand(words[0]);
  if (!c) return "unknown command '" + words[0] + "'";
  if (!c->check) return "";
  const Args args(words.begin() + 1, words.end());
  std::string why = c->check(args);
  if (!why.empty()) why += " (usage: " + c->usage + ")";
  return why;
}

// words must not be empty, as words[0] is read at once. TakeProblems is called even after a failed
// run, whose own message is kept, so its preset problems are not charged to the next command.
CommandResult RunCommand(Session& session, const std::vector<std::string>& words) {
  const ScriptCommand* c = FindScriptCommand(words[0]);
  if (!c) return CommandResult::Fail("unknown command '" + words[0] + "'");
  if (c->opensWindow) session.OpenWindow();
  CommandResult r = c->run(session, Args(words.begin() + 1, words.end()));
  // A preset that did not fit the scene this command loaded fails the command.
  if (std::string problems = session.TakeProblems(); !problems.empty() && r.status != CommandResult::Status::Failed)
    r = CommandResult::Fail(problems);
  return r;
}

int RunScript(Session& session, std::string_view text, const std::string& name, std::ostream& out, std::ostream& err) {
  struct Line {
    int number;
    std::string text;
    std::vector<std::string> words;
  };
  std::vector<Line> lines;
  bool malformed = false;
  int number = 0;
  size_t start = 0;
  // The <= lets an empty text, or the empty piece after a final newline, through once; the break
  // at text.size() then ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ++number;
    Line l{number, std::string(raw), {}};
    std::string why;
    // CheckCommand is asked only after a good split, so why holds the reason from whichever step
    // failed. The loop goes on after a bad line, so one run reports every malformed line.
    if (!SplitWords(raw, l.words, why) || !(why = CheckCommand(l.words)).empty()) {
      err << name << ":" << number << ": " << eng::Printable(l.text) << "\n  malformed: " << eng::Printable(why, 400) << "\n";
      malformed = true;
    } else if (!l.words.empty()) {
      lines.push_back(std::move(l));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  if (malformed) return 2;
  std::string error;
  if (!session.Open(error)) {
    err << eng::Printable(error, 64 * 1024, /*keepNewlines=*/true) << (error.ends_with('\n') ? "" : "\n");
    return 1;
  }
  for (const Line& l : lines) {
    CommandResult r = RunCommand(session, l.words);
    if (r.status == CommandResult::Status::Failed) {
      err << name << ":" << l.number << ": " << eng::Printable(l.text) << "\n  " << eng::Printable(r.message, 2000) << "\n";
      return 1;
    }
    // Tested before the message is shown, so a command that quits prints nothing, and the exit
    // code is still 0.
    if (r.status == CommandResult::Status::Quit || session.quitting()) break;
    if (!r.message.empty()) out << r.message << (r.message.back() == '\n' ? "" : "\n");
  }
  return 0;
}

int RunInteractive(Session& session, std::istream& in, std::ostream& out, bool prompt) {
  std::string error;
  if (!session.Open(error)) {
    out << eng::Printable(error, 64 * 1024, /*keepNewlines=*/true) << (error.ends_with('\n') ? "" : "\n");
    return 1;
  }
  // The game is launched here before any command, whereas RunScript only opens the session; the
  // greeting reads the active scene right after.
  session.EnsureLaunched();
  out << "roadhaul: the game is running (" << session.world().activeScene().name()
      << "). Type 'help' for the commands, 'look' to see the screen, 'quit' to leave.\n";
  std::string line;
  while (true) {
    if (prompt) out << "> " << std::flush;
    if (!std::getline(in, line)) break;
    std::vector<std::string> words;
    if (!SplitWords(line, words, error)) {
      out << "malformed: " << eng::Printable(error, 400) << "\n";
      continue;
    }
    if (words.empty()) continue;
    // quit, exit and help are handled before CheckCommand, so they need no registered command and
    // would hide one of the same name.
    if (words[0] == "quit" || words[0] == "exit") break;
    if (words[0] == "help") {
      out << CommandsHelp() << "  help | quit\n";
      continue;
    }
    if (std::string why = CheckCommand(words); !why.empty()) {
      out << "malformed: " << eng::Printable(why, 400) << "\n";
      continue;
    }
    CommandResult r = RunCommand(session, words);
    if (r.status == CommandResult::Status::Failed) out << "fails: " << eng::Printable(r.message, 2000) << "\n";
    else if (!r.message.empty()) out << r.message << (r.message.back() == '\n' ? "" : "\n");
    if (r.status == CommandResult::Status::Quit || session.quitting()) break;
  }
  return 0;
}

}  // namespace app
