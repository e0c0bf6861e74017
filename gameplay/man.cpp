/*
 * Plays short gestures on the on-foot character and runs the door prompt while it stands in a
 * "Door" volume. A gesture is one animator flag, set after the others are cleared and dropped
 * again by a timed sequence. Entering the door zone plays a cue, staying keeps the prompt and
 * button up, and leaving takes them back.
 */
#include "gameplay/man.h"

#include "gameplay/gameplay.h"

ROADHAUL_REGISTER(Man)

namespace {
// In the order they are cleared.
constexpr const char* kGestures[] = {"bye", "Sad", "strong", "footwork", "back-jump"};
// By gesture index: "back-jump" is 3 and "footwork" 4, unlike the clearing order.
constexpr const char* kByIndex[] = {"bye", "Sad", "strong", "back-jump", "footwork"};
}  // namespace

void Man::Describe(eng::TypeBuilder<Man>& t) {
  t.Field("animator", &Man::animator);
  t.Op("Animation", &Man::Animation).Sequence("AnimationWait", &Man::AnimationWait);
}

void Man::ClearGestures() {
  for (const char* g : kGestures) animator->SetBool(g, false);
}

void Man::Animation(int i) {
  ClearGestures();
  // Index 3 sets "back-jump". An index outside 0 to 4 sets no flag, but the clearing before it and
  // the timed clearing after it still run.
  if (i >= 0 && i <= 4) animator->SetBool(kByIndex[i], true);
  StartSequence("AnimationWait");
}

eng::TimedSequence Man::AnimationWait() {
  co_await eng::Wait(2.0);
  ClearGestures();
}

eng::TimedSequence Man::DoorCue() {
  const eng::Ref<eng::AudioSource> cue = Gameplay::instance->Other.audio[1];
  cue->Play();
  co_await eng::Wait(2.0);
  cue->SetEnabled(false);  // disabled, not stopped: later entries play nothing
}

void Man::OnContactEnter(eng::SceneObject& other) {
  if (other.HasTag("Door")) StartSequence(DoorCue());
}

void Man::OnContactStay(eng::SceneObject& other) {
  if (!other.HasTag("Door")) return;
  Gameplay::instance->Other.InstructionText->SetText("Press the Door Button");
  Gameplay::instance->Other.Door->SetActive(true);
}

void Man::OnContactLeave(eng::SceneObject& other) {
  if (!other.HasTag("Door")) return;
  Gameplay::instance->Other.InstructionText->SetText("Follow The Girl");
  Gameplay::instance->Other.Door->SetActive(false);
}
