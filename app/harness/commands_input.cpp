// Play-script commands of the player's hands: tap, slide, type, touch.

#include <algorithm>
#include <cmath>

#include "app/harness/command_words.h"
#include "app/harness/session.h"
#include "engine/core/scene_object.h"
#include "engine/services/input.h"
#include "engine/services/ui.h"

namespace app {
namespace {

using Result = CommandResult;

// A widget of type T by path, or by the text of one of its bindings ("Gameplay.Pause").
template <class T>
T* FindWidget(Session& s, const std::string& target, eng::List<eng::Binding> T::*bindings, std::string& error) {
  // A path is tried first and kept apart from the final error: pathError is needed at the end to
  // tell why the target was not a path either.
  std::string pathError;
  if (auto v = eng::ResolvePath(s.world(), target, pathError)) {
    // The path may name the component itself or the object that carries it. Once a path resolves,
    // the search ends here: without a T there it fails, and bindings are not tried.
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
    for (const eng::Binding& b : (w->*bindings).items()) bound = bound || b.ToString() == target;
    if (!bound) continue;
    // The first match stays unless it is inactive and a later one is active. With matches
    // inactive, active, active the second is chosen. If none is active the first is still
    // returned, so that the caller can report through WidgetState why it cannot be used.
    if (!best || (!best->ActiveAndEnabled() && w->ActiveAndEnabled())) best = w;
  }
  if (!best) error = "no " + T::StaticType().name + " '" + target + "' (neither a path nor a bound operation): " + pathError;
  return best;
}

// Returns an empty string for a usable widget, else the first obstacle found, from the outside in:
// hierarchy, component, interactable. The flag is a parameter because the function takes the
// general Component, while the widget types carry the flag themselves.
std::string WidgetState(const eng::Component& c, bool interactable) {
  if (!c.object().ActiveInHierarchy()) return "'" + c.object().Path() + "' is not active in the hierarchy";
  if (!c.enabled()) return "the " + c.type().name + " on '" + c.object().Path() + "' is disabled";
  if (!interactable) return "the " + c.type().name + " on '" + c.object().Path() + "' is not interactable";
  return "";
}

// All words together form the target, because a bound operation may include its argument:
// "LevelSelection.SelectLevel 2" arrives as two words and must be compared as one text.
Result Tap(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  const std::string target = Join(a);
  std::string error;
  eng::Button* b = FindWidget<eng::Button>(s, target, &eng::Button::onClick, error);
  if (!b) return Result::Fail(error);
  if (std::string why = WidgetState(*b, b->interactable); !why.empty()) return Result::Fail("cannot tap: " + why);
  // A widget that passed the state test can still refuse the press, and that fails the command
  // too.
  if (!b->Press()) return Result::Fail("the tap did not reach '" + b->object().Path() + "'");
  s.Settle();
  return Result::Ok();
}

// The last word is the value and all before it are the target. With three words, Floats tests the
// range from 2 up to 3, that is word 2 alone, and Slide joins words 0 and 1.
std::string CheckSlide(const Args& a) {
  // The count comes first, so a.size() - 1 is at least 1 in the next line.
  if (auto w = Count(a, 2, 99); !w.empty()) return w;
  return Floats(a, a.size() - 1, a.size());
}

Result Slide(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  const std::string target = Join(a, 0, a.size() - 1);
  std::string error;
  eng::Slider* sl = FindWidget<eng::Slider>(s, target, &eng::Slider::onValueChanged, error);
  if (!sl) return Result::Fail(error);
  if (std::string why = WidgetState(*sl, sl->interactable); !why.empty()) return Result::Fail("cannot slide: " + why);
  if (!sl->DragTo(static_cast<float>(Num(a.back())))) return Result::Fail("the drag did not reach '" + sl->object().Path() + "'");
  s.Settle();
  return Result::Ok();
}

// Takes a path only, with no search by binding as in Tap and Slide. The check demands exactly two
// words, so a text with spaces must reach it as a single word.
Result Type(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  // A path to an object leaves in null, and the object is then asked for its TextInput.
  eng::TextInput* in = dynamic_cast<eng::TextInput*>(eng::ComponentOf(*v));
  if (!in)
    if (eng::SceneObject* o = eng::ObjectOf(*v)) in = o->Get<eng::TextInput>();
  if (!in) return Result::Fail("'" + a[0] + "' has no TextInput");
  if (std::string why = WidgetState(*in, in->interactable); !why.empty()) return Result::Fail("cannot type: " + why);
  in->SetText(a[1]);
  s.Settle();
  return Result::Ok();
}

// touch down|move FINGER X Y, up|cancel FINGER, tap X Y, drag X1 Y1 X2 Y2 [SECONDS],
// pinch X Y FROM TO [SECONDS], ui FINGER on|off
std::string CheckTouch(const Args& a) {
  if (a.empty()) return "say which gesture";
  const std::string& g = a[0];
  // Tests the size before reading a[1], and reads f only after ToInt has succeeded, so the order
  // of the conditions matters.
  auto fingerOk = [&]() -> std::string {
    long long f;
    return a.size() > 1 && ToInt(a[1], f) && f >= 0 && f < 16 ? "" : "a finger is a number 0 to 15";
  };
  if (g == "down" || g == "move") {
    if (auto w = Count(a, 4, 4); !w.empty()) return w;
    if (auto w = fingerOk(); !w.empty()) return w;
    // The end of the range is exclusive: words 2 and 3, the X and Y.
    return Floats(a, 2, 4);
  }
  if (g == "up" || g == "cancel") {
    if (auto w = Count(a, 2, 2); !w.empty()) return w;
    return fingerOk();
  }
  if (g == "tap") return Count(a, 3, 3).empty() ? Floats(a, 1, 3) : Count(a, 3, 3);
  if (g == "drag" || g == "pinch") {
    if (auto w = Count(a, 5, 6); !w.empty()) return w;
    if (auto w = Floats(a, 1, a.size()); !w.empty()) return w;
    // A positive duration must pass the general limit. Zero or less skips that test, because Touch
    // turns it into a single frame.
    return a.size() == 6 && Num(a[5]) > 0 ? CheckDuration(a[5]) : "";  // none or less: the shortest gesture
  }
  if (g == "ui") {
    if (auto w = Count(a, 3, 3); !w.empty()) return w;
    if (auto w = fingerOk(); !w.empty()) return w;
    return a[2] == "on" || a[2] == "off" ? "" : "ui FINGER on|off";
  }
  return "unknown gesture '" + g + "'";
}

// Relies on CheckTouch for the words. The last else takes everything not named before it as a drag
// or a pinch, so a new gesture needs its own branch here as well as in the check.
Result Touch(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  auto& touch = s.world().service<eng::TouchInput>();
  const std::string& g = a[0];
  auto finger = [&] { return static_cast<int>(Num(a[1])); };
  // Reads the two words at k and k + 1 as one point.
  auto at = [&](size_t k) { return eng::Vec2(static_cast<float>(Num(a[k])), static_cast<float>(Num(a[k + 1]))); };
  if (g == "down") touch.Press(finger(), at(2));
  else if (g == "move") touch.MoveTo(finger(), at(2));
  else if (g == "up") touch.Release(finger());
  else if (g == "cancel") touch.Cancel(finger());
  else if (g == "ui") s.world().service<eng::UiInput>().SetPointerOverUi(finger(), a[2] == "on");
  else if (g == "tap") {
    touch.Press(0, at(1));
    // The frame between press and release lets the game see the finger down; without it both would
    // fall into the same frame.
    s.Frames(1);
    touch.Release(0);
  } else {
    // A drag of finger 0, or a pinch of fingers 0 and 1 about a centre, over whole frames.
    const double seconds = a.size() == 6 ? std::max(0.0, Num(a[5])) : 0.5;
    // At 60 frames per second the default 0.5 s makes 30 frames. A duration of 0 gives 0 frames
    // and is raised to 1, which also keeps the divisions by frames below valid.
    const long long frames = std::max(1LL, std::llround(seconds * s.options().fps));
    if (g == "drag") {
      const eng::Vec2 from = at(1), to = at(3);
      touch.Press(0, from);
      // Each frame runs before the next move, so the game first sees the finger at its start. The
      // position is computed from the start each time and not added up: with 30 frames, k = 15 is
      // halfway and k = 30 is the end point.
      for (long long k = 1; k <= frames; ++k) {
        s.Frames(1);
        touch.MoveTo(0, from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames)));
      }
      // One more frame with the finger at its end point, so that the last move is seen before the
      // release.
      s.Frames(1);
      touch.Release(0);
    } else {
      const eng::Vec2 c = at(1);
      const float d0 = static_cast<float>(Num(a[3])), d1 = static_cast<float>(Num(a[4]));
      // Sets both fingers at distance d from each other on a horizontal line through the centre.
      // For a centre of (100, 50) and d = 40 they are at (80, 50) and (120, 50).
      auto place = [&](float d, bool press) {
        const eng::Vec2 off(d / 2, 0);
        if (press) touch.Press(0, c - off), touch.Press(1, c + off);
        else touch.MoveTo(0, c - off), touch.MoveTo(1, c + off);
      };
      place(d0, true);
      for (long long k = 1; k <= frames; ++k) {
        s.Frames(1);
        // The distance runs evenly from FROM to TO: from 40 to 100 over 30 frames it is 70 at k =
        // 15.
        place(d0 + (d1 - d0) * (static_cast<float>(k) / static_cast<float>(frames)), false);
      }
      s.Frames(1);
      touch.Release(0);
      touch.Release(1);
    }
  }
  // Reached by each gesture, also by a lone down or move, so the next command of the script starts
  // after the game has had time to react.
  s.Settle();
  return Result::Ok();
}

const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "tap",
      .usage = "tap TARGET",
      .help = "press a button (object path, or its bound operation: Gameplay.Pause, LevelSelection.SelectLevel 2)",
      .check = [](const Args& a) { return Count(a, 1, 99); },
      .run = Tap}),
    ScriptCommandRegistrar({.name = "slide",
      .usage = "slide TARGET VALUE",
      .help = "drag a slider to VALUE (fires its change)",
      .check = CheckSlide,
      .run = Slide}),
    ScriptCommandRegistrar({.name = "type",
      .usage = "type TARGET TEXT",
      .help = "type TEXT into a text input",
      .check = [](const Args& a) { return Count(a, 2, 2); },
      .run = Type}),
    ScriptCommandRegistrar({.name = "touch",
      .usage = "touch down|move FINGER X Y | up|cancel FINGER | tap X Y | drag X1 Y1 X2 Y2 [SECONDS] | "
               "pinch X Y FROM TO [SECONDS] | ui FINGER on|off",
      .help = "touch the screen (pixels from the bottom-left corner)",
      .check = CheckTouch,
      .run = Touch}),
};

}  // namespace
}  // namespace app
