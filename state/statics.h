#pragma once
// The statics the game's folders share: the level number and the live instances one folder
// reaches in another (`Gameplay.instance`, `Player.Instance` ...). Statics only one class uses
// stay with that class.
//
// Each lives for the whole app process, starts at its launch value and is not reset by scene
// loads. The owning classes expose them under their own names (`LevelSelection::LevelNo`,
// `Gameplay::instance` ...) as references into this table, so the table needs only forward
// declarations. A reference static keeps its handle after its component's scene is unloaded;
// the handle then compares equal to nullptr, which is how an unloaded scene's component counts
// as absent.
//
// Every process-wide static, here or in its class, registers its launch value with
// eng::OnRelaunch (engine/core/relaunch.h); ResetStatics() puts them all back: a relaunch.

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

// Every process-wide static back to its launch value (eng::ResetForRelaunch()).
void ResetStatics();

}  // namespace statics
