#pragma once
// The engine's JSON files (the build list, the asset file, scene files): reading one, and
// collecting its errors, each at a JSON pointer into the file.
//
// Readers walk a file keeping where they are as a JsonPath: a chain of member names and item
// numbers on the stack, made into pointer text only when an error is reported there.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// Where a reader is in a file: the member or item below the place `up`. Each lives on the
// reader's stack and names its parent by address, so it never outlives the walk that made it.
class JsonPath {
 public:
  // Writes the pointer of a place kept past the walk (an object of a scene read earlier).
  using Writer = void (*)(const void* context, std::string& out);

  JsonPath() = default;  // the whole file
  JsonPath(const JsonPath& up, std::string_view key) : up_(&up), key_(key), kind_(Kind::Key) {}
  JsonPath(const JsonPath& up, size_t index) : up_(&up), index_(index), kind_(Kind::Index) {}
  JsonPath(Writer writer, const void* context) : writer_(writer), context_(context), kind_(Kind::Written) {}

  // The JSON pointer: "" for the whole file, "/objects/0/a~1b" ('~' as ~0 and '/' as ~1 in names).
  std::string ToString() const;
  void AppendTo(std::string& out) const;

 private:
  enum class Kind : unsigned char { Root, Key, Index, Written };
  const JsonPath* up_ = nullptr;
  std::string_view key_;
  size_t index_ = 0;
  Writer writer_ = nullptr;
  const void* context_ = nullptr;
  Kind kind_ = Kind::Root;
};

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
  void Add(const JsonPath& at, std::string message);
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

// The JSON pointer one member or item below the pointer `base`.
std::string PointerTo(const std::string& base, std::string_view key);
std::string PointerTo(const std::string& base, size_t index);
// One member name as a pointer step: '~' as ~0, '/' as ~1.
void AppendPointerKey(std::string& out, std::string_view key);

}  // namespace eng
