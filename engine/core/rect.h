#pragma once
// A rectangle: a corner (x, y) and a size. What the corner means (top-left or bottom-left) is
// the coordinate system's business: screen rectangles of widgets are in pixels from the screen's
// bottom-left corner, like touch positions; drawing rectangles are in the active pixel matrix.

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  bool Contains(const Vec2& p) const {
    return width > 0 && height > 0 && p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;

  static void Describe(RecordBuilder<Rect>& r) {
    r.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  }
};

}  // namespace eng
