#include "engine/scene/world.h"

// The build list and scene changes: loads now, at the end of the frame and in the background;
// a new scene brought to life, an old one torn down.

#include <algorithm>

#include "engine/scene/world_internal.h"

namespace eng {

using detail::CollectSubtree;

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

namespace {
// A scene whose data cannot be had (a scene file with errors, read at its first load) is refused
// as a scene missing from the build list is: the current scene stays.
bool SourceReady(const BuildEntry& e) {
  if (!e.source || e.source->Ready()) return true;
  Log::Error("Scene '" + e.name + "' cannot be loaded: its scene file has errors (above)");
  return false;
}
}  // namespace

bool World::Launch() {
  if (build_.empty()) {
    Log::Error("The build list is empty: nothing to launch");
    return false;
  }
  if (!SourceReady(build_.front())) return false;
  return PerformLoad(build_.front());
}

void World::LoadScene(std::string_view name) {
  const BuildEntry* e = FindBuildEntry(name);
  if (!e) {
    Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not in the build list");
    return;
  }
  if (!SourceReady(*e)) return;
  RequestLoad(e, false, nullptr);
}

void World::LoadScene(int buildIndex) {
  const BuildEntry* e = FindBuildEntry(buildIndex);
  if (!e) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " cannot be loaded: it is not in the build list");
    return;
  }
  if (!SourceReady(*e)) return;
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
  if (!SourceReady(*e)) {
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
  if (!SourceReady(*e)) return false;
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
    o->activeInHierarchy_ = detail::ActiveUnderParent(*o);
    if (!o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) ComeToLife(*o->components_[i]);
  }
}

}  // namespace eng
