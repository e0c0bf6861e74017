#include "state/statics.h"

#include "engine/scene/world.h"

namespace statics {

void ResetStatics() {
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
  eng::World::ResetProcessState();
}

}  // namespace statics
