/*
 * Works out where the store and the scene folder are, and turns down output files that clash with
 * files already in use. CheckWrittenFile compares a path with the store, the listed input files,
 * the trace and the scene folder, and returns the first clash as text, or "" when there is none.
 * FindScenesDir tries its places in order and notes each one that fails for its message. The
 * checks look at the disk at the moment of the call and create nothing.
 */
#include "app/harness/options.h"

#include "engine/core/printable.h"
#include "engine/data/input_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "app/harness/build_info.h"

namespace app {

namespace fs = std::filesystem;

fs::path Options::storeFile() const { return (saveDir.empty() ? DefaultSaveDir() : saveDir) / "store.json"; }

std::string Options::CheckSaveDir() const {
  const fs::path dir = storeFile().parent_path();
  struct stat st {};
  // A folder that does not exist yet passes, because only something that is there and is not a
  // folder is an error. stat follows links, so a link to a folder passes too.
  if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    return "--save '" + eng::Printable(dir.string()) + "' is " + eng::FileKindName(st.st_mode) + ", not a folder";
  return "";
}

namespace {
// The same file, or the same place once links and "..", "." are resolved (it may not exist yet).
bool SamePlace(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // equivalent compares the files themselves, so it also catches hard links, but it fails when a
  // file is missing. The resolved paths are compared for that case.
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !ca.empty() && ca == cb;
}

bool Inside(const fs::path& file, const fs::path& dir) {
  std::error_code ec;
  const fs::path cf = fs::weakly_canonical(fs::absolute(file, ec), ec);
  const fs::path cd = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  if (cf.empty() || cd.empty()) return false;
  // With dir /g/scenes, the file /g/scenes/a.json gives a.json and is inside, while
  // /g/scenes2/a.json gives ../scenes2/a.json and is not. The folder itself gives "." and counts
  // as inside.
  const fs::path rel = cf.lexically_relative(cd);
  return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

std::string Options::CheckTraceFile() const { return CheckWrittenFile(traceFile, "--trace"); }

std::string Options::CheckWrittenFile(const fs::path& file, const std::string& option) const {
  if (file.empty()) return "";
  const std::string trace = option + " '" + eng::Printable(file.string()) + "'";
  if (SamePlace(file, storeFile()))
    return trace + " is the store file: writing " + (option == "--trace" ? "the trace" : "it") + " would destroy the saved game";
  for (const fs::path& f : readFiles)
    if (SamePlace(file, f)) return trace + " is '" + eng::Printable(f.string()) + "', which the program reads";
  // Skipped for --trace itself, which would otherwise clash with its own path.
  if (option != "--trace" && SamePlace(file, traceFile)) return trace + " is the --trace file";
  const fs::path scenes = scenesDir.empty() ? FindScenesDir() : scenesDir;
  if (!scenes.empty() && Inside(file, scenes))
    return trace + " is inside the scene folder '" + eng::Printable(scenes.string()) + "', whose files the game reads";
  return "";
}

fs::path DefaultSaveDir() {
  // A variable set to an empty string counts as not set. With neither variable, the folder is
  // relative to the working directory.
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
  // With the path left empty, FindScenesDir skips both places that depend on it: the installed
  // data and the source tree.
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
    // The two parents strip the program's name and its folder: /usr/bin/roadhaul gives
    // /usr/share/roadhaul/scenes.
    const fs::path installed = places.exe.parent_path().parent_path() / "share" / "roadhaul" / "scenes";
    if (HasBuildList(installed)) return installed;
    looked += "  " + Shown(installed) + " (the installed data beside " + places.exe.string() + "): no build.json\n";
  } else {
    looked += "  the installed data: the program's own path is unknown\n";
  }
  const fs::path source = places.sourceDir / "scenes";
  // Only a program inside its build folder gets this far, so an installed copy does not pick up a
  // source tree that happens to be on the same machine.
  if (!places.exe.empty() && !places.buildDir.empty() && Inside(places.exe, places.buildDir)) {
    if (HasBuildList(source)) return source;
    looked += "  " + Shown(source) + " (the source tree): no build.json\n";
  } else {
    looked += "  the source tree's scenes: only for a program run from its build folder (" +
              places.buildDir.string() + ")\n";
  }
  // Written only when every place failed; a null whyNot is allowed.
  if (whyNot)
    *whyNot = "no scene folder found; looked at, in order:\n" + looked +
              "Name one with --scenes DIR or ROADHAUL_SCENES=DIR.\n";
  return {};
}

fs::path FindScenesDir(std::string* whyNot) { return FindScenesDir(ThisProgramsPlaces(), whyNot); }

}  // namespace app
