// The play script's own commands: time, taps and drags, the device, developer's tools, expects.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/harness/autopilot.h"
#include "app/harness/look.h"
#include "app/harness/script.h"
#include "app/harness/session.h"
#include "engine/services/app.h"
#include "engine/services/audio.h"
#include "engine/inspect/field_path.h"
#include "engine/services/input.h"
#include "engine/core/scene_object.h"
#include "engine/services/ui.h"
#include "state/keys.h"
#include "state/statics.h"

namespace app {
namespace {

using Result = CommandResult;

// Both bounds are inclusive: Count(a, 3, 4) accepts three or four words. An empty answer means the
// words pass, as in the other checks here, so callers return the first answer that is not empty.
std::string Count(const Args& a, size_t least, size_t most) {
  if (a.size() < least) return "too few words";
  if (a.size() > most) return "too many words";
  return "";
}

std::string Numbers(const Args& a, size_t from, size_t to) {
  // Checks the half-open range [from, to), cut at the end of the list, so a missing optional word
  // is not an error. Count has to be asked separately whether enough words are there.
  for (size_t k = from; k < a.size() && k < to; ++k) {
    double d;
    if (!ToNumber(a[k], d)) return "'" + a[k] + "' is not a number";
  }
  return "";
}

// A number the game keeps as a float: a larger one has no float to become.
bool IsFloat(const std::string& w) {
  double d;
  // 1e39 is a valid double but lies above FLT_MAX, about 3.4e38, so it is refused before a command
  // casts it to float.
  return ToNumber(w, d) && std::fabs(d) <= FLT_MAX;
}

std::string Floats(const Args& a, size_t from, size_t to) {
  // Plain number errors are reported first, so the message about size is given only for words that
  // are numbers.
  if (std::string w = Numbers(a, from, to); !w.empty()) return w;
  for (size_t k = from; k < a.size() && k < to; ++k)
    if (!IsFloat(a[k])) return "'" + a[k] + "' is too large for a float";
  return "";
}

Result Launched(Session& s) {
  // Commands call this before they touch the world, so a script may begin with almost any of them
  // and need not say `start` first.
  if (!s.EnsureLaunched()) return Result::Fail("the game could not be launched (see the log)");
  return Result::Ok();
}

double Num(const std::string& w) {
  double d = 0;
  // The result of the conversion is not looked at: the command's check has already refused words
  // that are not numbers.
  ToNumber(w, d);
  return d;
}

// A widget of type T by path, or by the text of one of its bindings ("Gameplay.Pause").
template <class T>
T* FindWidget(Session& s, const std::string& target, eng::List<eng::Binding> T::*bindings, std::string& error) {
  std::string pathError;
  // A target that resolves as a path is settled here: the component itself if it has the right
  // type, else one on the object it names. If neither fits, the search ends with an error and does
  // not go on to the bindings.
  if (auto v = eng::ResolvePath(s.world(), target, pathError)) {
    if (eng::Component* c = eng::ComponentOf(*v))
      if (auto* t = dynamic_cast<T*>(c)) return t;
    if (eng::SceneObject* o = eng::ObjectOf(*v))
      if (T* t = o->Get<T>()) return t;
    error = "'" + target + "' has no " + T::StaticType().name;
    return nullptr;
  }
  T* best = nullptr;
  for (T* w : s.world().template FindComponents<T>(true)) {
    bool bound = false;
    // The whole text has to match, argument included: "LevelSelection.SelectLevel 2" finds the
    // button bound with 2, not its neighbours.
    for (const eng::Binding& b : (w->*bindings).items()) bound = bound || b.ToString() == target;
    if (!bound) continue;
    // The first match is kept unless it is unusable and a later one is active and enabled. An
    // inactive match is still returned when there is nothing better, so that WidgetState can say
    // why it cannot be used.
    if (!best || (!best->ActiveAndEnabled() && w->ActiveAndEnabled())) best = w;
  }
  // Both ways of finding the widget have failed by now, so the message carries the path error
  // along with the failed search by operation.
  if (!best) error = "no " + T::StaticType().name + " '" + target + "' (neither a path nor a bound operation): " + pathError;
  return best;
}

std::string WidgetState(const eng::Component& c, bool interactable) {
  // Answers with the first obstacle found, from the object's place in the hierarchy down to the
  // widget's own flag; an empty string means the widget can be used.
  if (!c.object().ActiveInHierarchy()) return "'" + c.object().Path() + "' is not active in the hierarchy";
  if (!c.enabled()) return "the " + c.type().name + " on '" + c.object().Path() + "' is disabled";
  if (!interactable) return "the " + c.type().name + " on '" + c.object().Path() + "' is not interactable";
  return "";
}

std::optional<eng::PathValue> Resolve(Session& s, const std::string& path, Result& fail) {
  std::string error;
  auto v = eng::ResolvePath(s.world(), path, error);
  // fail is filled only when nothing was found; callers test the optional and then return fail as
  // it is.
  if (!v) fail = Result::Fail(error);
  return v;
}

// ---- start, time

Result Start(Session& s, const Args& a) {
  // Has to be read before Launched, which may start the game and so change the answer.
  const bool fresh = !s.launched();
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  if (fresh) s.Frames(1);  // the boot scene's first frame: what it keeps across loads is up
  // Three words mean "SCENE level N"; the check has already made sure of the middle word and of
  // the range of N.
  if (a.size() == 3) {
    std::string error;
    auto v = eng::ResolvePath(s.world(), "LevelSelection.LevelNo", error);
    // The level is written before the scene is loaded, so the new scene already finds the chosen
    // number when it is built.
    if (!v || !eng::WriteValue(s.world(), *v, a[2], error)) return Result::Fail(error);
  }
  // Right after a fresh launch the first scene of the build list is already up, so asking for it
  // needs no second load. In a game that was already running, the same request loads the scene
  // again.
  if (s.world().activeScene().name() == a[0] && fresh && s.world().buildList().front().name == a[0]) return Result::Ok();
  // An unknown name is told apart from a scene that fails to build, since only the second leaves
  // something to find in the log.
  if (!s.world().FindBuildEntry(a[0])) return Result::Fail("no scene '" + a[0] + "' in the build list");
  if (!s.world().LoadSceneNow(a[0])) return Result::Fail("scene '" + a[0] + "' could not be built (see the log)");
  return Result::Ok();
}

// ---- the player's hands

Result Tap(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  // The words are put back together into one target, because a bound operation may carry an
  // argument after a space.
  const std::string target = Join(a);
  std::string error;
  eng::Button* b = FindWidget<eng::Button>(s, target, &eng::Button::onClick, error);
  if (!b) return Result::Fail(error);
  // The state is checked before the press, so the script gets the particular reason and not just
  // that the tap failed.
  if (std::string why = WidgetState(*b, b->interactable); !why.empty()) return Result::Fail("cannot tap: " + why);
  if (!b->Press()) return Result::Fail("the tap did not reach '" + b->object().Path() + "'");
  // One frame is run after the press, so a check on the next line sees the game after it has had a
  // turn to react. Slide and Type do the same.
  s.Frames(1);
  return Result::Ok();
}

Result Slide(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  // The last word is the value and all before it is the target: "Panel/Volume 0.5" drags
  // Panel/Volume to 0.5. The check asks for at least two words, so the target is not empty.
  const std::string target = Join(a, 0, a.size() - 1);
  std::string error;
  eng::Slider* sl = FindWidget<eng::Slider>(s, target, &eng::Slider::onValueChanged, error);
  if (!sl) return Result::Fail(error);
  if (std::string why = WidgetState(*sl, sl->interactable); !why.empty()) return Result::Fail("cannot slide: " + why);
  if (!sl->DragTo(static_cast<float>(Num(a.back())))) return Result::Fail("the drag did not reach '" + sl->object().Path() + "'");
  s.Frames(1);
  return Result::Ok();
}

Result Type(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  // The path may name the input itself or the object that carries it. A path to something that is
  // no component gives null here and falls through to the object.
  eng::TextInput* in = dynamic_cast<eng::TextInput*>(eng::ComponentOf(*v));
  if (!in)
    if (eng::SceneObject* o = eng::ObjectOf(*v)) in = o->Get<eng::TextInput>();
  if (!in) return Result::Fail("'" + a[0] + "' has no TextInput");
  if (std::string why = WidgetState(*in, in->interactable); !why.empty()) return Result::Fail("cannot type: " + why);
  in->SetText(a[1]);
  s.Frames(1);
  return Result::Ok();
}

Result Pilot(Session& s, const Args& a, bool drive) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  Autopilot* p = s.autopilot();
  if (!p) return Result::Fail(std::string(drive ? "drive" : "walk") + ": no autopilot is built into this program");
  // Without a number the autopilot gets 120 seconds of game time.
  const double seconds = a.empty() ? 120.0 : Num(a[0]);
  AutopilotResult r = drive ? p->Drive(s, seconds) : p->Walk(s, seconds);
  // The autopilot's message is passed on only when it fails; what it reached on success is not
  // shown.
  return r.ok ? Result::Ok() : Result::Fail(r.message);
}

// walk|drive [SECONDS]: none or less runs the autopilot for no time.
std::string CheckPilot(const Args& a) {
  if (auto w = Count(a, 0, 1); !w.empty()) return w;
  if (auto w = Numbers(a, 0, 1); !w.empty()) return w;
  // The length limit is asked only for a positive time. Zero or a negative number passes here and
  // reaches the autopilot unchanged.
  return a.size() == 1 && Num(a[0]) > 0 ? CheckSeconds(a[0]) : "";
}

// touch down|move FINGER X Y, up|cancel FINGER, tap X Y, drag X1 Y1 X2 Y2 [SECONDS],
// pinch X Y FROM TO [SECONDS], ui FINGER on|off
std::string CheckTouch(const Args& a) {
  if (a.empty()) return "say which gesture";
  const std::string& g = a[0];
  auto fingerOk = [&]() -> std::string {
    // The size is tested first because `touch up` may come without its finger, and a[1] would then
    // be read past the end.
    long long f;
    return a.size() > 1 && ToInt(a[1], f) && f >= 0 && f < 16 ? "" : "a finger is a number 0 to 15";
  };
  if (g == "down" || g == "move") {
    if (auto w = Count(a, 4, 4); !w.empty()) return w;
    if (auto w = fingerOk(); !w.empty()) return w;
    return Floats(a, 2, 4);
  }
  if (g == "up" || g == "cancel") {
    if (auto w = Count(a, 2, 2); !w.empty()) return w;
    return fingerOk();
  }
  // The count is judged before the coordinates, so a missing Y is reported as too few words.
  if (g == "tap") return Count(a, 3, 3).empty() ? Floats(a, 1, 3) : Count(a, 3, 3);
  if (g == "drag" || g == "pinch") {
    if (auto w = Count(a, 5, 6); !w.empty()) return w;
    // Runs to the end of the list, so the optional SECONDS is checked as a float together with the
    // coordinates.
    if (auto w = Floats(a, 1, a.size()); !w.empty()) return w;
    return a.size() == 6 && Num(a[5]) > 0 ? CheckSeconds(a[5]) : "";  // none or less: the shortest gesture
  }
  if (g == "ui") {
    if (auto w = Count(a, 3, 3); !w.empty()) return w;
    if (auto w = fingerOk(); !w.empty()) return w;
    return a[2] == "on" || a[2] == "off" ? "" : "ui FINGER on|off";
  }
  return "unknown gesture '" + g + "'";
}

Result Touch(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  auto& touch = s.world().service<eng::TouchInput>();
  const std::string& g = a[0];
  // The cast is within range because CheckTouch lets only 0 to 15 through.
  auto finger = [&] { return static_cast<int>(Num(a[1])); };
  // Reads a point from words k and k + 1, so at(1) in "drag 10 20 30 40" is (10, 20) and at(3) is
  // (30, 40).
  auto at = [&](size_t k) { return eng::Vec2(static_cast<float>(Num(a[k])), static_cast<float>(Num(a[k + 1]))); };
  if (g == "down") touch.Press(finger(), at(2));
  else if (g == "move") touch.MoveTo(finger(), at(2));
  else if (g == "up") touch.Release(finger());
  else if (g == "cancel") touch.Cancel(finger());
  else if (g == "ui") s.world().service<eng::UiInput>().SetPointerOverUi(finger(), a[2] == "on");
  else if (g == "tap") {
    touch.Press(0, at(1));
    // The frame between press and release lets the game run once with the finger down; without it
    // both would fall between the same two frames.
    s.Frames(1);
    touch.Release(0);
  } else {
    // A drag of finger 0, or a pinch of fingers 0 and 1 about a centre, over whole frames.
    const double seconds = a.size() == 6 ? std::max(0.0, Num(a[5])) : 0.5;
    // Half a second at 60 frames a second is 30 steps. The minimum of 1 gives even a zero-length
    // gesture one step and keeps the divisions by frames below valid.
    const long long frames = std::max(1LL, std::llround(seconds * s.options().fps));
    if (g == "drag") {
      const eng::Vec2 from = at(1), to = at(3);
      touch.Press(0, from);
      for (long long k = 1; k <= frames; ++k) {
        s.Frames(1);
        // Each position is worked out from the start point, so rounding does not add up over the
        // steps. From x 100 to 200 in 4 frames the finger goes to 125, 150, 175 and 200.
        touch.MoveTo(0, from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
      }
      // The last move comes after the loop's last frame, so one more frame is needed for the game
      // to run with the finger at its end point before release.
      s.Frames(1);
      touch.Release(0);
    } else {
      const eng::Vec2 c = at(1);
      const float d0 = static_cast<float>(Num(a[3])), d1 = static_cast<float>(Num(a[4]));
      // Puts the two fingers on a level line, each half of d from the centre: a centre of (400,
      // 300) and d of 200 give x 300 and 500. FROM and TO are thus whole distances between the
      // fingers, in pixels.
      auto place = [&](float d, bool press) {
        const eng::Vec2 off(d / 2, 0);
        if (press) touch.Press(0, c - off), touch.Press(1, c + off);
        else touch.MoveTo(0, c - off), touch.MoveTo(1, c + off);
      };
      place(d0, true);
      for (long long k = 1; k <= frames; ++k) {
        s.Frames(1);
        // The distance changes evenly: from 100 to 300 in 4 frames it is 150, 200, 250 and 300. A
        // TO below FROM makes the fingers close in.
        place(d0 + (d1 - d0) * (static_cast<float>(k) / static_cast<float>(frames)), false);
      }
      s.Frames(1);
      // Both fingers lift with no frame between them, so the game runs no frame with just one of
      // them left down.
      touch.Release(0);
      touch.Release(1);
    }
  }
  // Runs for every gesture, so even a single down or move takes one frame, and the release that
  // ends a tap, drag or pinch is followed by one.
  s.Frames(1);
  return Result::Ok();
}

// ---- the device

Result AppCommand(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  auto& app = s.world().service<eng::AppServices>();
  if (a[0] == "background") {
    app.SetInBackground(true);
    // The flush comes after the app has been told of the change, here and on quit, so the game's
    // direct response to the news comes before it.
    s.Flush();
  } else if (a[0] == "foreground") {
    app.SetInBackground(false);
  } else {
    app.Quit();
    s.Flush();
    // Quit has a result of its own, apart from success and failure, and returns before the frame
    // below, so the game does not run on after quitting.
    return Result::Quit();
  }
  s.Frames(1);
  return Result::Ok();
}

Result Net(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  // The last case stands for "lan"; the check admits no other word than the three.
  const eng::Reachability r = a[0] == "offline" ? eng::Reachability::NotReachable
                              : a[0] == "carrier" ? eng::Reachability::ViaCarrier
                                                  : eng::Reachability::ViaLocalArea;
  s.world().service<eng::AppServices>().SetReachability(r);
  return Result::Ok();
}

Result Memory(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  // The check holds the number between 1 and just below 2^30, so the cast to int loses nothing.
  s.world().service<eng::AppServices>().SetDeviceMemoryMB(static_cast<int>(Num(a[0])));
  return Result::Ok();
}

// ---- developer's tools

Result Call(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  // Stays empty when only the operation is named, which keeps "no argument" distinct from an
  // argument. Several words after the path are joined into a single argument.
  std::optional<std::string> arg;
  if (a.size() > 1) arg = Join(a, 1);
  std::string error;
  // No frame follows, here or in Set: anything the game does about it in its next update waits for
  // a command that runs frames.
  if (!eng::CallOperation(s.world(), a[0], arg, error)) return Result::Fail(error);
  return Result::Ok();
}

Result Set(Session& s, const Args& a) {
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  std::string error;
  // The path is put before the reason, so the failed line names the field that refused the value.
  if (!eng::WriteValue(s.world(), *v, Join(a, 1), error)) return Result::Fail(a[0] + ": " + error);
  return Result::Ok();
}

std::string CheckKey(const Args& a) {
  if (auto w = Count(a, 3, 3); !w.empty()) return w;
  long long i;
  // Parsed as 64 bits and then held to the range the store keeps, so 3000000000 is refused here
  // and does not wrap in the cast made by Key.
  if (a[1] == "int") return ToInt(a[2], i) && i >= INT32_MIN && i <= INT32_MAX ? "" : "'" + a[2] + "' is not a 32-bit int";
  if (a[1] == "float") return IsFloat(a[2]) ? "" : "'" + a[2] + "' is not a float";
  if (a[1] == "string") return "";
  return "the type is int, float or string";
}

Result Key(Session& s, const Args& a) {
  std::string error;
  // Opens the store without launching the game, so a script can lay down saved values first and
  // have the launch find them.
  if (!s.Open(error)) return Result::Fail(error);
  auto& store = s.store();
  if (a[1] == "int") {
    long long i = 0;
    ToInt(a[2], i);
    store.SetInt(a[0], static_cast<int32_t>(i));
  } else if (a[1] == "float") {
    store.SetFloat(a[0], static_cast<float>(Num(a[2])));
  } else {
    store.SetString(a[0], a[2]);
  }
  return Result::Ok();
}

// ---- expect

std::string CheckExpect(const Args& a) {
  if (a.empty()) return "say what to expect";
  const std::string& what = a[0];
  // These take exactly one word after the kind, so a log text or an object path with spaces has to
  // reach the check as a single word.
  if (what == "active" || what == "inactive" || what == "nokey" || what == "scene" || what == "log" ||
      what == "nolog" || what == "played")
    return Count(a, 2, 2);
  if (what == "text" || what == "key") return Count(a, 3, 3);
  if (what == "value") {
    if (auto w = Count(a, 3, 4); !w.empty()) return w;
    double t;
    // The order matters: the length is tested before the first character is read, and t is
    // compared only once ToNumber has filled it. A lone "~" is too short and fails.
    if (a.size() == 4 && (a[3].size() < 2 || a[3][0] != '~' || !ToNumber(a[3].substr(1), t) || t < 0))
      return "a tolerance is written ~0.01";
    return "";
  }
  return "unknown expectation '" + what + "'";
}

Result Expected(const std::string& want, const std::string& got) {
  return Result::Fail("expected " + want + ", got " + got);
}

Result Expect(Session& s, const Args& a) {
  const std::string& what = a[0];
  // Keys are answered from the store alone, ahead of the launch below, so `expect key` does not
  // start the game.
  if (what == "key" || what == "nokey") {
    std::string error;
    if (!s.Open(error)) return Result::Fail(error);
    auto& store = s.store();
    // The stored type decides how the wanted word is read, and an absent key gets its own message,
    // so it cannot pass for a stored 0 or empty string.
    const eng::StoreType type = store.TypeOf(a[1]);
    if (what == "nokey") {
      return type == eng::StoreType::kNone ? Result::Ok() : Expected("no key \"" + a[1] + "\"", "a key of type " + std::string(eng::StoreTypeName(type)));
    }
    switch (type) {
      case eng::StoreType::kNone: return Expected("\"" + a[1] + "\" = " + a[2], "no such key");
      case eng::StoreType::kInt: {
        long long want;
        const int32_t got = store.GetInt(a[1]);
        // Compared as 64-bit numbers, so a wanted 4294967296 does not wrap round and match a
        // stored 0.
        if (ToInt(a[2], want) && want == got) return Result::Ok();
        return Expected(a[2], std::to_string(got) + " (int)");
      }
      case eng::StoreType::kFloat: {
        double want;
        const float got = store.GetFloat(a[1]);
        // The margin is relative for large numbers and fixed for small ones: a wanted 5000 allows
        // a difference of 0.5, a wanted 0.2 allows 0.0001.
        if (ToNumber(a[2], want) && std::fabs(got - want) <= 1e-4 * std::max(1.0, std::fabs(want))) return Result::Ok();
        return Expected(a[2], eng::OpArg::Float(got).ToString() + " (float)");
      }
      case eng::StoreType::kString: {
        const std::string got = store.GetString(a[1]);
        return got == a[2] ? Result::Ok() : Expected("\"" + a[2] + "\"", "\"" + got + "\" (string)");
      }
    }
    return Result::Ok();
  }
  if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
  if (what == "scene") {
    const std::string& got = s.world().activeScene().name();
    return got == a[1] ? Result::Ok() : Expected("scene " + a[1], "scene " + got);
  }
  if (what == "log" || what == "nolog") {
    // Looks only at the window of the last other command, so a line logged earlier in the script
    // does not count for either form.
    const bool seen = s.LoggedInWindow(a[1]);
    if (what == "log") return seen ? Result::Ok() : Result::Fail("expected a log line containing \"" + a[1] + "\", none was written");
    return seen ? Result::Fail("expected no log line containing \"" + a[1] + "\", one was written") : Result::Ok();
  }
  // The kinds left, active, inactive, text, value and played, take a path as their second word, so
  // it is resolved once for them here.
  Result fail;
  auto v = Resolve(s, a[1], fail);
  if (!v) return fail;
  if (what == "active" || what == "inactive") {
    eng::SceneObject* o = eng::ObjectOf(*v);
    if (!o) return Result::Fail("'" + a[1] + "' is " + eng::FormatValue(*v) + ", not an object");
    const bool active = o->ActiveInHierarchy();
    // One test serves both kinds: the right side is true for `active` and false for `inactive`.
    if (active == (what == "active")) return Result::Ok();
    std::string got = active ? "active" : "inactive";
    // Points to a parent as the cause when the object's own flag is on, since setting that flag
    // again would change nothing.
    if (!active && o->activeSelf()) got += " (its own flag is set; a parent is inactive)";
    return Expected(what + " '" + o->Path() + "'", got);
  }
  if (what == "text") {
    std::string got;
    bool found = false;
    eng::Component* c = eng::ComponentOf(*v);
    eng::SceneObject* o = eng::ObjectOf(*v);
    // Takes the text from a component of either text type, sets got and found, and says whether it
    // did. A null component matches neither cast, so the result of Get can be passed straight in.
    auto from = [&](eng::Component* comp) {
      if (auto* t = dynamic_cast<eng::Text*>(comp)) return got = t->text, found = true;
      if (auto* t = dynamic_cast<eng::TextInput*>(comp)) return got = t->text, found = true;
      return false;
    };
    // A component named by the path is tried first. Only if it holds no text is the object
    // searched, a Text before a TextInput, so on an object with both the Text is compared.
    if (!(c && from(c)) && o) {
      if (!from(o->Get<eng::Text>())) from(o->Get<eng::TextInput>());
    }
    // With no text widget found, a path to a registered string field is compared by that field's
    // value.
    if (!found && v->kind == eng::PathValue::Kind::Field && v->type->kind == eng::FieldKind::String) {
      got = eng::FormatValue(*v);
      found = true;
    }
    if (!found) return Result::Fail("'" + a[1] + "' has no text");
    return got == a[2] ? Result::Ok() : Expected("\"" + a[2] + "\"", "\"" + got + "\"");
  }
  if (what == "value") {
    double tolerance = 1e-3;
    // Drops the leading ~ before reading the number; CheckExpect has made sure that one follows.
    if (a.size() == 4) ToNumber(a[3].substr(1), tolerance);
    if (eng::ValueMatches(*v, a[2], tolerance)) return Result::Ok();
    return Expected(a[2], eng::FormatValue(*v));
  }
  // played
  eng::AudioSource* src = dynamic_cast<eng::AudioSource*>(eng::ComponentOf(*v));
  if (!src)
    if (eng::SceneObject* o = eng::ObjectOf(*v)) src = o->Get<eng::AudioSource>();
  if (!src) return Result::Fail("'" + a[1] + "' has no AudioSource");
  const std::string path = src->object().Path();
  std::vector<std::string> others;
  // The first matching start ends the search. Up to five other sources are gathered on the way, to
  // show in the failure what did play.
  for (const SeenEvent& e : s.eventsInWindow()) {
    if (e.kind != "audio.play") continue;
    if (e.subject == path) return Result::Ok();
    if (others.size() < 5) others.push_back(e.subject);
  }
  return Result::Fail("expected '" + path + "' to start playing, it did not" +
                      (others.empty() ? std::string(" (nothing played)") : " (played: " + Join(others) + ")"));
}

// Building this array registers the commands during static initialisation, before any script is
// read. Each entry gives name, usage, help, a flag, the check of the words and the function that
// runs them. The flag is false for `expect` and `look` alone, the two that observe the game. The
// run functions index and convert their words without checking again, so a looser check has to be
// matched by a change there.
const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({"start", "start SCENE [level N]",
                            "launch, then go straight to SCENE (with LevelSelection.LevelNo = N)", true,
                            [](const Args& a) -> std::string {
                              if (a.size() != 1 && a.size() != 3) return "start SCENE [level N]";
                              long long n;
                              if (a.size() == 3 && (a[1] != "level" || !ToInt(a[2], n))) return "start SCENE level N";
                              // n is read only with three words, after the line above has filled
                              // it. Valid levels run from 0 to one below kLevelCount.
                              if (a.size() == 3 && (n < 0 || n >= statics::kLevelCount))
                                return "level " + a[2] + " is not a level of the game (0 to " +
                                       std::to_string(statics::kLevelCount - 1) + ")";
                              return "";
                            },
                            Start}),
    ScriptCommandRegistrar({"wait", "wait SECONDS", "let the game run for SECONDS", true,
                            [](const Args& a) {
                              if (auto w = Count(a, 1, 1); !w.empty()) return w;
                              return CheckSeconds(a[0]);
                            },
                            [](Session& s, const Args& a) {
                              if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
                              s.Wait(Num(a[0]));
                              return Result::Ok();
                            }}),
    ScriptCommandRegistrar({"frames", "frames N", "run N frames", true,
                            [](const Args& a) {
                              if (auto w = Count(a, 1, 1); !w.empty()) return w;
                              return CheckFrames(a[0]);
                            },
                            [](Session& s, const Args& a) {
                              if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
                              long long n = 0;
                              ToInt(a[0], n);
                              s.Frames(n);
                              return Result::Ok();
                            }}),
    ScriptCommandRegistrar({"tap", "tap TARGET",
                            "press a button (object path, or its bound operation: Gameplay.Pause, "
                            "LevelSelection.SelectLevel 2)",
                            true, [](const Args& a) { return Count(a, 1, 99); }, Tap}),
    ScriptCommandRegistrar({"slide", "slide TARGET VALUE", "drag a slider to VALUE (fires its change)", true,
                            [](const Args& a) {
                              if (auto w = Count(a, 2, 99); !w.empty()) return w;
                              // Only the last word has to be a number. Whether the target exists
                              // is not known until Slide looks for it in the running game.
                              return Floats(a, a.size() - 1, a.size());
                            },
                            Slide}),
    ScriptCommandRegistrar({"type", "type TARGET TEXT", "type TEXT into a text input", true,
                            [](const Args& a) { return Count(a, 2, 2); }, Type}),
    ScriptCommandRegistrar({"walk", "walk [SECONDS]", "the autopilot walks the character toward the active marker (a scene change ends it early, logged, without failing)", true,
                            CheckPilot,
                            [](Session& s, const Args& a) { return Pilot(s, a, false); }}),
    ScriptCommandRegistrar({"drive", "drive [SECONDS]", "the autopilot drives the vehicle toward the active marker (a scene change ends it early, logged, without failing)", true,
                            CheckPilot,
                            [](Session& s, const Args& a) { return Pilot(s, a, true); }}),
    ScriptCommandRegistrar({"touch",
                            "touch down|move FINGER X Y | up|cancel FINGER | tap X Y | drag X1 Y1 X2 Y2 [SECONDS] | "
                            "pinch X Y FROM TO [SECONDS] | ui FINGER on|off",
                            "touch the screen (pixels from the bottom-left corner)", true, CheckTouch, Touch}),
    ScriptCommandRegistrar({"app", "app background|foreground|quit", "the app goes to the background, comes back, quits", true,
                            [](const Args& a) {
                              if (auto w = Count(a, 1, 1); !w.empty()) return w;
                              return a[0] == "background" || a[0] == "foreground" || a[0] == "quit" ? std::string()
                                                                                                   : "app background|foreground|quit";
                            },
                            AppCommand}),
    ScriptCommandRegistrar({"net", "net offline|carrier|lan", "set the network reachability", true,
                            [](const Args& a) {
                              if (auto w = Count(a, 1, 1); !w.empty()) return w;
                              return a[0] == "offline" || a[0] == "carrier" || a[0] == "lan" ? std::string() : "net offline|carrier|lan";
                            },
                            Net}),
    ScriptCommandRegistrar({"memory", "memory MB", "set the device memory", true,
                            [](const Args& a) {
                              if (auto w = Count(a, 1, 1); !w.empty()) return w;
                              long long n;
                              // The upper bound of 2^30 lets Memory cast the number to int without
                              // overflow.
                              return ToInt(a[0], n) && n > 0 && n < (1LL << 30) ? std::string() : "'" + a[0] + "' is not a number of megabytes";
                            },
                            Memory}),
    ScriptCommandRegistrar({"call", "call PATH [ARG]", "call a registered operation (Type.Operation)", true,
                            [](const Args& a) { return Count(a, 1, 99); }, Call}),
    ScriptCommandRegistrar({"set", "set PATH VALUE", "write a registered field", true,
                            [](const Args& a) { return Count(a, 2, 99); }, Set}),
    ScriptCommandRegistrar({"key", "key KEY int|float|string VALUE", "write the persistent store", true, CheckKey, Key}),
    ScriptCommandRegistrar({"expect",
                            "expect active|inactive PATH | text PATH TEXT | value PATH V [~TOL] | key KEY V | nokey KEY | "
                            "scene NAME | log TEXT | nolog TEXT | played PATH",
                            "check the game's state; log and played look at what the last other command did", false,
                            CheckExpect, Expect}),
    ScriptCommandRegistrar({"look", "look", "show what the player sees", false,
                            [](const Args& a) { return Count(a, 0, 0); },
                            [](Session& s, const Args&) {
                              if (Result r = Launched(s); r.status != Result::Status::Ok) return r;
                              return Result::Ok(Look(s));
                            }}),
};

}  // namespace
}  // namespace app
