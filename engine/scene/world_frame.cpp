/*
 * Moves a world forward one frame at a time. Frame sets the clock, then runs the component steps,
 * physics, due sequences and delayed calls between the BeginFrame and EndFrame calls of the
 * services. Dispatch walks lists that steps may change under it: additions lie past the size taken
 * at the start, and removals leave null holes. EndFrame closes those holes, frees what was queued
 * for destruction and performs a pending scene load once the steps are over.
 */
#include "engine/scene/world.h"

// The frame loop: the clock, first-frame steps, physics steps, frame and late steps, due sequences
// and calls, and the end of the frame (destruction, scene changes).

#include <algorithm>
#include <cmath>

#include "engine/scene/physics.h"
#include "engine/scene/world_internal.h"

namespace eng {

using detail::CollectSubtree;

using detail::currentWorld;

// ---------------------------------------------------------------------------------------------
// The frame

void World::SetTimeScale(float scale) {
  if (!(scale >= 0.0f) || !std::isfinite(scale)) {
    Log::Error("Time scale " + std::to_string(scale) + " refused: it must be a finite value of 0 or more");
    return;
  }
  if (clock_.timeScale != scale && observed()) Notify("time.scale", "", std::to_string(scale));
  clock_.timeScale = scale;
}

void World::RunFor(double seconds, double dt) {
  const auto frames = static_cast<long long>(std::llround(seconds / dt));
  for (long long i = 0; i < frames; ++i) Frame(dt);
}

template <uint32_t Bit>
void World::Dispatch(std::vector<Component*>& list, const char* step) {
  // Components added during the pass wait for the next frame.
  const size_t n = list.size();
  // Kept outside the try, so the handler can name the component that threw and the pass goes on
  // with the one after it.
  size_t i = 0;
  while (i < n) {
    try {
      for (; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if constexpr (Bit == kHookFrame) c->OnFrame();
        else if constexpr (Bit == kHookLate) c->OnLateFrame();
        else c->OnPhysicsStep();
      }
    } catch (const std::exception& e) {
      ReportFault(list[i], step, e.what());
      ++i;
    }
  }
}

void World::RunFirstFrameSteps() {
  // A component enabled by another's first-frame step gets its own in the same pass.
  for (size_t i = 0; i < firstFrame_.size(); ++i) {
    Component* c = firstFrame_[i];
    // Cleared before the live_ test, so a component disabled meanwhile can be queued again;
    // started_ is set before the call, so a fault does not bring the step back.
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    c->started_ = true;
    Guard(c, "first-frame step", [&] { c->OnFirstFrame(); });
  }
  // Those disabled before their first frame are queued again when next enabled.
  firstFrame_.clear();
}

void World::RunPhysics() {
  clock_.physicsDue += clock_.delta;
  int steps = 0;
  // The tolerance keeps rounding from delaying a step. At a delta of 1/60 the first frame owes
  // 0.0167 and takes no step; the second owes 0.0333, takes one and carries 0.0133.
  while (clock_.physicsDue + 1e-9 >= Clock::kPhysicsStep && steps < clock_.maxPhysicsSteps) {
    clock_.physicsDue -= Clock::kPhysicsStep;
    ++steps;
    clock_.inPhysicsStep = true;
    Dispatch<kHookPhysics>(physicsList_, "physics step");
    for (size_t i = 0; i < bodies_.size(); ++i)
      if (bodies_[i]) bodies_[i]->Integrate(static_cast<float>(Clock::kPhysicsStep));
    DetectContacts();
    clock_.inPhysicsStep = false;
  }
  // Debt beyond the step limit is dropped: with a limit of 8, a delta of 0.333 runs 0.16 s of
  // steps and the 0.173 left is cut to 0.02.
  if (steps == clock_.maxPhysicsSteps) clock_.physicsDue = std::min(clock_.physicsDue, Clock::kPhysicsStep);
}

void World::Frame(double realSeconds) {
  if (!(realSeconds >= 0.0)) realSeconds = 0.0;
  World* outer = currentWorld;
  currentWorld = this;
  ++clock_.frame;
  clock_.realDelta = static_cast<float>(realSeconds);
  clock_.realTime += realSeconds;
  clock_.delta = std::min(static_cast<float>(realSeconds), clock_.maxDelta) * clock_.timeScale;
  clock_.gameTime += clock_.delta;

  for (Service* s : serviceOrder_) s->BeginFrame(*this);
  RunFirstFrameSteps();
  RunPhysics();
  Dispatch<kHookFrame>(frameList_, "frame step");
  ResumeDue();
  RunDelayedCalls();
  Dispatch<kHookLate>(lateList_, "late step");
  for (Service* s : serviceOrder_) s->EndFrame(*this);
  EndFrame();
  currentWorld = outer ? outer : this;
}

void World::EndFrame() {
  // Destroyed components and objects: life steps, then memory.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    // Moved out first, because a destroy step may queue more; the outer loop takes those in
    // another round.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : comps) {
      TearDown(*c);
      auto& list = c->object_->components_;
      std::erase_if(list, [&](auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (SceneObject* o : objs) {
      std::vector<SceneObject*> subtree;
      CollectSubtree(*o, subtree);
      for (SceneObject* s : subtree) s->activeInHierarchy_ = false;  // nothing added now comes to life
      for (SceneObject* s : subtree)
        for (size_t i = 0; i < s->components_.size(); ++i) TearDown(*s->components_[i]);
      // A child queued before its parent must leave children_ here, or the parent's turn would
      // collect a freed object.
      if (o->parent_) std::erase(o->parent_->children_, o);
      // Read now, since o heads its own subtree and is freed first.
      Scene* scene = o->scene_;
      for (SceneObject* s : subtree) {
        s->Invalidate();
        std::erase_if(scene->objects_, [&](auto& p) { return p.get() == s; });
      }
    }
  }
  if (listHoles_) {
    std::vector<Component*>* lists[3] = {&frameList_, &lateList_, &physicsList_};
    for (int li = 0; li < 3; ++li) {
      auto& list = *lists[li];
      size_t w = 0;
      for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        // Delist writes through the slot, so it must follow the move: [A, null, B] becomes [A, B]
        // and B goes from 2 to 1.
        list[r]->slots_[li] = static_cast<int32_t>(w);
        list[w++] = list[r];
      }
      list.resize(w);
    }
    listHoles_ = false;
  }
  CompactPhysicsLists();
  if (pending_) {
    PendingLoad& p = *pending_;
    if (p.background && p.framesLeft > 0) {
      --p.framesLeft;
      // From 3 frames left the progress reads 0.3, 0.6, then 0.9, and the load follows in that
      // third frame.
      if (p.progress) p.progress->progress = 0.9f * (1.0f - float(p.framesLeft) / kBackgroundLoadFrames);
      if (p.framesLeft > 0) return;
    }
    // Taken out of pending_ before loading, so that clearing it cannot wipe a request made during
    // the load.
    PendingLoad load = std::move(*pending_);
    pending_.reset();
    PerformLoad(*load.entry);
    if (load.progress) {
      load.progress->progress = 1.0f;
      load.progress->done = true;
    }
  }
}

}  // namespace eng
