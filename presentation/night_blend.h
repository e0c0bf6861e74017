#pragma once
// The two material fades that follow the night:
//   ForNight: every frame, the "_Blend" of each night-building material follows `GB` (0 by day,
//             1 by night; the weather cycle runs it over one second at lights-on and -off).
//   Ui_Fade:  every frame, `currentFade` eases toward 1 or 0 (`FadeToOne`), and each material of
//             `FadeUi` gets it as "_Fade"; the value never overshoots its target.
// Missing materials in either list are skipped.

#include "engine/engine.h"
#include "engine/services/render.h"
#include "state/statics.h"

class ForNight : public eng::Component {
  ROADHAUL_COMPONENT(ForNight)
 public:
  static void Describe(eng::TypeBuilder<ForNight>& t);

  static constexpr const char* kBlend = "_Blend";

  float GB = 0.0f;
  eng::List<eng::Ref<eng::Material>> ForNightBuilding;

  void OnFrame() override;
};

class Ui_Fade : public eng::Component {
  ROADHAUL_COMPONENT(Ui_Fade)
 public:
  static void Describe(eng::TypeBuilder<Ui_Fade>& t);

  static constexpr const char* kFade = "_Fade";

  static inline eng::Ref<Ui_Fade>& instance = statics::uiFade;
  eng::List<eng::Ref<eng::Material>> FadeUi;
  bool FadeToOne = false;
  float fadeSpeed = 1.0f;
  float currentFade = 0.0f;

  void OnFirstFrame() override;
  void OnFrame() override;
};
