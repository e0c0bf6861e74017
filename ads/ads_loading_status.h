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

// A status slot holds one of the four, by name or number; a script or scene file that writes
// another is refused.
template <>
struct eng::EnumNames<AdsLoadingStatus> {
  static constexpr const char* names[] = {"NotLoaded", "Loading", "Loaded", "NoInventory"};
};
