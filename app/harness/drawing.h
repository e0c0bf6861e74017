#pragma once
// A picture as a list of shapes in picture pixels (x right, y down), drawn into a PNG
// (RenderPng, stb_image_write and stb_truetype) or written as inline SVG for a page (ToSvg).
// Both draw the same list in order, so the map of a level looks the same in both.
//
// MapFrame turns a top-down view of the world into picture pixels: world x to the right, world z
// up the picture, a fixed number of pixels a metre.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

constexpr int kTitleBand = 40;
constexpr int kLegendColumn = 300;

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Point {
  double x = 0, y = 0;
};

struct Shape {
  enum class Kind { Polygon, Circle, Line, Text };
  Kind kind = Kind::Polygon;
  std::vector<Point> points;  // polygon corners, line points; circle centre, text baseline start
  double size = 0;            // circle radius, text height (px)
  Rgba fill{0, 0, 0, 0};      // a = 0: not filled; text colour
  Rgba stroke{0, 0, 0, 0};    // a = 0: no outline
  double strokeWidth = 1;     // outline, or the line's width
  bool dashed = false;
  std::string text;   // a label's text
  std::string title;  // what a page shows on hover (left out of the PNG)
};

struct LegendEntry {
  Rgba colour;
  std::string text;
  bool line = false;  // a path rather than an area
};

struct Drawing {
  int width = 0, height = 0;
  Rgba background{255, 255, 255, 255};
  std::string title;
  std::vector<Shape> shapes;
  std::vector<LegendEntry> legend;

  void Polygon(std::vector<Point> corners, Rgba fill, Rgba stroke, std::string title = {});
  void Circle(Point centre, double radius, Rgba fill, Rgba stroke, std::string title = {});
  void Line(std::vector<Point> points, double width, Rgba colour, bool dashed = false, std::string title = {});
  void Text(Point at, std::string text, double size, Rgba colour);
};

struct MapFrame {
  double minX = 0, minZ = 0, maxX = 0, maxZ = 0;  // the world area shown, metres
  double scale = 1;                               // pixels a metre
  // The area grown to at most `longSide` pixels on its longer side.
  static MapFrame Fit(double minX, double minZ, double maxX, double maxZ, int longSide);
  int width() const;
  int height() const;
  Point Pixel(double x, double z) const { return {(x - minX) * scale, (maxZ - z) * scale}; }
};

// The PNG: the title in a band of kTitleBand pixels on top, the shapes below it (a shape's pixel
// (x, y) lands at (x, y + kTitleBand)) and the legend in a column to the right. Labels need and the legend in a column to the right. Labels need
// a TrueType font (FindFont); without one the PNG has no text and `warning` says so. False, with
// the reason in `error`, when the file cannot be written.
bool RenderPng(const Drawing& drawing, const std::filesystem::path& file, std::string& error, std::string& warning);
// The same as RGBA pixels (the legend column and title band included), and its size.
std::vector<uint8_t> RenderPixels(const Drawing& drawing, int& width, int& height, std::string& warning);
// The shapes alone as an <svg> element that scales to its container; titles become hover text.
std::string ToSvg(const Drawing& drawing);
std::string CssColour(const Rgba& c);
std::string EscapeXml(std::string_view text);

// The first TrueType font found among the Debian font packages' usual files; empty when none.
std::filesystem::path FindFont();

}  // namespace app
