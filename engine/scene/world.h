#pragma once
// The world: the running app's scenes, clock, frame loop, timed sequences and services.
//
// One world runs at a time (World::Current()); it is driven from outside, one Frame(dt) call per
// frame, so a test or the program decides how time passes. A frame runs, in this order:
//   1. the clock advances: delta = min(real dt, maxDelta) * timeScale;
//   2. OnFirstFrame of every component enabled since the last frame;
//   3. fixed physics steps, 0.02 game seconds each, as many as the game time allows (at most
//      maxPhysicsSteps): OnPhysicsStep, rigid bodies move, trigger contacts are reported;
//   4. OnFrame;
//   5. timed sequences that are due (seconds waits, then one-frame waits), then delayed calls;
//   6. OnLateFrame;
//   7. end of frame: destroyed objects and components go, a requested scene load takes effect.
// Faults raised by any step end that step only; they are logged as
// "Fault in <Type> on '<object path>' (<step>): <what>".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/scene/contact_index.h"

namespace eng {

class World;
class PersistentStore;
class TriggerVolume;
class RigidBody;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // Every object of the scene in creation order (parents before children for loaded files).
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  std::vector<SceneObject*> Roots() const;

 private:
  friend class World;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  bool dying_ = false;  // being unloaded: nothing added to it comes to life
};

// Something that fills a new scene with its objects: a scene file, or code in tests. It only
// creates objects and components and sets their fields; the world runs the life steps after.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // False (having logged why) when the scene's data cannot be had: the load is refused, as for
  // a scene not in the build list. Asked before every load.
  virtual bool Ready() { return true; }
  // Returns false (having logged why) when the scene cannot be built.
  virtual bool Instantiate(World& world, Scene& scene) = 0;
};

class FunctionSceneSource : public SceneSource {
 public:
  explicit FunctionSceneSource(std::function<void(World&, Scene&)> fill) : fill_(std::move(fill)) {}
  bool Instantiate(World& world, Scene& scene) override {
    fill_(world, scene);
    return true;
  }

 private:
  std::function<void(World&, Scene&)> fill_;
};

struct BuildEntry {
  std::string name;
  int index;
  std::shared_ptr<SceneSource> source;
};

// A background load: done once the new scene is in place.
struct LoadProgress {
  std::string scene;
  float progress = 0.0f;
  bool done = false;
  bool replaced = false;  // a later load request took its place
};

struct Clock {
  double gameTime = 0;      // seconds of game time since launch
  double realTime = 0;      // seconds of real time since launch
  float delta = 0;          // this frame, game seconds
  float realDelta = 0;      // this frame, real seconds (uncapped)
  float timeScale = 1;
  float maxDelta = 1.0f / 3.0f;
  uint64_t frame = 0;
  static constexpr double kPhysicsStep = 0.02;
  int maxPhysicsSteps = 8;
  double physicsDue = 0;  // game time owed to the physics
  bool inPhysicsStep = false;
};

// A long-lived part of the engine (audio, input, app services ...), one per type, made on first
// use. It can take part in every frame.
class Service {
 public:
  virtual ~Service() = default;
  virtual void BeginFrame(World&) {}  // before the first-frame steps
  virtual void EndFrame(World&) {}    // after the late steps
  virtual void SceneLoaded(World&, Scene&) {}
};

// Observes what a player or QA could see change (the program's trace).
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void OnEvent(std::string_view kind, std::string_view subject, std::string_view detail) = 0;
};

// Hears every timed sequence begin and end, whatever ends it (its last line, a stop by name,
// deactivation, destruction, a fault): the program's timeline trace. `id` is unique per run of a
// sequence in this world. Costs one pointer test per start and end while none listens.
class SequenceObserver {
 public:
  virtual ~SequenceObserver() = default;
  virtual void OnSequenceStart(const Component& owner, std::string_view name, uint64_t id) = 0;
  virtual void OnSequenceEnd(const Component& owner, std::string_view name, uint64_t id) = 0;
};

struct SequenceState {
  TimedSequence::Handle root;
  std::coroutine_handle<> current;
  Component* owner = nullptr;
  std::string name;
  uint32_t generation = 0;
  uint64_t id = 0;
  bool inUse = false;
  bool running = false;
  bool stopRequested = false;
  SequenceState* prev = nullptr;  // the owner's list
  SequenceState* next = nullptr;
  World* world = nullptr;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* CurrentOrNull();
  static World& Current();  // faults when no world runs

  // ---- Build list and scene loads
  // Adds a scene to the build; index -1 takes the next free index. Returns false on a
  // duplicate name or index (logged).
  bool AddToBuild(std::string name, std::shared_ptr<SceneSource> source, int index = -1);
  const std::vector<BuildEntry>& buildList() const { return build_; }
  const BuildEntry* FindBuildEntry(std::string_view name) const;
  const BuildEntry* FindBuildEntry(int index) const;
  void ClearBuild();

  // Launch: loads the first scene of the build at once.
  bool Launch();
  // Loads at the end of this frame, replacing the current scene. An unknown scene is a logged
  // error. A later request in the same frame replaces an earlier one.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Loads over a few frames; the progress is done once the scene is in place.
  std::shared_ptr<LoadProgress> LoadSceneInBackground(std::string_view name);
  std::shared_ptr<LoadProgress> LoadSceneInBackground(int buildIndex);
  // Replaces the current scene right now (launch, tests). Returns false when it cannot.
  bool LoadSceneNow(std::string_view name);
  static constexpr int kBackgroundLoadFrames = 3;

  // Runs at every load once the new scene's objects and fields are in place, before any of them
  // comes to life (the program's presets write into it then). Null: none.
  void SetSceneBuiltHook(std::function<void(Scene&)> hook) { sceneBuilt_ = std::move(hook); }

  Scene& activeScene() { return *active_; }
  const Scene& activeScene() const { return *active_; }
  bool loadPending() const { return pending_.has_value(); }

  // ---- Objects
  // A new object in the active scene (or the scene being built), under `parent` if given.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Destroyed at the end of the frame: life steps run then, handles report absent after.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // The object (a root, with its children) leaves its scene and survives every later load.
  void KeepAcrossLoads(SceneObject& object);
  // Moves an object and everything below it into another scene (reparenting across scenes).
  void MoveToScene(SceneObject& object, Scene& to);

  // By name ("Panel") or path ("Canvas/Panel"), over the active scene and the kept objects.
  SceneObject* FindObject(std::string_view nameOrPath, bool includeInactive = true) const;
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachScene([&](const Scene& s) {
      for (const auto& o : s.objects()) {
        if (found) return;
        if (o->destroyQueued() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        found = o->Get<T>();
      }
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachScene([&](const Scene& s) {
      for (const auto& o : s.objects()) {
        if (o->destroyQueued() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        for (const auto& c : o->components())
          if (T* t = As<T>(c.get())) out.push_back(t);
      }
    });
    return out;
  }
  Component* FindComponentOfType(const ComponentType& type, bool includeInactive = false) const;

  // ---- Frames and time
  void Frame(double realSeconds);
  // Runs frames of `dt` real seconds until `seconds` of real time have passed.
  void RunFor(double seconds, double dt = 1.0 / 60.0);
  const Clock& clock() const { return clock_; }
  double gameTime() const { return clock_.gameTime; }
  float deltaTime() const { return clock_.delta; }
  float timeScale() const { return clock_.timeScale; }
  void SetTimeScale(float scale);
  void SetMaxDelta(float seconds) { clock_.maxDelta = seconds; }

  // ---- Faults
  // Runs fn; a Fault (or any exception) is logged against the component and swallowed.
  template <class F>
  bool Guard(const Component* c, const char* step, F&& fn) {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      ReportFault(c, step, e.what());
      return false;
    }
  }
  void ReportFault(const Component* c, const char* step, std::string_view what);
  uint64_t faultCount() const { return faults_; }

  // ---- Services
  // Each service type has a fixed slot, numbered on its first use in the process, so a look-up
  // is an index rather than a hash.
  template <class S>
  S& service() {
    const size_t slot = ServiceSlot<S>();
    if (slot < serviceSlots_.size() && serviceSlots_[slot]) return static_cast<S&>(*serviceSlots_[slot]);
    auto made = std::make_unique<S>();
    S& ref = *made;
    AdoptService(slot, typeid(S), std::move(made));
    return ref;
  }

  // The persistent store. The world owns an empty in-memory one until the app attaches its own.
  PersistentStore& store();
  void AttachStore(PersistentStore* store) { store_ = store; }

  // ---- Observers (trace)
  void AddObserver(WorldObserver* o) { observers_.push_back(o); }
  void RemoveObserver(WorldObserver* o);
  bool observed() const { return !observers_.empty(); }
  void Notify(std::string_view kind, std::string_view subject, std::string_view detail = {});
  // One listener at a time; null to stop.
  void SetSequenceObserver(SequenceObserver* o) { sequenceObserver_ = o; }

  // ---- Trigger volumes and rigid bodies register themselves while active and enabled.
  void AddVolume(TriggerVolume* v);
  void RemoveVolume(TriggerVolume* v);
  void AddBody(RigidBody* b);
  void RemoveBody(RigidBody* b);
  void CompactPhysicsLists();
  // The contact check's view of the scene: an object with volumes on it or below moved; a body
  // was created or destroyed; a script wrote fields (engine/scene/physics.cpp).
  void VolumesMoved(SceneObject& o);
  void BodyCreated(RigidBody* b);
  void BodyDestroyed(RigidBody* b);
  void FieldsWritten() { contactIndex_.rebuild = true; }
  void MarkVolume(TriggerVolume* v);  // a reshaped volume: the next step tests it again

  // ---- Used by components and sequences (not by game code directly)
  void StartSequence(Component& owner, TimedSequence sequence, std::string_view name);
  void StopSequences(Component& owner, std::string_view name, bool all);
  int CountSequences(const Component& owner, std::string_view name, bool all) const;
  void ScheduleWait(SequenceState* s, double seconds);
  void ScheduleNextFrame(SequenceState* s);
  void CallLater(Component& owner, std::string_view operation, double seconds);
  void CancelCall(Component& owner, std::string_view operation);
  bool CallPending(const Component& owner, std::string_view operation) const;
  size_t waitingSequences() const { return waits_.size() + frameWaits_.size(); }
  void SetEnabled(Component& c, bool on);
  void SetActive(SceneObject& o, bool on);
  void HierarchyChanged(SceneObject& o);  // after a change of parent
  Component& AddComponent(SceneObject& o, const ComponentType& type);
  // The same as eng::OnRelaunch and eng::ResetForRelaunch (engine/core/relaunch.h).
  static void AddResetHook(std::function<void()> hook);
  static void ResetProcessState();

 private:
  struct Due {
    double time;
    uint64_t order;
    SequenceState* state;
    uint32_t generation;
    uint64_t frame;  // registered in this frame: not resumed before the next one
  };
  struct DueLater {
    bool operator()(const Due& a, const Due& b) const {
      return a.time != b.time ? a.time > b.time : a.order > b.order;
    }
  };
  struct FrameWait {
    SequenceState* state;
    uint32_t generation;
    uint64_t frame;  // begun in this frame: resumed in the next
  };
  struct DelayedCall {
    double time;
    uint64_t order;
    Ref<Component> owner;
    std::string operation;
    bool cancelled = false;
  };
  struct PendingLoad {
    const BuildEntry* entry;
    bool background;
    int framesLeft;
    std::shared_ptr<LoadProgress> progress;
  };

  static size_t NextServiceSlot();
  template <class S>
  static size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }
  void AdoptService(size_t slot, std::type_index type, std::unique_ptr<Service> made);
  void ForEachScene(const std::function<void(const Scene&)>& fn) const;
  void RequestLoad(const BuildEntry* entry, bool background, std::shared_ptr<LoadProgress> progress);
  bool PerformLoad(const BuildEntry& entry);
  void UnloadScene(Scene& scene);
  void BringToLife(const std::vector<SceneObject*>& objects);
  void ComeToLife(Component& c);
  void Activate(SceneObject& o);
  void Deactivate(SceneObject& o);
  void EnableStep(Component& c);
  void DisableStep(Component& c);
  void EndSequencesOf(Component& c);
  void Enlist(Component& c);
  void Delist(Component& c);
  void RunFirstFrameSteps();
  void RunPhysics();
  void DetectContacts();
  void DetectAllContacts();
  bool DetectMovedContacts();
  void DeliverContacts();
  void ResumeDue();
  void Resume(SequenceState* s);
  void RunDelayedCalls();
  void EndFrame();
  void TearDown(Component& c);
  void FreeState(SequenceState* s);
  SequenceState* NewState();
  template <uint32_t Bit>
  void Dispatch(std::vector<Component*>& list, const char* step);

  Clock clock_;
  std::vector<BuildEntry> build_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;      // objects that survive loads
  Scene* building_ = nullptr;        // the scene being filled by a source
  std::optional<PendingLoad> pending_;

  std::vector<Component*> frameList_, lateList_, physicsList_;
  bool listHoles_ = false;
  std::vector<Component*> firstFrame_;
  std::vector<Component*> destroyComponents_;
  std::vector<SceneObject*> destroyObjects_;

  std::vector<Due> waits_;  // a heap
  std::vector<FrameWait> frameWaits_, frameWaitsNow_;
  std::vector<Due> deferred_;
  std::vector<std::unique_ptr<SequenceState>> states_;
  std::vector<SequenceState*> freeStates_;
  uint64_t order_ = 0;
  std::vector<DelayedCall> calls_;  // a heap

  std::vector<TriggerVolume*> volumes_;
  std::vector<RigidBody*> bodies_;
  struct ContactPair {
    Ref<TriggerVolume> a, b;
    uint64_t key;
    bool seen;
  };
  std::vector<ContactPair> contacts_;
  int sweepAxis_ = 0;
  ContactIndex contactIndex_;

  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;  // owns them
  std::vector<Service*> serviceSlots_;  // by ServiceSlot<S>(), null where none is made yet
  std::vector<Service*> serviceOrder_;
  std::unique_ptr<PersistentStore> ownStore_;
  PersistentStore* store_ = nullptr;
  std::vector<WorldObserver*> observers_;
  SequenceObserver* sequenceObserver_ = nullptr;
  uint64_t sequenceIds_ = 0;
  std::function<void(Scene&)> sceneBuilt_;
  uint64_t faults_ = 0;
};

// Shorthands for game code, on the current world.
inline World& TheWorld() { return World::Current(); }
inline float DeltaTime() { return World::Current().deltaTime(); }
inline double GameTime() { return World::Current().gameTime(); }
inline float TimeScale() { return World::Current().timeScale(); }
inline void SetTimeScale(float s) { World::Current().SetTimeScale(s); }
// Tells the current world's observers (the trace), if a world runs and anyone listens.
inline void TraceEvent(std::string_view kind, std::string_view subject, std::string_view detail = {}) {
  World* w = World::CurrentOrNull();
  if (w && w->observed()) w->Notify(kind, subject, detail);
}

}  // namespace eng
