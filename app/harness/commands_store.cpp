// Play-script commands on the persistent store: key (what `expect key` reads is in the expects).

#include <cstdint>

#include "app/harness/command_words.h"
#include "app/harness/session.h"

namespace app {
namespace {

using Result = CommandResult;

std::string CheckKey(const Args& a) {
  if (auto w = Count(a, 3, 3); !w.empty()) return w;
  long long i;
  // The text is read as a 64-bit number first, so that 2147483648 is refused here and the cast to
  // int32_t in Key cannot change a value.
  if (a[1] == "int") return ToInt(a[2], i) && i >= INT32_MIN && i <= INT32_MAX ? "" : "'" + a[2] + "' is not a 32-bit int";
  if (a[1] == "float") return IsFloat(a[2]) ? "" : "'" + a[2] + "' is not a float";
  if (a[1] == "string") return "";
  return "the type is int, float or string";
}

// Needs Open but not Launched, so a key can be written before the game starts and reads it.
Result Key(Session& s, const Args& a) {
  std::string error;
  if (!s.Open(error)) return Result::Fail(error);
  auto& store = s.store();
  if (a[1] == "int") {
    long long i = 0;
    // The result is not tested, because CheckKey has already accepted this word as a number.
    ToInt(a[2], i);
    store.SetInt(a[0], static_cast<int32_t>(i));
  } else if (a[1] == "float") {
    store.SetFloat(a[0], static_cast<float>(Num(a[2])));
  } else {
    store.SetString(a[0], a[2]);
  }
  return Result::Ok();
}

const ScriptCommandRegistrar kCommands[] = {
    ScriptCommandRegistrar({.name = "key", .usage = "key KEY int|float|string VALUE", .help = "write the persistent store", .check = CheckKey, .run = Key}),
};

}  // namespace
}  // namespace app
