// `roadhaul autoplay --start 5_GamePlay --level N`: plays one level of the mission as a player
// would (taps on visible buttons, walking, steering), printing a line per milestone with the
// game time. Every level plays to its complete panel: the middle stages by the stage autopilot
// (autopilot_stages.cpp), level 1's cars driven like the truck.
#include "app/mission/autoplay.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "app/mission/autopilot_mission.h"
#include "app/mission/autopilot_stages.h"
#include "app/harness/command_line.h"
#include "app/harness/program.h"
#include "app/harness/script.h"
#include "app/harness/session.h"
#include "gameplay/gameplay.h"
#include "gameplay/player.h"
#include "engine/data/text.h"
#include "engine/engine.h"
#include "state/keys.h"
#include "state/statics.h"

namespace app {
namespace {

// The level's own middle stage has begun (level 0 has none; its drop is reported as the drive
// reaches it).
bool StageReached(Gameplay& g, int level) {
  // Play asks this only until the first yes, so the object may be switched off again later without
  // harm.
  switch (level) {
    case 1: return g.AllLevel[1].Animation[3]->activeSelf();  // the car-loading introduction
    case 2: return g.AllLevel[2].Animation[3]->activeSelf();  // the wash station
    case 3: return g.Other.cranecontrol->activeSelf();
    case 4: return g.Other.Sandcontrol->activeSelf();
    default: return false;
  }
}

// False also when the level's trailer object carries no Trailer component.
bool TrailerCoupled(Gameplay& g, int level) {
  const eng::Trailer* t = g.Other.Trailer[level]->Get<eng::Trailer>();
  return t && t->attached();
}

// Plays one level in an already loaded session. Play's result is the exit code, and completed()
// turns true only when the complete panel was seen.
class Run {
 public:
  Run(Session& s, int level, std::ostream& out) : s_(s), level_(level), out_(out) {}
  bool completed() const { return completed_; }

  void Milestone(const std::string& what) { Milestone(what.c_str()); }
  void Milestone(const char* what) {
    char line[96];
    // A longer text is cut in the printed line: the time prefix normally takes 13 of the 95 usable
    // characters, leaving 82. The session still receives the whole text.
    std::snprintf(line, sizeof line, "[%8.2f s] %s", s_.world().gameTime(), what);
    out_ << line << std::endl;
    s_.Milestone(what);
  }

  // Frames until `done` holds of the mission; false when `seconds` of game time pass first or a
  // load replaces the mission's scene.
  template <class F>
  bool Until(const eng::Ref<Gameplay>& g, double seconds, F&& done) {
    const double end = s_.world().gameTime() + seconds;
    while (true) {
      // Comes first because `done` is handed the mission itself, which must not be touched after a
      // scene load.
      if (!StillRunning(g)) return false;
      if (done(*g)) return true;
      if (s_.world().gameTime() >= end || s_.quitting()) return false;
      s_.Frames(1);
    }
  }

  // Returns 1, the exit code, so that callers can report and leave in one statement.
  int Fail(const std::string& why) {
    std::cerr << "autoplay: level " << level_ << ": " << why << " (at " << s_.world().gameTime() << " s)\n";
    return 1;
  }

  // `why`, unless the mission itself went away meanwhile.
  int Stalled(const eng::Ref<Gameplay>& g, const std::string& why) {
    return Fail(StillRunning(g) ? why : "the scene changed");
  }

  int Play() {
    // Stops early once the controller is there; after three frames without one the run fails
    // below.
    for (int i = 0; i < 3 && !LiveGameplay(); ++i) s_.Frames(1);  // its first frame sets it up
    const eng::Ref<Gameplay> g = LiveGameplay();
    if (!g) return Fail("no mission is running");
    if (!Until(g, 60, [](Gameplay& m) { return m.Man.Main_Player->activeSelf(); }))
      return Stalled(g, "the opening did not end");
    Milestone("opening over");

    AutopilotResult walk = s_.autopilot()->Walk(s_, 90);
    // A walk cut short by a scene load still reports ok, so the handle has to be tested as well.
    if (!walk.ok || !StillRunning(g)) return Stalled(g, walk.message);
    std::string error;
    if (!TapBound(s_, "Gameplay.Man_Setting", error)) return Stalled(g, error);
    Milestone("boarded");
    // The order is fixed: board first, then start the engine, then wait for the driving interface,
    // which the main loop needs before it drives.
    if (!TapBound(s_, "Player.Enginestart", error)) return Stalled(g, error);
    if (!Until(g, 5, [](Gameplay& m) { return m.Truck.Ui->activeSelf(); }))
      return Stalled(g, "the engine start did not hand over");
    Milestone("engine on");

    bool coupled = false, staged = false;
    int cars = 0;
    // One budget of 400 s of game time for everything after the engine start, the middle stage and
    // cutscenes included.
    const double end = s_.world().gameTime() + 400;
    while (s_.world().gameTime() < end && !s_.quitting()) {
      if (!StillRunning(g)) return Fail("the scene changed");
      // The counter runs on through loading and unloading: 3 prints "car 3 on the trailer", 6
      // prints "car 2 off the trailer".
      if (level_ == 1 && g->Cars != cars) {
        cars = g->Cars;
        Milestone(cars <= 4 ? "car " + std::to_string(cars) + " on the trailer"
                            : "car " + std::to_string(cars - 4) + " off the trailer");
      }
      // The flag makes this a one-time report, even if the trailer is uncoupled and coupled again.
      if (!coupled && TrailerCoupled(*g, level_)) {
        coupled = true;
        Milestone("trailer coupled");
      }
      if (!staged && StageReached(*g, level_)) {
        staged = true;
        Milestone("stage reached");
        std::string why;
        if (!PlayStage(s_, g, level_, [this](const std::string& m) { Milestone(m); }, why)) return Stalled(g, why);
        // The stage has run many frames, so the time, the scene and the counters are checked
        // afresh before anything else.
        continue;
      }
      if (g->Other.Complete->activeSelf()) {
        completed_ = true;
        Milestone("level complete");
        return 0;
      }
      // All three are needed for a drive; without a car, the interface or a marker there is
      // nothing to steer or nowhere to go.
      if (DrivenCar(*g) && g->Truck.Ui->activeSelf() && ActiveMarker(*g)) {
        // The drive gets only what is left of the budget: 150 s in, that is 250 s.
        AutopilotResult drive = s_.autopilot()->Drive(s_, end - s_.world().gameTime());
        if (!drive.ok) return Stalled(g, drive.message);
        if (level_ == 0 && drive.message.starts_with("reached DropTrailer")) Milestone("stage reached: the drop");
        // On or off the trailer the car stops and the player waits for the next one.
        if (drive.message.starts_with("reached EnterTrailer") || drive.message.starts_with("reached ExitTrailer")) {
          // The pointer is only compared, never followed, so it does not matter if that car is
          // switched off meanwhile.
          const eng::Car* car = DrivenCar(*g);
          // Without this wait the loop could drive the same car on at once. The result is ignored:
          // after 5 s with no change the loop simply carries on.
          Until(g, 5, [car](Gameplay& m) { return DrivenCar(m) != car || !m.Truck.Ui->activeSelf(); });
        }
      } else {
        s_.Frames(1);  // a cutscene or a glide: the player watches
      }
    }
    // Also reached when the session is quitting.
    return Fail("the level did not finish in time");
  }

 private:
  Session& s_;
  int level_;
  std::ostream& out_;
  bool completed_ = false;
};

const SubcommandRegistrar kAutoplay({
    "autoplay", "play a level of the mission as a player would, one line per milestone",
    [](CLI::App& sub, SubcommandArgs& args) {
      // Marks --level as not given, which must differ from an explicit level 0.
      args.whole = -1;
      sub.add_option("--start", args.text,
                     "the scene to start in, playing one level (without --start or --level: the whole game "
                     "from launch, as on a phone)");
      sub.add_option("--level", args.whole, "the level index to play (with --start; default 0)")
          ->check(CLI::Range(0, statics::kLevelCount - 1));
      args.number = 1;
      sub.add_option("--launches", args.number,
                     "from launch only: play the whole game this many times in one run, closing and opening "
                     "the app in between as `app relaunch` does (default 1)")
          ->check([](const std::string& text) {
            int64_t n = 0;
            return eng::ParseInt(text, n) && n >= 1 && n <= 10 ? std::string() : std::string("a whole number from 1 to 10");
          });
    },
    [](const Options& options, const SubcommandArgs& args) {
      // Only when both options are absent is the whole game played; either one alone selects a
      // single level.
      if (args.text.empty() && args.whole < 0)
        return AutoplayFromLaunch(options, std::cout, static_cast<int>(args.number));
      if (args.number != 1) {
        std::cerr << "roadhaul autoplay: --launches plays from launch; it does not go with --start or --level\n";
        return kUsageError;
      }
      const std::string start = args.text.empty() ? std::string(scenes::kGamePlay) : args.text;
      // With --start alone the level is still -1 here and becomes 0; with --level alone the start
      // scene is the mission scene.
      return Autoplay(options, start, std::max(args.whole, 0), std::cout);
    }});

}  // namespace

int Autoplay(const Options& options, const std::string& start, int level, std::ostream& out) {
  Session session(options);
  std::string error;
  if (!session.Open(error)) {
    // The reason may already end its line, so a newline is added only when it lacks one.
    std::cerr << "autoplay: " << error << (error.ends_with('\n') ? "" : "\n");
    return 1;
  }
  // Goes through the script command, so the level is loaded the same way as by a script's `start
  // SCENE level N`.
  CommandResult started = RunCommand(session, {"start", start, "level", std::to_string(level)});
  if (started.status != CommandResult::Status::Ok) {
    std::cerr << "autoplay: " << started.message << "\n";
    return 1;
  }
  // Checked up front because Run uses the autopilot without testing it.
  if (!session.autopilot()) {
    std::cerr << "autoplay: no autopilot is built into this program\n";
    return 1;
  }
  const int code = Run(session, level, out).Play();
  return FinishRun(session, code, std::cerr);
}

// Neither opens nor finishes the session, so the caller can go on to the next level in it.
// `completed` is written on failure too.
int PlayLevel(Session& session, int level, std::ostream& out, bool& completed) {
  Run run(session, level, out);
  const int code = run.Play();
  completed = run.completed();
  return code;
}

}  // namespace app
