// Play-script commands of the developer's tools on the running scenes: call, set.

#include "app/harness/command_words.h"
#include "app/harness/session.h"

namespace app {
namespace {

using Result = CommandResult;

Result Call(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  std::optional<std::string> arg;
  if (a.size() > 1) arg = Join(a, 1);
  std::string error;
  if (!eng::CallOperation(s.world(), a[0], arg, error)) return Result::Fail(error);
  return Result::Ok();
}

Result Set(Session& s, const Args& a) {
  if (Result r = Launched(s); Failed(r)) return r;
  Result fail;
  auto v = Resolve(s, a[0], fail);
  if (!v) return fail;
  std::string error;
  if (!eng::WriteValue(s.world(), *v, Join(a, 1), error)) return Result::Fail(a[0] + ": " + error);
  return Result::Ok();
}

const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "call",
      .usage = "call PATH [ARG]",
      .help = "call a registered operation (Type.Operation)",
      .check = [](const Args& a) { return Count(a, 1, 99); },
      .run = Call}),
    ScriptCommandRegistrar({.name = "set",
      .usage = "set PATH VALUE",
      .help = "write a registered field",
      .check = [](const Args& a) { return Count(a, 2, 99); },
      .run = Set}),
};

}  // namespace
}  // namespace app
