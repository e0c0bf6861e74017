#pragma once
// SkyboxBlender: runs the "_Blend" property of the sky material from 0 to 1 over `blendDuration`
// game seconds, so the sky shader fades the current sky into the next one. The weather cycle
// points it at each phase's material and starts a blend 30 s into the phase.

#include "engine/engine.h"
#include "engine/services/render.h"

class SkyboxBlender : public eng::Component {
  ROADHAUL_COMPONENT(SkyboxBlender)
 public:
  static void Describe(eng::TypeBuilder<SkyboxBlender>& t);

  static constexpr const char* kBlend = "_Blend";
  static constexpr const char* kMissing = "Skybox blend material is not assigned.";

  eng::Ref<eng::Material> skyboxBlendMaterial;
  float blendDuration = 5.0f;
  float blendTime = 0.0f;
  bool isBlending = false;

  void OnFirstFrame() override;
  void OnFrame() override;

  void StartBlend();
};
