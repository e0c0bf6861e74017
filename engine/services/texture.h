#pragma once
// Textures: images the game really holds, as 8-bit RGBA pixels, so that what a component paints
// can be read back, compared and saved as a picture. A RenderTexture is a texture that the
// immediate-mode drawing of Graphics (engine/services/graphics.h) can draw into.
//
// Pixel (x, y) is column x from the left and row y from the top; row 0 is the top edge, as in a
// picture file. Access outside the image raises a Fault, like any checked index. Colours are
// floats 0..1 per channel, stored rounded to 8 bits (values outside 0..1 are clamped, NaN reads as 0).
// Every change of the pixels (SetPixel, Fill, a write through the mutable bytes()) moves the
// texture's revision to a new value of one clock shared by all textures, never reused, so that
// a drawing can tell that the pixels it saw are still there.
// Costs: width x height x 4 bytes; nothing runs per frame.
//
// Asset entries (the catalogue file):
//   { "kind": "Texture", "name": "Paint0", "width": 4, "height": 4,
//     "color": [1, 0, 0, 1],              // every pixel; default [0, 0, 0, 0]
//     "pixels": [[1, 0, 0, 1], ...],      // optional: width x height colours, rows from the top
//     "filter": "bilinear" }              // or "point": how drawing samples it (default bilinear)
//   { "kind": "RenderTexture", "name": "WipeMask", "width": 512, "height": 512, "color": [0, 0, 0, 1] }
// Sizes run from 1 to 8192 a side.

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"
#include "engine/core/math.h"

namespace eng {

enum class FilterMode : int { Point = 0, Bilinear = 1 };
template <>
struct EnumRange<FilterMode> {
  static constexpr int64_t min = 0, max = 1;
};

class Texture : public Asset {
 public:
  static constexpr const char* kAssetKind = "Texture";
  static constexpr int kMaxSide = 8192;

  // A size outside 1..kMaxSide raises a Fault.
  Texture(int width, int height, const Color& fill = Color{0, 0, 0, 0});
  std::string_view kind() const override { return kAssetKind; }

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  void Fill(const Color& c);
  // The stored bytes, RGBA, rows from the top, width x 4 bytes a row. Taking them for writing
  // counts as a change: fetch them again for each write.
  const std::vector<uint8_t>& bytes() const { return pixels_; }
  std::vector<uint8_t>& bytes() {
    Changed();
    return pixels_;
  }
  uint64_t revision() const { return revision_; }

  // The colour at texture coordinates u (0 left .. 1 right), v (0 top .. 1 bottom), sampled by
  // filterMode; coordinates outside 0..1 read the nearest edge.
  Color Sample(float u, float v) const;

  static uint8_t ToByte(float channel);
  static float FromByte(uint8_t b) { return static_cast<float>(b) / 255.0f; }

  // A texture of either kind by name ("Texture" first, then "RenderTexture").
  static Texture* Find(const AssetCatalogue& catalogue, std::string_view name);

 private:
  size_t Offset(int x, int y) const;
  Color At(int x, int y) const;  // unchecked, inside only
  void Changed() { revision_ = clock_.fetch_add(1, std::memory_order_relaxed) + 1; }

  static inline std::atomic<uint64_t> clock_{0};
  int width_;
  int height_;
  uint64_t revision_ = 0;
  std::vector<uint8_t> pixels_;
};

class RenderTexture : public Texture {
 public:
  static constexpr const char* kAssetKind = "RenderTexture";
  using Texture::Texture;
  std::string_view kind() const override { return kAssetKind; }
};

}  // namespace eng
