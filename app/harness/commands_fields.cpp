// Play-script commands of the developer's tools on the game's objects: call, set, destroy, and
// preset for the next load of a scene.

#include "app/harness/command_words.h"
#include "app/harness/session.h"
#include "engine/core/scene_object.h"

namespace app {
namespace {

using Result = CommandResult;

// The words after the path become one argument for the operation; with a path alone arg stays
// nullopt, so no argument and an argument are handed over as different things. a[0] is read
// without a test because the check requires at least one word.
Result Call(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  std::optional<std::string> arg;
  if (a.size() > 1) arg = Join(a, 1);
  std::string error;
  if (!eng::CallOperation(s.world(), a[0], arg, error)) return Result::Fail(error);
  s.Settle();
  return Result::Ok();
}

// The path is resolved before anything is written, so a path that leads nowhere returns the reason
// Resolve left in fail. The value may be several words, which are joined again; the error of a
// refused write gets the path in front, since the message is read in the output of a longer
// script.
Result Set(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  std::string error;
  if (!eng::WriteValue(s.world(), *v, Join(a, 1), error)) return Result::Fail(a[0] + ": " + error);
  s.Settle();
  return Result::Ok();
}

// An object (with everything below it, kept objects too) or, by PATH:Type, one component.
Result Destroy(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  // Tested before ObjectOf, so that PATH:Type removes just that component and the object stays.
  // What is neither component nor object, such as a field, is refused with its value in the
  // message.
  if (v->kind == eng::PathValue::Kind::Component) {
    s.world().Destroy(*v->component);
  } else if (eng::SceneObject* o = eng::ObjectOf(*v)) {
    s.world().Destroy(*o);
  } else {
    return Result::Fail("'" + a[0] + "' is " + eng::FormatValue(*v) + ", neither an object nor a component");
  }
  s.Settle();  // gone at the end of this frame
  return Result::Ok();
}

// At least a scene, a path and one word of value; further words belong to the value.
std::string CheckPreset(const Args& a) { return Count(a, 3, 99); }

// Uses Open where the other commands here use Launched, so a preset can be given before the game
// starts.
Result Preset(Session& s, const Args& a) {
  std::string error;
  if (!s.Open(error)) return Result::Fail(error);
  // A misspelt scene fails here, at the command that names it; otherwise the preset would wait for
  // a load that cannot come.
  if (!s.world().FindBuildEntry(a[0])) return Result::Fail("no scene '" + a[0] + "' in the build list");
  // The path and the value are kept as text and not resolved now, because the objects they mean
  // may not exist until the scene loads.
  s.AddPreset(a[0], a[1], Join(a, 2));
  return Result::Ok();
}

// The run functions index their words without testing the count, so the lower bound in each check
// must cover the highest index its run function reads.
const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "call",
                            .usage = "call PATH [ARG]",
                            .help = "call a registered operation (Type.Operation), then one frame",
                            .check = [](const Args& a) { return Count(a, 1, 99); },
                            .run = Call}),
    ScriptCommandRegistrar({.name = "set",
                            .usage = "set PATH VALUE",
                            .help = "write a registered field, object property or writable engine value, then one "
                                    "frame",
                            .check = [](const Args& a) { return Count(a, 2, 99); },
                            .run = Set}),
    ScriptCommandRegistrar({.name = "destroy",
                            .usage = "destroy PATH",
                            .help = "destroy an object with its children (a kept one too) or, as PATH:Type, one "
                                    "component; it is gone after the frame this runs",
                            .check = [](const Args& a) { return Count(a, 1, 1); },
                            .run = Destroy}),
    ScriptCommandRegistrar({.name = "preset",
                            .usage = "preset SCENE PATH VALUE",
                            .help = "at the next load of SCENE, write VALUE into PATH once its objects and fields "
                                    "are in place and before any comes to life (another Enter, a missing reference "
                                    "with none, another price); a preset that does not fit fails the command that "
                                    "loads the scene",
                            .check = CheckPreset,
                            .run = Preset}),
};

}  // namespace
}  // namespace app
