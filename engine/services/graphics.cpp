#include "engine/services/graphics.h"

#include <cmath>
#include <fstream>

#include "engine/core/fault.h"
#include "engine/services/input.h"
#include "engine/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

void Graphics::SetRenderTarget(RenderTexture* target) {
  toScreen_ = target == nullptr;
  target_ = Ref<RenderTexture>(target);
}

RenderTexture* Graphics::renderTarget() const { return toScreen_ ? nullptr : target_.get(); }

Texture& Graphics::screen() {
  const TouchInput& input = World::Current().service<TouchInput>();
  if (!screen_ || screen_->width() != input.screenWidth() || screen_->height() != input.screenHeight()) {
    screen_ = std::make_unique<Texture>(input.screenWidth(), input.screenHeight(), Color{0, 0, 0, 1});
    screen_->SetName("(screen)");
  }
  return *screen_;
}

Texture* Graphics::Target() {
  if (toScreen_) return &screen();
  return target_.get();  // null once the render texture is gone: draws go nowhere
}

void Graphics::Clear(const Color& color) {
  if (Texture* t = Target()) t->Fill(color);
}

void Graphics::PushMatrix() { stack_.push_back(matrix_); }

void Graphics::PopMatrix() {
  if (stack_.empty()) RaiseFault("PopMatrix without a PushMatrix");
  matrix_ = stack_.back();
  stack_.pop_back();
}

void Graphics::LoadPixelMatrix(float left, float right, float bottom, float top) {
  matrix_ = Matrix{false, left, right, bottom, top};
}

void Graphics::LoadTargetPixels() { matrix_ = Matrix{}; }

void Graphics::DrawTexture(const Rect& rect, const Texture& texture, const Color& tint) {
  Texture* target = Target();
  if (!target) return;
  const double W = target->width(), H = target->height();
  // Matrix space to target pixels: column from the left, row from the top.
  double l = 0, r = W, b = H, t = 0;
  if (!matrix_.targetPixels) {
    l = matrix_.left, r = matrix_.right, b = matrix_.bottom, t = matrix_.top;
  }
  if (l == r || b == t) return;
  auto col = [&](double x) { return (x - l) / (r - l) * W; };
  auto row = [&](double y) { return (t - y) / (t - b) * H; };
  const double c0 = col(rect.x), c1 = col(static_cast<double>(rect.x) + rect.width);
  const double r0 = row(rect.y), r1 = row(static_cast<double>(rect.y) + rect.height);
  const double x0 = std::min(c0, c1), x1 = std::max(c0, c1);
  const double y0 = std::min(r0, r1), y1 = std::max(r0, r1);
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
  if (x1 <= x0 || y1 <= y0) return;
  ++draws_;

  // Pixels whose centre c + 0.5 lies in [x0, x1): c from ceil(x0 - 0.5) to ceil(x1 - 0.5) - 1.
  auto first = [](double edge, double size) { return static_cast<int>(std::clamp(std::ceil(edge - 0.5), 0.0, size)); };
  const int cx0 = first(x0, W), cx1 = first(x1, W);
  const int cy0 = first(y0, H), cy1 = first(y1, H);
  std::vector<uint8_t>& px = target->bytes();
  const int tw = target->width();
  if (tint == Color{1, 1, 1, 1}) {
    DrawUntinted(texture, px, tw, cx0, cx1, cy0, cy1, x0, x1, y0, y1);
    return;
  }
  for (int y = cy0; y < cy1; ++y) {
    const float v = static_cast<float>((y + 0.5 - y0) / (y1 - y0));
    for (int x = cx0; x < cx1; ++x) {
      const float u = static_cast<float>((x + 0.5 - x0) / (x1 - x0));
      Color s = texture.Sample(u, v);
      s = Color{s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a};
      const float a = std::isnan(s.a) ? 0.0f : std::clamp(s.a, 0.0f, 1.0f);
      uint8_t* d = &px[(static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)) * 4];
      const float dr = Texture::FromByte(d[0]), dg = Texture::FromByte(d[1]), db = Texture::FromByte(d[2]),
                  da = Texture::FromByte(d[3]);
      d[0] = Texture::ToByte(s.r * a + dr * (1 - a));
      d[1] = Texture::ToByte(s.g * a + dg * (1 - a));
      d[2] = Texture::ToByte(s.b * a + db * (1 - a));
      d[3] = Texture::ToByte(a + da * (1 - a));
    }
  }
}

// The common draw (a brush, a picture) without a tint: the same sampling and blending as the
// general loop, with each column's and row's texel pair and weight worked out once per draw
// instead of once per pixel, and the texels read as bytes.
void Graphics::DrawUntinted(const Texture& texture, std::vector<uint8_t>& px, int tw, int cx0, int cx1, int cy0,
                            int cy1, double x0, double x1, double y0, double y1) {
  const int sw = texture.width(), sh = texture.height();
  const bool point = texture.filterMode == FilterMode::Point;
  // Texel pair and weight along one axis, as Texture::Sample finds them for coordinate c in 0..1.
  auto taps = [point](std::vector<Tap>& out, int from, int to, double lo, double hi, int size) {
    out.clear();
    const double span = 1.0 / (hi - lo);
    for (int i = from; i < to; ++i) {
      float c = std::clamp(static_cast<float>((i + 0.5 - lo) * span), 0.0f, 1.0f);
      Tap t;
      if (point) {
        t.i0 = t.i1 = std::min(static_cast<int>(c * static_cast<float>(size)), size - 1);
        t.t = 0.0f;
      } else {
        const float f = c * static_cast<float>(size) - 0.5f;
        const int k = static_cast<int>(std::floor(f));
        t.t = f - static_cast<float>(k);
        t.i0 = std::clamp(k, 0, size - 1);
        t.i1 = std::clamp(k + 1, 0, size - 1);
      }
      out.push_back(t);
    }
  };
  taps(cols_, cx0, cx1, x0, x1, sw);
  taps(rows_, cy0, cy1, y0, y1, sh);
  const uint8_t* src = texture.bytes().data();
  const size_t stride = static_cast<size_t>(sw) * 4;
  constexpr float kUnit = 1.0f / 255.0f;
  // Texture::ToByte, inline: 0..1 to a rounded byte, NaN and below 0 to 0.
  auto byte = [](float v) -> uint8_t {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
  };
  for (int y = cy0; y < cy1; ++y) {
    const Tap& ry = rows_[static_cast<size_t>(y - cy0)];
    const uint8_t* top = src + static_cast<size_t>(ry.i0) * stride;
    const uint8_t* bottom = src + static_cast<size_t>(ry.i1) * stride;
    uint8_t* d = &px[(static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(cx0)) * 4];
    if (point) {
      // One texel a pixel: the blend in whole bytes, rounded to the nearest as ToByte rounds (a
      // clear texel leaves the pixel exactly as it was).
      for (int x = cx0; x < cx1; ++x, d += 4) {
        const uint8_t* a = top + cols_[static_cast<size_t>(x - cx0)].i0 * 4;
        const unsigned alpha = a[3], keep = 255u - alpha;
        const uint8_t r = static_cast<uint8_t>((a[0] * alpha + d[0] * keep + 127u) / 255u);
        const uint8_t g = static_cast<uint8_t>((a[1] * alpha + d[1] * keep + 127u) / 255u);
        const uint8_t b = static_cast<uint8_t>((a[2] * alpha + d[2] * keep + 127u) / 255u);
        const uint8_t o = static_cast<uint8_t>((alpha * 255u + d[3] * keep + 127u) / 255u);
        d[0] = r;
        d[1] = g;
        d[2] = b;
        d[3] = o;
      }
      continue;
    }
    for (int x = cx0; x < cx1; ++x, d += 4) {
      const Tap& rx = cols_[static_cast<size_t>(x - cx0)];
      const uint8_t* a = top + rx.i0 * 4;
      const uint8_t* b = top + rx.i1 * 4;
      const uint8_t* c = bottom + rx.i0 * 4;
      const uint8_t* e = bottom + rx.i1 * 4;
      const float wa = (1 - rx.t) * (1 - ry.t), wb = rx.t * (1 - ry.t), wc = (1 - rx.t) * ry.t, we = rx.t * ry.t;
      auto texel = [&](int k) {
        return (static_cast<float>(a[k]) * wa + static_cast<float>(b[k]) * wb + static_cast<float>(c[k]) * wc +
                static_cast<float>(e[k]) * we) * kUnit;
      };
      const float alpha = std::clamp(texel(3), 0.0f, 1.0f);
      if (alpha <= 0.0f) continue;  // nothing shows: the pixel keeps its bytes
      const float keep = 1 - alpha;
      for (int k = 0; k < 3; ++k) d[k] = byte(texel(k) * alpha + static_cast<float>(d[k]) * kUnit * keep);
      d[3] = byte(alpha + static_cast<float>(d[3]) * kUnit * keep);
    }
  }
}

std::vector<uint8_t> Graphics::EncodePng(const Texture& texture) {
  std::vector<uint8_t> out;
  auto sink = [](void* context, void* data, int size) {
    auto* o = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    o->insert(o->end(), bytes, bytes + size);
  };
  const int ok = stbi_write_png_to_func(sink, &out, texture.width(), texture.height(), 4, texture.bytes().data(),
                                        texture.width() * 4);
  if (!ok) out.clear();
  return out;
}

bool Graphics::SavePng(const Texture& texture, const std::string& path) {
  const std::vector<uint8_t> png = EncodePng(texture);
  if (png.empty()) {
    Log::Error("Picture of '" + texture.name() + "' could not be encoded as PNG");
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  file.close();
  if (!file) {
    Log::Error("Picture '" + path + "' could not be written");
    return false;
  }
  return true;
}

}  // namespace eng
