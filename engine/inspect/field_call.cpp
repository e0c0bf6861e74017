/*
 * Runs an operation on a live component from script text. CallOperation splits the path at its
 * last dot, resolves the left part to a component through ResolvePath and finds the operation on
 * that component's type. ParseArg reads the argument text into a FieldValue, then turns that into
 * the OpArg which Invoke takes. A step that fails returns false with its reason in error.
 */
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/data/text.h"
#include "engine/data/value_codec.h"
#include "engine/inspect/field_path.h"
#include "engine/scene/world.h"

// Running a registered operation from a script: `call`, and `tap` on a bound operation.

namespace eng {
namespace {

// An operation's object argument is an object of the running scenes by path or name.
struct ArgNames : ValueNames {
  explicit ArgNames(World& world) : world(world) {}
  World& world;
  bool Object(std::string_view name, FieldValue& out, std::string& error) override {
    SceneObject* o = world.FindObject(name, true);
    if (!o) {
      error = "no object '" + std::string(name) + "'";
      return false;
    }
    // LiveTargets::Target hands this pointer back when an argument is made, so no second lookup
    // happens.
    out.target = o;
    return true;
  }
  bool Component(std::string_view, const ComponentType*, FieldValue&, std::string&) override { return false; }
  bool Asset(const std::string&, const std::string&, FieldValue&, std::string&) override { return false; }
};

}  // namespace

bool ParseArg(World& world, ArgKind kind, std::string_view text, OpArg& out, std::string& error) {
  ArgNames names(world);
  FieldValue v;
  if (!ReadArgText(text, kind, names, v, error)) return false;
  LiveTargets targets{std::string(text)};
  out = MakeArg(v, kind, targets);
  return true;
}

bool CallOperation(World& world, std::string_view path, const std::optional<std::string>& arg, std::string& error) {
  const size_t dot = path.rfind('.');
  const size_t colon = path.rfind(':');
  // The last dot must follow the last colon: in "Canvas/Panel:Button" nothing names an operation,
  // and in "a.b:Button" the tail would be "b:Button".
  if (dot == std::string_view::npos || (colon != std::string_view::npos && colon > dot)) {
    error = "'" + std::string(path) + "': name the operation, as Type.Operation";
    return false;
  }
  const std::string_view op = path.substr(dot + 1);
  auto target = ResolvePath(world, path.substr(0, dot), error);
  if (!target) return false;
  Component* c = ComponentOf(*target);
  if (!c) {
    error = "'" + std::string(path.substr(0, dot)) + "' is not a component";
    return false;
  }
  const OperationInfo* info = c->type().FindOperation(op);
  if (!info) {
    error = c->type().name + " has no operation '" + std::string(op) + "'";
    return false;
  }
  OpArg a;
  // A given argument goes to ParseArg whatever the operation takes; a missing one passes only for
  // ArgKind::None.
  if (arg) {
    if (!ParseArg(world, info->arg, *arg, a, error)) return false;
  } else if (info->arg != ArgKind::None) {
    error = c->type().name + "." + info->name + " takes " + ArgKindName(info->arg);
    return false;
  }
  // Counted before the call, so a fault recorded during it fails the call even when Invoke returns
  // true.
  const uint64_t faults = world.faultCount();
  if (!c->Invoke(op, a) || world.faultCount() != faults) {
    error = c->type().name + "." + info->name + " faulted (see the log)";
    return false;
  }
  return true;
}

}  // namespace eng
