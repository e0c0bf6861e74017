/*
 * Runs coroutines and named operations at a later game time or frame for the component that owns
 * them. Starting a sequence takes a pooled state, links it into the owner's list and runs the
 * coroutine up to its first wait. Waits go into a heap or a next-frame list, and the due pass
 * resumes them until the coroutine finishes, fails or is stopped, when its state returns to the
 * pool. Delayed calls keep their own heap but draw tie-breaking numbers from the same counter as
 * timed waits.
 */
#include "engine/scene/world.h"

// Timed sequences (coroutines waiting for game time or the next frame) and delayed calls.

#include <algorithm>

#include "engine/scene/world_internal.h"

namespace eng {

using detail::CollectSubtree;

// ---------------------------------------------------------------------------------------------
// Timed sequences

SequenceState* World::NewState() {
  SequenceState* s;
  if (!freeStates_.empty()) {
    s = freeStates_.back();
    freeStates_.pop_back();
  } else {
    states_.push_back(std::make_unique<SequenceState>());
    s = states_.back().get();
    s->world = this;
  }
  s->inUse = true;
  s->running = false;
  s->stopRequested = false;
  return s;
}

// The observer hears the end first, while owner, name and id are still set. Queued waits are not
// searched for: raising the generation makes them stale, so a wait stored with generation 4 is
// skipped once the state holds 5, even if another sequence is using it by then.
void World::FreeState(SequenceState* s) {
  if (sequenceObserver_ && s->owner) sequenceObserver_->OnSequenceEnd(*s->owner, s->name, s->id);
  if (s->root) s->root.destroy();
  s->root = {};
  s->current = {};
  // Out of the owner's list.
  if (s->prev) s->prev->next = s->next;
  else if (s->owner) s->owner->sequences_ = s->next;
  if (s->next) s->next->prev = s->prev;
  s->prev = s->next = nullptr;
  s->owner = nullptr;
  s->name.clear();
  s->inUse = false;
  ++s->generation;
  freeStates_.push_back(s);
}

void World::StartSequence(Component& owner, TimedSequence sequence, std::string_view name) {
  if (!sequence.valid()) return;
  if (!owner.object_->activeInHierarchy_ || owner.destroyQueued_ || !owner.alive()) {
    Log::Warning("Timed sequence '" + std::string(name) + "' not started: '" + owner.object().Path() +
                 "' is inactive");
    return;
  }
  SequenceState* s = NewState();
  s->root = sequence.Release();
  s->root.promise().state = s;
  s->current = s->root;
  s->owner = &owner;
  s->name = std::string(name);
  s->next = owner.sequences_;
  if (s->next) s->next->prev = s;
  s->prev = nullptr;
  owner.sequences_ = s;
  s->id = ++sequenceIds_;
  if (sequenceObserver_) sequenceObserver_->OnSequenceStart(owner, s->name, s->id);
  Resume(s);
}

// The state may already be back in the pool when this returns, so callers must not touch it
// afterwards.
void World::Resume(SequenceState* s) {
  s->running = true;
  s->current.resume();
  s->running = false;
  auto& promise = s->root.promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      ReportFault(s->owner, s->name.empty() ? "timed sequence" : ("timed sequence " + s->name).c_str(), e.what());
    } catch (...) {
      ReportFault(s->owner, "timed sequence", "unknown error");
    }
    FreeState(s);
    return;
  }
  if (s->root.done() || s->stopRequested) FreeState(s);
}

void World::ScheduleWait(SequenceState* s, double seconds) {
  // Nothing is queued for a sequence asked to stop; control falls back to Resume, which frees it.
  if (s->stopRequested) return;
  if (!(seconds > 0.0)) seconds = 0.0;  // zero, negative or NaN: the next frame
  waits_.push_back({clock_.gameTime + seconds, order_++, s, s->generation, clock_.frame});
  std::push_heap(waits_.begin(), waits_.end(), DueLater{});
}

void World::ScheduleNextFrame(SequenceState* s) {
  if (s->stopRequested) return;
  frameWaits_.push_back({s, s->generation, clock_.frame});
}

void World::StopSequences(Component& owner, std::string_view name, bool all) {
  for (SequenceState* s = owner.sequences_; s;) {
    // Read before FreeState, which clears the link.
    SequenceState* next = s->next;
    if (all || s->name == name) {
      // A coroutine cannot be destroyed while it is executing, as when it stops itself, so it is
      // only flagged here.
      if (s->running) s->stopRequested = true;  // ends at its next wait
      else FreeState(s);
    }
    s = next;
  }
}

int World::CountSequences(const Component& owner, std::string_view name, bool all) const {
  int n = 0;
  for (SequenceState* s = owner.sequences_; s; s = s->next)
    if (!s->stopRequested && (all || s->name == name)) ++n;
  return n;
}

void World::EndSequencesOf(Component& c) { StopSequences(c, {}, true); }

void World::ResumeDue() {
  // One-frame waits begun before this frame; those begun in it wait for the next.
  frameWaitsNow_.swap(frameWaits_);
  // A resumed sequence that waits again appends to the other list, so this loop's iterators stay
  // valid.
  for (const FrameWait& w : frameWaitsNow_) {
    if (!w.state->inUse || w.state->generation != w.generation || w.state->stopRequested) continue;
    if (w.frame == clock_.frame) {
      frameWaits_.push_back(w);
      continue;
    }
    Resume(w.state);
  }
  frameWaitsNow_.clear();
  // Seconds waits that fell due, earliest first.
  const double now = clock_.gameTime + 1e-9;
  // The small tolerance absorbs rounding in summed frame times: a wait due at 2.0 resumes at
  // 1.9999999995.
  while (!waits_.empty() && waits_.front().time <= now) {
    std::pop_heap(waits_.begin(), waits_.end(), DueLater{});
    Due d = waits_.back();
    waits_.pop_back();
    if (!d.state->inUse || d.state->generation != d.generation || d.state->stopRequested) continue;
    if (d.frame == clock_.frame) {
      // Pushed straight back, it would still be due and this loop would pop it again without end.
      deferred_.push_back(d);  // a wait begun this frame lasts at least until the next
      continue;
    }
    Resume(d.state);
  }
  for (const Due& d : deferred_) {
    waits_.push_back(d);
    std::push_heap(waits_.begin(), waits_.end(), DueLater{});
  }
  deferred_.clear();
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

namespace {
struct CallLaterCmp {
  template <class C>
  bool operator()(const C& a, const C& b) const {
    // Standard heaps keep the greatest element in front, so comparing with "greater" puts the
    // earliest call there. At equal times the lower order number wins: 5 runs before 7.
    return a.time != b.time ? a.time > b.time : a.order > b.order;
  }
};
}  // namespace

void World::CallLater(Component& owner, std::string_view operation, double seconds) {
  if (!owner.type().FindOperation(operation)) {
    Log::Error("Delayed call '" + std::string(operation) + "' on '" + owner.object().Path() + "': " +
               owner.type().name + " has no such operation");
    return;
  }
  // With 0.0 as the first argument, std::max turns a NaN delay into zero as well as a negative
  // one.
  calls_.push_back({clock_.gameTime + std::max(0.0, seconds), order_++, Ref<Component>(owner), std::string(operation)});
  std::push_heap(calls_.begin(), calls_.end(), CallLaterCmp{});
}

// Cancelled calls are only marked, which leaves the heap order intact; RunDelayedCalls drops them
// when they fall due. An empty operation cancels all of the owner's calls, whereas CallPending
// matches names exactly.
void World::CancelCall(Component& owner, std::string_view operation) {
  for (auto& c : calls_)
    if (c.owner.get() == &owner && (operation.empty() || c.operation == operation)) c.cancelled = true;
}

bool World::CallPending(const Component& owner, std::string_view operation) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.owner.get() == &owner && c.operation == operation) return true;
  return false;
}

void World::RunDelayedCalls() {
  const double now = clock_.gameTime + 1e-9;
  while (!calls_.empty() && calls_.front().time <= now) {
    std::pop_heap(calls_.begin(), calls_.end(), CallLaterCmp{});
    // Taken off the heap before the call, because the operation may itself add delayed calls and
    // reallocate the vector.
    DelayedCall call = std::move(calls_.back());
    calls_.pop_back();
    Component* c = call.owner.get();
    if (call.cancelled || !c || c->destroyQueued_) continue;
    c->Invoke(call.operation);
  }
}

}  // namespace eng
