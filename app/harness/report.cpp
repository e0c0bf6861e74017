/*
 * Turns the trace records of a run into one HTML page. WriteReport gathers the input, asks the
 * registered map maker for a map, and writes the text that BuildReport returns. BuildReport sorts
 * the records into intervals, value lists and marks, draws those lane by lane through a Timeline,
 * then puts the summary, the lists, the timeline and the map into one string. It relies on records
 * being in order of time, since an open interval is closed by a later record or by the end of the
 * run. Names and details from the records pass through Esc where they are put into the markup
 * here.
 */
#include "app/harness/report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace app {

namespace {

// Formats with a fixed number of decimals: Fixed(12.34, 1) gives 12.3. A result too long for the
// buffer is cut short by snprintf and does not overrun it.
std::string Fixed(double v, int digits = 2) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}
std::string Esc(std::string_view s) { return EscapeXml(s); }

// The timeline's geometry, in SVG units (the SVG scales to the page's width).
constexpr double kWidth = 1000, kLabels = 170, kRight = 12, kAxis = 26, kLane = 30, kGap = 8;

// Collects the lanes in `body_` first and wraps them in Svg() last, because the height depends on
// how many lanes there are. Call BeginLane, then the marks, then EndLane: marks are placed
// relative to `top_`, which BeginLane sets, and the group it opens is closed by EndLane.
class Timeline {
 public:
  // At least one second, so X() does not divide by zero for an empty trace.
  explicit Timeline(double end) : end_(std::max(end, 1.0)) {}
  // Maps seconds to the 818 units between the label column and the right margin. With `end_` 100,
  // t = 25 gives 170 + 0.25 * 818 = 374.5. Times outside the run are clamped to its edges.
  double X(double t) const { return kLabels + std::clamp(t / end_, 0.0, 1.0) * (kWidth - kLabels - kRight); }

  void BeginLane(const std::string& name, const std::string& note = {}) {
    // Lanes are 38 units apart below the axis: the first starts at 26, the second at 64, the third
    // at 102. The count goes up only after this line has used it.
    top_ = kAxis + lanes_ * (kLane + kGap);
    ++lanes_;
    body_ += "<g class=\"lane\"><rect x=\"" + Fixed(kLabels, 0) + "\" y=\"" + Fixed(top_, 0) + "\" width=\"" +
             Fixed(kWidth - kLabels - kRight, 0) + "\" height=\"" + Fixed(kLane, 0) + "\" class=\"track\"/>";
    body_ += "<text x=\"4\" y=\"" + Fixed(top_ + 19, 0) + "\" class=\"name\">" + Esc(name) + "</text>";
    if (!note.empty())
      body_ += "<text x=\"" + Fixed(kLabels + 6, 0) + "\" y=\"" + Fixed(top_ + 19, 0) + "\" class=\"note\">" + Esc(note) + "</text>";
  }
  void EndLane() { body_ += "</g>\n"; }

  // Draws one interval in the current lane. `rows` divides the lane's height among overlapping
  // intervals and `row` picks the slice; `rows` must be at least 1.
  void Bar(double t0, double t1, const std::string& colour, const std::string& label, const std::string& title, int row = 0, int rows = 1) {
    // At least 2 units wide, so an interval that opens and closes at the same moment can still be
    // seen and hovered.
    const double x0 = X(t0), x1 = std::max(X(t1), x0 + 2);
    // One row uses all 26 inner units. Two rows get 13 each, so row 1 starts at top_ + 15. The
    // rectangle is drawn a unit shorter than its slice, which leaves a gap between rows.
    const double h = (kLane - 4) / rows, y = top_ + 2 + row * h;
    body_ += "<rect x=\"" + Fixed(x0, 1) + "\" y=\"" + Fixed(y, 1) + "\" width=\"" + Fixed(x1 - x0, 1) + "\" height=\"" +
             Fixed(h - 1, 1) + "\" fill=\"" + colour + "\"><title>" + Esc(title) + "</title></rect>";
    // A label where it fits (about 6 units a letter at 11, 5 at 9).
    const double letter = rows == 1 ? 6.5 : 5.3;
    // With three rows or more the slices are too low for text, and the hover title has to do. In a
    // single row a label of 10 letters needs a bar wider than 73 units. size() counts bytes, so
    // letters outside ASCII ask for more room than they take.
    if (!label.empty() && rows <= 2 && x1 - x0 > letter * label.size() + 8)
      body_ += "<text x=\"" + Fixed(x0 + 4, 1) + "\" y=\"" + Fixed(rows == 1 ? top_ + 19 : y + h - 3.5, 1) + "\" class=\"" +
               (rows == 1 ? "in" : "in small") + "\">" + Esc(label) + "</text>";
  }
  // A mark 3 units wide, centred on its moment; used for events that have a time but no length.
  void Tick(double t, const std::string& colour, const std::string& title) {
    body_ += "<rect x=\"" + Fixed(X(t) - 1.5, 1) + "\" y=\"" + Fixed(top_ + 3, 0) + "\" width=\"3\" height=\"" +
             Fixed(kLane - 6, 0) + "\" fill=\"" + colour + "\"><title>" + Esc(title) + "</title></rect>";
  }
  // A value line over the lane, 0 at its foot and `top` at its head, with a hover strip per value.
  void Values(const std::vector<std::pair<double, double>>& values, double top, const std::string& colour,
              const std::string& unit, bool steps) {
    // front() below needs at least one value.
    if (values.empty()) return;
    // SVG's y grows downwards, so a larger value is subtracted: 0 lands at top_ + 28 and `top` at
    // top_ + 2. `top` must be above zero, and both callers pass at least 1.
    const auto Y = [&](double v) { return top_ + kLane - 2 - std::clamp(v / top, 0.0, 1.0) * (kLane - 4); };
    std::string pts;
    double previous = values.front().second;
    for (const auto& [t, v] : values) {
      // For a value that holds until it changes, a corner at the new time and the old height makes
      // the line jump instead of slope. Values 1 at 0 s and 0 at 10 s stay at 1 up to 10 s and
      // then drop straight down.
      if (steps) pts += Fixed(X(t), 1) + "," + Fixed(Y(previous), 1) + " ";
      pts += Fixed(X(t), 1) + "," + Fixed(Y(v), 1) + " ";
      previous = v;
    }
    // The last value holds to the end of the run. Without steps the line stops at the last sample,
    // as nothing is known after it.
    if (steps) pts += Fixed(X(end_), 1) + "," + Fixed(Y(previous), 1);
    body_ += "<polyline points=\"" + pts + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\"/>";
    for (size_t i = 0; i < values.size(); ++i) {
      // Each strip reaches to the next value's time, and the last one to the end. The width below
      // has a floor of 0.5 units for values that share a time.
      const double t0 = values[i].first, t1 = i + 1 < values.size() ? values[i + 1].first : end_;
      body_ += "<rect x=\"" + Fixed(X(t0), 1) + "\" y=\"" + Fixed(top_, 0) + "\" width=\"" + Fixed(std::max(X(t1) - X(t0), 0.5), 2) +
               "\" height=\"" + Fixed(kLane, 0) + "\" class=\"hover\"><title>" + Fixed(values[i].first) + " s: " +
               Fixed(values[i].second, 2) + " " + unit + "</title></rect>";
    }
  }

  // Call it after the last EndLane: it uses the lane count for the height and takes the markup as
  // it stands.
  std::string Svg() const {
    const double height = kAxis + lanes_ * (kLane + kGap);
    std::string out = "<svg class=\"timeline\" viewBox=\"0 0 " + Fixed(kWidth, 0) + " " + Fixed(height, 0) +
                      "\" role=\"img\" aria-label=\"timeline of the run\">\n";
    // The time axis: about ten steps of a round number of seconds.
    double step = 1;
    // Takes the smallest step that cuts the run into at most 12 parts. For 100 s, 5 would give 20
    // parts, so 10 is chosen and there are 10 parts.
    for (double s : {1.0, 2.0, 5.0, 10.0, 20.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1200.0, 3600.0})
      if (end_ / s <= 12) {
        step = s;
        break;
      }
    // The small allowance keeps the last grid line when the end falls a hair short of a whole step
    // through rounding.
    for (double t = 0; t <= end_ + 1e-9; t += step) {
      out += "<line x1=\"" + Fixed(X(t), 1) + "\" y1=\"18\" x2=\"" + Fixed(X(t), 1) + "\" y2=\"" + Fixed(height, 0) +
             "\" class=\"grid\"/><text x=\"" + Fixed(X(t), 1) + "\" y=\"13\" class=\"axis\">" + Fixed(t, 0) + " s</text>";
    }
    // The grid comes first because SVG paints in document order, which puts the lanes on top of
    // it.
    out += body_ + "</svg>\n";
    return out;
  }

 private:
  double end_;
  double top_ = 0;
  int lanes_ = 0;
  std::string body_;
};

// Users index this list modulo 8, written out at each place, so a change in its length has to be
// made there too.
const char* kPalette[] = {"#5b8def", "#49b27a", "#e4a23b", "#b46bd6", "#d65b7a", "#4bb6c4", "#8c9b3e", "#c97b4a"};

// A stretch of time for a lane. `label` is drawn on the bar when it fits, `title` shows on hover.
struct Interval {
  double t0, t1;
  std::string label, title;
};

// The class names are the ones the markup in this file writes. `.in` ignores the pointer so a
// label does not block the title of the bar under it. `.hover` is filled with transparent, not
// none, because a shape without fill would not react to the pointer.
const char* kStyle = R"(
:root { color-scheme: light; }
body { font: 15px/1.45 system-ui, -apple-system, "Segoe UI", "DejaVu Sans", sans-serif; margin: 0; color: #222; background: #f6f6f2; }
main { max-width: 1100px; margin: 0 auto; padding: 12px 16px 40px; }
h1 { font-size: 1.35em; margin: 8px 0 4px; }
h2 { font-size: 1.1em; margin: 22px 0 8px; border-bottom: 1px solid #ccc; padding-bottom: 3px; }
code { font-size: 0.92em; background: #eceae3; padding: 0 3px; border-radius: 3px; word-break: break-word; }
.summary { display: grid; grid-template-columns: repeat(auto-fit, minmax(150px, 1fr)); gap: 8px; }
.fact { background: #fff; border: 1px solid #ddd; border-radius: 6px; padding: 6px 10px; }
.fact b { display: block; font-size: 1.25em; }
.fact.bad b { color: #b3261e; }
.scroll { overflow-x: auto; -webkit-overflow-scrolling: touch; }
svg.timeline, svg.map { box-sizing: border-box; }
svg.timeline { min-width: 680px; width: 100%; height: auto; display: block; background: #fff; border: 1px solid #ddd; border-radius: 6px; }
svg.map { width: 100%; height: auto; max-height: 85vh; display: block; border: 1px solid #ddd; border-radius: 6px; }
.track { fill: #f1f1ec; }
.name { font-size: 12px; fill: #333; }
.note { font-size: 11px; fill: #888; }
.in { font-size: 11px; fill: #fff; pointer-events: none; }
.in.small { font-size: 9px; }
.axis { font-size: 10px; fill: #666; text-anchor: middle; }
.grid { stroke: #e2e2dc; stroke-width: 1; }
.hover { fill: transparent; }
.hover:hover { fill: rgba(0, 0, 0, 0.08); }
.label { font-family: "DejaVu Sans", sans-serif; paint-order: stroke; stroke: #fff; stroke-width: 3px; }
.maprow { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }
.maprow > figure { flex: 3 1 420px; margin: 0; }
.maprow > ul { flex: 1 1 200px; list-style: none; padding: 0; margin: 0; }
.swatch { display: inline-block; width: 18px; height: 12px; margin-right: 8px; border-radius: 2px; vertical-align: -1px; }
.swatch.line { height: 4px; vertical-align: 3px; }
ol.lines { padding-left: 1.6em; margin: 4px 0; }
ol.lines li { word-break: break-word; }
.muted { color: #777; }
)";

}  // namespace

// Builds the page as text and touches no file. Null records count as an empty trace, which still
// gives a full page with empty lanes.
std::string BuildReport(const ReportInput& in) {
  // Static so that `records` can refer to it, and the records passed in are not copied.
  static const TraceRecords kNone;
  const TraceRecords& records = in.records ? *in.records : kNone;
  double end = 0;
  uint64_t frames = 0;
  // Takes the highest time and frame found in the records, so this pass does not depend on their
  // order.
  for (const TraceRecord& r : records) end = std::max(end, r.time), frames = std::max(frames, r.frame);

  // ---- What the lanes show
  std::vector<Interval> scenes;
  std::vector<std::string> sceneOrder;
  // Object path to the words shown for it. It is filled from the map, so without a map no
  // object.active record becomes a panel.
  std::map<std::string, std::string> watched;
  if (in.map)
    for (const auto& w : in.map->watched) watched[w.path] = w.what;
  // Holds the panels open at this point of the walk, by path, with the time each one appeared.
  std::map<std::string, double> shownSince;
  std::vector<Interval> panels;
  // The scale starts with 1 at 0 s, so the lane has a line even when the trace has no time.scale
  // record.
  std::vector<std::pair<double, double>> speed, scale{{0.0, 1.0}};
  std::vector<Interval> weather;
  std::map<std::string, double> adSince;
  std::vector<Interval> ads;
  struct Mark {
    double t;
    std::string title;
    bool second;  // flush, error
  };
  std::vector<Mark> store, logs, milestones;
  std::vector<std::pair<double, std::string>> faults, errors;
  int warnings = 0;
  // Each record goes to the first branch that matches, and other events are ignored. Intervals
  // need a start and an end, so the walk keeps what is open and completes it when the closing
  // record comes.
  for (const TraceRecord& r : records) {
    const std::string at = Fixed(r.time) + " s";
    if (r.event == "scene.loaded") {
      // A scene lasts until the next one loads. Loads at 0 s and 12 s in a run of 60 s give 0 to
      // 12 and 12 to 60, because the newest scene has the end of the run as its end until another
      // follows.
      if (!scenes.empty()) scenes.back().t1 = r.time;
      scenes.push_back({r.time, end, r.subject, r.subject + " from " + at});
      sceneOrder.push_back(r.subject + " (" + at + ")");
    } else if (r.event == "object.active" && watched.count(r.subject)) {
      // emplace keeps the first time if a shown object is reported active again. A detail other
      // than `true` closes the panel, and is ignored if the panel was not open.
      if (r.detail == "true") shownSince.emplace(r.subject, r.time);
      else if (auto it = shownSince.find(r.subject); it != shownSince.end()) {
        panels.push_back({it->second, r.time, watched[r.subject], watched[r.subject] + ": " + Fixed(it->second) + " s to " + at});
        shownSince.erase(it);
      }
    } else if (r.event == "sample.speed" && r.subject == "vehicle") {
      // strtod gives 0 for text that is not a number, so an odd detail does not stop the report.
      speed.push_back({r.time, std::strtod(r.detail.c_str(), nullptr)});
    } else if (r.event == "time.scale") {
      scale.push_back({r.time, std::strtod(r.detail.c_str(), nullptr)});
    } else if (r.event.starts_with("weather")) {
      // Handled like scenes: a new phase ends the one before it. The phase name is the detail, or
      // the subject when the detail is empty.
      if (!weather.empty()) weather.back().t1 = r.time;
      const std::string phase = r.detail.empty() ? r.subject : r.detail;
      weather.push_back({r.time, end, phase, phase + " from " + at});
    } else if (r.event == "ad.shown" || (r.event == "ad.banner" && (r.detail.starts_with("shown") || r.detail == "loaded, visible"))) {
      // The `banner ` prefix keeps a banner apart from another ad with the same subject. A banner
      // reported as shown and later as loaded counts from the first report.
      adSince.emplace(r.event == "ad.shown" ? r.subject : "banner " + r.subject, r.time);
    } else if (r.event == "ad.closed" ||
               (r.event == "ad.banner" && (r.detail == "hidden" || r.detail == "destroyed" || r.detail.starts_with("failed")))) {
      const std::string what = r.event == "ad.closed" ? r.subject : "banner " + r.subject;
      // A close without an open is skipped, for instance a banner that failed before it was on
      // screen.
      if (auto it = adSince.find(what); it != adSince.end()) {
        ads.push_back({it->second, r.time, what, what + ": " + Fixed(it->second) + " s to " + at + (r.detail.empty() ? "" : " (" + r.detail + ")")});
        adSince.erase(it);
      }
    } else if (r.event == "store.set") {
      store.push_back({r.time, at + ": " + r.subject + " = " + r.detail, false});
    } else if (r.event == "store.flush") {
      store.push_back({r.time, at + ": store written to " + r.detail, true});
    } else if (r.event == "log" && (r.subject == "warning" || r.subject == "error")) {
      logs.push_back({r.time, at + ": " + r.subject + ": " + r.detail, r.subject == "error"});
      // Warnings are only counted here, while errors are kept with their text. An error starting
      // with `Fault in` goes to the faults alone, so no record counts as both a fault and an
      // error.
      if (r.subject == "warning") ++warnings;
      else if (r.detail.starts_with("Fault in")) faults.push_back({r.time, r.detail});
      else errors.push_back({r.time, r.detail});
    } else if (r.event == "run.milestone") {
      milestones.push_back({r.time, at + ": " + r.detail, false});
    }
  }
  // What is still open when the trace stops runs to the end of the run.
  for (const auto& [path, t0] : shownSince) panels.push_back({t0, end, watched[path], watched[path] + ": " + Fixed(t0) + " s to the end"});
  for (const auto& [what, t0] : adSince) ads.push_back({t0, end, what, what + ": " + Fixed(t0) + " s to the end"});

  // ---- The timeline
  Timeline tl(end);
  tl.BeginLane("scene");
  // Scenes are coloured by position, so a scene loaded twice in a row gets two colours and the
  // boundary shows.
  for (size_t i = 0; i < scenes.size(); ++i) tl.Bar(scenes[i].t0, scenes[i].t1, kPalette[i % 8], scenes[i].label, scenes[i].title);
  tl.EndLane();

  {
    // Panels and cutscenes that overlap go on rows of their own.
    std::sort(panels.begin(), panels.end(), [](const Interval& a, const Interval& b) { return a.t0 < b.t0; });
    std::vector<double> rowEnds;
    std::vector<int> rowOf;
    // Gives each panel the first row whose last panel has ended. Panels 0 to 10, 5 to 15 and 12 to
    // 20 get rows 0, 1 and 0. A panel that starts exactly when another ends can share its row.
    for (const Interval& p : panels) {
      size_t row = 0;
      while (row < rowEnds.size() && rowEnds[row] > p.t0) ++row;
      if (row == rowEnds.size()) rowEnds.push_back(0);
      rowEnds[row] = p.t1;
      rowOf.push_back(static_cast<int>(row));
    }
    const int rows = std::max<int>(1, static_cast<int>(rowEnds.size()));
    // The note tells two empty lanes apart: without a map the panels are unknown, with one there
    // were none.
    tl.BeginLane("panels, cutscenes", !in.map ? "not known without the level map" : panels.empty() ? "none shown" : "");
    std::map<std::string, int> colourOf;
    for (size_t i = 0; i < panels.size(); ++i) {
      // The first panel with a label fixes its colour, and later ones with that label reuse it.
      // The size is taken before the insert, so new labels count up from 0.
      const int c = colourOf.emplace(panels[i].label, static_cast<int>(colourOf.size())).first->second;
      tl.Bar(panels[i].t0, panels[i].t1, kPalette[(c + 2) % 8], panels[i].label, panels[i].title, rowOf[i], rows);
    }
    tl.EndLane();
  }

  double topSpeed = 0;
  for (const auto& [t, v] : speed) topSpeed = std::max(topSpeed, v);
  tl.BeginLane("vehicle speed", speed.empty() ? "no samples (record with --trace-extra)" : "");
  // The lane's head is the highest speed of this run, so heights cannot be compared between
  // reports. The floor of 1 avoids dividing by zero for a vehicle that stood still.
  tl.Values(speed, std::max(topSpeed, 1.0), "#1a5ac8", "km/h", false);
  tl.EndLane();

  // Starts at 1, so normal speed touches the head of the lane unless a faster scale occurs; with a
  // top of 2 it runs at half height.
  double topScale = 1;
  for (const auto& [t, v] : scale) topScale = std::max(topScale, v);
  tl.BeginLane("time scale");
  tl.Values(scale, topScale, "#7a3db8", "x", true);
  tl.EndLane();

  if (!weather.empty()) {
    tl.BeginLane("weather");
    for (size_t i = 0; i < weather.size(); ++i) tl.Bar(weather[i].t0, weather[i].t1, kPalette[(i + 4) % 8], weather[i].label, weather[i].title);
    tl.EndLane();
  }

  tl.BeginLane("ads on screen", ads.empty() ? "none" : "");
  {
    std::map<std::string, int> colourOf;
    for (const Interval& a : ads) {
      // Coloured by name as the panels are, but starting from another place in the palette.
      const int c = colourOf.emplace(a.label, static_cast<int>(colourOf.size())).first->second;
      tl.Bar(a.t0, a.t1, kPalette[(c + 5) % 8], a.label, a.title);
    }
  }
  tl.EndLane();

  tl.BeginLane("store writes", store.empty() ? "none" : "");
  // Dark ticks are writes to the file, green ones are single values being set.
  for (const Mark& m : store) tl.Tick(m.t, m.second ? "#333" : "#49b27a", m.title);
  tl.EndLane();

  tl.BeginLane("warnings, errors", logs.empty() ? "none" : "");
  for (const Mark& m : logs) tl.Tick(m.t, m.second ? "#d0302a" : "#e4a23b", m.title);
  tl.EndLane();

  tl.BeginLane("milestones", milestones.empty() ? "none" : "");
  for (const Mark& m : milestones) tl.Tick(m.t, "#c81428", m.title);
  tl.EndLane();

  // ---- The page
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                     "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; img-src data:\">\n"
                     "<title>roadhaul run: " + Esc(in.command) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<main>\n";
  html += "<h1>roadhaul run</h1>\n<p><code>" + Esc(in.command) + "</code></p>\n";
  const auto fact = [&](const std::string& name, const std::string& value, bool bad = false) {
    html += std::string("<div class=\"fact") + (bad ? " bad" : "") + "\">" + Esc(name) + "<b>" + Esc(value) + "</b></div>\n";
  };
  html += "<section class=\"summary\" id=\"summary\">\n";
  // An unknown result is not marked as bad; only a known one that does not start with `exit 0` is.
  fact("result", in.result.empty() ? "not recorded" : in.result, !in.result.empty() && !in.result.starts_with("exit 0"));
  fact("game time", Fixed(end) + " s");
  // The rate is the one the input states, not one measured from the records.
  fact("frames", std::to_string(frames) + " at " + std::to_string(in.fps) + " fps");
  fact("faults", std::to_string(faults.size()), !faults.empty());
  fact("errors", std::to_string(errors.size()), !errors.empty());
  fact("warnings", std::to_string(warnings));
  html += "</section>\n";
  html += "<p id=\"scenes\">Scenes in order: " + (sceneOrder.empty() ? std::string("none") : "") ;
  for (size_t i = 0; i < sceneOrder.size(); ++i) html += (i ? " &rarr; " : "") + Esc(sceneOrder[i]);
  html += "</p>\n";
  // Writes a heading and a list, or nothing for an empty list. At most 200 lines are shown: 250
  // errors give 200 and the words `and 50 more`. `title` is not escaped, so pass fixed text only.
  const auto lines = [&](const char* title, const std::vector<std::pair<double, std::string>>& list) {
    if (list.empty()) return;
    html += std::string("<h2>") + title + "</h2>\n<ol class=\"lines\">\n";
    const size_t shown = std::min<size_t>(list.size(), 200);
    for (size_t i = 0; i < shown; ++i) html += "<li>" + Fixed(list[i].first) + " s: <code>" + Esc(list[i].second) + "</code></li>\n";
    html += "</ol>\n";
    if (shown < list.size()) html += "<p class=\"muted\">and " + std::to_string(list.size() - shown) + " more</p>\n";
  };
  lines("Faults", faults);
  lines("Errors", errors);

  html += "<h2>Timeline</h2>\n<p class=\"muted\">Hover a mark for its exact values.</p>\n<div class=\"scroll\">\n" + tl.Svg() + "</div>\n";

  html += "<h2>Map</h2>\n";
  std::vector<RunMilestone> placed;
  if (in.map) {
    // Has to come before ToSvg, so that what DrawRun adds to the picture is on the page. It
    // returns the milestones for the list under the map.
    placed = DrawRun(*in.map, records, FirstMapKey(records));
    html += "<div class=\"maprow\"><figure>" + ToSvg(in.map->drawing) + "<figcaption class=\"muted\">" + Esc(in.map->drawing.title) +
            "</figcaption></figure>\n<ul class=\"legend\">\n";
    for (const LegendEntry& e : in.map->drawing.legend)
      html += std::string("<li><span class=\"swatch") + (e.line ? " line" : "") + "\" style=\"background:" + CssColour(e.colour) +
              "\"></span>" + Esc(e.text) + "</li>\n";
    html += "</ul></div>\n";
  } else {
    html += "<p class=\"muted\">No map: " + Esc(in.mapNote) + "</p>\n";
  }
  // This list depends on the map, unlike the milestones lane, which is drawn from the trace alone.
  if (!placed.empty()) {
    html += "<h2>Milestones</h2>\n<ol class=\"lines\">\n";
    for (const RunMilestone& m : placed) html += "<li>" + Fixed(m.time) + " s: " + Esc(m.what) + "</li>\n";
    html += "</ol>\n";
  }
  html += "</main>\n</body>\n</html>\n";
  return html;
}

// A run without a map is not a failure: the page then carries the reason in its place. False is
// returned only when the file cannot be written.
bool WriteReport(const Options& options, const TraceRecords& records, const std::string& command,
                 const std::string& result, const std::filesystem::path& file, std::string& error) {
  ReportInput in;
  in.command = command;
  in.result = result;
  in.fps = options.fps;
  in.records = &records;
  // `in.map` may point here, so the picture has to outlive the BuildReport call.
  LevelPicture picture;
  const std::string key = FirstMapKey(records);
  if (key.empty()) {
    in.mapNote = "the trace does not say which map the run was on (record with --trace-extra)";
  } else if (const MapMaker* maker = TheMapMaker()) {
    std::string why;
    // The picture is used only when the maker succeeds; otherwise its reason becomes the note on
    // the page.
    if ((*maker)(options, key, picture, why)) in.map = &picture;
    else in.mapNote = why;
  } else {
    in.mapNote = "this program has no maps";
  }
  const std::string html = BuildReport(in);
  // Opened once the page is complete, and truncated so that nothing of an older report is left
  // behind.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << html;
  // Closing flushes the buffer, so a full disk may show only now; the test has to come after it.
  out.close();
  if (!out) {
    error = "cannot write the report '" + file.string() + "'";
    return false;
  }
  return true;
}

}  // namespace app
