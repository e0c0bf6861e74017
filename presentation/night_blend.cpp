/*
 * Writes two scalar fades into lists of materials once a frame. One value is only passed on, and
 * the other is eased here first.
 */
#include "presentation/night_blend.h"

#include <algorithm>

ROADHAUL_REGISTER(ForNight)
ROADHAUL_REGISTER(Ui_Fade)

void ForNight::Describe(eng::TypeBuilder<ForNight>& t) {
  t.Field("GB", &ForNight::GB).Field("ForNightBuilding", &ForNight::ForNightBuilding);
}

void ForNight::OnFrame() {
  for (const eng::Ref<eng::Material>& m : ForNightBuilding)
    if (m) m->SetFloat(kBlend, GB);
}

void Ui_Fade::Describe(eng::TypeBuilder<Ui_Fade>& t) {
  t.Static("instance", &Ui_Fade::instance);
  t.Field("FadeUi", &Ui_Fade::FadeUi)
      .Field("FadeToOne", &Ui_Fade::FadeToOne)
      .Field("fadeSpeed", &Ui_Fade::fadeSpeed)
      .Field("currentFade", &Ui_Fade::currentFade);
}

void Ui_Fade::OnFirstFrame() { instance = this; }

void Ui_Fade::OnFrame() {
  const float target = FadeToOne ? 1.0f : 0.0f;
  // The step is a share of the remaining gap, clamped to 0..1: at speed 1 with 0.1 s frames, 0
  // goes to 0.1, then 0.19.
  currentFade += (target - currentFade) * std::min(1.0f, std::max(0.0f, eng::DeltaTime() * fadeSpeed));
  for (const eng::Ref<eng::Material>& m : FadeUi)
    if (m) m->SetFloat(kFade, currentFade);
}
