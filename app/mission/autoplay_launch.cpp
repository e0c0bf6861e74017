// `roadhaul autoplay` without --start or --level: the whole game from launch, as on a phone. The
// boot scene comes first; on a first launch the intro plays in the mission scene; then the splash
// and the main menu, where the player accepts the first-run notice (or, after a later launch,
// completes the profile the menu greets them with), opens level selection and picks the first
// level. Each level is played to its complete panel and left with Next, and after the last one
// the game is back in the menu. A line per step with the game time.
//
// A direct start (`start SCENE`, `autoplay --start`) skips that flow, so it counts as a store that
// has seen a launch: the mission then shows its regular content, not the first-launch intro. A
// store that says otherwise (the key written as 0) is left as it is.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/harness/program.h"
#include "app/harness/script.h"
#include "app/harness/session.h"
#include "app/mission/autopilot_mission.h"
#include "app/mission/autoplay.h"
#include "engine/data/store.h"
#include "engine/engine.h"
#include "frontend/main_menu.h"
#include "gameplay/gameplay.h"
#include "state/keys.h"
#include "state/statics.h"

namespace app {
namespace {

const DirectStartHookRegistrar kLaunchSeen([](Session& s, const std::string& scene) {
  if (scene != scenes::kBoot && !s.store().HasKey(keys::kFor1Animation)) s.store().SetInt(keys::kFor1Animation, 1);
});

class Launch {
 public:
  Launch(Session& s, std::ostream& out) : s_(s), out_(out) {}

  int Play() {
    Milestone("boot");
    if (!UntilSceneIsNot(scenes::kBoot, 30)) return Fail("the boot scene went nowhere");
    if (Scene() == scenes::kGamePlay) {
      Milestone("first-launch intro");
      if (!UntilSceneIsNot(scenes::kGamePlay, 60)) return Fail("the intro did not end");
    }
    if (Scene() != scenes::kSplash) return Fail("the splash scene did not come");
    Milestone("splash");
    if (!UntilSceneIsNot(scenes::kSplash, 30)) return Fail("the splash did not end");
    if (Scene() != scenes::kMainMenu) return Fail("the main menu did not come");
    if (int code = Menu(); code != 0) return code;

    for (;;) {
      const int level = statics::LevelNo;
      char what[48];
      std::snprintf(what, sizeof what, "level %d", level);
      Milestone(what);
      bool completed = false;
      if (int code = PlayLevel(s_, level, out_, completed); code != 0) return code;
      if (!completed) {
        std::snprintf(what, sizeof what, "level %d stops at its stage", level);
        Milestone(what);
        return 0;
      }
      const eng::Ref<Gameplay> played = LiveGameplay();
      std::string error;
      if (!TapBound(s_, "Gameplay.Next", error)) return Fail(error);
      if (!Until(20, [&] { return !StillRunning(played) && (LiveGameplay() || Scene() == scenes::kMainMenu); }))
        return Fail("Next loaded nothing");
      if (Scene() == scenes::kMainMenu) {
        s_.Frames(1);  // the menu's start sequence
        Milestone(PanelLine().c_str());
        return 0;
      }
    }
  }

 private:
  // The menu as a player meets it, up to the start of the first level.
  int Menu() {
    s_.Frames(1);  // the menu's start sequence
    Milestone(PanelLine().c_str());
    const Main_Menu* menu = LiveMenu();
    if (!menu) return Fail("the main menu did not start");
    if (menu->Pannel[0]->activeSelf()) {
      if (int code = Tap("Main_Menu.accept"); code != 0) return code;
      Milestone("first-run notice accepted");
    } else if (menu->Pannel[1]->activeSelf()) {
      if (int code = Tap("Main_Menu.compPro"); code != 0) return code;
      if (int code = TapPath("Canvas/Profile/Exit"); code != 0) return code;
      Milestone("profile completed");
    }
    if (int code = TapPath("Canvas/Home/Play"); code != 0) return code;
    Milestone("level selection");
    if (int code = Tap("LevelSelection.SelectLevel 0"); code != 0) return code;
    if (!Until(20, [&] { return LiveGameplay() != nullptr; })) return Fail("the level did not load");
    return 0;
  }

  static Main_Menu* LiveMenu() { return Main_Menu::ins.get(); }

  std::string PanelLine() {
    const Main_Menu* menu = LiveMenu();
    if (!menu) return "menu";
    for (size_t i = 0; i < menu->Pannel.size(); ++i) {
      const eng::SceneObject* p = menu->Pannel.items()[i].get();
      if (p && p->activeSelf()) return "menu: Pannel[" + std::to_string(i) + "] " + p->name();
    }
    return "menu";
  }

  std::string Scene() { return s_.world().activeScene().name(); }

  template <class F>
  bool Until(double seconds, F&& done) {
    const double end = s_.world().gameTime() + seconds;
    while (!done()) {
      if (s_.world().gameTime() >= end || s_.quitting()) return false;
      s_.Frames(1);
    }
    return true;
  }

  bool UntilSceneIsNot(std::string_view scene, double seconds) {
    return Until(seconds, [&] { return Scene() != scene; });
  }

  int Tap(const std::string& binding) {
    std::string error;
    return TapBound(s_, binding, error) ? 0 : Fail(error);
  }

  int TapPath(const std::string& path) {
    CommandResult r = RunCommand(s_, {"tap", path});
    return r.status == CommandResult::Status::Ok ? 0 : Fail(r.message);
  }

  void Milestone(const char* what) {
    char line[128];
    std::snprintf(line, sizeof line, "[%8.2f s] %s", s_.world().gameTime(), what);
    out_ << line << std::endl;
  }

  int Fail(const std::string& why) {
    std::cerr << "autoplay: " << why << " (in " << Scene() << " at " << s_.world().gameTime() << " s)\n";
    return 1;
  }

  Session& s_;
  std::ostream& out_;
};

}  // namespace

int AutoplayFromLaunch(const Options& options, std::ostream& out, int launches) {
  Session session(options);
  std::string error;
  if (!session.Open(error)) {
    std::cerr << "autoplay: " << error << "\n";
    return 1;
  }
  if (!session.EnsureLaunched()) {
    std::cerr << "autoplay: the game could not be launched (see the log)\n";
    return 1;
  }
  if (!session.autopilot()) {
    std::cerr << "autoplay: no autopilot is built into this program\n";
    return 1;
  }
  int code = Launch(session, out).Play();
  for (int n = 2; code == 0 && n <= launches; ++n) {
    out << "-- launch " << n << std::endl;
    if (!session.Relaunch()) {
      std::cerr << "autoplay: the game could not be launched again (see the log)\n";
      code = 1;
      break;
    }
    code = Launch(session, out).Play();
  }
  return FinishRun(session, code, std::cerr);
}

}  // namespace app
