#include "app/harness/options.h"

#include <cstdlib>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path Options::storeFile() const { return (saveDir.empty() ? DefaultSaveDir() : saveDir) / "store.json"; }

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
