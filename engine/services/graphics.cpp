/*
 * Draws textures into byte images on the CPU and encodes images as PNG. DrawTexture maps a rect
 * through the current matrix to a box of target pixels, clips it, and asks unchanged_ whether the
 * same draw is known to change nothing. If not, DrawUntinted or DrawTinted blends the box and
 * reports whether a byte changed, which Note records. Knows has to run before Note in each draw,
 * because it sets the target and tile sizes that Note relies on.
 */
#include "engine/services/graphics.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The flag tells a null passed on purpose from a render texture that has since gone; target_ alone
// reads as null in both cases.
void Graphics::SetRenderTarget(RenderTexture* target) {
  toScreen_ = target == nullptr;
  target_ = Ref<RenderTexture>(target);
}

RenderTexture* Graphics::renderTarget() const { return toScreen_ ? nullptr : target_.get(); }

Texture& Graphics::screen() {
  const TouchInput& input = World::Current().service<TouchInput>();
  // A size change destroys the old image and its pixels, so a reference from an earlier call must
  // not be kept across one.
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
  // With the defaults above both maps are the identity: row(y) = (0 - y) / (0 - H) * H = y. With
  // LoadPixelMatrix(0, 100, 0, 50) on a 200 x 100 target, x = 25 lands on column 50 and y = 50 on
  // row 0.
  if (!matrix_.targetPixels) {
    l = matrix_.left, r = matrix_.right, b = matrix_.bottom, t = matrix_.top;
  }
  if (l == r || b == t) return;
  auto col = [&](double x) { return (x - l) / (r - l) * W; };
  auto row = [&](double y) { return (t - y) / (t - b) * H; };
  const double c0 = col(rect.x), c1 = col(static_cast<double>(rect.x) + rect.width);
  const double r0 = row(rect.y), r1 = row(static_cast<double>(rect.y) + rect.height);
  // A matrix that runs backwards, or a negative width or height, swaps the edges; sorting them
  // keeps the texture upright instead of mirrored.
  const double x0 = std::min(c0, c1), x1 = std::max(c0, c1);
  const double y0 = std::min(r0, r1), y1 = std::max(r0, r1);
  // If only the second edge is NaN, min and max both return the first one, and the empty-box test
  // that follows rejects the draw.
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
  if (x1 <= x0 || y1 <= y0) return;
  // Counts draws that are later clipped away or skipped as unchanged, not just those that write
  // pixels.
  ++draws_;

  // Pixels whose centre c + 0.5 lies in [x0, x1): c from ceil(x0 - 0.5) to ceil(x1 - 0.5) - 1.
  auto first = [](double edge, double size) { return static_cast<int>(std::clamp(std::ceil(edge - 0.5), 0.0, size)); };
  // From x0 = 2.3 to x1 = 5.5 this gives columns 2 to 4: centre 2.5 is inside, 5.5 is on the open
  // edge. Clamping happens in double, before the cast, so a huge edge cannot overflow the int.
  const Box box{first(x0, W), first(x1, W), first(y0, H), first(y1, H)};
  if (box.x0 >= box.x1 || box.y0 >= box.y1) return;  // wholly clipped
  // The key holds the unclipped edges, since they set the sampling coordinates: two draws may clip
  // to the same pixels yet show different parts of the texture. Comparing bits also lets a NaN
  // tint equal itself.
  const DrawKey key{&texture,
                    texture.revision(),
                    static_cast<uint32_t>(texture.filterMode),
                    {std::bit_cast<uint32_t>(tint.r), std::bit_cast<uint32_t>(tint.g), std::bit_cast<uint32_t>(tint.b),
                     std::bit_cast<uint32_t>(tint.a)},
                    {std::bit_cast<uint64_t>(x0), std::bit_cast<uint64_t>(x1), std::bit_cast<uint64_t>(y0),
                     std::bit_cast<uint64_t>(y1)}};
  if (unchanged_.Knows(*target, key, box)) return;
  uint8_t* px = target->bytes().data();
  const int tw = target->width();
  const bool changed = tint == Color{1, 1, 1, 1} ? DrawUntinted(texture, px, tw, box, x0, x1, y0, y1)
                                                 : DrawTinted(texture, tint, px, tw, box, x0, x1, y0, y1);
  unchanged_.Note(*target, key, box, changed);
}

namespace {

// Callers take the top 8 bits as an index from 0 to 255, so the shift by 56 and kSlots = 256 must
// change together. Revision, filter and tint are left out, so draws differing only in those share
// a slot and displace each other. The full key is compared afterwards, so a collision costs a
// redraw, not a wrong skip.
uint64_t SlotOf(const void* texture, const uint64_t (&box)[4]) {
  uint64_t h = reinterpret_cast<uintptr_t>(texture);
  for (uint64_t b : box) h = (h ^ b) * 0x9E3779B97F4A7C15ull;
  return h;
}

}  // namespace

bool Graphics::Unchanged::Knows(const Texture& t, const DrawKey& key, const Box& box) {
  if (&t != target || t.revision() != targetRevision) {
    // Forget everything: older slots and tile stamps all lie at or below `since` now.
    target = &t;
    targetRevision = t.revision();
    // Moving `since` up empties all slots without touching the arrays: at clock 40 every slot
    // stamped 40 or less counts as empty, and the next Note stamps 41.
    since = clock;
    // Rounded up so that the last pixel stays within the grid: a height of 1080 gives tiles of 17
    // rows, and row 1079 falls in tile 63. Rounded down to 16 it would fall in tile 67, past the
    // end of changedAt.
    tileW = (t.width() + kTiles - 1) / kTiles;
    tileH = (t.height() + kTiles - 1) / kTiles;
    return false;
  }
  const Slot& slot = slots[SlotOf(key.texture, key.box) >> 56];
  if (slot.at <= since || !(slot.key == key)) return false;
  // The box is half-open, so its last tile comes from x1 - 1 and y1 - 1. Stamps cover whole tiles,
  // so a change beside the box but in a shared tile also forces a redraw, which costs time but
  // keeps the pixels right.
  for (int ty = box.y0 / tileH; ty <= (box.y1 - 1) / tileH; ++ty)
    for (int tx = box.x0 / tileW; tx <= (box.x1 - 1) / tileW; ++tx)
      if (changedAt[static_cast<size_t>(ty * kTiles + tx)] >= slot.at) return false;
  return true;
}

// Only draws that changed nothing are remembered. An opaque stamp therefore runs in full twice:
// the first changes pixels and stamps its tiles, the second changes none and takes a slot, and the
// third is skipped. The clock advances first, so each noted draw has a stamp of its own above
// `since`.
void Graphics::Unchanged::Note(const Texture& t, const DrawKey& key, const Box& box, bool changed) {
  ++clock;
  if (changed) {
    for (int ty = box.y0 / tileH; ty <= (box.y1 - 1) / tileH; ++ty)
      for (int tx = box.x0 / tileW; tx <= (box.x1 - 1) / tileW; ++tx)
        changedAt[static_cast<size_t>(ty * kTiles + tx)] = clock;
  } else {
    slots[SlotOf(key.texture, key.box) >> 56] = Slot{key, clock};
  }
  // Read after the blend, so that our own writes are not taken for a change by another hand at the
  // next Knows.
  targetRevision = t.revision();
}

// The general draw: the texture sampled, tinted and blended pixel by pixel.
bool Graphics::DrawTinted(const Texture& texture, const Color& tint, uint8_t* px, int tw, const Box& box, double x0,
                          double x1, double y0, double y1) {
  bool changed = false;
  for (int y = box.y0; y < box.y1; ++y) {
    // Measured from the unclipped edge, so clipping cuts the picture rather than squeezing it:
    // with y0 = -10 and y1 = 10, row 0 samples v = 10.5 / 20 = 0.525.
    const float v = static_cast<float>((y + 0.5 - y0) / (y1 - y0));
    for (int x = box.x0; x < box.x1; ++x) {
      const float u = static_cast<float>((x + 0.5 - x0) / (x1 - x0));
      Color s = texture.Sample(u, v);
      s = Color{s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a};
      // NaN compares false with both bounds and would pass through clamp, so it is turned into 0
      // first.
      const float a = std::isnan(s.a) ? 0.0f : std::clamp(s.a, 0.0f, 1.0f);
      uint8_t* d = &px[(static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)) * 4];
      const float dr = Texture::FromByte(d[0]), dg = Texture::FromByte(d[1]), db = Texture::FromByte(d[2]),
                  da = Texture::FromByte(d[3]);
      const uint8_t out[4] = {Texture::ToByte(s.r * a + dr * (1 - a)), Texture::ToByte(s.g * a + dg * (1 - a)),
                              Texture::ToByte(s.b * a + db * (1 - a)), Texture::ToByte(a + da * (1 - a))};
      changed |= std::memcmp(d, out, 4) != 0;
      std::memcpy(d, out, 4);
    }
  }
  return changed;
}

namespace {

// One row of a point-filtered draw: pixel i takes texel cols[i].i0 of the row `texels`, blended
// in whole bytes and rounded to the nearest as ToByte rounds (a clear texel leaves the pixel
// exactly as it was). True when a pixel changed.
bool BlendPointRow(uint8_t* d, const uint8_t* texels, const Graphics::Tap* cols, int n) {
  int x = 0;
  bool changed = false;
#if defined(__SSE2__)
  // Two pixels at a time in 16-bit lanes; (v * 0x8081) >> 23 is v / 255 exactly for every
  // 16-bit v, and no lane exceeds 255 * 255 + 127.
  const __m128i zero = _mm_setzero_si128();
  // _mm_set_epi16 lists lanes from high to low, so the zeros here and the 255s below sit in lanes
  // 3 and 7, the alphas of the two pixels.
  const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(127);
  const __m128i unit = _mm_set1_epi16(static_cast<short>(0x8081));
  __m128i diff = zero;
  for (; x + 2 <= n; x += 2) {
    int32_t t0, t1;
    std::memcpy(&t0, texels + cols[x].i0 * 4, 4);
    std::memcpy(&t1, texels + cols[x + 1].i0 * 4, 4);
    __m128i src = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(t0), _mm_cvtsi32_si128(t1)), zero);
    // 0xFF selects lane 3 four times in each half, spreading each pixel's alpha over its own four
    // lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i keep = _mm_sub_epi16(full, alpha);
    src = _mm_or_si128(_mm_and_si128(src, colour), opaque);  // the alpha lane blends 1 over the old alpha
    uint8_t* p = d + x * 4;
    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i sum = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_mullo_epi16(_mm_unpacklo_epi8(old, zero), keep)), half);
    // The unsigned high multiply drops 16 bits and the shift 7 more, making the 23 of the
    // division. A signed multiply would read 0x8081 as negative.
    const __m128i out = _mm_packus_epi16(_mm_srli_epi16(_mm_mulhi_epu16(sum, unit), 7), zero);
    // Both values have a zero upper half, so only the two pixels' bytes can differ. Differences
    // pile up here and are tested once after the loop.
    diff = _mm_or_si128(diff, _mm_xor_si128(out, old));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), out);
  }
  changed = _mm_movemask_epi8(_mm_cmpeq_epi8(diff, zero)) != 0xFFFF;
#endif
  // Takes the odd last pixel, or the whole row without SSE2. The arithmetic matches the lanes
  // above, so a pixel's result does not depend on which loop handles it.
  for (; x < n; ++x) {
    const uint8_t* a = texels + cols[x].i0 * 4;
    uint8_t* p = d + x * 4;
    // Texel 200 at alpha 128 over 100: (200 * 128 + 100 * 127 + 127) / 255 = 38427 / 255, giving
    // 150. Adding 127 rounds to the nearest, and as 255 is odd no exact half occurs.
    const unsigned alpha = a[3], keep = 255u - alpha;
    const uint8_t out[4] = {static_cast<uint8_t>((a[0] * alpha + p[0] * keep + 127u) / 255u),
                            static_cast<uint8_t>((a[1] * alpha + p[1] * keep + 127u) / 255u),
                            static_cast<uint8_t>((a[2] * alpha + p[2] * keep + 127u) / 255u),
                            static_cast<uint8_t>((alpha * 255u + p[3] * keep + 127u) / 255u)};
    changed |= std::memcmp(p, out, 4) != 0;
    std::memcpy(p, out, 4);
  }
  return changed;
}

}  // namespace

// The common draw (a brush, a picture) without a tint: the same sampling and blending as the
// general loop, with each column's and row's texel pair and weight worked out once per draw
// instead of once per pixel, and the texels read as bytes.
bool Graphics::DrawUntinted(const Texture& texture, uint8_t* px, int tw, const Box& box, double x0, double x1,
                            double y0, double y1) {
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
        // At c = 1 the product equals size, one past the last texel, hence the min.
        t.i0 = t.i1 = std::min(static_cast<int>(c * static_cast<float>(size)), size - 1);
        t.t = 0.0f;
      } else {
        // Texel centres lie at half steps, hence the - 0.5. With size 4, c = 0.5 gives f = 1.5:
        // texels 1 and 2 at weight 0.5. At c = 0, f = -0.5 and k = -1, and both indices clamp to
        // texel 0, so the border repeats.
        const float f = c * static_cast<float>(size) - 0.5f;
        const int k = static_cast<int>(std::floor(f));
        t.t = f - static_cast<float>(k);
        t.i0 = std::clamp(k, 0, size - 1);
        t.i1 = std::clamp(k + 1, 0, size - 1);
      }
      out.push_back(t);
    }
  };
  // Entry 0 belongs to box.x0 or box.y0, not to target pixel 0, so every look-up below subtracts
  // the box's start.
  taps(cols_, box.x0, box.x1, x0, x1, sw);
  taps(rows_, box.y0, box.y1, y0, y1, sh);
  const uint8_t* src = texture.bytes().data();
  const size_t stride = static_cast<size_t>(sw) * 4;
  constexpr float kUnit = 1.0f / 255.0f;
  // Texture::ToByte, inline: 0..1 to a rounded byte, NaN and below 0 to 0.
  auto byte = [](float v) -> uint8_t {
    // Written as a negated test so that NaN, which fails every comparison, also ends as 0.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
  };
  bool changed = false;
  for (int y = box.y0; y < box.y1; ++y) {
    const Tap& ry = rows_[static_cast<size_t>(y - box.y0)];
    const uint8_t* top = src + static_cast<size_t>(ry.i0) * stride;
    const uint8_t* bottom = src + static_cast<size_t>(ry.i1) * stride;
    uint8_t* d = &px[(static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(box.x0)) * 4];
    if (point) {
      changed |= BlendPointRow(d, top, cols_.data(), box.x1 - box.x0);
      continue;
    }
    for (int x = box.x0; x < box.x1; ++x, d += 4) {
      const Tap& rx = cols_[static_cast<size_t>(x - box.x0)];
      const uint8_t* a = top + rx.i0 * 4;
      const uint8_t* b = top + rx.i1 * 4;
      const uint8_t* c = bottom + rx.i0 * 4;
      const uint8_t* e = bottom + rx.i1 * 4;
      // The four weights sum to 1: rx.t = 0.25 and ry.t = 0.5 give 0.375, 0.125, 0.375 and 0.125.
      const float wa = (1 - rx.t) * (1 - ry.t), wb = rx.t * (1 - ry.t), wc = (1 - rx.t) * ry.t, we = rx.t * ry.t;
      auto texel = [&](int k) {
        return (static_cast<float>(a[k]) * wa + static_cast<float>(b[k]) * wb + static_cast<float>(c[k]) * wc +
                static_cast<float>(e[k]) * we) * kUnit;
      };
      const float alpha = std::clamp(texel(3), 0.0f, 1.0f);
      if (alpha <= 0.0f) continue;  // nothing shows: the pixel keeps its bytes
      const float keep = 1 - alpha;
      uint8_t out[4];
      for (int k = 0; k < 3; ++k) out[k] = byte(texel(k) * alpha + static_cast<float>(d[k]) * kUnit * keep);
      out[3] = byte(alpha + static_cast<float>(d[3]) * kUnit * keep);
      changed |= std::memcmp(d, out, 4) != 0;
      std::memcpy(d, out, 4);
    }
  }
  return changed;
}

// The sink appends, so the encoder may deliver its output in several pieces. An empty result means
// failure, which SavePng tests for.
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
  // Closing flushes the buffer, so the test that follows catches a failed open, a failed write and
  // a failed flush alike.
  file.close();
  if (!file) {
    Log::Error("Picture '" + path + "' could not be written");
    return false;
  }
  return true;
}

}  // namespace eng
