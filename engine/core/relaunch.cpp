/*
 * Keeps the reset callbacks in registration order.
 */
#include "engine/core/relaunch.h"

#include <vector>

namespace eng {
namespace {

std::vector<std::function<void()>>& Resets() {
  // Built on first use, so static initialisers in other files can register at any time.
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

bool OnRelaunch(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ResetForRelaunch() {
  for (auto& reset : Resets()) reset();
}

}  // namespace eng
