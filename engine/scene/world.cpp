#include "engine/scene/world.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/physics.h"
#include "engine/data/store.h"

namespace eng {
namespace {

World* g_current = nullptr;

// Every world alive, oldest first: when the current one goes, the newest left takes over.
std::vector<World*>& AllWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// Objects of a subtree in scene order: the object, then each child's subtree.
void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (SceneObject* c : o.children()) CollectSubtree(*c, out);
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
  g_current = this;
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
  services_.clear();
  std::erase(AllWorlds(), this);
  if (g_current == this) g_current = AllWorlds().empty() ? nullptr : AllWorlds().back();
}

World* World::CurrentOrNull() { return g_current; }

World& World::Current() {
  if (!g_current) RaiseFault("no world is running");
  return *g_current;
}

PersistentStore& World::store() { return *store_; }

void World::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }
void World::ResetProcessState() {
  for (auto& h : ResetHooks()) h();
}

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

// ---------------------------------------------------------------------------------------------
// Build list and loads

bool World::AddToBuild(std::string name, std::shared_ptr<SceneSource> source, int index) {
  if (index < 0) {
    index = 0;
    for (const auto& e : build_) index = std::max(index, e.index + 1);
  }
  for (const auto& e : build_) {
    if (e.name == name) {
      Log::Error("Scene '" + name + "' is already in the build list");
      return false;
    }
    if (e.index == index) {
      Log::Error("Build index " + std::to_string(index) + " is already taken by scene '" + e.name + "'");
      return false;
    }
  }
  build_.push_back({std::move(name), index, std::move(source)});
  std::sort(build_.begin(), build_.end(), [](const BuildEntry& a, const BuildEntry& b) { return a.index < b.index; });
  return true;
}

const BuildEntry* World::FindBuildEntry(std::string_view name) const {
  for (const auto& e : build_)
    if (e.name == name) return &e;
  return nullptr;
}

const BuildEntry* World::FindBuildEntry(int index) const {
  for (const auto& e : build_)
    if (e.index == index) return &e;
  return nullptr;
}

void World::ClearBuild() { build_.clear(); }

bool World::Launch() {
  if (build_.empty()) {
    Log::Error("The build list is empty: nothing to launch");
    return false;
  }
  return PerformLoad(build_.front());
}

void World::LoadScene(std::string_view name) {
  const BuildEntry* e = FindBuildEntry(name);
  if (!e) {
    Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not in the build list");
    return;
  }
  RequestLoad(e, false, nullptr);
}

void World::LoadScene(int buildIndex) {
  const BuildEntry* e = FindBuildEntry(buildIndex);
  if (!e) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded: it is not in the build list");
    return;
  }
  RequestLoad(e, false, nullptr);
}

std::shared_ptr<LoadProgress> World::LoadSceneInBackground(std::string_view name) {
  auto progress = std::make_shared<LoadProgress>();
  progress->scene = std::string(name);
  const BuildEntry* e = FindBuildEntry(name);
  if (!e) {
    Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not in the build list");
    progress->replaced = true;
    return progress;
  }
  RequestLoad(e, true, progress);
  return progress;
}

std::shared_ptr<LoadProgress> World::LoadSceneInBackground(int buildIndex) {
  const BuildEntry* e = FindBuildEntry(buildIndex);
  if (!e) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded: it is not in the build list");
    auto p = std::make_shared<LoadProgress>();
    p->replaced = true;
    return p;
  }
  return LoadSceneInBackground(e->name);
}

void World::RequestLoad(const BuildEntry* entry, bool background, std::shared_ptr<LoadProgress> progress) {
  if (pending_) {
    Log::Info("Scene load of '" + pending_->entry->name + "' replaced by '" + entry->name + "'");
    if (pending_->progress) pending_->progress->replaced = true;
  }
  pending_ = PendingLoad{entry, background, background ? kBackgroundLoadFrames : 0, std::move(progress)};
  if (observed()) Notify("scene.load", entry->name, background ? "background" : "now");
}

bool World::LoadSceneNow(std::string_view name) {
  const BuildEntry* e = FindBuildEntry(name);
  if (!e) {
    Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not in the build list");
    return false;
  }
  pending_.reset();
  return PerformLoad(*e);
}

bool World::PerformLoad(const BuildEntry& entry) {
  UnloadScene(*active_);
  auto scene = std::make_unique<Scene>(entry.name, entry.index);
  building_ = scene.get();
  bool ok = false;
  try {
    ok = entry.source && entry.source->Instantiate(*this, *scene);
  } catch (const std::exception& e) {
    Log::Error("Scene '" + entry.name + "' failed to load: " + e.what());
    ok = false;
  }
  building_ = nullptr;
  if (!ok) {
    // Nothing of a half-built scene comes to life.
    for (auto& o : scene->objects_) o->Invalidate();
    active_ = std::make_unique<Scene>(entry.name, entry.index);
    Log::Error("Scene '" + entry.name + "' could not be built");
    return false;
  }
  active_ = std::move(scene);
  if (sceneBuilt_) {
    building_ = active_.get();  // what the hook changes comes to life with the scene
    sceneBuilt_(*active_);
    building_ = nullptr;
  }
  std::vector<SceneObject*> order;
  for (auto& o : active_->objects_)
    if (!o->parent_) CollectSubtree(*o, order);
  BringToLife(order);
  for (Service* s : serviceOrder_) s->SceneLoaded(*this, *active_);
  if (observed()) Notify("scene.loaded", entry.name, std::to_string(entry.index));
  return true;
}

void World::UnloadScene(Scene& scene) {
  // Life steps first (every component sees a whole scene), then memory. The scene is dying:
  // whatever those steps add to it comes to no life of its own and goes with it.
  scene.dying_ = true;
  std::vector<SceneObject*> order;
  for (auto& o : scene.objects_)
    if (!o->parent_ || o->parent_->scene_ != &scene) CollectSubtree(*o, order);
  for (SceneObject* o : order) o->activeInHierarchy_ = false;
  for (SceneObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) TearDown(*o->components_[i]);
  for (auto& o : scene.objects_) {
    o->activeInHierarchy_ = false;
    o->Invalidate();
  }
  std::erase_if(destroyObjects_, [&](SceneObject* o) { return o->scene_ == &scene; });
  std::erase_if(destroyComponents_, [&](Component* c) { return c->object_->scene_ == &scene; });
  scene.objects_.clear();
  scene.dying_ = false;
}

void World::BringToLife(const std::vector<SceneObject*>& objects) {
  // Every creation and enable step of the load, in scene order, before any first-frame step.
  for (SceneObject* o : objects) {
    o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    if (!o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.created_) {
        c.created_ = true;
        Guard(&c, "creation step", [&] { c.OnCreate(); });
      }
      if (c.enabled_ && o->activeInHierarchy_ && !c.live_) EnableStep(c);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  Scene* scene = parent ? parent->scene_ : (building_ ? building_ : active_.get());
  auto obj = std::make_unique<SceneObject>(*this, scene, std::move(name));
  SceneObject& ref = *obj;
  scene->objects_.push_back(std::move(obj));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  if (scene != building_ && !scene->dying_) {
    ref.activeInHierarchy_ = ref.activeSelf_ && (!parent || parent->activeInHierarchy_);
  }
  return ref;
}

Component& World::AddComponent(SceneObject& o, const ComponentType& type) {
  if (!type.create) RaiseFault("component type " + type.name + " cannot be created");
  std::unique_ptr<Component> made = type.create();
  made->object_ = &o;
  made->destroyQueued_ = o.destroyQueued_;  // added to an object on its way out: goes with it
  Component& c = *made;
  o.components_.push_back(std::move(made));
  // During a scene build the world brings everything to life after the build; otherwise now.
  if (o.scene_ != building_ && o.activeInHierarchy_) {
    c.created_ = true;
    Guard(&c, "creation step", [&] { c.OnCreate(); });
    if (c.enabled_ && o.activeInHierarchy_ && !c.live_) EnableStep(c);
  }
  return c;
}

void World::Destroy(SceneObject& object) {
  if (object.destroyQueued_) return;
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) {
    o->destroyQueued_ = true;
    for (auto& c : o->components_) c->destroyQueued_ = true;  // they go with their object
  }
  destroyObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  destroyComponents_.push_back(&component);
}

void World::KeepAcrossLoads(SceneObject& object) {
  if (object.parent_) {
    Log::Warning("Only a root object can be kept across loads; keeping '" + object.Path() + "' with its root");
    KeepAcrossLoads(*object.parent_);
    return;
  }
  MoveToScene(object, *kept_);
}

void World::MoveToScene(SceneObject& object, Scene& to) {
  Scene* from = object.scene_;
  if (from == &to) return;
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) {
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(), [&](auto& p) { return p.get() == o; });
    if (it == from->objects_.end()) continue;
    to.objects_.push_back(std::move(*it));
    from->objects_.erase(it);
    o->scene_ = &to;
  }
}

void World::ForEachScene(const std::function<void(const Scene&)>& fn) const {
  fn(*active_);
  fn(*kept_);
}

void World::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  ForEachScene([&](const Scene& s) {
    for (const auto& o : s.objects()) fn(*o);
  });
}

SceneObject* World::FindObject(std::string_view nameOrPath, bool includeInactive) const {
  SceneObject* found = nullptr;
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  ForEachScene([&](const Scene& s) {
    for (const auto& o : s.objects()) {
      if (found) return;
      if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (isPath ? o->Path() == nameOrPath : o->name() == nameOrPath) found = o.get();
    }
  });
  return found;
}

Component* World::FindComponentOfType(const ComponentType& type, bool includeInactive) const {
  Component* found = nullptr;
  ForEachScene([&](const Scene& s) {
    for (const auto& o : s.objects()) {
      if (found) return;
      if (o->destroyQueued_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (const auto& c : o->components())
        if (!c->destroyQueued_ && type.isInstance && type.isInstance(c.get())) {
          found = c.get();
          break;
        }
    }
  });
  return found;
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_)
    if (!o->parent() || o->parent()->scene() != this) roots.push_back(o.get());
  return roots;
}

// ---------------------------------------------------------------------------------------------
// Activation and enabling

void World::SetActive(SceneObject& o, bool on) {
  if (o.activeSelf_ == on) return;
  o.activeSelf_ = on;
  HierarchyChanged(o);
}

void World::HierarchyChanged(SceneObject& o) {
  if (o.scene_ == building_) return;  // comes to life with its scene
  const bool should = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
  if (should && !o.activeInHierarchy_) Activate(o);
  if (!should && o.activeInHierarchy_) Deactivate(o);
}

void World::Activate(SceneObject& o) {
  if (observed()) Notify("object.active", o.Path(), "true");
  // o was inactive in the hierarchy, so was everything below it; parents come before children.
  std::vector<SceneObject*> subtree;
  CollectSubtree(o, subtree);
  for (SceneObject* s : subtree)
    s->activeInHierarchy_ = s->activeSelf_ && (s == &o || s->parent_->activeInHierarchy_);
  for (SceneObject* s : subtree) {
    for (size_t i = 0; i < s->components_.size() && s->activeInHierarchy_; ++i) {
      Component& c = *s->components_[i];
      if (c.destroyQueued_) continue;
      if (!c.created_) {
        c.created_ = true;
        Guard(&c, "creation step", [&] { c.OnCreate(); });
      }
      if (c.enabled_ && s->activeInHierarchy_ && !c.live_) EnableStep(c);
    }
  }
}

void World::Deactivate(SceneObject& o) {
  if (observed()) Notify("object.active", o.Path(), "false");
  std::vector<SceneObject*> subtree;
  CollectSubtree(o, subtree);
  for (SceneObject* s : subtree) {
    if (!s->activeInHierarchy_) continue;
    s->activeInHierarchy_ = false;
    for (size_t i = 0; i < s->components_.size(); ++i) {
      Component& c = *s->components_[i];
      if (c.live_) DisableStep(c);
      EndSequencesOf(c);
    }
  }
}

void World::SetEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  if (!c.object_->activeInHierarchy_ || c.object_->scene_ == building_) return;
  if (on && !c.live_) EnableStep(c);
  if (!on && c.live_) DisableStep(c);
}

void World::EnableStep(Component& c) {
  c.live_ = true;
  Enlist(c);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    firstFrame_.push_back(&c);
  }
  Guard(&c, "enable step", [&] { c.OnEnable(); });
}

void World::DisableStep(Component& c) {
  c.live_ = false;
  Delist(c);
  Guard(&c, "disable step", [&] { c.OnDisable(); });
}

void World::Enlist(Component& c) {
  const uint32_t hooks = c.type().hooks;
  auto add = [&](std::vector<Component*>& list, int slot) {
    c.slots_[slot] = static_cast<int32_t>(list.size());
    list.push_back(&c);
  };
  if (hooks & kHookFrame) add(frameList_, 0);
  if (hooks & kHookLate) add(lateList_, 1);
  if (hooks & kHookPhysics) add(physicsList_, 2);
}

void World::Delist(Component& c) {
  std::vector<Component*>* lists[3] = {&frameList_, &lateList_, &physicsList_};
  for (int i = 0; i < 3; ++i) {
    if (c.slots_[i] >= 0) {
      (*lists[i])[static_cast<size_t>(c.slots_[i])] = nullptr;
      c.slots_[i] = -1;
      listHoles_ = true;
    }
  }
}

void World::TearDown(Component& c) {
  if (c.live_) DisableStep(c);
  EndSequencesOf(c);
  if (c.created_) Guard(&c, "destroy step", [&] { c.OnDestroy(); });
  c.created_ = false;
  c.startQueued_ = false;
  std::erase(firstFrame_, &c);
  c.Invalidate();
}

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
    SequenceState* next = s->next;
    if (all || s->name == name) {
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
  while (!waits_.empty() && waits_.front().time <= now) {
    std::pop_heap(waits_.begin(), waits_.end(), DueLater{});
    Due d = waits_.back();
    waits_.pop_back();
    if (!d.state->inUse || d.state->generation != d.generation || d.state->stopRequested) continue;
    if (d.frame == clock_.frame) {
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
  calls_.push_back({clock_.gameTime + std::max(0.0, seconds), order_++, Ref<Component>(owner), std::string(operation)});
  std::push_heap(calls_.begin(), calls_.end(), CallLaterCmp{});
}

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
    DelayedCall call = std::move(calls_.back());
    calls_.pop_back();
    Component* c = call.owner.get();
    if (call.cancelled || !c || c->destroyQueued_) continue;
    c->Invoke(call.operation);
  }
}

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
  if (steps == clock_.maxPhysicsSteps) clock_.physicsDue = std::min(clock_.physicsDue, Clock::kPhysicsStep);
}

void World::Frame(double realSeconds) {
  if (!(realSeconds >= 0.0)) realSeconds = 0.0;
  World* outer = g_current;
  g_current = this;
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
  g_current = outer ? outer : this;
}

void World::EndFrame() {
  // Destroyed components and objects: life steps, then memory.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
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
      if (o->parent_) std::erase(o->parent_->children_, o);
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
      if (p.progress) p.progress->progress = 0.9f * (1.0f - float(p.framesLeft) / kBackgroundLoadFrames);
      if (p.framesLeft > 0) return;
    }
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
