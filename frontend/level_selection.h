#pragma once
// Level selection in the main menu: the buttons whose levels the stored progress allows are
// unlocked when the menu starts; a pick stores the level index, shows the loading panel for 6 s
// and loads the mission scene. Button i of `LevelButton` opens when the "level" key of index i
// holds 1; the scene sets them up locked (not interactable, lock overlay as first child), and the
// first level's button stands outside the list, usable from a fresh install.

#include "engine/engine.h"
#include "engine/services/services.h"
#include "state/statics.h"

class LevelSelection : public eng::Component {
  ROADHAUL_COMPONENT(LevelSelection)
 public:
  static void Describe(eng::TypeBuilder<LevelSelection>& t);

  eng::Ref<eng::SceneObject> loading;
  static inline int& LevelNo = statics::LevelNo;
  eng::List<eng::Ref<eng::SceneObject>> LevelButton;

  void OnFirstFrame() override;
  void SelectLevel(int level);
  eng::TimedSequence Sdalkfhs();
};
