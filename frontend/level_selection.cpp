/*
 * Unlocks level buttons from the store and turns a pick into a delayed load of the mission scene.
 * SelectLevel goes through Main_Menu::ins, so the menu's own first frame must have run before it.
 */
#include "frontend/level_selection.h"

#include "engine/data/store.h"
#include "frontend/main_menu.h"
#include "state/keys.h"

ROADHAUL_REGISTER(LevelSelection)

void LevelSelection::Describe(eng::TypeBuilder<LevelSelection>& t) {
  t.Static("LevelNo", &LevelSelection::LevelNo);
  t.Field("loading", &LevelSelection::loading).Field("LevelButton", &LevelSelection::LevelButton);
  t.Op("SelectLevel", &LevelSelection::SelectLevel).Sequence("Sdalkfhs", &LevelSelection::Sdalkfhs);
}

void LevelSelection::OnFirstFrame() {
  // A mission may have been left in slow motion.
  eng::SetTimeScale(1.0f);
  for (int i = 0; i < static_cast<int>(LevelButton.size()); ++i) {
    // With a value other than 1, the button stays as the scene set it up.
    if (world().store().GetInt(keys::Level(i)) != 1) continue;
    eng::SceneObject& button = *LevelButton[i];
    button.Child(0).SetActive(false);
    eng::Ref<eng::Button>(button.Get<eng::Button>())->interactable = true;
  }
}

void LevelSelection::SelectLevel(int level) {
  Main_Menu::ins->Click->Play();
  // Refers to a static, so the pick outlives this scene.
  LevelNo = level;
  loading->SetActive(true);
  Main_Menu::ins->rect();
  StartSequence("Sdalkfhs");
}

eng::TimedSequence LevelSelection::Sdalkfhs() {
  co_await eng::Wait(6.0);
  world().LoadScene(scenes::kGamePlay);
}
