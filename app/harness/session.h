#pragma once
// A session: one run of the game on this machine, as the program drives it for `run`, `play`
// and `autoplay`. It owns the world, the persistent store, the scene folder, the log capture
// that `expect log` reads and the trace.
//
// The game is launched as on a device: the first scene of the build list is loaded, so what it
// keeps across loads (the ads manager) lives in every later scene. Time passes only through
// Frames()/Wait(), one world frame of 1/fps simulated seconds each; --realtime paces them to the
// wall clock. The store is flushed when the session ends.
//
// The expect window: every script command other than an `expect` opens a new window
// (OpenWindow), and `expect log` / `expect played` look at what happened in the current one.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/harness/options.h"
#include "app/harness/trace.h"
#include "app/harness/trace_extras.h"
#include "engine/core/log.h"
#include "engine/data/scene_file.h"
#include "engine/data/store.h"
#include "engine/scene/world.h"

namespace eng {
class AppServices;
}

namespace app {

class Autopilot;

// The exit code of a run (run, play, autoplay) whose store could not be saved or whose trace
// could not be written: what it did is lost, so it is not a success.
constexpr int kExitNotSaved = 3;

struct SeenEvent {
  std::string kind, subject, detail;
};

class Session : public eng::WorldObserver {
 public:
  explicit Session(Options options);
  ~Session() override;

  // Reads the scenes, opens the store and the trace. False, with every reason in `error`.
  bool Open(std::string& error);
  // Loads the first scene of the build list (once). False when it cannot be built.
  bool EnsureLaunched();
  bool launched() const { return launched_; }
  // A second launch in the same run: the store is flushed, the game torn down (its scenes with
  // their last steps), every process-wide value goes back to its launch value, the store is read
  // back from its file and the first scene of the build list loads again. What lies outside the
  // app stays: the device's network and memory, the ad network's simulation knobs, the trace.
  bool Relaunch();

  // The simulated frames per second from now on (1 to 1000).
  void SetFps(int fps);

  // Writes PATH = VALUE into the next load of SCENE, after its objects and fields are in place
  // and before any of them comes to life; every preset of that scene is used up by that load.
  // A preset that cannot be applied is kept as a problem for the command that caused the load.
  void AddPreset(std::string scene, std::string path, std::string value);
  // What went wrong outside a command's own steps (a preset), taken once.
  std::string TakeProblems();

  void Frames(long long n);
  // The one frame a command that acts runs last, so the game's answer lands in its window.
  void Settle() { Frames(1); }
  void Wait(double seconds);  // simulated real seconds, rounded to whole frames
  double frameSeconds() const { return 1.0 / options_.fps; }

  eng::World& world() { return *world_; }
  eng::PersistentStore& store() { return store_; }
  const Options& options() const { return options_; }
  const eng::SceneFolder& scenes() const { return folder_; }

  // The expect window.
  void OpenWindow();
  bool LoggedInWindow(std::string_view text) const { return capture_->Contains(text, 0); }
  std::vector<eng::LogLine> logInWindow() const { return capture_->Lines(); }
  const std::vector<SeenEvent>& eventsInWindow() const { return events_; }

  // The app asked to quit (or a script said `app quit`).
  bool quitting() const;
  void Flush();

  // Ends the run as the program ends: the scenes go (what they write on the way out is kept),
  // the store is flushed and the trace closed. False when the store could not be saved or the
  // trace not written, with one line saying so in `problem`; the program then exits
  // kExitNotSaved. The destructor finishes a session that was not finished.
  bool Finish(std::string& problem);

  // The autopilot of this session, made on first use; null when none is registered.
  Autopilot* autopilot();

  void OnEvent(std::string_view kind, std::string_view subject, std::string_view detail) override;
  // A milestone of the run, into the trace's extra lines (when they are on).
  void Milestone(std::string_view what) {
    if (extras_) extras_->Milestone(what);
  }

 private:
  Options options_;
  std::unique_ptr<eng::World> world_;
  mutable eng::AppServices* app_ = nullptr;  // world_'s, once quitting() asked
  eng::PersistentStore store_;
  eng::SceneFolder folder_;
  std::shared_ptr<eng::CaptureSink> capture_;
  std::shared_ptr<eng::LogSink> stderr_;
  std::unique_ptr<Trace> trace_;
  std::unique_ptr<TraceExtras> extras_;
  std::vector<SeenEvent> events_;
  std::unique_ptr<Autopilot> autopilot_;
  struct Preset {
    std::string scene, path, value;
  };
  void Attach();  // observers, store, build list and presets on a new world
  void ApplyPresets(eng::Scene& scene);
  std::vector<Preset> presets_;
  std::string problems_;
  bool launched_ = false;
  bool opened_ = false;
  bool finished_ = false;
  bool storeSaved_ = true;  // the last flush of the store
  double realStart_ = -1;
  long long paced_ = 0;
};

// `code` as the program exits with it once `session` is finished: kExitNotSaved, with the
// reason on `err`, when the run's store or trace was lost and `code` said success.
int FinishRun(Session& session, int code, std::ostream& err);

// A direct start (`start SCENE`) skips the launch flow of the boot scene. Modules that own part of
// that flow say from their own .cpp what a player who reached SCENE that way would have behind
// them; each hook runs after the launch, before the jump to SCENE.
using DirectStartHook = std::function<void(Session&, const std::string& scene)>;
void AddDirectStartHook(DirectStartHook hook);
void RunDirectStartHooks(Session& session, const std::string& scene);
struct DirectStartHookRegistrar {
  explicit DirectStartHookRegistrar(DirectStartHook hook) { AddDirectStartHook(std::move(hook)); }
};

}  // namespace app
