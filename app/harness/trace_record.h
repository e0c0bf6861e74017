#pragma once
// A trace line as the run's pictures and report read it, and the reader of a JSON Lines trace.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct TraceRecord {
  uint64_t frame = 0;
  double time = 0;  // game seconds
  std::string event, subject, detail;
};
using TraceRecords = std::vector<TraceRecord>;

enum class TraceFormat { JsonLines, Chrome };

// Reads a JSON Lines trace (`--trace FILE`). False, with the reason and the line number in
// `error`, when the file cannot be read, is not a roadhaul trace, or has a bad line; a last line
// cut short (a run that died mid-write) is dropped and said in `warning`.
bool ReadTrace(const std::filesystem::path& file, TraceRecords& out, int& fps, std::string& error,
               std::string& warning);

}  // namespace app
