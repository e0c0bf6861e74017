#pragma once
// Where an ad format stands in its loading life.

#include <cstdint>

enum class AdsLoadingStatus : int32_t {
  NotLoaded = 0,
  Loading = 1,
  Loaded = 2,
  NoInventory = 3,
};
