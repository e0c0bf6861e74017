#pragma once
// The shipped scenes in a world of their own (the mission fixture's), with the front end's own
// entrances: a launch from the boot scene and a visit to the main menu.

#include <string>

#include "frontend/level_selection.h"
#include "frontend/main_menu.h"
#include "tests/gameplay/mission_fixture.h"

namespace frontfix {

using missionfix::kFrame;

class Frontend : public missionfix::Mission {
 protected:
  // The menu scene after its start sequence, with the kept ads manager of the boot scene.
  void Menu() {
    if (!AdmobAdsManager::Instance) Boot();
    ASSERT_TRUE(world.LoadSceneNow(scenes::kMainMenu));
    world.Frame(kFrame);
    ASSERT_NE(Main_Menu::ins.get(), nullptr);
  }
  Main_Menu& M() { return *Main_Menu::ins; }
  std::string Scene() { return world.activeScene().name(); }
  eng::SceneObject& Obj(const std::string& path) {
    eng::SceneObject* o = world.FindObject(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool Active(const std::string& path) { return Obj(path).ActiveInHierarchy(); }
  int Clicks() { return M().Click->timesStarted(); }
  int Cash() { return store().GetInt(keys::kTotalCash); }
};

}  // namespace frontfix
