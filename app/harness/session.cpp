/*
 * Owns one run of the game: the world, the save store, the log sinks, the trace and the presets.
 * Open checks the options and builds what the run needs, EnsureLaunched starts the game, Frames
 * and Wait move time on, and Finish takes it all down, from the destructor at the latest. Relaunch
 * swaps in a new world but keeps the trace and the device settings. In both teardowns the
 * observers, autopilot and extras go before the world, and the store is flushed after it.
 */
#include "app/harness/session.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <cmath>
#include <thread>
#include <utility>

#include "app/harness/autopilot.h"
#include "app/harness/picture.h"
#include "engine/core/printable.h"
#include "engine/inspect/field_path.h"
#include "engine/services/app.h"
#include "stand_ins/ad_network.h"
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

// A steady clock, so a change of the system time cannot upset the pacing in Frames.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void RegisterAutopilot(AutopilotFactory factory) { AutopilotSlot() = std::move(factory); }
const AutopilotFactory* RegisteredAutopilot() { return AutopilotSlot() ? &*AutopilotSlot() : nullptr; }

Session::Session(Options options) : options_(std::move(options)) {
  if (options_.fps <= 0) options_.fps = 60;
  AddStateFallbacks();
  statics::ResetStatics();  // a new process, as far as the game can tell
  world_ = std::make_unique<eng::World>();
  capture_ = std::make_shared<eng::CaptureSink>();
  eng::Log::AddSink(capture_);
  stderr_ = std::make_shared<eng::StderrSink>(eng::LogLevel::Warning);
  eng::Log::AddSink(stderr_);
  world_->AddObserver(this);
  world_->SetSceneBuiltHook([this](eng::Scene& scene) { ApplyPresets(scene); });
}

// Finish does nothing on a second call, so it may be called earlier. A caller that wants to hear
// of a failed save must do that, as the message is dropped here.
Session::~Session() {
  std::string ignored;
  Finish(ignored);
}

bool Session::Finish(std::string& problem) {
  if (finished_) return true;
  finished_ = true;
  WriteRunPictures(*this);
  autopilot_.reset();
  extras_.reset();
  if (trace_) world_->RemoveObserver(trace_.get());
  // Taken off before the world goes, so the scenes' last events do not come back to a session that
  // is half closed.
  world_->RemoveObserver(this);
  // The scenes go first: what their OnDisable and OnDestroy write to the store is flushed, and
  // what they log (faults too) still reaches stderr and the trace.
  world_.reset();
  app_ = nullptr;
  if (trace_) trace_->Watch(nullptr);  // its clock stays at the last frame
  // Sets storeSaved_ for the test below, and must follow world_.reset() to include the scenes'
  // last writes.
  Flush();
  store_.SetObserver(nullptr);
  eng::Log::RemoveSink(capture_);
  eng::Log::RemoveSink(stderr_);
  bool ok = true;
  if (opened_ && !storeSaved_) {
    problem = "roadhaul: the game was not saved: the store '" + eng::Printable(store_.path().string()) +
              "' could not be written (the reason is above); what this run changed is lost";
    ok = false;
  }
  if (trace_) {
    // Close() stands before ok, so the trace is closed even when the store has already failed; the
    // store's message is then the one reported.
    if (!trace_->Close() && ok) {
      problem = "roadhaul: the trace is incomplete: " + trace_->error();
      ok = false;
    }
  }
  trace_.reset();
  return ok;
}

// A code that is already set wins: a refused scene file turns 0 into 1, and kExitNotSaved is
// returned only when the code is still 0 after that.
int FinishRun(Session& session, int code, std::ostream& err) {
  if (code == 0 && session.scenes().AnyRefused()) code = 1;  // a scene file had errors (logged at its load)
  std::string problem;
  if (session.Finish(problem)) return code;
  err << problem << "\n";
  return code == 0 ? kExitNotSaved : code;
}

// opened_ is set only at the very end, so after a failed Open, Flush skips the store and Finish
// reports no lost save.
bool Session::Open(std::string& error) {
  if (opened_) return true;
  if (options_.scenesDir.empty() && (options_.scenesDir = FindScenesDir(&error)).empty()) return false;
  if (std::string why = options_.CheckSaveDir(); !why.empty()) {
    error = why + "\n";
    return false;
  }
  if (std::string why = options_.CheckPictureFiles(); !why.empty()) {
    error = why + "\n";
    return false;
  }
  if (std::string why = options_.CheckTraceFile(); !why.empty()) {
    error = why + "\n";
    return false;
  }
  eng::LoadErrors errors;
  // Each scene file is read at its scene's first load, and kept for later loads and relaunches.
  folder_ = eng::SceneFolder::Load(options_.scenesDir, errors, eng::SceneFolder::Reading::AtFirstLoad);
  if (errors.empty()) folder_.AddTo(*world_, errors);
  if (!errors.empty()) {
    error = eng::ToString(errors);
    return false;
  }
  if (!options_.traceFile.empty() || options_.keepTrace) {
    trace_ = std::make_unique<Trace>();
    // With keepTrace and no file, the trace is used without Open(). One that could not be opened
    // is dropped, so Finish neither closes nor reports it.
    if (!options_.traceFile.empty() && !trace_->Open(options_.traceFile, options_.fps, error, options_.traceFormat)) {
      error += "\n";
      trace_.reset();
      return false;
    }
    trace_->Keep(options_.keepTrace);
    if (options_.traceExtra || options_.keepTrace || options_.traceFormat == TraceFormat::Chrome)
      extras_ = std::make_unique<TraceExtras>(*trace_, *world_);
    trace_->Watch(world_.get());
    world_->AddObserver(trace_.get());
    eng::Log::AddSink(trace_->logSink());
  }
  store_ = eng::PersistentStore::Open(options_.storeFile(), options_.fresh);
  if (trace_) {
    // The observer holds a bare pointer to the trace, so it must be cleared before trace_ is
    // reset, as Finish does.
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

// Settings to keep are copied out first, because the services live in the world about to be
// destroyed. presets_ is left alone, so presets not yet used still apply after the relaunch.
bool Session::Relaunch() {
  if (!opened_) return EnsureLaunched();
  // Outside the app: the device's connection and memory, the simulated ad network's knobs.
  auto& device = world_->service<eng::AppServices>();
  const eng::Reachability reach = device.reachability();
  const int memory = device.deviceMemoryMB();
  auto& net = world_->service<eng::AdNetwork>();
  std::vector<eng::AdapterStatus> adapters = net.adapters();
  bool fill[eng::kAdFormatCount];
  for (int k = 0; k < eng::kAdFormatCount; ++k) fill[k] = net.fill(static_cast<eng::AdFormat>(k));
  const double latency = net.latency();
  const std::string errorText = net.errorText();
  const bool covers = net.coversApp;

  world_->Notify("app.relaunch", world_->service<eng::AppServices>().applicationId());
  autopilot_.reset();
  const bool extras = extras_ != nullptr;
  extras_.reset();  // it listens to this world's sequences
  if (trace_) world_->RemoveObserver(trace_.get());
  world_->RemoveObserver(this);
  world_.reset();  // the scenes' last steps may still write the store
  // This caches a service of the old world; quitting() must look it up again in the new one.
  app_ = nullptr;
  if (trace_) trace_->Watch(nullptr);  // its clock stays at the last frame, as at the end
  // Written out before the store is opened again below, or the old scenes' last writes could be
  // missing from what the new world reads.
  Flush();
  statics::ResetStatics();
  store_.SetObserver(nullptr);
  // Passes false whatever options_.fresh says: a relaunch has to find the save this run has made
  // so far.
  store_ = eng::PersistentStore::Open(options_.storeFile(), false);

  world_ = std::make_unique<eng::World>();
  world_->AddObserver(this);
  world_->SetSceneBuiltHook([this](eng::Scene& scene) { ApplyPresets(scene); });
  eng::LoadErrors errors;
  folder_.AddTo(*world_, errors);
  if (!errors.empty()) eng::Log::Error(eng::ToString(errors));
  if (trace_) {
    trace_->Watch(world_.get());
    world_->AddObserver(trace_.get());
    if (extras) extras_ = std::make_unique<TraceExtras>(*trace_, *world_);
    Trace* t = trace_.get();
    store_.SetObserver([t](std::string_view event, std::string_view key, std::string_view value) {
      t->OnEvent(std::string("store.") + std::string(event), key, value);
    });
  }
  world_->AttachStore(&store_);

  // New references, as device and net went with the old world. The values go back before the
  // launch, so the first scene already sees them.
  auto& device2 = world_->service<eng::AppServices>();
  device2.SetReachability(reach);
  device2.SetDeviceMemoryMB(memory);
  auto& net2 = world_->service<eng::AdNetwork>();
  net2.SetAdapters(std::move(adapters));
  for (int k = 0; k < eng::kAdFormatCount; ++k) net2.SetFill(static_cast<eng::AdFormat>(k), fill[k]);
  net2.SetLatency(latency);
  net2.SetErrorText(errorText);
  net2.coversApp = covers;

  launched_ = false;
  realStart_ = -1;
  paced_ = 0;
  return errors.empty() && EnsureLaunched();
}

void Session::SetFps(int fps) {
  options_.fps = fps;
  realStart_ = -1;  // pacing restarts from here at the new rate
  paced_ = 0;
}

void Session::AddPreset(std::string scene, std::string path, std::string value) {
  presets_.push_back({std::move(scene), std::move(path), std::move(value)});
}

std::string Session::TakeProblems() { return std::exchange(problems_, std::string()); }

// Each matching preset is used once and erased, even when it fails, so a later load of the same
// scene does not get it again. Those for other scenes wait, and several for one scene apply in the
// order they were added.
void Session::ApplyPresets(eng::Scene& scene) {
  for (auto it = presets_.begin(); it != presets_.end();) {
    if (it->scene != scene.name()) {
      ++it;
      continue;
    }
    std::string error;
    auto v = eng::ResolvePath(*world_, it->path, error);
    if (v) eng::WriteValue(*world_, *v, it->value, error);
    if (!error.empty()) {
      const std::string line = "preset " + it->scene + " " + it->path + ": " + error;
      eng::Log::Error(line);
      problems_ += (problems_.empty() ? "" : "; ") + line;
    }
    it = presets_.erase(it);
  }
}

void Session::Frames(long long n) {
  const double dt = frameSeconds();
  for (long long k = 0; k < n && !quitting(); ++k) {
    if (options_.realtime) {
      // A negative realStart_ means the schedule has no start yet, and the frame at hand is then
      // due now. Due times count from that start, not from the last frame: with dt 0.02, frame 50
      // is due 1 s after it, so later frames sleep less to make up for a slow one.
      if (realStart_ < 0) realStart_ = Now() - paced_ * dt;
      const double due = realStart_ + static_cast<double>(paced_) * dt;
      const double wait = due - Now();
      if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    ++paced_;
    world_->Frame(dt);
    if (extras_) extras_->AfterFrame();
    if (trace_) trace_->Flush();
  }
}

void Session::Wait(double seconds) {
  // Written this way round to turn away NaN as well as zero and negative times.
  if (!(seconds > 0)) return;
  // Scripts are held to CommandDurationLimit(); this only keeps the frame count in range.
  const double frames = std::min(seconds * options_.fps, 1e15);
  // Rounded to whole frames: at 60 fps, 0.51 s is 30.6 frames and asks for 31, while 0.005 s is
  // 0.3 and runs none.
  Frames(std::llround(frames));
}

void Session::OpenWindow() {
  capture_->Clear();
  events_.clear();
}

bool Session::quitting() const {
  // Asked before every frame: the world's device service is found once (services live as long
  // as their world; made on first use, as before).
  if (!app_) app_ = &world_->service<eng::AppServices>();
  return app_->quitRequested();
}

void Session::Flush() {
  if (opened_) storeSaved_ = store_.Flush();
  if (trace_) trace_->Flush();
}

// Made on first use, and again after Relaunch has dropped it; null when no factory is registered.
Autopilot* Session::autopilot() {
  if (!autopilot_)
    if (const AutopilotFactory* f = RegisteredAutopilot()) autopilot_ = (*f)();
  return autopilot_.get();
}

// rfind with position 0 is a starts-with test. The views are copied into strings, since events_
// keeps them after this call returns.
void Session::OnEvent(std::string_view kind, std::string_view subject, std::string_view detail) {
  // Only what the expects ask about; the trace keeps everything.
  if (kind.rfind("audio.", 0) != 0 && kind.rfind("scene.", 0) != 0) return;
  events_.push_back({std::string(kind), std::string(subject), std::string(detail)});
}

namespace {
std::vector<DirectStartHook>& DirectStartHooks() {
  static std::vector<DirectStartHook> hooks;
  return hooks;
}
}  // namespace

void AddDirectStartHook(DirectStartHook hook) { DirectStartHooks().push_back(std::move(hook)); }

void RunDirectStartHooks(Session& session, const std::string& scene) {
  for (const DirectStartHook& hook : DirectStartHooks()) hook(session, scene);
}

}  // namespace app
