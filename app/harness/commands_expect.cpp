// Play-script commands that only look: expect, look. They open no window, so `expect log` and
// `expect played` see what the last other command did.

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

std::string CheckExpect(const Args& a) {
  if (a.empty()) return "say what to expect";
  const std::string& what = a[0];
  if (what == "active" || what == "inactive" || what == "nokey" || what == "scene" || what == "log" ||
      what == "nolog" || what == "played")
    return Count(a, 2, 2);
  if (what == "text" || what == "key") return Count(a, 3, 3);
  if (what == "value") {
    if (auto w = Count(a, 3, 4); !w.empty()) return w;
    double t;
    if (a.size() == 4 && (a[3].size() < 2 || a[3][0] != '~' || !ToNumber(a[3].substr(1), t) || t < 0))
      return "a tolerance is written ~0.01";
    return "";
  }
  return "unknown expectation '" + what + "'";
}

Result ExpectKey(Session& s, const Args& a) {
  std::string error;
  if (!s.Open(error)) return Result::Fail(error);
  auto& store = s.store();
  const eng::StoreType type = store.TypeOf(a[1]);
  if (a[0] == "nokey")
    return type == eng::StoreType::kNone
               ? Result::Ok()
               : Expected("no key \"" + a[1] + "\"", "a key of type " + std::string(eng::StoreTypeName(type)));
  switch (type) {
    case eng::StoreType::kNone: return Expected("\"" + a[1] + "\" = " + a[2], "no such key");
    case eng::StoreType::kInt: {
      long long want;
      const int32_t got = store.GetInt(a[1]);
      if (ToInt(a[2], want) && want == got) return Result::Ok();
      return Expected(a[2], std::to_string(got) + " (int)");
    }
    case eng::StoreType::kFloat: {
      double want;
      const float got = store.GetFloat(a[1]);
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

Result ExpectLog(Session& s, const Args& a) {
  const bool seen = s.LoggedInWindow(a[1]);
  if (a[0] == "log") return seen ? Result::Ok() : Result::Fail("expected a log line containing \"" + a[1] + "\", none was written");
  return seen ? Result::Fail("expected no log line containing \"" + a[1] + "\", one was written") : Result::Ok();
}

Result ExpectActive(const Args& a, const eng::PathValue& v) {
  eng::SceneObject* o = eng::ObjectOf(v);
  if (!o) return Result::Fail("'" + a[1] + "' is " + eng::FormatValue(v) + ", not an object");
  const bool active = o->ActiveInHierarchy();
  if (active == (a[0] == "active")) return Result::Ok();
  std::string got = active ? "active" : "inactive";
  if (!active && o->activeSelf()) got += " (its own flag is set; a parent is inactive)";
  return Expected(a[0] + " '" + o->Path() + "'", got);
}

Result ExpectText(const Args& a, const eng::PathValue& v) {
  std::string got;
  bool found = false;
  eng::Component* c = eng::ComponentOf(v);
  eng::SceneObject* o = eng::ObjectOf(v);
  auto from = [&](eng::Component* comp) {
    if (auto* t = dynamic_cast<eng::Text*>(comp)) return got = t->text, found = true;
    if (auto* t = dynamic_cast<eng::TextInput*>(comp)) return got = t->text, found = true;
    return false;
  };
  if (!(c && from(c)) && o) {
    if (!from(o->Get<eng::Text>())) from(o->Get<eng::TextInput>());
  }
  if (!found && v.kind == eng::PathValue::Kind::Field && v.type->kind == eng::FieldKind::String) {
    got = eng::FormatValue(v);
    found = true;
  }
  if (!found) return Result::Fail("'" + a[1] + "' has no text");
  return got == a[2] ? Result::Ok() : Expected("\"" + a[2] + "\"", "\"" + got + "\"");
}

Result ExpectValue(const Args& a, const eng::PathValue& v) {
  double tolerance = 1e-3;
  if (a.size() == 4) ToNumber(a[3].substr(1), tolerance);
  if (eng::ValueMatches(v, a[2], tolerance)) return Result::Ok();
  return Expected(a[2], eng::FormatValue(v));
}

Result ExpectPlayed(Session& s, const Args& a, const eng::PathValue& v) {
  eng::AudioSource* src = dynamic_cast<eng::AudioSource*>(eng::ComponentOf(v));
  if (!src)
    if (eng::SceneObject* o = eng::ObjectOf(v)) src = o->Get<eng::AudioSource>();
  if (!src) return Result::Fail("'" + a[1] + "' has no AudioSource");
  const std::string path = src->object().Path();
  std::vector<std::string> others;
  for (const SeenEvent& e : s.eventsInWindow()) {
    if (e.kind != "audio.play") continue;
    if (e.subject == path) return Result::Ok();
    if (others.size() < 5) others.push_back(e.subject);
  }
  return Result::Fail("expected '" + path + "' to start playing, it did not" +
                      (others.empty() ? std::string(" (nothing played)") : " (played: " + Join(others) + ")"));
}

Result Expect(Session& s, const Args& a) {
  const std::string& what = a[0];
  if (what == "key" || what == "nokey") return ExpectKey(s, a);
  if (Result r = Launched(s); Failed(r)) return r;
  if (what == "scene") {
    const std::string& got = s.world().activeScene().name();
    return got == a[1] ? Result::Ok() : Expected("scene " + a[1], "scene " + got);
  }
  if (what == "log" || what == "nolog") return ExpectLog(s, a);
  Result fail;
  auto v = Resolve(s, a[1], fail);
  if (!v) return fail;
  if (what == "active" || what == "inactive") return ExpectActive(a, *v);
  if (what == "text") return ExpectText(a, *v);
  if (what == "value") return ExpectValue(a, *v);
  return ExpectPlayed(s, a, *v);
}

Result LookCommand(Session& s, const Args&) {
  if (Result r = Launched(s); Failed(r)) return r;
  return Result::Ok(Look(s));
}

const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "expect",
      .usage = "expect active|inactive PATH | text PATH TEXT | value PATH V [~TOL] | key KEY V | nokey KEY | "
               "scene NAME | log TEXT | nolog TEXT | played PATH",
      .help = "check the game's state; log and played look at what the last other command did",
      .opensWindow = false,
      .check = CheckExpect,
      .run = Expect}),
    ScriptCommandRegistrar({.name = "look",
      .usage = "look",
      .help = "show what the player sees",
      .opensWindow = false,
      .check = [](const Args& a) { return Count(a, 0, 0); },
      .run = LookCommand}),
};

}  // namespace
}  // namespace app
