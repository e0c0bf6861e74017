/*
 * Reads and writes the remove-ads integer in the world's store and keeps no copy.
 */
#include "ads/preference_manager.h"

#include "engine/data/store.h"
#include "engine/scene/world.h"
#include "state/keys.h"

// Ties this literal to the shared key, so changing one alone stops the build.
static_assert(std::string_view("RemoveAds") == keys::kRemoveAds);

bool PreferenceManager::GetAdsStatus() { return eng::TheWorld().store().GetInt(RemoveAds, 0) == 0; }

void PreferenceManager::SetAdsStatus(int value) { eng::TheWorld().store().SetInt(RemoveAds, value); }
