#pragma once
// What the play script's own commands share: checks of their words, the launch before a command
// that needs the game, and a path resolved or a failure.

#include <optional>
#include <string>

#include "app/harness/script.h"
#include "engine/inspect/field_path.h"

namespace app {

// "" or "too few words" / "too many words".
std::string Count(const Args& a, size_t least, size_t most);
// "" or why a word in [from, to) is not a number; Floats also refuses what no float can hold.
std::string Numbers(const Args& a, size_t from, size_t to);
std::string Floats(const Args& a, size_t from, size_t to);
bool IsFloat(const std::string& word);
// A word the check has already passed as a number.
double Num(const std::string& word);

// Launches the game when it is not running yet: Ok, or why it could not be.
CommandResult Launched(Session& s);
inline bool Failed(const CommandResult& r) { return r.status != CommandResult::Status::Ok; }

std::optional<eng::PathValue> Resolve(Session& s, const std::string& path, CommandResult& fail);
CommandResult Expected(const std::string& want, const std::string& got);

}  // namespace app
