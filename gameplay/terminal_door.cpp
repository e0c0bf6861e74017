/*
 * Turns contacts tagged "Player" into one sound on entry and two opposite animator flags, set on
 * each stay and reversed on leaving.
 */
#include "gameplay/terminal_door.h"

#include "gameplay/mission_access.h"

ROADHAUL_REGISTER(terminalDoor)

void terminalDoor::Describe(eng::TypeBuilder<terminalDoor>& t) { t.Field("Door", &terminalDoor::Door); }

void terminalDoor::OnContactEnter(eng::SceneObject& other) {
  if (!other.HasTag("Player")) return;
  mission::On<eng::AudioSource>(object()).Play();  // looked up on each entry
}

// Repeating the flags matters with several player colliders: if one leaves, the next stay of
// another opens the door again.
void terminalDoor::OnContactStay(eng::SceneObject& other) {
  if (!other.HasTag("Player")) return;
  Door->SetBool("Open", true);
  Door->SetBool("Close", false);
}

void terminalDoor::OnContactLeave(eng::SceneObject& other) {
  if (!other.HasTag("Player")) return;
  Door->SetBool("Open", false);
  Door->SetBool("Close", true);
}
