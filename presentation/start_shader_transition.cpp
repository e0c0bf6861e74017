/*
 * Swaps one material slot of a renderer for its own clone at start-up, then starts the clone's
 * shader transition after a delay.
 */
#include "presentation/start_shader_transition.h"

ROADHAUL_REGISTER(StartShaderTransition)

void StartShaderTransition::Describe(eng::TypeBuilder<StartShaderTransition>& t) {
  t.Field("targetRenderer", &StartShaderTransition::targetRenderer)
      .Field("materialIndex", &StartShaderTransition::materialIndex)
      .Field("runtimeMaterial", &StartShaderTransition::runtimeMaterial);
  t.Op("StartTransition", &StartShaderTransition::StartTransition);
}

void StartShaderTransition::OnFirstFrame() {
  eng::Renderer& renderer = *targetRenderer;
  eng::List<eng::Ref<eng::Material>> list = renderer.materials;
  // Cloning keeps the transition off other renderers that share the original material.
  runtimeMaterial = renderer.Own(list[materialIndex]->Clone());
  list[materialIndex] = runtimeMaterial;
  renderer.SetMaterials(std::move(list));
  // Called by name, so the string must match the operation registered in Describe.
  CallLater("StartTransition", kDelay);
}

void StartShaderTransition::StartTransition() {
  runtimeMaterial->SetFloat("_StartTransition", 1.0f);
  runtimeMaterial->SetFloat("_StartTime", static_cast<float>(eng::GameTime()));
}
