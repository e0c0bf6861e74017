/*
 * Keeps what the game registers for its run pictures, and draws a trace onto a level picture. The
 * registered sources, key reader and map maker sit in function-local statics, filled by
 * RunPicturesRegistrar or the setters. DrawRun first learns whether the trace marks its own
 * milestones, then gathers the paths and milestones of one map. It draws only after that, so each
 * milestone is placed from complete paths.
 */
#include "app/harness/run_pictures.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace app {

namespace {
// Built on the first call, so a registrar that runs during static initialization in another source
// file finds the list ready, whatever the order.
std::vector<SampleSource>& Sources() {
  static std::vector<SampleSource> list;
  return list;
}
std::optional<MapKeyReader>& KeySlot() {
  static std::optional<MapKeyReader> slot;
  return slot;
}
std::optional<MapMaker>& MakerSlot() {
  static std::optional<MapMaker> slot;
  return slot;
}

// The height is read only to get past it: "12.5,0.3,-40" gives x 12.5 and z -40. Fewer than three
// numbers return false, though x may already have changed.
bool ParsePosition(const std::string& text, double& x, double& z) {
  double y;
  return std::sscanf(text.c_str(), "%lf,%lf,%lf", &x, &y, &z) == 3;
}

struct RoleStyle {
  Rgba colour;
  const char* legend;
};
RoleStyle StyleOf(const std::string& role) {
  if (role == "vehicle") return {{20, 90, 200, 230}, "vehicle's path"};
  if (role == "character") return {{235, 120, 0, 230}, "character's path (on foot)"};
  return {{120, 60, 160, 230}, nullptr};
}
}  // namespace

void AddSampleSource(SampleSource source) { Sources().push_back(std::move(source)); }
const std::vector<SampleSource>& SampleSources() { return Sources(); }
void SetMapKeyReader(MapKeyReader reader) { KeySlot() = std::move(reader); }
const MapKeyReader* TheMapKeyReader() { return KeySlot() ? &*KeySlot() : nullptr; }
void SetMapMaker(MapMaker maker) { MakerSlot() = std::move(maker); }
const MapMaker* TheMapMaker() { return MakerSlot() ? &*MakerSlot() : nullptr; }

RunPicturesRegistrar::RunPicturesRegistrar(std::vector<SampleSource> sources, MapKeyReader key, MapMaker maker) {
  for (SampleSource& s : sources) AddSampleSource(std::move(s));
  // A null key or maker leaves its slot alone, so one registrar can add sources without clearing
  // what another has set.
  if (key) SetMapKeyReader(std::move(key));
  if (maker) SetMapMaker(std::move(maker));
}

std::string FirstMapKey(const TraceRecords& records) {
  for (const TraceRecord& r : records)
    if (r.event == "sample.map" && !r.detail.empty()) return r.detail;
  return {};
}

std::vector<RunMilestone> DrawRun(LevelPicture& picture, const TraceRecords& records, const std::string& key) {
  struct Fix {
    double time, x, z;
  };
  std::map<std::string, std::vector<std::vector<Fix>>> paths;  // role -> pieces
  std::map<std::string, Fix> last;
  std::vector<RunMilestone> milestones;
  std::map<std::string, std::string> watched;
  for (const LevelPicture::Watched& w : picture.watched) watched[w.path] = w.what;
  bool anyMarked = false;
  // Looked for in the whole trace, not just on this map: a single run.milestone anywhere turns off
  // the fallback to watched objects.
  for (const TraceRecord& r : records) anyMarked |= r.event == "run.milestone";

  std::string map;
  for (const TraceRecord& r : records) {
    if (r.event == "sample.map") map = r.detail;
    if (map != key || key.empty()) continue;
    if (r.event == "sample.position") {
      Fix f{r.time, 0, 0};
      if (!ParsePosition(r.detail, f.x, f.z)) continue;
      auto& pieces = paths[r.subject];
      auto it = last.find(r.subject);
      // A new piece where the role was out of play for a while, or moved further than it can.
      const bool joined = it != last.end() && f.time - it->second.time < 0.5 &&
                          std::hypot(f.x - it->second.x, f.z - it->second.z) < 30;
      // Fixes at 2.0 s and 2.4 s that lie 10 units apart share a piece; at 2.0 s and 2.5 s, or 30
      // units apart, a new piece starts.
      if (!joined || pieces.empty()) pieces.emplace_back();
      pieces.back().push_back(f);
      last[r.subject] = f;
    } else if (anyMarked ? r.event == "run.milestone"
                         : r.event == "object.active" && r.detail == "true" && watched.count(r.subject)) {
      milestones.push_back({r.time, anyMarked ? r.detail : watched[r.subject] + " shown"});
    }
  }

  for (const auto& [role, pieces] : paths) {
    const RoleStyle style = StyleOf(role);
    for (const auto& piece : pieces) {
      std::vector<Point> pts;
      for (const Fix& f : piece) pts.push_back(picture.frame.Pixel(f.x, f.z));
      if (pts.size() == 1) pts.push_back(pts[0]);
      char title[128];
      std::snprintf(title, sizeof title, "%s from %.2f s to %.2f s", role.c_str(), piece.front().time, piece.back().time);
      picture.drawing.Line(std::move(pts), 3, style.colour, false, title);
    }
    picture.drawing.legend.push_back({style.colour, style.legend ? style.legend : role + "'s path", true});
  }

  // Each milestone where the followed role was then: on foot while the character was in play.
  int n = 0;
  for (const RunMilestone& m : milestones) {
    // Counted before the search, so a milestone with no fix to stand on still uses up its number,
    // and the dots keep matching the returned list.
    ++n;
    const Fix* at = nullptr;
    // The latest fix not after the milestone wins. The character is searched first and the vehicle
    // must be later by more than 1e-6 s to take over, so at equal times the dot stands on the
    // character.
    for (const char* role : {"character", "vehicle"}) {
      auto it = paths.find(role);
      if (it == paths.end()) continue;
      for (const auto& piece : it->second)
        for (const Fix& f : piece)
          if (f.time <= m.time + 1e-6 && (!at || f.time > at->time + 1e-6)) at = &f;
    }
    if (!at) continue;
    const Point p = picture.frame.Pixel(at->x, at->z);
    char title[160];
    std::snprintf(title, sizeof title, "%d. %s at %.2f s", n, m.what.c_str(), m.time);
    picture.drawing.Circle(p, 7, Rgba{200, 20, 40, 255}, Rgba{255, 255, 255, 255}, title);
    picture.drawing.Text({p.x + 9, p.y - 8}, std::to_string(n), 13, Rgba{150, 10, 30, 255});
  }
  if (!milestones.empty()) picture.drawing.legend.push_back({{200, 20, 40, 255}, "milestone (numbered)", false});
  return milestones;
}

}  // namespace app
