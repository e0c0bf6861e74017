#include "engine/scene/world.h"

// The world itself: making and ending one, the current world, faults, observers and the store.
// Scene loads are in world_scenes.cpp, the object tree and its life steps in world_objects.cpp,
// timed sequences and delayed calls in scheduler.cpp, the frame loop in world_frame.cpp.

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/relaunch.h"
#include "engine/data/store.h"
#include "engine/scene/world_internal.h"

namespace eng {

World* detail::currentWorld = nullptr;
using detail::currentWorld;

namespace {

// Every world alive, oldest first: when the current one goes, the newest left takes over.
std::vector<World*>& AllWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}


}  // namespace

// ---------------------------------------------------------------------------------------------
// Coroutine plumbing

namespace detail {
void ScheduleWait(SequenceState* s, double seconds) { s->world->ScheduleWait(s, seconds); }
void ScheduleNextFrame(SequenceState* s) { s->world->ScheduleNextFrame(s); }
void SetCurrent(SequenceState* s, std::coroutine_handle<> h) {
  if (s) s->current = h;
}
}  // namespace detail

World::World() {
  AllWorlds().push_back(this);
  currentWorld = this;
  active_ = std::make_unique<Scene>("", -1);
  kept_ = std::make_unique<Scene>("(kept across loads)", -1);
  ownStore_ = std::make_unique<PersistentStore>();
  store_ = ownStore_.get();
}

World::~World() {
  // Tear the scenes down with their life steps, so components release what they hold.
  if (active_) UnloadScene(*active_);
  if (kept_) UnloadScene(*kept_);
  for (auto& s : states_)
    if (s->inUse && s->root) s->root.destroy();
  serviceSlots_.clear();
  services_.clear();
  std::erase(AllWorlds(), this);
  if (currentWorld == this) currentWorld = AllWorlds().empty() ? nullptr : AllWorlds().back();
}

World* World::CurrentOrNull() { return currentWorld; }

World& World::Current() {
  if (!currentWorld) RaiseFault("no world is running");
  return *currentWorld;
}

PersistentStore& World::store() { return *store_; }

// ---------------------------------------------------------------------------------------------
// Services

size_t World::NextServiceSlot() {
  static std::atomic<size_t> next{0};  // worlds of other threads number their types too
  return next++;
}

void World::AdoptService(size_t slot, std::type_index type, std::unique_ptr<Service> made) {
  Service* s = made.get();
  services_.emplace(type, std::move(made));
  if (serviceSlots_.size() <= slot) serviceSlots_.resize(slot + 1, nullptr);
  serviceSlots_[slot] = s;
  serviceOrder_.push_back(s);
}

void World::AddResetHook(std::function<void()> hook) { OnRelaunch(std::move(hook)); }
void World::ResetProcessState() { ResetForRelaunch(); }

// ---------------------------------------------------------------------------------------------
// Faults and observers

void World::ReportFault(const Component* c, const char* step, std::string_view what) {
  ++faults_;
  std::string line = "Fault";
  if (c) {
    line += " in " + c->type().name + " on '" + c->object().Path() + "'";
  }
  line += " (";
  line += step;
  line += "): ";
  line += what;
  Log::Error(line);
}

void World::RemoveObserver(WorldObserver* o) { std::erase(observers_, o); }

void World::Notify(std::string_view kind, std::string_view subject, std::string_view detail) {
  for (WorldObserver* o : observers_) o->OnEvent(kind, subject, detail);
}

}  // namespace eng
