// Any bytes as a play script: every line is split and checked against every registered command
// (the harness's and the mission's), and the error shown for it is escaped and cut. Nothing runs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/harness/script.h"
#include "engine/core/printable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    std::vector<std::string> words;
    std::string why;
    if (app::SplitWords(line, words, why)) why = app::CheckCommand(words);
    const std::string shown = eng::Printable(line) + eng::Printable(why, 400);
    for (char c : shown)
      if (static_cast<unsigned char>(c) < 0x20) std::abort();  // nothing raw reaches a terminal
    if (end == text.size()) break;
    start = end + 1;
  }
  return 0;
}
