#pragma once
// Roading: the road materials' two looks. Dry (after start-up and after Other()) draws them with
// the plain diffuse shader; wet (after Rain()) with the standard shader's specular set-up, white
// emission colour, the emission keyword off and emission feeding no global illumination. Each
// call sets its look completely and may come in any order; Other() leaves the emission settings
// as Rain() made them. Shaders are looked up by name in the asset catalogue at every call.
// The weather cycle reaches the instance through `Roading.ins`.

#include "engine/engine.h"
#include "engine/services/render.h"
#include "state/statics.h"

class Roading : public eng::Component {
  ROADHAUL_COMPONENT(Roading)
 public:
  static void Describe(eng::TypeBuilder<Roading>& t);

  static constexpr const char* kDryShader = "PlainDiffuse";
  static constexpr const char* kWetShader = "StandardSpecular";

  static inline eng::Ref<Roading>& ins = statics::roading;
  eng::List<eng::Ref<eng::Material>> Roads;

  void OnFirstFrame() override;

  void Rain();
  void Other();
};
