/*
 * Swaps the shader on a list of road materials and publishes its instance for the weather code.
 */
#include "presentation/roading.h"

ROADHAUL_REGISTER(Roading)

void Roading::Describe(eng::TypeBuilder<Roading>& t) {
  t.Static("ins", &Roading::ins);
  t.Field("Roads", &Roading::Roads);
  t.Op("Rain", &Roading::Rain).Op("Other", &Roading::Other);
}

void Roading::OnFirstFrame() {
  ins = this;
  Other();
}

void Roading::Other() {
  // Entries are used unchecked here and in Rain(), so each slot of the list must hold a material.
  for (const eng::Ref<eng::Material>& road : Roads) road->shader = eng::Shader::Find(kDryShader);
}

void Roading::Rain() {
  for (const eng::Ref<eng::Material>& road : Roads) {
    road->shader = eng::Shader::Find(kWetShader);
    road->SetColor("_EmissionColor", eng::Color{1, 1, 1, 1});
    road->DisableKeyword("_EMISSION");
    road->globalIlluminationFlags = eng::GlobalIlluminationFlags::EmissiveIsBlack;
  }
}
