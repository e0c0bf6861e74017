// Field paths on a loaded mission: each line of the input is a path to read, or a path, a tab and
// a value to write. The first byte picks the level; the mission is loaded afresh for every input
// and lives a frame after the reads and writes. Set ROADHAUL_FUZZ_SCENES to the scene folder.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/harness/session.h"
#include "engine/inspect/field_path.h"
#include "state/statics.h"

// The ads layer's fallback lists keep their live snapshot behind a word that packs the address
// with a reader count, which the leak checker cannot follow: the session lives across inputs, so
// the snapshot current at the end of an input looks lost. It is freed with its list.
extern "C" const char* __lsan_default_suppressions() { return "leak:FallbackList\n"; }

namespace {
app::Session* TheSession() {
  static std::unique_ptr<app::Session> session = [] {
    app::Options options;
    if (const char* dir = std::getenv("ROADHAUL_FUZZ_SCENES")) options.scenesDir = dir;
    options.saveDir = std::filesystem::temp_directory_path() / "roadhaul-fuzz-fields";
    options.fresh = true;
    auto s = std::make_unique<app::Session>(options);
    std::string error;
    if (!s->Open(error) || !s->EnsureLaunched()) {
      std::fprintf(stderr, "fuzz_field_path: the scenes cannot be played: %s\n", error.c_str());
      std::abort();  // not a finding: set ROADHAUL_FUZZ_SCENES, or rebuild for these scenes
    }
    s->Frames(1);
    return s;
  }();
  return session.get();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  app::Session& s = *TheSession();
  statics::LevelNo = data[0] % statics::kLevelCount;
  if (!s.world().LoadSceneNow("5_GamePlay")) std::abort();
  s.Frames(1);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const size_t tab = line.find('\t');
    std::string error;
    if (auto value = eng::ResolvePath(s.world(), line.substr(0, tab), error)) {
      eng::FormatValue(*value);
      eng::ValueMatches(*value, "1", 0.001);
      if (tab != std::string_view::npos) eng::WriteValue(s.world(), *value, line.substr(tab + 1), error);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  s.Frames(1);
  return 0;
}
