// Level selection: the unlock pass over the stored progress, and a pick that loads the mission.
#include "tests/frontend/frontend_fixture.h"

namespace {

using frontfix::Frontend;

// Each test stores progress keys or mission state first and loads the menu afterwards, because the
// unlock pass works from what is stored when the menu starts.
class Levels : public Frontend {
 protected:
  LevelSelection& L() { return *world.FindComponent<LevelSelection>(); }
  // Open asks for two signs at once: the button takes presses and its first child is hidden. One
  // sign alone counts as closed.
  bool Open(int i) {
    eng::SceneObject& b = *L().LevelButton[i];
    return b.Get<eng::Button>()->interactable && !b.Child(0).activeSelf();
  }
};

TEST_F(Levels, ButtonIOpensOnlyWhenTheLevelKeyOfIHoldsOne) {
  struct Case {
    int key0, key1, key2;
    bool open0, open1, open2;
  };
  // Only the exact value 1 opens a button: in the third row 2 and -1 both leave theirs closed.
  const Case cases[] = {
      {0, 0, 0, false, false, false},
      {1, 0, 0, true, false, false},  // level 0 done: the next level's button and no other
      {1, 2, -1, true, false, false},
      {0, 1, 1, false, true, true},
  };
  for (const Case& c : cases) {
    store().SetInt("level0", c.key0);
    store().SetInt("level1", c.key1);
    store().SetInt("level2", c.key2);
    Menu();
    EXPECT_EQ(Open(0), c.open0) << c.key0 << c.key1 << c.key2;
    EXPECT_EQ(Open(1), c.open1) << c.key0 << c.key1 << c.key2;
    EXPECT_EQ(Open(2), c.open2) << c.key0 << c.key1 << c.key2;
    EXPECT_FALSE(Open(3));
  }
}

TEST_F(Levels, TheFirstLevelCanBeChosenOnAFreshInstall) {
  Menu();
  // Found by path, since no entry of LevelButton is open yet.
  eng::Button& first = *Obj("Canvas/Levels/Level0").Get<eng::Button>();
  EXPECT_TRUE(first.interactable);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Open(i));
}

TEST_F(Levels, MenuRunsAtTimeScaleOneWhateverTheMissionLeft) {
  Boot();
  world.SetTimeScale(0.3f);
  Menu();
  EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
}

TEST_F(Levels, PickShowsLoadingThenLoadsTheMissionWithTheLastLevelPressed) {
  Menu();
  Obj("Canvas/Home").SetActive(false);
  Obj("Canvas/Levels").SetActive(true);
  const int clicks = Clicks();
  L().SelectLevel(2);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(statics::LevelNo, 2);
  EXPECT_TRUE(L().loading->activeSelf());
  Seconds(3);
  L().SelectLevel(3);  // a second press during the wait
  Seconds(2.9);
  // 3 + 2.9 = 5.9 s after the first press the menu is still up, and at 6.1 s the mission is
  // loaded, so the second press changes the level without restarting the wait.
  EXPECT_EQ(Scene(), "3_MainMenu");
  Seconds(0.2);
  ASSERT_EQ(Scene(), "5_GamePlay");
  Frames(1);
  EXPECT_EQ(statics::LevelNo, 3);
  EXPECT_EQ(world.faultCount(), 0u);
}

}  // namespace
