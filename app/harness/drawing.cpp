/*
 * Collects shapes into a drawing and turns it into pixels, a PNG or SVG text. The Drawing methods
 * append to one list, and both renderers walk it in order, so later shapes cover earlier ones. For
 * pixels, RenderPixels adds a title band above and a legend column beside the map, and DrawShapes
 * moves the shapes down by that band onto a Canvas; RenderPng writes the result. ToSvg writes the
 * map alone, at its own coordinates. The pixel side shares one font, loaded on first use; without
 * it the picture is still made, but has no text.
 */
#include "app/harness/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

// ---- Building a drawing

void Drawing::Polygon(std::vector<Point> corners, Rgba fill, Rgba stroke, std::string title) {
  // The corners are given in order without repeating the first, since both renderers close the
  // outline. The title appears only in the SVG.
  Shape s;
  s.kind = Shape::Kind::Polygon;
  s.points = std::move(corners);
  s.fill = fill;
  s.stroke = stroke;
  s.strokeWidth = 1.5;
  s.title = std::move(title);
  shapes.push_back(std::move(s));
}

void Drawing::Circle(Point centre, double radius, Rgba fill, Rgba stroke, std::string title) {
  Shape s;
  s.kind = Shape::Kind::Circle;
  // A circle keeps its centre as the only point and its radius in size; a text uses the same two
  // fields for its start and its font size.
  s.points = {centre};
  s.size = radius;
  s.fill = fill;
  s.stroke = stroke;
  s.strokeWidth = 1.5;
  s.title = std::move(title);
  shapes.push_back(std::move(s));
}

void Drawing::Line(std::vector<Point> points, double width, Rgba colour, bool dashed, std::string title) {
  Shape s;
  s.kind = Shape::Kind::Line;
  s.points = std::move(points);
  // The colour of a line goes into stroke, where both renderers look for it; fill plays no part
  // for lines.
  s.stroke = colour;
  s.strokeWidth = width;
  s.dashed = dashed;
  s.title = std::move(title);
  shapes.push_back(std::move(s));
}

void Drawing::Text(Point at, std::string text, double size, Rgba colour) {
  Shape s;
  s.kind = Shape::Kind::Text;
  s.points = {at};
  s.size = size;
  // Letters are painted with fill, unlike lines. There is no title parameter, and ToSvg writes
  // none for a text.
  s.fill = colour;
  s.text = std::move(text);
  shapes.push_back(std::move(s));
}

// Chooses the scale so that the longer side of the area takes longSide pixels. An area of 200 by
// 100 with longSide 800 gets scale 4 and a picture of 800 by 400.
MapFrame MapFrame::Fit(double minX, double minZ, double maxX, double maxZ, int longSide) {
  MapFrame f{minX, minZ, maxX, maxZ, 1};
  // The 1.0 keeps an empty area from dividing by zero. It also limits the scale: an area 0.5 wide
  // is drawn at half of longSide.
  const double span = std::max({maxX - minX, maxZ - minZ, 1.0});
  f.scale = longSide / span;
  return f;
}
// Rounded up, so that a started pixel at the far edge still belongs to the picture.
int MapFrame::width() const { return static_cast<int>(std::ceil((maxX - minX) * scale)); }
int MapFrame::height() const { return static_cast<int>(std::ceil((maxZ - minZ) * scale)); }

// ---- Pixels

namespace {

// A picture of four bytes per pixel, row by row from the top. Its drawing methods change pixels
// only through Blend, which clips at the border and leaves alpha at the 255 set here, so the
// picture stays opaque.
class Canvas {
 public:
  Canvas(int w, int h, Rgba background) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < px_.size(); i += 4) {
      px_[i] = background.r;
      px_[i + 1] = background.g;
      px_[i + 2] = background.b;
      px_[i + 3] = 255;
    }
  }
  int w() const { return w_; }
  int h() const { return h_; }
  std::vector<uint8_t>& pixels() { return px_; }

  // Mixes c into the pixel by its alpha times the coverage. Black with alpha 128 over a value of
  // 200 gives a = 0.502 and a result of 100. Points outside the picture are ignored, so callers
  // may pass them.
  void Blend(int x, int y, Rgba c, double coverage = 1.0) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const double a = c.a / 255.0 * std::clamp(coverage, 0.0, 1.0);
    uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = static_cast<uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
    p[1] = static_cast<uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
    p[2] = static_cast<uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
  }

  // Even-odd scanline fill at pixel centres.
  void FillPolygon(const std::vector<Point>& pts, Rgba c, double dx = 0, double dy = 0) {
    if (pts.size() < 3 || c.a == 0) return;
    double top = pts[0].y, bottom = pts[0].y;
    for (const Point& p : pts) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    // Only rows that the polygon can touch and that lie in the picture are visited; a polygon
    // wholly outside gives an empty range.
    const int y0 = std::max(0, static_cast<int>(std::floor(top + dy))), y1 = std::min(h_ - 1, static_cast<int>(std::ceil(bottom + dy)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
      // The centre of the pixel row, taken back into the polygon's own coordinates; dx is added
      // again to each crossing.
      const double sy = y + 0.5 - dy;
      xs.clear();
      for (size_t i = 0; i < pts.size(); ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % pts.size()];
        // Counts an edge only if its ends lie on different sides of the row, with an end exactly
        // on the row counted as above it. A corner on the row is thus not counted twice where the
        // outline passes through, and a level edge never gets here, so b.y - a.y is not zero. The
        // edge from (0, 0) to (10, 10) crosses sy = 2.5 at x = 2.5.
        if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x) + dx);
      }
      std::sort(xs.begin(), xs.end());
      // Sorted crossings come in pairs of entry and exit. Crossings at 2.0 and 6.0 fill pixels 2
      // to 5, whose centres 2.5 to 5.5 lie between them.
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
        const int xb = std::min(w_ - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
        for (int x = xa; x <= xb; ++x) Blend(x, y, c);
      }
    }
  }

  // A disc, or a ring of `ring` pixels inside the radius; soft by a pixel at its edges.
  void Disc(Point c, double r, Rgba colour, double ring = -1) {
    if (colour.a == 0) return;
    // One pixel more on each side leaves room for the soft edge.
    const int x0 = static_cast<int>(std::floor(c.x - r - 1)), x1 = static_cast<int>(std::ceil(c.x + r + 1));
    const int y0 = static_cast<int>(std::floor(c.y - r - 1)), y1 = static_cast<int>(std::ceil(c.y + r + 1));
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
        const double d = std::hypot(x + 0.5 - c.x, y + 0.5 - c.y);
        // Coverage falls from 1 to 0 over one pixel around the radius: with r = 10 it is 1 at
        // distance 9.5, 0.5 at 10 and 0 at 10.5.
        double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
        // The inner edge is softened the same way, and the smaller of the two counts. For r = 10
        // and ring 1.5 the colour fades out around distance 8.5. The default of -1 leaves the disc
        // full.
        if (ring > 0) cover = std::min(cover, std::clamp(d - (r - ring) + 0.5, 0.0, 1.0));
        if (cover > 0) Blend(x, y, colour, cover);
      }
  }

  // A thick line: each piece a quad, its joints round. Dashed: 8 on, 6 off.
  void Stroke(const std::vector<Point>& pts, double width, Rgba c, bool dashed, bool closed) {
    if (pts.size() < 2 || c.a == 0) return;
    // At least one pixel wide, because a thinner line could pass between the pixel centres and
    // leave gaps.
    const double half = std::max(width, 1.0) / 2;
    std::vector<std::pair<Point, Point>> pieces;
    // A closed line has one piece more, from the last point back to the first by way of the modulo
    // below.
    const size_t n = closed ? pts.size() : pts.size() - 1;
    // The length drawn so far, so that the dash pattern runs on around corners and does not begin
    // again at each point.
    double along = 0;
    for (size_t i = 0; i < n; ++i) {
      const Point a = pts[i], b = pts[(i + 1) % pts.size()];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      if (!dashed) {
        pieces.push_back({a, b});
        continue;
      }
      for (double t = 0; t < len;) {
        const double phase = std::fmod(along + t, 14.0);
        // Goes to the end of the current dash or gap, or of the piece if that comes first. A piece
        // of length 20 from the start gives a dash 0 to 8, a gap 8 to 14 and a dash 14 to 20; the
        // next piece starts at phase 6 and draws the 2 pixels still owed.
        const double step = std::min(len - t, phase < 8 ? 8 - phase : 14 - phase);
        if (phase < 8 && len > 0) {
          const Point p{a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len};
          const Point q{a.x + (b.x - a.x) * (t + step) / len, a.y + (b.y - a.y) * (t + step) / len};
          pieces.push_back({p, q});
        }
        // The smallest step makes sure the loop moves on even if rounding leaves a step of almost
        // nothing.
        t += std::max(step, 1e-6);
      }
      along += len;
    }
    // Into a mask first, so that overlapping pieces do not darken a translucent line.
    std::vector<uint8_t> mask(static_cast<size_t>(w_) * h_, 0);
    const auto cover = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < w_ && y < h_) mask[static_cast<size_t>(y) * w_ + x] = 1;
    };
    for (const auto& [a, b] : pieces) {
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1));
      const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1));
      for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
          const double px = x + 0.5, py = y + 0.5;
          // The place on the piece nearest to the pixel centre, as a share of its length. Clamping
          // it to 0 to 1 measures pixels beyond an end from that end, which makes the round
          // joints. A piece without length keeps t = 0 and becomes a dot.
          double t = len > 0 ? ((px - a.x) * (b.x - a.x) + (py - a.y) * (b.y - a.y)) / (len * len) : 0;
          t = std::clamp(t, 0.0, 1.0);
          if (std::hypot(px - (a.x + t * (b.x - a.x)), py - (a.y + t * (b.y - a.y))) <= half) cover(x, y);
        }
    }
    // Each marked pixel is blended once, however many pieces cover it.
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (mask[static_cast<size_t>(y) * w_ + x]) Blend(x, y, c);
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

class Font {
 public:
  // The font is loaded on the first call and kept until the program ends. A failure is kept as
  // well: later calls return null without looking for a font again.
  static Font* Get() {
    static std::unique_ptr<Font> font = [] {
      std::unique_ptr<Font> f;
      const std::filesystem::path file = FindFont();
      if (file.empty()) return f;
      std::ifstream in(file, std::ios::binary);
      std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      f = std::make_unique<Font>();
      f->data_ = std::move(data);
      // stb_truetype does not copy the file but keeps a pointer into it, so the bytes must be in
      // data_ before this call and must not change or move while info_ is in use. An empty file is
      // caught before its data is read.
      if (f->data_.empty() || !stbtt_InitFont(&f->info_, f->data_.data(), stbtt_GetFontOffsetForIndex(f->data_.data(), 0)))
        f.reset();
      return f;
    }();
    return font.get();
  }

  // Draws `text` with its baseline starting at (x, y); returns its width.
  double Draw(Canvas* canvas, double x, double y, std::string_view text, double px, Rgba colour) {
    const float scale = stbtt_ScaleForPixelHeight(&info_, static_cast<float>(px));
    double pen = x;
    int previous = 0;
    for (size_t i = 0; i < text.size();) {
      const int cp = NextCodepoint(text, i);
      // Kerning depends on the pair of letters, so it is applied before the second one is placed;
      // 0 means there is no letter before. Font units become pixels through scale.
      if (previous) pen += scale * stbtt_GetCodepointKernAdvance(&info_, previous, cp);
      int advance, bearing;
      stbtt_GetCodepointHMetrics(&info_, cp, &advance, &bearing);
      if (canvas) {
        int gw, gh, ox, oy;
        // The fraction of the pen position goes into the glyph's shape and the whole part into its
        // place: at pen 12.25 the glyph is rendered shifted by 0.25 and placed from pixel 12. ox
        // and oy lead from the pen on the baseline to the bitmap's top left corner.
        unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(&info_, scale, scale, static_cast<float>(pen - std::floor(pen)), 0, cp, &gw, &gh, &ox, &oy);
        for (int gy = 0; gy < gh; ++gy)
          for (int gx = 0; gx < gw; ++gx)
            if (const unsigned char a = glyph[gy * gw + gx])
              canvas->Blend(static_cast<int>(std::floor(pen)) + ox + gx, static_cast<int>(std::lround(y)) + oy + gy, colour, a / 255.0);
        // stb_truetype allocates a bitmap for each glyph, and the caller has to free it.
        stbtt_FreeBitmap(glyph, nullptr);
      }
      pen += scale * advance;
      previous = cp;
    }
    return pen - x;
  }

 private:
  // Reads one UTF-8 character at i and moves i past it. The bytes C3 A9 have one follower: C3
  // keeps its low five bits, 3, and 3 shifted by six with 29 (hex) from A9 gives E9, the letter é.
  // At least one byte is used, so Draw's loop ends, and a character cut off by the end of the text
  // stops there.
  static int NextCodepoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    int cp = n == 0 ? c : c & (0x3F >> n);
    for (; n > 0 && i < s.size(); --n) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
  }
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
};

// A label readable on any ground: a pale halo, then the text.
void Label(Canvas& c, Font& font, double x, double y, std::string_view text, double px, Rgba colour) {
  const Rgba halo{255, 255, 255, 200};
  // The eight copies are shifted by one pixel in each direction. They must come before the text,
  // which would otherwise be covered by them.
  for (const auto& [ox, oy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}})
    font.Draw(&c, x + ox, y + oy, text, px, halo);
  font.Draw(&c, x, y, text, px, colour);
}

void DrawShapes(Canvas& canvas, const Drawing& d, double dy, Font* font) {
  for (const Shape& s : d.shapes) {
    // Works on a copy of the points, as the drawing is const and ToSvg needs the unshifted places.
    std::vector<Point> pts = s.points;
    for (Point& p : pts) p.y += dy;
    switch (s.kind) {
      case Shape::Kind::Polygon:
        // The fill comes first, so that the outline lies on top of it.
        canvas.FillPolygon(pts, s.fill);
        canvas.Stroke(pts, s.strokeWidth, s.stroke, s.dashed, true);
        break;
      case Shape::Kind::Circle:
        canvas.Disc(pts[0], s.size, s.fill);
        // The ring lies wholly inside the radius, while a polygon's outline reaches half its width
        // to either side.
        if (s.stroke.a) canvas.Disc(pts[0], s.size, s.stroke, s.strokeWidth);
        break;
      case Shape::Kind::Line:
        canvas.Stroke(pts, s.strokeWidth, s.stroke, s.dashed, false);
        break;
      case Shape::Kind::Text:
        if (font) Label(canvas, *font, pts[0].x, pts[0].y, s.text, s.size, s.fill);
        break;
    }
  }
}

}  // namespace

// The first file in the list that exists is taken, so the order is the order of preference. The
// error code overload does not throw; a path that cannot be examined counts as absent. An empty
// result means that there is no font.
std::filesystem::path FindFont() {
  static const char* const kFonts[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
  };
  std::error_code ec;
  for (const char* f : kFonts)
    if (std::filesystem::is_regular_file(f, ec)) return f;
  return {};
}

std::vector<uint8_t> RenderPixels(const Drawing& d, int& width, int& height, std::string& warning) {
  Font* font = Font::Get();
  if (!font) warning = "no TrueType font found (install fonts-dejavu-core): the picture has no labels";
  const int legendRows = static_cast<int>(d.legend.size());
  width = d.width + kLegendColumn;
  // Tall enough for the map or for the legend, whichever needs more. Ten entries need 260 pixels
  // below the title band. The 24 is the row step used further down, and the two must change
  // together.
  height = std::max(d.height + kTitleBand, kTitleBand + 24 * legendRows + 20);
  Canvas canvas(width, height, Rgba{246, 246, 242, 255});
  // The map's own ground.
  canvas.FillPolygon({{0, kTitleBand}, {double(d.width), kTitleBand}, {double(d.width), double(kTitleBand + d.height)}, {0, double(kTitleBand + d.height)}}, d.background);
  DrawShapes(canvas, d, kTitleBand, font);
  // Without a font the legend's colour samples are left out too, since they mean nothing without
  // their text.
  if (font) {
    font->Draw(&canvas, 12, 27, d.title, 20, Rgba{30, 30, 30, 255});
    double y = kTitleBand + 22;
    for (const LegendEntry& e : d.legend) {
      const double x = d.width + 16;
      // A line entry shows a short thick stroke, others a box 22 wide and 14 high. y is the
      // baseline of the text, so both samples are placed around the middle of the letters.
      if (e.line) canvas.Stroke({{x, y - 6}, {x + 22, y - 6}}, 4, e.colour, false, false);
      else canvas.FillPolygon({{x, y - 13}, {x + 22, y - 13}, {x + 22, y + 1}, {x, y + 1}}, e.colour);
      font->Draw(&canvas, x + 32, y, e.text, 15, Rgba{30, 30, 30, 255});
      y += 24;
    }
  }
  // pixels() returns a reference, so without the move the whole picture would be copied; the
  // canvas is not used again.
  return std::move(canvas.pixels());
}

bool RenderPng(const Drawing& d, const std::filesystem::path& file, std::string& error, std::string& warning) {
  int w = 0, h = 0;
  const std::vector<uint8_t> px = RenderPixels(d, w, h, warning);
  // stb_image_write returns 0 on failure. The last argument is the length of a row in bytes, four
  // for each pixel with no padding.
  if (!stbi_write_png(file.c_str(), w, h, 4, px.data(), w * 4)) {
    error = "cannot write the picture '" + file.string() + "'";
    return false;
  }
  return true;
}

// ---- SVG

std::string CssColour(const Rgba& c) {
  char buf[48];
  if (c.a == 255) std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  else std::snprintf(buf, sizeof buf, "rgba(%d,%d,%d,%.3g)", c.r, c.g, c.b, c.a / 255.0);
  return buf;
}

// The double quote is replaced as well, because ToSvg also puts the result into an attribute in
// double quotes.
std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {
// One decimal is a tenth of a pixel, which keeps the text short without visible steps.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}
std::string PointList(const std::vector<Point>& pts) {
  std::string out;
  for (const Point& p : pts) out += Num(p.x) + "," + Num(p.y) + " ";
  if (!out.empty()) out.pop_back();
  return out;
}
// The result begins with a space, so it can follow another attribute directly. Lines pass filled
// as false and get an explicit none, because SVG would otherwise fill the area of a polyline with
// black.
std::string Paint(const Shape& s, bool filled) {
  std::string out = " fill=\"" + (filled && s.fill.a ? CssColour(s.fill) : std::string("none")) + "\"";
  if (s.stroke.a) {
    out += " stroke=\"" + CssColour(s.stroke) + "\" stroke-width=\"" + Num(s.strokeWidth) + "\"";
    // The same 8 on and 6 off as in Canvas::Stroke, so both outputs show the same dashes.
    if (s.dashed) out += " stroke-dasharray=\"8 6\"";
  }
  return out;
}
}  // namespace

std::string ToSvg(const Drawing& d) {
  // The view box has the size of the map alone, so the points need no shift here.
  std::string out = "<svg class=\"map\" viewBox=\"0 0 " + std::to_string(d.width) + " " + std::to_string(d.height) +
                    "\" role=\"img\" aria-label=\"" + EscapeXml(d.title) + "\">\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"" + CssColour(d.background) + "\"/>\n";
  for (const Shape& s : d.shapes) {
    const std::string title = s.title.empty() ? "" : "<title>" + EscapeXml(s.title) + "</title>";
    // Ends the element that is still open: without a title it closes itself, with one it takes the
    // title as its child and gets a closing tag. The tag passed in must therefore match the one
    // opened.
    const auto close = [&](const char* tag) {
      return title.empty() ? std::string("/>\n") : ">" + title + "</" + tag + ">\n";
    };
    switch (s.kind) {
      case Shape::Kind::Polygon:
        out += "<polygon points=\"" + PointList(s.points) + "\"" + Paint(s, true) + close("polygon");
        break;
      case Shape::Kind::Circle:
        out += "<circle cx=\"" + Num(s.points[0].x) + "\" cy=\"" + Num(s.points[0].y) + "\" r=\"" + Num(s.size) + "\"" +
               Paint(s, true) + close("circle");
        break;
      case Shape::Kind::Line:
        out += "<polyline points=\"" + PointList(s.points) + "\"" + Paint(s, false) +
               " stroke-linejoin=\"round\" stroke-linecap=\"round\"" + close("polyline");
        break;
      case Shape::Kind::Text:
        out += "<text x=\"" + Num(s.points[0].x) + "\" y=\"" + Num(s.points[0].y) + "\" font-size=\"" + Num(s.size) +
               "\" fill=\"" + CssColour(s.fill) + "\" class=\"label\">" + EscapeXml(s.text) + "</text>\n";
        break;
    }
  }
  out += "</svg>\n";
  return out;
}

}  // namespace app
