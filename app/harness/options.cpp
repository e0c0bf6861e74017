#include "app/harness/options.h"

#include "engine/core/printable.h"
#include "engine/data/input_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path Options::storeFile() const { return (saveDir.empty() ? DefaultSaveDir() : saveDir) / "store.json"; }

std::string Options::CheckSaveDir() const {
  const fs::path dir = storeFile().parent_path();
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    return "--save '" + eng::Printable(dir.string()) + "' is " + eng::FileKindName(st.st_mode) + ", not a folder";
  return "";
}

namespace {
// The same file, or the same place once links and "..", "." are resolved (it may not exist yet).
bool SamePlace(const fs::path& a, const fs::path& b) {
  std::error_code ec;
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
  const fs::path rel = cf.lexically_relative(cd);
  return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

std::string Options::CheckTraceFile() const {
  if (traceFile.empty()) return "";
  const std::string trace = "--trace '" + eng::Printable(traceFile.string()) + "'";
  if (SamePlace(traceFile, storeFile())) return trace + " is the store file: writing the trace would destroy the saved game";
  for (const fs::path& f : readFiles)
    if (SamePlace(traceFile, f)) return trace + " is '" + eng::Printable(f.string()) + "', which the program reads";
  const fs::path scenes = scenesDir.empty() ? FindScenesDir() : scenesDir;
  if (Inside(traceFile, scenes))
    return trace + " is inside the scene folder '" + eng::Printable(scenes.string()) + "', whose files the game reads";
  return "";
}

fs::path DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "roadhaul";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "roadhaul";
  return fs::path(".roadhaul");
}

fs::path FindScenesDir() {
  std::error_code ec;
  if (fs::is_regular_file("scenes/build.json", ec)) return "scenes";
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_regular_file(dir / "scenes" / "build.json", ec)) return dir / "scenes";
      if (dir == dir.root_path()) break;
    }
  }
  return "scenes";
}

}  // namespace app
