#pragma once
// The engine's JSON files (the build list, the asset file, scene files): reading one, and
// collecting its errors, each at a JSON pointer into the file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct LoadError {
  std::string file;
  std::string path;  // JSON pointer into the file ("" for the whole file)
  std::string message;
  std::string ToString() const;
};
using LoadErrors = std::vector<LoadError>;
std::string ToString(const LoadErrors& errors);  // one line each

// Every error of one file: at most kMax of them, then one line that says the rest are left out.
class FileErrors {
 public:
  static constexpr size_t kMax = 200;
  FileErrors(std::string file, LoadErrors& errors) : file_(std::move(file)), errors_(errors), start_(errors.size()) {}
  void Add(const std::string& pointer, std::string message);
  bool TooMany() const { return errors_.size() - start_ > kMax; }
  bool Any() const { return errors_.size() > start_; }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  LoadErrors& errors_;
  size_t start_;
};

// The text as JSON (comments allowed); nullopt after one error for the whole file.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors);
// The file's text as JSON; "no such file", "cannot be read" or the parse error.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path, LoadErrors& errors);
// The file's text; false after one error for the whole file.
bool ReadJsonText(const std::filesystem::path& path, std::string& text, LoadErrors& errors);

// What kind of JSON value this is, for messages: "an array", "a string", "an integer".
const char* JsonKind(const nlohmann::json& j);

// The JSON pointer one member or item below `base`.
std::string PointerTo(const std::string& base, const std::string& key);
std::string PointerTo(const std::string& base, size_t index);

}  // namespace eng
