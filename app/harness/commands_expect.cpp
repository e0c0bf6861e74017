// Play-script commands that only look: expect (one form per word after it) and look. They open
// no window, so the log and played forms see what the last other command did.

#include <algorithm>
#include <cmath>

#include "app/harness/command_words.h"
#include "app/harness/look.h"
#include "app/harness/session.h"
#include "engine/core/scene_object.h"
#include "engine/services/audio.h"
#include "engine/services/ui.h"

namespace app {
namespace {

using Result = CommandResult;

// Works in two steps: the first word picks a registered form, then that form's own check judges
// the words after it. An empty result means the words are fine.
std::string CheckExpect(const Args& a) {
  if (a.empty()) return "say what to expect";
  const ExpectForm* f = FindExpectForm(a[0]);
  if (!f) {
    std::string words;
    // The list is built from the registered forms, so a newly registered one shows up in the
    // message without a change here.
    for (const ExpectForm* g : ExpectForms()) words += (words.empty() ? "" : ", ") + g->word;
    return "unknown expectation '" + a[0] + "' (there are: " + words + ")";
  }
  // A form may come without a check; its words are then accepted as they are.
  if (!f->check) return "";
  // The form's word is cut off, so inside a form a[0] is the first word after it: for "text PATH
  // TEXT", a[0] is PATH and a[1] is TEXT. Expect cuts the same way, which keeps check and run
  // looking at the same positions.
  std::string why = f->check(Args(a.begin() + 1, a.end()));
  return why.empty() ? why : why + " (usage: " + f->usage + ")";
}

// The form is looked up again and used without a null test, so this must run only on words that
// CheckExpect has accepted.
Result Expect(Session& s, const Args& a) {
  const ExpectForm* f = FindExpectForm(a[0]);
  // Forms registered with needsGame false, such as key and nokey, skip the launch test and can run
  // with no game up.
  if (f->needsGame)
    if (Result r = Launched(s); Failed(r)) return r;
  return f->run(s, Args(a.begin() + 1, a.end()));
}

// ---- the store

Result ExpectKey(Session& s, const Args& a, bool present) {
  // The store is opened here because the two key forms do not require a launched game, so nothing
  // before this point has made sure of it.
  std::string error;
  if (!s.Open(error)) return Result::Fail(error);
  auto& store = s.store();
  // The stored type serves both forms: None means the key is absent, which is success for nokey
  // and failure for key. The nokey form has to return before the switch, because it is given one
  // word and the switch reads a[1].
  const eng::StoreType type = store.TypeOf(a[0]);
  if (!present)
    return type == eng::StoreType::None
               ? Result::Ok()
               : Expected("no key \"" + a[0] + "\"", "a key of type " + std::string(eng::StoreTypeName(type)));
  // The key's own type decides how the expected word is read. A word that cannot be read as that
  // type counts as a mismatch and is reported next to the stored value.
  switch (type) {
    case eng::StoreType::None: return Expected("\"" + a[0] + "\" = " + a[1], "no such key");
    // The comparison is done in long long, so an expected number too big for 32 bits stays unequal
    // instead of wrapping: 4294967301 does not match a stored 5.
    case eng::StoreType::Int: {
      long long want;
      const int32_t got = store.GetInt(a[0]);
      if (ToInt(a[1], want) && want == got) return Result::Ok();
      return Expected(a[1], std::to_string(got) + " (int)");
    }
    // The allowed difference is 0.0001 times the larger of 1 and the expected size: 0.0001 for an
    // expected 0.5, 0.2 for an expected 2000. The floor of 1 keeps small values and zero
    // comparable, and the scaling allows for the coarser steps of large floats.
    case eng::StoreType::Float: {
      double want;
      const float got = store.GetFloat(a[0]);
      if (ToNumber(a[1], want) && std::fabs(got - want) <= 1e-4 * std::max(1.0, std::fabs(want))) return Result::Ok();
      return Expected(a[1], eng::OpArg::Float(got).ToString() + " (float)");
    }
    case eng::StoreType::String: {
      const std::string got = store.GetString(a[0]);
      return got == a[1] ? Result::Ok() : Expected("\"" + a[1] + "\"", "\"" + got + "\" (string)");
    }
  }
  // Each of the cases above returns, so this is reached only if the type is none of those four.
  return Result::Ok();
}

// ---- the log of the window

// TEXT [count N]: the text and the count (-1: at least one).
std::string SplitCount(const Args& a, size_t least, size_t most, Args& rest, long long& count) {
  rest = a;
  count = -1;
  // A count is looked for only when at least three words are there, so that some text remains in
  // front of it. "hit count 2" gives the text "hit" and the count 2, while "count 2" alone stays
  // two plain words.
  if (rest.size() >= 3 && rest[rest.size() - 2] == "count") {
    // Refusing negative numbers keeps -1 free to mean that no count was given, which ExpectCount
    // depends on.
    if (!ToInt(rest.back(), count) || count < 0) return "a count is a number 0 or more";
    rest.resize(rest.size() - 2);
  }
  // The limits apply to what is left after the count pair has been removed, so callers give them
  // without counting those two words.
  return Count(rest, least, most);
}

// A level is read only when two words are left. A single word is the line itself, so "expect line
// error" looks for a line that reads "error", at any level.
std::string LevelOf(const Args& rest, std::optional<eng::LogLevel>& level) {
  level.reset();
  if (rest.size() < 2) return "";
  // The comma in the return stores the level first and then yields the empty string for success.
  // If no name matches, level stays unset and the complaint below is returned.
  for (auto l : {eng::LogLevel::Info, eng::LogLevel::Warning, eng::LogLevel::Error})
    if (rest[0] == eng::LogLevelName(l)) return level = l, "";
  return "a level is info, warning or error";
}

// Writes the window's log into a failure message, cut to the first 8 lines to keep it readable.
// With 11 lines, 8 are shown and the text ends in "; ... 3 more".
std::string Lines(const std::vector<eng::LogLine>& lines) {
  if (lines.empty()) return "nothing was logged";
  std::string s = "the window's log:";
  size_t k = 0;
  for (; k < lines.size() && k < 8; ++k)
    s += std::string(k ? "; [" : " [") + eng::LogLevelName(lines[k].level) + "] " + lines[k].text;
  if (k < lines.size()) s += "; ... " + std::to_string(lines.size() - k) + " more";
  return s;
}

// Shared verdict of the log and line forms. A negative want asks for at least one match, any other
// for exactly that many: -1 with 3 found passes, 2 with 3 found fails, and 0 passes only when
// nothing matched.
Result ExpectCount(const std::string& what, long long want, long long got, const std::vector<eng::LogLine>& lines) {
  if (want < 0 ? got > 0 : got == want) return Result::Ok();
  const std::string wanted = want < 0 ? "a log line " + what : std::to_string(want) + " log lines " + what;
  return Result::Fail("expected " + wanted + ", " + std::to_string(got) + (got == 1 ? " was" : " were") +
                      " written; " + Lines(lines));
}

Result ExpectLog(Session& s, const Args& a) {
  Args rest;
  long long want;
  // The returned complaint is dropped because the form's check makes the same call with the same
  // limits. Keep the two calls alike: rest[0] below needs that check to have left one word.
  SplitCount(a, 1, 1, rest, want);
  const auto lines = s.logInWindow();
  const long long got = std::count_if(lines.begin(), lines.end(),
                                      [&](const eng::LogLine& l) { return l.text.find(rest[0]) != std::string::npos; });
  return ExpectCount("containing \"" + rest[0] + "\"", want, got, lines);
}

Result ExpectLine(Session& s, const Args& a) {
  Args rest;
  long long want;
  SplitCount(a, 1, 2, rest, want);
  std::optional<eng::LogLevel> level;
  LevelOf(rest, level);
  // The line to match is the last remaining word, whether or not a level stands before it; the
  // check guarantees one or two words here.
  const std::string& text = rest.back();
  const auto lines = s.logInWindow();
  // The whole text must be equal, unlike the log form, which accepts a part. An unset level lets
  // lines of any level count.
  const long long got = std::count_if(lines.begin(), lines.end(), [&](const eng::LogLine& l) {
    return l.text == text && (!level || l.level == *level);
  });
  return ExpectCount(std::string("that is \"") + text + "\"" + (level ? std::string(" at ") + eng::LogLevelName(*level) : ""),
                     want, got, lines);
}

Result ExpectNoLog(Session& s, const Args& a) {
  if (!s.LoggedInWindow(a[0])) return Result::Ok();
  return Result::Fail("expected no log line containing \"" + a[0] + "\", one was written");
}

// One pass over the window is enough: each text takes the earliest line that contains it, which
// leaves the most lines for the texts still to come. For lines A, B, A the order "B A" passes,
// since B takes the second line and A the third.
Result ExpectOrder(Session& s, const Args& a) {
  const auto lines = s.logInWindow();
  size_t at = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    while (at < lines.size() && lines[at].text.find(a[k]) == std::string::npos) ++at;
    // Running out of lines means this text was not found after the previous one, though it may
    // well occur earlier. The message therefore names the previous text as well.
    if (at == lines.size())
      return Result::Fail("expected log lines in the order " + Join(a, 0) + "; no line containing \"" + a[k] + "\"" +
                          (k ? " after the one containing \"" + a[k - 1] + "\"" : "") + "; " + Lines(lines));
    // Stepping past the matched line makes each text need a line of its own: a single line "load
    // done" does not satisfy both "load" and "done".
    ++at;
  }
  return Result::Ok();
}

// ---- the scene and its values

Result ExpectActive(Session& s, const Args& a, bool want) {
  // When the path yields no value, Resolve's explanation in fail is returned as this form's
  // result.
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  eng::SceneObject* o = eng::ObjectOf(*v);
  if (!o) return Result::Fail("'" + a[0] + "' is " + eng::FormatValue(*v) + ", not an object");
  // The verdict uses the state in the hierarchy, so an object whose own flag is set still counts
  // as inactive under an inactive parent.
  const bool active = o->ActiveInHierarchy();
  if (active == want) return Result::Ok();
  std::string got = active ? "active" : "inactive";
  // Own flag set but inactive in the hierarchy can only come from above, and saying so points the
  // script's writer at the parent.
  if (!active && o->activeSelf()) got += " (its own flag is set; a parent is inactive)";
  return Expected(std::string(want ? "active" : "inactive") + " '" + o->Path() + "'", got);
}

// Looks for a text in a fixed order: the component the path names, then a Text on its object, then
// a TextInput there, then a string field. The first one found is compared, so a Text hides a
// TextInput on the same object.
Result ExpectText(Session& s, const Args& a) {
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  std::string got;
  bool found = false;
  eng::Component* c = eng::ComponentOf(*v);
  eng::SceneObject* o = eng::ObjectOf(*v);
  // Each return stores the text, sets found and yields true through the comma. A null pointer is
  // fine, since dynamic_cast turns it into null and the result is false; the Get calls below can
  // hand over their result untested.
  auto from = [&](eng::Component* comp) {
    if (auto* t = dynamic_cast<eng::Text*>(comp)) return got = t->text, found = true;
    if (auto* t = dynamic_cast<eng::TextInput*>(comp)) return got = t->text, found = true;
    return false;
  };
  // A path naming a component that is neither a Text nor a TextInput falls back to the object, so
  // a sibling component can still supply the text.
  if (!(c && from(c)) && o) {
    if (!from(o->Get<eng::Text>())) from(o->Get<eng::TextInput>());
  }
  // The kind is tested before the type is read, so v->type is touched only for a field. Found text
  // from a component takes precedence over this.
  if (!found && v->kind == eng::PathValue::Kind::Field && v->type->kind == eng::FieldKind::String) {
    got = eng::FormatValue(*v);
    found = true;
  }
  if (!found) return Result::Fail("'" + a[0] + "' has no text");
  return got == a[1] ? Result::Ok() : Expected("\"" + a[1] + "\"", "\"" + got + "\"");
}

// Parses only to learn whether the words make a comparison; the parsed result is thrown away and
// ExpectValue parses the same words again.
std::string CheckValue(const Args& a) {
  Comparison c;
  return ParseComparison(a, 0, c);
}

Result ExpectValue(Session& s, const Args& a) {
  Comparison c;
  // The parse complaint is ignored here, which relies on CheckValue having accepted these words.
  ParseComparison(a, 0, c);
  Result fail;
  auto v = Resolve(s, c.path, fail);
  if (!v) return fail;
  // Tells two kinds of failure apart: a reason filled in by Compare is reported as it is, while an
  // empty one means a plain mismatch, shown as expected against actual value.
  std::string why;
  if (Compare(*v, c.op, c.value, c.tolerance, why)) return Result::Ok();
  if (!why.empty()) return Result::Fail(why);
  // For equality the bare value is shown, for the other operators the operator goes in front, so a
  // wanted "< 5" does not read like a wanted 5.
  const std::string want = c.op == CompareOp::Equal ? c.value : std::string(CompareOpWord(c.op)) + " " + c.value;
  return Expected(want, eng::FormatValue(*v));
}

Result ExpectPlayed(Session& s, const Args& a) {
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  // The path may name the AudioSource itself, or an object or another component whose object
  // carries one. The cast gives null when there is no component, which leads on to the object.
  eng::AudioSource* src = dynamic_cast<eng::AudioSource*>(eng::ComponentOf(*v));
  if (!src)
    if (eng::SceneObject* o = eng::ObjectOf(*v)) src = o->Get<eng::AudioSource>();
  if (!src) return Result::Fail("'" + a[0] + "' has no AudioSource");
  // Events are matched by the object's path, so several sources on one object, or objects sharing
  // a path, are not told apart.
  const std::string path = src->object().Path();
  std::vector<std::string> others;
  for (const SeenEvent& e : s.eventsInWindow()) {
    if (e.kind != "audio.play") continue;
    if (e.subject == path) return Result::Ok();
    // Remembers up to five other sounds in the order they started, repeats included, so that the
    // failure can show what played instead.
    if (others.size() < 5) others.push_back(e.subject);
  }
  return Result::Fail("expected '" + path + "' to start playing, it did not" +
                      (others.empty() ? std::string(" (nothing played)") : " (played: " + Join(others) + ")"));
}

Result LookCommand(Session& s, const Args&) {
  if (Result r = Launched(s); Failed(r)) return r;
  // The description of the screen travels as the text of a successful result; this command fails
  // only if the game is not launched.
  return Result::Ok(Look(s));
}

// Builds a check from two limits. They are captured by value, because the returned function is
// kept in the tables below and called long after this one has returned.
auto Words(size_t least, size_t most) {
  return [least, most](const Args& a) { return Count(a, least, most); };
}

const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "expect",
                            .usage = "expect FORM ... (the forms follow)",
                            .help = "check the game's state; the log and played forms look at what the last "
                                    "other command did (its window)",
                            .opensWindow = false,
                            .check = CheckExpect,
                            .run = Expect}),
    ScriptCommandRegistrar({.name = "look",
                            .usage = "look",
                            .help = "show what the player sees",
                            .opensWindow = false,
                            .check = Words(0, 0),
                            .run = LookCommand}),
};

// The run functions index their words without testing the number, so each check's limits must
// cover the highest index its run reads: 2 for text and key, which read a[1], and 1 for those that
// stop at a[0].
const ExpectFormRegistrar kForms[] = {
    ExpectFormRegistrar({.word = "active",
                         .usage = "expect active PATH",
                         .help = "the object is active in the hierarchy (its own flag and every parent's)",
                         .check = Words(1, 1),
                         .run = [](Session& s, const Args& a) { return ExpectActive(s, a, true); }}),
    ExpectFormRegistrar({.word = "inactive",
                         .usage = "expect inactive PATH",
                         .help = "the object is not active in the hierarchy",
                         .check = Words(1, 1),
                         .run = [](Session& s, const Args& a) { return ExpectActive(s, a, false); }}),
    ExpectFormRegistrar({.word = "text",
                         .usage = "expect text PATH TEXT",
                         .help = "a Text or TextInput on the object (or a string field) reads TEXT exactly",
                         .check = Words(2, 2),
                         .run = ExpectText}),
    ExpectFormRegistrar({.word = "value",
                         .usage = "expect value PATH [==|!=|<|<=|>|>=] V [~TOL]",
                         .help = "a field, static, property or engine value compares with V (numbers within TOL, "
                                 "default 0.001; vectors \"1,2,3\"; bools; strings; references by path or none)",
                         .check = CheckValue,
                         .run = ExpectValue}),
    ExpectFormRegistrar({.word = "key",
                         .usage = "expect key KEY V",
                         .help = "the persistent store holds KEY with the value V (of the key's own type)",
                         .needsGame = false,
                         .check = Words(2, 2),
                         .run = [](Session& s, const Args& a) { return ExpectKey(s, a, true); }}),
    ExpectFormRegistrar({.word = "nokey",
                         .usage = "expect nokey KEY",
                         .help = "the persistent store has no KEY",
                         .needsGame = false,
                         .check = Words(1, 1),
                         .run = [](Session& s, const Args& a) { return ExpectKey(s, a, false); }}),
    ExpectFormRegistrar({.word = "scene",
                         .usage = "expect scene NAME",
                         .help = "the active scene is NAME",
                         .check = Words(1, 1),
                         .run = [](Session& s, const Args& a) {
                           const std::string& got = s.world().activeScene().name();
                           return got == a[0] ? Result::Ok() : Expected("scene " + a[0], "scene " + got);
                         }}),
    ExpectFormRegistrar({.word = "log",
                         .usage = "expect log TEXT [count N]",
                         .help = "a log line of the window contains TEXT (with count: exactly N lines do)",
                         .check =
                             [](const Args& a) {
                               // Both outputs are discarded, as only the complaint matters;
                               // ExpectLog splits the words again with the same limits of 1 and 1.
                               Args rest;
                               long long n;
                               return SplitCount(a, 1, 1, rest, n);
                             },
                         .run = ExpectLog}),
    ExpectFormRegistrar({.word = "line",
                         .usage = "expect line [info|warning|error] LINE [count N]",
                         .help = "a log line of the window is LINE as a whole (at that level; with count: "
                                 "exactly N lines are)",
                         .check =
                             [](const Args& a) {
                               Args rest;
                               long long n;
                               // The count pair has to come off before the level is looked for:
                               // "error Boom count 2" leaves "error" and "Boom", and only then is
                               // the first word judged as a level.
                               if (auto w = SplitCount(a, 1, 2, rest, n); !w.empty()) return w;
                               std::optional<eng::LogLevel> level;
                               return LevelOf(rest, level);
                             },
                         .run = ExpectLine}),
    ExpectFormRegistrar({.word = "nolog",
                         .usage = "expect nolog TEXT",
                         .help = "no log line of the window contains TEXT",
                         .check = Words(1, 1),
                         .run = ExpectNoLog}),
    ExpectFormRegistrar({.word = "order",
                         .usage = "expect order TEXT TEXT ...",
                         .help = "log lines of the window contain the TEXTs in this order (others may come between)",
                         .check = Words(2, 99),
                         .run = ExpectOrder}),
    ExpectFormRegistrar({.word = "played",
                         .usage = "expect played PATH",
                         .help = "the object's AudioSource started playing in the window",
                         .check = Words(1, 1),
                         .run = ExpectPlayed}),
};

}  // namespace
}  // namespace app
