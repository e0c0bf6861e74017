#include "app/harness/session.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/harness/autopilot.h"
#include "app/harness/picture.h"
#include "engine/services/app.h"
#include "engine/inspect/field_path.h"
#include "state/statics.h"

namespace app {

namespace {
std::optional<AutopilotFactory>& AutopilotSlot() {
  static std::optional<AutopilotFactory> slot;
  return slot;
}

void AddStateFallbacks() {
  static bool done = false;
  if (done) return;
  done = true;
  // Known by name before their classes register them.
  eng::AddFallbackStatic("LevelSelection", "LevelNo", &eng::DescOf<int>(), &statics::LevelNo);
  eng::AddFallbackStatic("Main_Menu", "textureIndex", &eng::DescOf<int>(), &statics::textureIndex);
  eng::AddFallbackStatic("Main_Menu", "Rimindex", &eng::DescOf<int>(), &statics::rimIndex);
}

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void RegisterAutopilot(AutopilotFactory factory) { AutopilotSlot() = std::move(factory); }
const AutopilotFactory* RegisteredAutopilot() { return AutopilotSlot() ? &*AutopilotSlot() : nullptr; }

Session::Session(Options options) : options_(std::move(options)) {
  if (options_.fps <= 0) options_.fps = 60;
  if (options_.scenesDir.empty()) options_.scenesDir = FindScenesDir();
  AddStateFallbacks();
  statics::ResetStatics();  // a new process, as far as the game can tell
  world_ = std::make_unique<eng::World>();
  capture_ = std::make_shared<eng::CaptureSink>();
  eng::Log::AddSink(capture_);
  stderr_ = std::make_shared<eng::StderrSink>(eng::LogLevel::Warning);
  eng::Log::AddSink(stderr_);
  world_->AddObserver(this);
}

Session::~Session() {
  WriteRunPictures(*this);
  autopilot_.reset();
  if (trace_) world_->RemoveObserver(trace_.get());
  world_->RemoveObserver(this);
  // The scenes go first: what their OnDisable and OnDestroy write to the store is flushed, and
  // what they log (faults too) still reaches stderr and the trace.
  world_.reset();
  if (trace_) trace_->Watch(nullptr);  // its clock stays at the last frame
  Flush();
  store_.SetObserver(nullptr);
  eng::Log::RemoveSink(capture_);
  eng::Log::RemoveSink(stderr_);
  trace_.reset();
}

bool Session::Open(std::string& error) {
  if (opened_) return true;
  eng::LoadErrors errors;
  folder_ = eng::SceneFolder::Load(options_.scenesDir, errors);
  if (errors.empty()) folder_.AddTo(*world_, errors);
  if (!errors.empty()) {
    error = eng::ToString(errors);
    return false;
  }
  if (!options_.traceFile.empty()) {
    trace_ = std::make_unique<Trace>();
    if (!trace_->Open(options_.traceFile, options_.fps, error)) {
      trace_.reset();
      return false;
    }
    trace_->Watch(world_.get());
    world_->AddObserver(trace_.get());
    eng::Log::AddSink(trace_->logSink());
  }
  store_ = eng::PersistentStore::Open(options_.storeFile(), options_.fresh);
  if (trace_) {
    Trace* t = trace_.get();
    store_.SetObserver([t](std::string_view event, std::string_view key, std::string_view value) {
      t->OnEvent(std::string("store.") + std::string(event), key, value);
    });
  }
  world_->AttachStore(&store_);
  opened_ = true;
  return true;
}

bool Session::EnsureLaunched() {
  if (launched_) return true;
  if (!opened_) {
    std::string error;
    if (!Open(error)) {
      eng::Log::Error(error);
      return false;
    }
  }
  launched_ = world_->Launch();
  return launched_;
}

void Session::Frames(long long n) {
  const double dt = frameSeconds();
  for (long long k = 0; k < n && !quitting(); ++k) {
    if (options_.realtime) {
      if (realStart_ < 0) realStart_ = Now() - paced_ * dt;
      const double due = realStart_ + static_cast<double>(paced_) * dt;
      const double wait = due - Now();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    ++paced_;
    world_->Frame(dt);
    if (trace_) trace_->Flush();
  }
}

void Session::Wait(double seconds) {
  if (!(seconds > 0)) return;
  Frames(std::llround(seconds * options_.fps));
}

void Session::OpenWindow() {
  capture_->Clear();
  events_.clear();
}

bool Session::quitting() const {
  return world_->service<eng::AppServices>().quitRequested();
}

void Session::Flush() {
  if (opened_) store_.Flush();
  if (trace_) trace_->Flush();
}

Autopilot* Session::autopilot() {
  if (!autopilot_)
    if (const AutopilotFactory* f = RegisteredAutopilot()) autopilot_ = (*f)();
  return autopilot_.get();
}

void Session::OnEvent(std::string_view kind, std::string_view subject, std::string_view detail) {
  // Only what the expects ask about; the trace keeps everything.
  if (kind.rfind("audio.", 0) != 0 && kind.rfind("scene.", 0) != 0) return;
  events_.push_back({std::string(kind), std::string(subject), std::string(detail)});
}

}  // namespace app
