#pragma once
// Immediate-mode drawing into real pixels.
//
// Graphics is the world's drawing service. Draws go to the active render target: a
// RenderTexture set with SetRenderTarget, or the screen (nullptr), an image of the screen's
// size (TouchInput's screen setting) made on the first draw to it. Positions are mapped by the
// current pixel matrix, LoadPixelMatrix(left, right, bottom, top): x = left is the target's left
// edge, x = right its right edge, y = bottom its bottom edge and y = top its top edge; so
// (0, w, h, 0) puts (0, 0) at the top-left pixel with y growing downward. Until a matrix is
// loaded, positions are the target's own pixels, (0, 0) at the top-left. PushMatrix and
// PopMatrix save and restore the matrix (popping an empty stack raises a Fault).
//
// DrawTexture(rect, texture) draws the texture upright into the pixel box the rect covers on the
// target (whatever way the matrix runs): a target pixel is drawn when its centre lies inside the
// box, half-open on the right and bottom edges; the texture is sampled by its filter mode
// (nearest or bilinear), multiplied by the tint and alpha-blended over the pixel
// (colour = src * a + dst * (1 - a), alpha = a + dst alpha * (1 - a)). Parts outside the target are
// clipped; a rect that is empty, not finite, or under a degenerate matrix draws nothing.
// Cost: one sample per covered target pixel, never more than the target holds. A draw that
// repeats one which changed no pixel, with the same texture, tint and box, while neither the
// texture nor the target's pixels under the box changed since, cannot change a pixel either and
// is skipped: the wiper's stamps over glass it has already wiped cost a look-up.
//
// SavePng writes any texture as an 8-bit RGBA PNG, top row first.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/services/texture.h"
#include "engine/scene/world.h"

namespace eng {

class Graphics : public Service {
 public:
  void SetRenderTarget(RenderTexture* target);
  // The active render texture, or nullptr for the screen.
  RenderTexture* renderTarget() const;
  // The screen image (made now, or remade when the screen size changed).
  Texture& screen();

  // Fills the whole active target.
  void Clear(const Color& color);

  void PushMatrix();
  void PopMatrix();
  void LoadPixelMatrix(float left, float right, float bottom, float top);
  // Back to the target's own pixels.
  void LoadTargetPixels();

  void DrawTexture(const Rect& rect, const Texture& texture, const Color& tint = Color{1, 1, 1, 1});
  uint64_t drawCount() const { return draws_; }

  static std::vector<uint8_t> EncodePng(const Texture& texture);
  // False, with an error in the log, when the file cannot be written.
  static bool SavePng(const Texture& texture, const std::string& path);

 // Texel pair and weight along one axis of a draw.
  struct Tap {
    int i0 = 0, i1 = 0;  // the two texels
    float t = 0.0f;      // the second one's weight
  };

 private:
  struct Matrix {
    bool targetPixels = true;
    float left = 0, right = 0, bottom = 0, top = 0;
  };
  Texture* Target();
  struct Box {
    int x0, x1, y0, y1;  // target pixels, half-open
  };
  // The blends; true when a pixel changed.
  bool DrawTinted(const Texture& texture, const Color& tint, uint8_t* px, int tw, const Box& box, double x0, double x1,
                  double y0, double y1);
  bool DrawUntinted(const Texture& texture, uint8_t* px, int tw, const Box& box, double x0, double x1, double y0,
                    double y1);
  std::vector<Tap> cols_, rows_;  // scratch of DrawUntinted, kept to spare an allocation per draw

  // What decides a draw's pixels besides the target's: the texture (and its revision), its
  // filter, the tint and the box in target pixels, compared bit for bit.
  struct DrawKey {
    const Texture* texture;
    uint64_t revision;
    uint32_t filter;
    uint32_t tint[4];
    uint64_t box[4];
    bool operator==(const DrawKey&) const = default;
  };
  // The draws into the last target that changed no pixel. The target is cut into kTiles x kTiles
  // tiles, each stamped with the clock of the last draw that changed a pixel in it; a remembered
  // draw still holds while every tile under its box is older than it. A change by any other hand
  // (a new revision of the target) or another target forgets them all.
  struct Unchanged {
    static constexpr int kTiles = 64, kSlots = 256;
    struct Slot {
      DrawKey key{};
      uint64_t at = 0;  // clock of the draw; at or below `since`: empty
    };
    const Texture* target = nullptr;
    uint64_t targetRevision = 0;  // the target's revision after our last draw into it
    uint64_t clock = 0, since = 0;
    int tileW = 1, tileH = 1;
    std::array<uint64_t, kTiles * kTiles> changedAt{};
    std::array<Slot, kSlots> slots{};

    bool Knows(const Texture& t, const DrawKey& key, const Box& box);
    void Note(const Texture& t, const DrawKey& key, const Box& box, bool changed);
  };
  Unchanged unchanged_;

  Matrix matrix_;
  std::vector<Matrix> stack_;
  bool toScreen_ = true;
  Ref<RenderTexture> target_;
  std::unique_ptr<Texture> screen_;
  uint64_t draws_ = 0;
};

}  // namespace eng
