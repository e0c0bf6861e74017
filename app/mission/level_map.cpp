/*
 * Loads the mission scene into a world of its own, measures what stands on one level and turns it
 * into drawing commands in map pixels. Volumes and anchors set the ground's bounds, nearby traffic
 * widens them, and the frame fitted to the result converts world x and z to pixels in the later
 * steps. Drawing goes from back to front: grid, traffic, volumes, anchors, then the legend. The
 * registrar at the end hands the same map to the run pictures, along with samplers that read the
 * live mission. Building a map resets the shared statics, so values a mission left there are lost.
 */
#include "app/mission/level_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/data/scene_file.h"
#include "engine/engine.h"
#include "engine/scene/physics.h"
#include "gameplay/gameplay.h"
#include "stand_ins/vehicle.h"
#include "state/keys.h"
#include "state/statics.h"

namespace app {

namespace {

// A null `what` marks the fallback style; the legend tests for it to find tags that have no entry
// in kTags.
struct TagStyle {
  const char* tag;
  Rgba colour;
  const char* what;
};
// The route's volumes by what they do for the player.
const TagStyle kTags[] = {
    {"LeftTurn", {0, 150, 210, 170}, "turn cue, left"},
    {"RightTurn", {90, 80, 220, 170}, "turn cue, right"},
    {"PickTrailer", {40, 170, 60, 170}, "trailer pick-up"},
    {"DropTrailer", {215, 45, 35, 170}, "trailer drop"},
    {"Other Animation", {200, 60, 170, 170}, "level stage start"},
    {"PickCyc", {235, 140, 20, 170}, "station pick-up"},
    {"DropCyc", {160, 95, 30, 170}, "station drop"},
    {"Door", {235, 200, 20, 190}, "door"},
    {"EnterTrailer", {20, 165, 150, 170}, "trailer car: enter"},
    {"ExitTrailer", {10, 115, 105, 170}, "trailer car: exit"},
    {"cameravalue", {120, 170, 210, 170}, "trailer car: camera"},
    {"Trailer", {110, 110, 125, 200}, "the level's trailer"},
};
const TagStyle kOtherTag{"", {150, 150, 150, 150}, nullptr};

// Tags must match exactly, including case, and anything else gets the grey fallback. The result
// refers to a constant at namespace scope, so callers may keep the reference.
const TagStyle& StyleOf(const std::string& tag) {
  for (const TagStyle& s : kTags)
    if (tag == s.tag) return s;
  return kOtherTag;
}
// Used for outlines and labels over a translucent fill, hence the full alpha: {0, 150, 210, 170}
// becomes {0, 90, 126, 255}.
Rgba Darker(Rgba c) { return {static_cast<uint8_t>(c.r * 0.6), static_cast<uint8_t>(c.g * 0.6), static_cast<uint8_t>(c.b * 0.6), 255}; }

struct Flat {
  double x, z;
};

// The volume's outline seen from above: its corners' convex hull, or its circle.
std::vector<Flat> Footprint(const eng::TriggerVolume& v) {
  // Spheres do not come here; MakeLevelMap gives them an empty outline and draws a circle instead.
  const auto& w = v.worldShape();
  std::vector<Flat> pts;
  for (int i = 0; i < 8; ++i) {
    eng::Vec3 p = w.center;
    // The bits of i choose the side on each axis: i = 5 is binary 101, so plus on axis 0, minus on
    // axis 1 and plus on axis 2.
    for (int a = 0; a < 3; ++a) p += w.axis[a] * (w.half[a] * ((i >> a) & 1 ? 1.0f : -1.0f));
    pts.push_back({p.x, p.z});
  }
  // The hull walk below needs the points ordered by x, then z. Dropping the height makes corners
  // of an upright box coincide in pairs, so duplicates are normal here.
  std::sort(pts.begin(), pts.end(), [](const Flat& a, const Flat& b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
  // Positive when o, a, b turn left with x to the right and z up. Popping at or below 1e-9 also
  // removes repeated and collinear points, so the 8 corners of an upright box shrink to 4.
  const auto cross = [](const Flat& o, const Flat& a, const Flat& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
  };
  std::vector<Flat> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 1e-9) --k;
    hull[k++] = pts[i];
  }
  // The first pass built the lower chain from left to right; this one returns along the top. The
  // limit t keeps it from popping points of the finished lower chain.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 1e-9) --k;
    hull[k++] = pts[i - 1];
  }
  // The walk ends on the point it started from, so the last entry is dropped; the polygon is
  // closed without it.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// Starts inverted, so the first Add sets both ends of each axis, and minX > maxX holds only until
// then.
struct Bounds {
  double minX = 1e300, minZ = 1e300, maxX = -1e300, maxZ = -1e300;
  void Add(double x, double z) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
  }
  bool Holds(double x, double z, double margin) const {
    return x >= minX - margin && x <= maxX + margin && z >= minZ - margin && z <= maxZ + margin;
  }
  bool empty() const { return minX > maxX; }
};

std::string Metres(double x, double z) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "x %.1f, z %.1f", x, z);
  return buf;
}

Gameplay* Mission() { return Gameplay::instance.get(); }

}  // namespace

// Works in three stages: load and check, measure, draw. Each failure returns before `out` is
// touched, so a caller's picture is left as it was. The level can only be checked after the scene
// is loaded, because the number of levels comes from its Gameplay.
bool MakeLevelMap(const Options& options, int level, LevelPicture& out, std::string& error, int longSide) {
  std::string whyNot;
  const std::filesystem::path dir = options.scenesDir.empty() ? FindScenesDir(&whyNot) : options.scenesDir;
  if (dir.empty()) {
    error = whyNot;
    return false;
  }
  eng::LoadErrors errors;
  eng::SceneFolder folder = eng::SceneFolder::Load(dir, errors);
  // A world of its own, as at a mission's load: the level's objects stand where the scene puts them.
  statics::ResetStatics();
  // Set after the reset, which could otherwise overwrite it, and before the scene loads, so that
  // code reading it during the load finds the level being drawn.
  statics::LevelNo = level;
  auto world = std::make_unique<eng::World>();
  if (errors.empty()) folder.AddTo(*world, errors);
  if (!errors.empty()) {
    error = eng::ToString(errors);
    return false;
  }
  // From here on each way out resets the statics. Being declared after `world`, this object is
  // destroyed first, while the world still exists.
  struct Reset {
    ~Reset() { statics::ResetStatics(); }
  } reset;
  if (!world->LoadSceneNow(scenes::kGamePlay)) {
    error = "the scene " + std::string(scenes::kGamePlay) + " cannot be built";
    return false;
  }
  Gameplay* g = world->FindComponent<Gameplay>(true);
  if (!g) {
    error = std::string(scenes::kGamePlay) + " has no Gameplay";
    return false;
  }
  if (level < 0 || level >= g->AllLevel.Count()) {
    error = "there is no level " + std::to_string(level) + " (the mission has " + std::to_string(g->AllLevel.Count()) + ")";
    return false;
  }
  Levels& L = g->AllLevel[level];
  eng::SceneObject* root = L.Main_Level.get();
  if (!root) {
    error = "level " + std::to_string(level) + " has no Main_Level";
    return false;
  }

  // What stands on the level.
  std::vector<eng::TriggerVolume*> volumes;
  root->GetAllInChildren<eng::TriggerVolume>(volumes, true);
  // The trailer is held in a list beside the levels, which may be shorter than the level list, so
  // the index is checked separately.
  if (level < g->Other.Trailer.Count())
    if (eng::SceneObject* trailer = g->Other.Trailer[level].get())
      if (auto* v = trailer->Get<eng::TriggerVolume>()) volumes.push_back(v);
  struct Anchor {
    std::string label;
    eng::Vec3 at;
    Rgba colour;
  };
  std::vector<Anchor> anchors;
  // Empty entries are skipped but still counted: if entry 1 is empty, the next label is still
  // Man[2], matching the scene's list.
  const auto list = [&](const char* name, eng::List<eng::Ref<eng::SceneObject>>& objects, Rgba colour) {
    for (int i = 0; i < objects.Count(); ++i)
      if (eng::SceneObject* o = objects[i].get())
        anchors.push_back({std::string(name) + "[" + std::to_string(i) + "]", o->position(), colour});
  };
  list("Man", L.Man, {235, 120, 0, 255});
  list("Truck", L.Truck, {20, 40, 110, 255});
  list("Parking", L.Parking, {200, 20, 120, 255});

  Bounds ground;
  std::vector<std::vector<Flat>> shapes;
  for (eng::TriggerVolume* v : volumes) {
    // `shapes` runs parallel to `volumes`, so a sphere needs its empty entry to keep the indices
    // in step.
    shapes.push_back(v->shape == eng::VolumeShape::Sphere ? std::vector<Flat>{} : Footprint(*v));
    const auto& w = v->worldShape();
    ground.Add(w.min.x, w.min.z);
    ground.Add(w.max.x, w.max.z);
  }
  for (const Anchor& a : anchors) ground.Add(a.at.x, a.at.z);
  // A level with no volumes or anchors still needs a place to centre the frame on.
  if (ground.empty()) ground.Add(root->position().x, root->position().z);
  // The traffic that runs by this level.
  Bounds traffic;
  if (eng::SceneObject* t = g->Other.Traffic.get()) {
    // Walks the tree with an explicit stack. `ground` stays unchanged until the walk is over, so
    // the reach of 150 is measured from the level itself and traffic cannot draw in further
    // traffic.
    std::vector<eng::SceneObject*> todo{t};
    while (!todo.empty()) {
      eng::SceneObject* o = todo.back();
      todo.pop_back();
      for (eng::SceneObject* c : o->children()) todo.push_back(c);
      // Cars, walkers and waypoints; not the groups that hold them.
      if (o->children().empty() && o != t && ground.Holds(o->position().x, o->position().z, 150)) traffic.Add(o->position().x, o->position().z);
    }
  }
  if (!traffic.empty()) ground.Add(traffic.minX, traffic.minZ), ground.Add(traffic.maxX, traffic.maxZ);
  const double margin = 15;
  // Rounding outwards keeps at least the margin on each side: a minX of -12.4 becomes -27.4, then
  // -28.
  out.frame = MapFrame::Fit(std::floor(ground.minX - margin), std::floor(ground.minZ - margin), std::ceil(ground.maxX + margin),
                            std::ceil(ground.maxZ + margin), longSide);
  const MapFrame& f = out.frame;
  Drawing& d = out.drawing;
  d.width = f.width();
  d.height = f.height();
  d.background = {222, 230, 212, 255};
  d.title = std::string(scenes::kGamePlay) + ", level " + std::to_string(level) + " (top view, +z up)";

  // A grid every 10 m, stronger and numbered every 50 m.
  for (double x = std::ceil(f.minX / 10) * 10; x <= f.maxX; x += 10) {
    // fmod keeps the sign of its argument, so without fabs a line at -20 would give -20, pass the
    // test and count as major.
    const bool major = std::fmod(std::fabs(x), 50) < 1e-6;
    d.Line({f.Pixel(x, f.minZ), f.Pixel(x, f.maxZ)}, 1, major ? Rgba{150, 160, 145, 255} : Rgba{200, 208, 192, 255});
    if (major) d.Text({f.Pixel(x, f.minZ).x + 3, f.Pixel(x, f.minZ).y - 4}, "x " + std::to_string(static_cast<int>(x)), 11, {90, 100, 90, 255});
  }
  for (double z = std::ceil(f.minZ / 10) * 10; z <= f.maxZ; z += 10) {
    const bool major = std::fmod(std::fabs(z), 50) < 1e-6;
    d.Line({f.Pixel(f.minX, z), f.Pixel(f.maxX, z)}, 1, major ? Rgba{150, 160, 145, 255} : Rgba{200, 208, 192, 255});
    if (major) d.Text({f.Pixel(f.minX, z).x + 3, f.Pixel(f.minX, z).y - 4}, "z " + std::to_string(static_cast<int>(z)), 11, {90, 100, 90, 255});
  }
  if (!traffic.empty()) {
    d.Polygon({f.Pixel(traffic.minX, traffic.minZ), f.Pixel(traffic.maxX, traffic.minZ), f.Pixel(traffic.maxX, traffic.maxZ),
               f.Pixel(traffic.minX, traffic.maxZ)},
              {120, 120, 120, 28}, {90, 90, 90, 200}, "traffic: " + Metres(traffic.minX, traffic.minZ) + " to " + Metres(traffic.maxX, traffic.maxZ));
    // Applies to the polygon just added, so it has to come before anything else is drawn.
    d.shapes.back().dashed = true;
    d.Text({f.Pixel(traffic.minX, traffic.maxZ).x + 4, f.Pixel(traffic.minX, traffic.maxZ).y + 14}, "traffic", 12, {80, 80, 80, 255});
  }

  std::set<std::string> tagsShown;
  for (size_t i = 0; i < volumes.size(); ++i) {
    const eng::TriggerVolume& v = *volumes[i];
    const std::string& tag = v.object().tag();
    const TagStyle& style = StyleOf(tag);
    tagsShown.insert(tag);
    const auto& w = v.worldShape();
    const std::string title = v.object().Path() + " (tag " + tag + ") at " + Metres(w.center.x, w.center.z);
    // Find the outline's lowest and leftmost pixels for the label. Pixel y grows downwards, so the
    // bottom is the largest y.
    double bottom = 0, left = 1e300;
    if (v.shape == eng::VolumeShape::Sphere) {
      const Point c = f.Pixel(w.center.x, w.center.z);
      d.Circle(c, w.radius * f.scale, style.colour, Darker(style.colour), title);
      bottom = c.y + w.radius * f.scale, left = c.x - w.radius * f.scale;
    } else {
      std::vector<Point> pts;
      for (const Flat& p : shapes[i]) {
        pts.push_back(f.Pixel(p.x, p.z));
        bottom = std::max(bottom, pts.back().y), left = std::min(left, pts.back().x);
      }
      d.Polygon(std::move(pts), style.colour, Darker(style.colour), title);
    }
    d.Text({left, bottom + 12}, v.object().name(), 11, Darker(style.colour));
  }

  // Anchors at one place share one label.
  std::vector<std::pair<Anchor, std::string>> places;
  // Compares with the first anchor of each place, ignoring height, and that anchor also gives the
  // position and colour. With anchors at x 10.0, 10.3 and 10.6 on one z, the second joins the
  // first, while the third is 0.6 away and starts a new place.
  for (const Anchor& a : anchors) {
    auto it = std::find_if(places.begin(), places.end(), [&](const auto& p) {
      return std::hypot(p.first.at.x - a.at.x, p.first.at.z - a.at.z) < 0.5;
    });
    if (it == places.end()) places.push_back({a, a.label});
    else it->second += ", " + a.label;
  }
  for (const auto& [a, label] : places) {
    const Point p = f.Pixel(a.at.x, a.at.z);
    d.Circle(p, 4.5, a.colour, {255, 255, 255, 255}, label + " at " + Metres(a.at.x, a.at.z));
    d.Text({p.x + 7, p.y - 5}, label, 13, a.colour);
  }

  // Known tags follow the order of kTags, the rest the sorted order of the set; only tags found on
  // this level are listed.
  for (const TagStyle& s : kTags)
    if (tagsShown.count(s.tag)) d.legend.push_back({s.colour, std::string(s.what) + " (" + s.tag + ")", false});
  for (const std::string& t : tagsShown)
    if (StyleOf(t).what == nullptr) d.legend.push_back({kOtherTag.colour, "volume tagged " + t, false});
  // These three colours repeat those passed to `list` above and must change with them.
  d.legend.push_back({{235, 120, 0, 255}, "Man[i]: on-foot spawn point", false});
  d.legend.push_back({{20, 40, 110, 255}, "Truck[i]: vehicle and trailer anchors", false});
  d.legend.push_back({{200, 20, 120, 255}, "Parking[i]: destination markers", false});
  if (!traffic.empty()) d.legend.push_back({{90, 90, 90, 255}, "traffic's extent (dashed)", true});

  // The panels and cutscenes the report's lane follows.
  const auto watch = [&](const eng::Ref<eng::SceneObject>& o, const std::string& what) {
    if (eng::SceneObject* obj = o.get()) out.watched.push_back({obj->Path(), what});
  };
  watch(g->Other.Pause, "pause panel");
  watch(g->Other.Victory, "victory panel");
  watch(g->Other.Complete, "complete panel");
  watch(g->Other.loading, "loading panel");
  for (int i = 0; i < L.Animation.Count(); ++i)
    if (eng::SceneObject* o = L.Animation[i].get()) watch(L.Animation[i], "Animation[" + std::to_string(i) + "] " + o->name());
  return true;
}

namespace {

// No sample for a missing or inactive object, so the trace can tell absence from standing still.
// Without a Car the speed keeps Sample's default.
std::optional<Sample> Where(eng::SceneObject* o) {
  if (!o || !o->ActiveInHierarchy()) return std::nullopt;
  Sample s;
  s.position = o->position();
  if (const eng::Car* car = o->Get<eng::Car>()) s.speed = car->speed();
  return s;
}

// The samplers look up the mission on each call, as it may not exist yet or any more. The key
// written as "level 3" is parsed back to 3 by the last function, so the two formats must stay
// alike.
const RunPicturesRegistrar kPictures(
    {{"vehicle", [](eng::World&) { return Mission() ? Where(Mission()->Truck.Main_Player.get()) : std::nullopt; }},
     {"character", [](eng::World&) { return Mission() ? Where(Mission()->Man.Main_Player.get()) : std::nullopt; }}},
    [](eng::World&) { return Mission() ? "level " + std::to_string(statics::LevelNo) : std::string(); },
    [](const Options& options, const std::string& key, LevelPicture& out, std::string& error) {
      int level = 0;
      if (std::sscanf(key.c_str(), "level %d", &level) != 1) {
        error = "'" + key + "' is not a level of the mission";
        return false;
      }
      return MakeLevelMap(options, level, out, error);
    });

}  // namespace
}  // namespace app
