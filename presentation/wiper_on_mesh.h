#pragma once
// WiperOnMesh: keeps a mask of where the windscreen wiper has passed. In every frame in which a
// point of the blade is in the view of `uvCamera` (whose viewport stands for the glass's texture
// layout), a brush stamp is drawn into the render texture `wipeMask` at that point; the glass
// material reads the mask as its texture "_WipeMask". The mask is never cleared here: wiped
// areas add up for the component's lifetime. PaintAt(uv) stamps at viewport point uv (0..1,
// y upward); the stamp is `brushSize` of the mask's width and height, its corner at the
// truncated pixel of uv less half a stamp, with the mask's row 0 at its top edge.

#include "engine/engine.h"
#include "engine/services/render.h"

class WiperOnMesh : public eng::Component {
  ROADHAUL_COMPONENT(WiperOnMesh)
 public:
  static void Describe(eng::TypeBuilder<WiperOnMesh>& t);

  static constexpr const char* kWipeMask = "_WipeMask";

  eng::Ref<eng::Camera> uvCamera;
  eng::Ref<eng::Material> glassMaterial;
  eng::Ref<eng::RenderTexture> wipeMask;
  eng::Ref<eng::Texture> brushTexture;
  eng::Ref<eng::SceneObject> wiper;
  float brushSize = 0.05f;

  void OnFirstFrame() override;
  void OnFrame() override;

  void PaintAt(eng::Vec2 uv);

  // The rectangle PaintAt draws for uv on a w x h mask (pixels, y downward from the top).
  eng::Rect StampRect(eng::Vec2 uv, int w, int h) const;

 private:
  eng::Graphics* graphics_ = nullptr;  // the world's, found once
};
