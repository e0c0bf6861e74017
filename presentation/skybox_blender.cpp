/*
 * Counts game time from StartBlend and writes the elapsed share of the duration into the sky
 * material, until the share reaches 1 and it stops itself.
 */
#include "presentation/skybox_blender.h"

ROADHAUL_REGISTER(SkyboxBlender)

void SkyboxBlender::Describe(eng::TypeBuilder<SkyboxBlender>& t) {
  t.Field("skyboxBlendMaterial", &SkyboxBlender::skyboxBlendMaterial)
      .Field("blendDuration", &SkyboxBlender::blendDuration)
      .Field("blendTime", &SkyboxBlender::blendTime)
      .Field("isBlending", &SkyboxBlender::isBlending);
  t.Op("StartBlend", &SkyboxBlender::StartBlend);
}

void SkyboxBlender::OnFirstFrame() {
  if (!skyboxBlendMaterial) {
    eng::Log::Error(kMissing);
    return;
  }
  world().service<eng::RenderSettings>().skybox = skyboxBlendMaterial;
  skyboxBlendMaterial->SetFloat(kBlend, 0.0f);
}

void SkyboxBlender::StartBlend() {
  if (!skyboxBlendMaterial) {
    eng::Log::Error(kMissing);
    return;
  }
  blendTime = 0.0f;
  isBlending = true;
}

void SkyboxBlender::OnFrame() {
  if (!isBlending) return;
  blendTime += eng::DeltaTime();
  // With 5 s set, 1.25 s gives 0.25. The cap below makes the last write exactly 1 when a frame
  // overshoots.
  float t = blendTime / blendDuration;
  if (t >= 1.0f) {
    t = 1.0f;
    isBlending = false;
  }
  skyboxBlendMaterial->SetFloat(kBlend, t);
}
