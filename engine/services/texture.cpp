/*
 * Stores images as packed RGBA bytes, reads them singly or filtered, and builds textures from
 * catalogue entries. Floats go in through ToByte and come out through FromByte, so a colour read
 * back can differ slightly from the one written. GetPixel and SetPixel check their coordinates,
 * whereas At and Offset rely on the caller; Sample clamps before using them. Each writer calls
 * Changed, so the revision moves along with the pixels.
 */
#include "engine/services/texture.h"

#include <cmath>

#include "engine/data/asset_props.h"

namespace eng {

Texture::Texture(int width, int height, const Color& fill) : width_(width), height_(height) {
  // Checked before the resize, because a negative side cast to size_t would ask for an enormous
  // buffer.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    RaiseFault("texture size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." +
               std::to_string(kMaxSide));
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  Fill(fill);
}

uint8_t Texture::ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // NaN too
  if (channel >= 1.0f) return 255;
  // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
  return static_cast<uint8_t>(channel * 255.0f + 0.5f);
}

size_t Texture::Offset(int x, int y) const {
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
}

Color Texture::At(int x, int y) const {
  const uint8_t* p = &pixels_[Offset(x, y)];
  return Color{FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    RaiseFault("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " + std::to_string(width_) +
               " x " + std::to_string(height_) + " texture '" + name() + "'");
  return At(x, y);
}

void Texture::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    RaiseFault("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " + std::to_string(width_) +
               " x " + std::to_string(height_) + " texture '" + name() + "'");
  // Comes after the bounds check, so a refused write leaves the revision alone.
  Changed();
  uint8_t* p = &pixels_[Offset(x, y)];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture::Fill(const Color& c) {
  Changed();
  const uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4)
    for (int k = 0; k < 4; ++k) pixels_[i + k] = v[k];
}

Color Texture::Sample(float u, float v) const {
  // Must precede the casts to int below, which are undefined for NaN. Infinities also become 0, so
  // positive infinity reads the left or top edge rather than the far one.
  if (!std::isfinite(u)) u = 0;
  if (!std::isfinite(v)) v = 0;
  u = std::clamp(u, 0.0f, 1.0f);
  v = std::clamp(v, 0.0f, 1.0f);
  if (filterMode == FilterMode::Point) {
    // A u of exactly 1 yields width_, one past the last column, hence the min.
    const int x = std::min(static_cast<int>(u * static_cast<float>(width_)), width_ - 1);
    const int y = std::min(static_cast<int>(v * static_cast<float>(height_)), height_ - 1);
    return At(x, y);
  }
  // Bilinear between the four nearest pixel centres, edges clamped.
  const float fx = u * static_cast<float>(width_) - 0.5f;
  // Pixel centres lie at half steps, hence the 0.5 shift. With width 4, u = 0.5 gives fx = 1.5, so
  // x0 = 1 and tx = 0.5: an even blend of columns 1 and 2.
  const float fy = v * static_cast<float>(height_) - 0.5f;
  // At u = 0, fx is -0.5 and floor gives -1, where a plain cast would give 0 and a negative
  // weight. Both neighbours then clamp to column 0.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  auto px = [&](int x, int y) { return At(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1)); };
  const Color a = px(x0, y0), b = px(x0 + 1, y0), c = px(x0, y0 + 1), d = px(x0 + 1, y0 + 1);
  auto mix = [&](float p, float q, float r, float s) {
    return (p * (1 - tx) + q * tx) * (1 - ty) + (r * (1 - tx) + s * tx) * ty;
  };
  return Color{mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

Texture* Texture::Find(const AssetCatalogue& catalogue, std::string_view name) {
  if (auto* t = catalogue.Find<Texture>(name)) return t;
  return catalogue.Find<RenderTexture>(name);
}

namespace {

// Builds either texture kind from its catalogue entry, returning null if a check or a colour
// fails. A texture only partly filled when a bad colour turns up is discarded with its unique_ptr.
template <class T>
std::unique_ptr<Asset> MakeTexture(const nlohmann::json& j, AssetCatalogue&, std::string& error) {
  AssetProps p(j, error);
  if (!p.Only({"width", "height", "color", "pixels", "filter"})) return nullptr;
  int w = 0, h = 0;
  Color fill{0, 0, 0, 0};
  std::string filter = "bilinear";
  // Passes the limits that the constructor enforces, so a bad size is reported as an entry error
  // instead of raising a fault there.
  if (!p.Int("width", w, true, 1, Texture::kMaxSide) || !p.Int("height", h, true, 1, Texture::kMaxSide) ||
      !p.ColorOf("color", fill) || !p.String("filter", filter, false))
    return nullptr;
  if (filter != "bilinear" && filter != "point") {
    p.Fail("'filter' must be \"bilinear\" or \"point\"");
    return nullptr;
  }
  auto t = std::make_unique<T>(w, h, fill);
  t->filterMode = filter == "point" ? FilterMode::Point : FilterMode::Bilinear;
  if (p.Has("pixels")) {
    const auto& px = p["pixels"];
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The exact count matters because the loop below indexes the list once for each pixel.
    if (!px.is_array() || px.size() != n) {
      p.Fail("'pixels' must list width x height = " + std::to_string(n) + " colours");
      return nullptr;
    }
    for (size_t i = 0; i < n; ++i) {
      Color c;
      if (!p.ReadColor(px[i], c, "'pixels'[" + std::to_string(i) + "]")) return nullptr;
      // Entries run row by row: with w = 4, entry 6 lands on column 6 % 4 = 2, row 6 / 4 = 1.
      t->SetPixel(static_cast<int>(i % static_cast<size_t>(w)), static_cast<int>(i / static_cast<size_t>(w)), c);
    }
  }
  if (j.contains("name") && j["name"].is_string()) t->SetName(j["name"].get<std::string>());
  return t;
}

}  // namespace

ROADHAUL_ASSET_KIND(Texture, &MakeTexture<Texture>)
ROADHAUL_ASSET_KIND(RenderTexture, &MakeTexture<RenderTexture>)

}  // namespace eng
