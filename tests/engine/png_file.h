#pragma once
// Reading a PNG back in a test: its size and RGBA pixels, rows from the top. Empty when the file
// cannot be read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace testpng {

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // w * h * 4 bytes
  bool empty() const { return px.empty(); }
  const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

inline Image Read(const std::filesystem::path& png) {
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(png.string().c_str(), &img.w, &img.h, &channels, 4);
  if (data) img.px.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace testpng
