/*
 * Records the state of the device and app, traces it, and passes background changes on to
 * components. Reachability, sleep timeout and background state react only to a change, while
 * memory size and opened addresses are traced on every call. Quitting and entering the background
 * also flush the current world's store.
 */
#include "engine/services/app.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/data/store.h"

namespace eng {

const char* ReachabilityName(Reachability r) {
  switch (r) {
    case Reachability::NotReachable: return "NotReachable";
    case Reachability::ViaCarrier: return "ViaCarrier";
    case Reachability::ViaLocalArea: return "ViaLocalArea";
  }
  return "?";
}


void AppServices::SetReachability(Reachability r) {
  if (r == reachability_) return;
  reachability_ = r;
  TraceEvent("app.network", ReachabilityName(r));
}

void AppServices::SetDeviceMemoryMB(int megabytes) {
  deviceMemoryMB_ = megabytes;
  TraceEvent("app.memory", std::to_string(megabytes));
}

void AppServices::SetSleepTimeout(int value) {
  if (value == sleepTimeout_) return;
  sleepTimeout_ = value;
  TraceEvent("app.sleep", value == NeverSleep ? "never" : value == SystemSleepSetting ? "system" : std::to_string(value));
}

void AppServices::Quit() {
  quitRequested_ = true;
  TraceEvent("app.quit", applicationId_);
  // Without a current world the request is still recorded; there is just no store to flush.
  if (World* w = World::CurrentOrNull()) w->store().Flush();
}

void AppServices::OpenAddress(const std::string& url) {
  opened_.push_back(url);
  TraceEvent("app.open", url);
}

void AppServices::SetInBackground(bool background) {
  if (background == inBackground_) return;
  // Set before the handlers run, so one that reads inBackground() sees the new state.
  inBackground_ = background;
  World& w = World::Current();
  TraceEvent(background ? "app.background" : "app.foreground", applicationId_);
  // Handlers may create, destroy or switch components: take the list first, check each again.
  std::vector<Ref<Component>> listeners;
  w.ForEachObject([&](SceneObject& o) {
    if (o.destroyQueued() || !o.ActiveInHierarchy()) return;
    for (const auto& c : o.components())
      if (c->ActiveAndEnabled()) listeners.emplace_back(c.get());
  });
  // Components that a handler creates or enables are not in this list and do not hear this change.
  for (const Ref<Component>& ref : listeners) {
    Component* c = ref.get();
    if (!c || !c->ActiveAndEnabled()) continue;
    w.Guard(c, "app pause", [&] { c->OnAppPause(background); });
  }
  if (background) w.store().Flush();
}

}  // namespace eng
