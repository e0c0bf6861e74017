#include "app/harness/options.h"

#include <cstdlib>
#include <system_error>

#include "app/harness/build_info.h"

namespace app {

namespace fs = std::filesystem;

fs::path Options::storeFile() const { return (saveDir.empty() ? DefaultSaveDir() : saveDir) / "store.json"; }

fs::path DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "roadhaul";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "roadhaul";
  return fs::path(".roadhaul");
}

ScenesPlaces ThisProgramsPlaces() {
  ScenesPlaces p;
  if (const char* env = std::getenv("ROADHAUL_SCENES")) p.env = env;
  p.here = "scenes";
  std::error_code ec;
  p.exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) p.exe.clear();
  p.buildDir = build::kBinaryDir;
  p.sourceDir = build::kSourceDir;
  return p;
}

namespace {
bool HasBuildList(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "build.json", ec);
}

// True when `file` lies inside `dir` (both made absolute, links resolved where they exist).
bool Inside(const fs::path& file, const fs::path& dir) {
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  const fs::path d = fs::weakly_canonical(dir, ec);
  if (ec || d.empty()) return false;
  const fs::path rel = f.lexically_relative(d);
  return !rel.empty() && *rel.begin() != "..";
}

std::string Shown(const fs::path& dir) {
  std::error_code ec;
  const fs::path abs = fs::absolute(dir, ec);
  return ec ? dir.string() : abs.lexically_normal().string();
}
}  // namespace

fs::path FindScenesDir(const ScenesPlaces& places, std::string* whyNot) {
  if (!places.env.empty()) return places.env;
  std::string looked = "  the folder on the command line: not given\n  $ROADHAUL_SCENES: not set\n";
  if (HasBuildList(places.here)) return places.here;
  looked += "  " + Shown(places.here) + ": no build.json\n";
  if (!places.exe.empty()) {
    const fs::path installed = places.exe.parent_path().parent_path() / "share" / "roadhaul" / "scenes";
    if (HasBuildList(installed)) return installed;
    looked += "  " + Shown(installed) + " (the installed data beside " + places.exe.string() + "): no build.json\n";
  } else {
    looked += "  the installed data: the program's own path is unknown\n";
  }
  const fs::path source = places.sourceDir / "scenes";
  if (!places.exe.empty() && !places.buildDir.empty() && Inside(places.exe, places.buildDir)) {
    if (HasBuildList(source)) return source;
    looked += "  " + Shown(source) + " (the source tree): no build.json\n";
  } else {
    looked += "  the source tree's scenes: only for a program run from its build folder (" +
              places.buildDir.string() + ")\n";
  }
  if (whyNot)
    *whyNot = "no scene folder found; looked at, in order:\n" + looked +
              "Name one with --scenes DIR or ROADHAUL_SCENES=DIR.\n";
  return {};
}

fs::path FindScenesDir(std::string* whyNot) { return FindScenesDir(ThisProgramsPlaces(), whyNot); }

}  // namespace app
