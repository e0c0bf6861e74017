// Whole play scripts run in a session on the shipped scenes, with every wait held to two seconds
// of game time: whatever a script does, the game and the program neither crash nor hang. Set
// ROADHAUL_FUZZ_SCENES to the scene folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

#include "app/harness/command_words.h"
#include "app/harness/script.h"
#include "app/harness/session.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app::CommandDurationLimit() = {.seconds = 2, .frames = 120};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::Options options;
  if (const char* dir = std::getenv("ROADHAUL_FUZZ_SCENES")) options.scenesDir = dir;
  options.saveDir = std::filesystem::temp_directory_path() / "roadhaul-fuzz-session";
  options.fresh = true;
  app::Session session(options);
  std::ostringstream out, err;
  const int code = app::RunScript(session, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", out, err);
  std::string problem;
  session.Finish(problem);
  if (code < 0 || code > 2) std::abort();
  return 0;
}
