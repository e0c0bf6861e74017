#pragma once
// The process-wide statics: one table of everything that outlives a scene without being saved.
//
// Each lives for the whole app process, starts at its launch value and is not reset by scene
// loads. The owning classes expose them under their own names (`LevelSelection::LevelNo`,
// `Gameplay::instance` ...) as references into this table, so the table needs only forward
// declarations. A reference static keeps its handle after its component's scene is unloaded;
// the handle then compares equal to nullptr, which is how an unloaded scene's component counts
// as absent. ResetStatics() returns all of them to their launch values: a simulated relaunch.

#include "engine/core/ref.h"

class Gameplay;
class Player;
class Main_Menu;
class AdmobAdsManager;
class Level2Cars;
class WheelChange;
class Weather;
class Roading;
class Ui_Fade;
class AdCallBack;

namespace statics {

inline int LevelNo = 0;                        // LevelSelection.LevelNo
inline constexpr int kLevelCount = 5;          // the level index runs 0 to kLevelCount - 1
inline eng::Ref<Gameplay> gameplay;            // Gameplay.instance
inline eng::Ref<Player> player;                // Player.Instance
inline eng::Ref<Main_Menu> mainMenu;           // Main_Menu.ins
inline int textureIndex = 0;                   // Main_Menu.textureIndex
inline int rimIndex = 0;                       // Main_Menu.Rimindex
inline eng::Ref<AdmobAdsManager> adsManager;   // AdmobAdsManager.Instance
inline eng::Ref<Level2Cars> level2Cars;        // Level2Cars.ins
inline eng::Ref<WheelChange> wheelChange;      // WheelChange.ins
inline eng::Ref<Weather> weather;              // Weather.Instance
inline eng::Ref<Roading> roading;              // Roading.ins
inline eng::Ref<Ui_Fade> uiFade;               // Ui_Fade.instance
inline eng::Ref<AdCallBack> adCallBack;        // AdCallBack.Instance

// Back to launch values, together with every reset hook registered with the world.
void ResetStatics();

}  // namespace statics
