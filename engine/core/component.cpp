/*
 * Carries out a component's requests by passing them to its world, after looking names up in the
 * type's operation table where needed. Binding::Fire leads to Invoke, which runs the operation's
 * call or, for a sequence, goes on to StartSequence by name. An unknown name gives an error line
 * and false, and a standard exception from a call is reported to the world instead of reaching the
 * caller. object_ must be set first, since world() and name() go through it.
 */
#include "engine/core/component.h"

#include "engine/scene/world.h"

namespace eng {

Component::~Component() = default;

World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool on) { world().SetEnabled(*this, on); }

// Differs from enabled(): enabled_ starts out true, while live_ stays false until the enable step
// has run.
bool Component::ActiveAndEnabled() const { return live_; }

void Component::StartSequence(TimedSequence sequence) { world().StartSequence(*this, std::move(sequence), {}); }

bool Component::StartSequence(std::string_view name, const OpArg& arg) {
  const OperationInfo* op = type().FindOperation(name);
  if (!op || !op->isSequence) {
    Log::Error("Timed sequence '" + std::string(name) + "' on '" + object_->Path() + "': " + type().name +
               " has no such sequence");
    return false;
  }
  TimedSequence seq;
  // Making the sequence checks its argument and can raise a fault, so it happens inside the guard;
  // when that reports failure, nothing is handed to the world.
  if (!world().Guard(this, "timed sequence start", [&] { seq = op->sequence(*this, arg); })) return false;
  world().StartSequence(*this, std::move(seq), name);
  return true;
}

void Component::StopSequence(std::string_view name) { world().StopSequences(*this, name, false); }
void Component::StopAllSequences() { world().StopSequences(*this, {}, true); }
int Component::RunningSequences() const { return world().CountSequences(*this, {}, true); }
int Component::RunningSequences(std::string_view name) const { return world().CountSequences(*this, name, false); }

void Component::CallLater(std::string_view operation, double seconds) { world().CallLater(*this, operation, seconds); }
void Component::CancelCall(std::string_view operation) { world().CancelCall(*this, operation); }
bool Component::CallPending(std::string_view operation) const { return world().CallPending(*this, operation); }

bool Component::Invoke(std::string_view operation, const OpArg& arg) {
  const OperationInfo* op = type().FindOperation(operation);
  if (!op) {
    Log::Error("Operation '" + std::string(operation) + "' on '" + object_->Path() + "': " + type().name +
               " has no such operation");
    return false;
  }
  if (op->isSequence) return StartSequence(operation, arg);
  // The step's name is spelt out only for a fault: a button press or delayed call costs no string.
  try {
    op->call(*this, arg);
    return true;
  } catch (const std::exception& e) {
    world().ReportFault(this, ("operation " + op->name).c_str(), e.what());
    return false;
  }
}

// Must run before ArgOf::Get, which does not reject a wrong kind. An int is let through for a
// float because Get converts it: 3 arrives as 3.0f, while 2.5 given to an int operation raises a
// fault.
void CheckArg(const std::string& operation, ArgKind expected, const OpArg& arg) {
  if (arg.kind == expected) return;
  if (expected == ArgKind::Float && arg.kind == ArgKind::Int) return;
  RaiseFault("operation " + operation + " takes " + ArgKindName(expected) + ", given " + ArgKindName(arg.kind));
}

}  // namespace eng

namespace eng {

bool Binding::Fire() const {
  Component* c = target.get();
  if (!c) {
    Log::Error("Binding to '" + operation + "' has no target (it is missing or was destroyed)");
    return false;
  }
  return c->Invoke(operation, arg);
}

std::string Binding::ToString() const {
  std::string s = target ? target->type().name + "." + operation : "(missing)." + operation;
  if (arg.kind != ArgKind::None) s += " " + arg.ToString();
  return s;
}

}  // namespace eng
