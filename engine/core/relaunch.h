#pragma once
// A relaunch of the app, as far as the game can tell: everything process-wide that a real
// relaunch would start afresh (class statics, the shared instances, a stand-in's settings)
// registers how to go back to its launch value, once, beside its own declaration; one call puts
// them all back. Registrations themselves (types, script commands, `look` sections) are not
// state and stay.
//
//   const bool kReset = eng::OnRelaunch([] { VehicleSettings::inputMode = InputMode::Tilt; });

#include <functional>

namespace eng {

// Registers a reset; returns true so that a file can register from a static initialiser.
bool OnRelaunch(std::function<void()> reset);
// Runs every registered reset, in the order they were registered.
void ResetForRelaunch();

}  // namespace eng
