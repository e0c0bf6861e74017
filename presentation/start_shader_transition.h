#pragma once
// StartShaderTransition: gives one renderer a private copy of one of its materials and, one
// second of game time after start-up, tells the copy's shader to begin its transition
// ("_StartTransition" 1, "_StartTime" the game clock). The copy lives as long as the renderer.
// Two of these on one renderer with the same index: the second copy replaces the first.

#include "engine/engine.h"
#include "engine/services/render.h"

class StartShaderTransition : public eng::Component {
  ROADHAUL_COMPONENT(StartShaderTransition)
 public:
  static void Describe(eng::TypeBuilder<StartShaderTransition>& t);

  static constexpr double kDelay = 1.0;

  eng::Ref<eng::Renderer> targetRenderer;
  int materialIndex = 0;
  eng::Ref<eng::Material> runtimeMaterial;

  void OnFirstFrame() override;
  void StartTransition();
};
