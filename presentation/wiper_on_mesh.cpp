/*
 * Projects a point of the wiper through a camera each frame and, when it lands in view, stamps a
 * brush into a mask texture that the glass material reads.
 */
#include "presentation/wiper_on_mesh.h"

#include <cmath>

ROADHAUL_REGISTER(WiperOnMesh)

void WiperOnMesh::Describe(eng::TypeBuilder<WiperOnMesh>& t) {
  t.Field("uvCamera", &WiperOnMesh::uvCamera)
      .Field("glassMaterial", &WiperOnMesh::glassMaterial)
      .Field("wipeMask", &WiperOnMesh::wipeMask)
      .Field("brushTexture", &WiperOnMesh::brushTexture)
      .Field("wiper", &WiperOnMesh::wiper)
      .Field("brushSize", &WiperOnMesh::brushSize);
}

void WiperOnMesh::OnFirstFrame() {
  graphics_ = &world().service<eng::Graphics>();
  // Bound once: later stamps draw into this same texture.
  glassMaterial->SetTexture(kWipeMask, wipeMask);
}

void WiperOnMesh::OnFrame() {
  const eng::Vec3 p = uvCamera->WorldToViewport(wiper->position());
  // The depth test is needed because a point behind the camera can also project into 0..1.
  if (p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f && p.z > 0.0f) PaintAt(eng::Vec2(p.x, p.y));
}

eng::Rect WiperOnMesh::StampRect(eng::Vec2 uv, int w, int h) const {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // On a 512 wide mask with brush size 0.05, u 0.5 gives a left edge of 256 - 12.8 = 243.2 and a
  // width of 25.6.
  return eng::Rect{std::trunc(uv.x * fw) - brushSize * fw * 0.5f, std::trunc(uv.y * fh) - brushSize * fh * 0.5f,
                   brushSize * fw, brushSize * fh};
}

void WiperOnMesh::PaintAt(eng::Vec2 uv) {
  eng::RenderTexture& mask = *wipeMask;
  const eng::Texture& brush = *brushTexture;
  const int w = mask.width(), h = mask.height();
  // The fallback lets PaintAt be called before start-up.
  eng::Graphics& gfx = graphics_ ? *graphics_ : world().service<eng::Graphics>();
  gfx.SetRenderTarget(&mask);
  gfx.PushMatrix();
  gfx.LoadPixelMatrix(0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f);
  gfx.DrawTexture(StampRect(uv, w, h), brush);
  gfx.PopMatrix();
  gfx.SetRenderTarget(nullptr);
}
