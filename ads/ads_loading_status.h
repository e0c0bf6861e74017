#pragma once
// Where an ad format stands in its loading life.

#include <cstdint>

#include "engine/core/registry.h"

enum class AdsLoadingStatus : int32_t {
  NotLoaded = 0,
  Loading = 1,
  Loaded = 2,
  NoInventory = 3,
};

// A status slot holds one of the four: a script or scene file that writes another is refused.
template <>
struct eng::EnumRange<AdsLoadingStatus> {
  static constexpr int64_t min = 0, max = 3;
};
