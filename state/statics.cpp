/*
 * Registers the launch values of the shared statics, which ResetStatics restores through the
 * relaunch. A static added to the table needs its line here.
 */
#include "state/statics.h"

#include "engine/core/relaunch.h"

namespace statics {
namespace {

const bool kReset = eng::OnRelaunch([] {
  LevelNo = 0;
  gameplay.reset();
  player.reset();
  mainMenu.reset();
  textureIndex = 0;
  rimIndex = 0;
  adsManager.reset();
  level2Cars.reset();
  wheelChange.reset();
  weather.reset();
  roading.reset();
  uiFade.reset();
  adCallBack.reset();
});

}  // namespace

void ResetStatics() { eng::ResetForRelaunch(); }

}  // namespace statics
