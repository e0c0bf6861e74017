/*
 * Reads a JSON Lines trace back into records, checking the header line first and then each event
 * line. All lines are loaded before parsing, so a broken last line can be told from a broken one
 * in the middle.
 */
#include "app/harness/trace_record.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {
// A key that is missing or not a string gives empty text; the trace leaves out an empty subject or
// detail, so a missing one is normal.
std::string Text(const nlohmann::json& line, const char* key) {
  auto it = line.find(key);
  return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

bool ReadTrace(const std::filesystem::path& file, TraceRecords& out, int& fps, std::string& error,
               std::string& warning) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the trace '" + file.string() + "'";
    return false;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  const auto where = [&](size_t n) { return file.string() + ":" + std::to_string(n + 1) + ": "; };
  if (lines.empty()) {
    error = file.string() + ": empty, not a roadhaul trace";
    return false;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which is_object() then rejects.
  nlohmann::json head = nlohmann::json::parse(lines[0], nullptr, false);
  if (!head.is_object() || !head.contains("roadhaul_trace")) {
    error = where(0) + "not a roadhaul trace in JSON Lines (the first line names roadhaul_trace)";
    return false;
  }
  fps = head.value("fps", 60);
  for (size_t n = 1; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    nlohmann::json line = nlohmann::json::parse(lines[n], nullptr, false);
    // The order matters: value() throws on anything but an object. A missing time or frame becomes
    // null, which fails the number test.
    const bool ok = line.is_object() && line.contains("event") && line["event"].is_string() &&
                    line.value("time", nlohmann::json()).is_number() && line.value("frame", nlohmann::json()).is_number();
    if (!ok) {
      // Only a last line that does not parse is forgiven. One that parses but lacks a field is
      // still an error, and the records read before it stay in `out`.
      if (n + 1 == lines.size() && line.is_discarded()) {
        warning = where(n) + "the last line is cut short; left out";
        break;
      }
      error = where(n) + "not a trace line (frame, time and event are needed)";
      return false;
    }
    out.push_back({line["frame"].get<uint64_t>(), line["time"].get<double>(), line["event"].get<std::string>(),
                   Text(line, "subject"), Text(line, "detail")});
  }
  return true;
}

}  // namespace app
