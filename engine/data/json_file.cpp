/*
 * Loads JSON text and reports what is wrong with it as file, JSON pointer and message. ReadJson
 * chains the steps: ReadInputFile gets the bytes, ParseJson makes the document, and a failure in
 * either is appended to the caller's list and gives an empty optional. The rest builds the
 * pointers piece by piece and limits how many errors one FileErrors adds.
 */
#include "engine/data/json_file.h"

#include "engine/data/input_file.h"

namespace eng {

using nlohmann::json;

const char* JsonKind(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

std::string LoadError::ToString() const {
  std::string s = file;
  if (!path.empty()) s += ": " + path;
  return s + ": " + message;
}

std::string ToString(const LoadErrors& errors) {
  std::string s;
  for (const auto& e : errors) s += e.ToString() + "\n";
  return s;
}

void FileErrors::Add(const std::string& pointer, std::string message) {
  // Counted from start_, so entries before that point in the shared list do not use up the
  // allowance. The note at n == kMax is itself an entry, which lifts n past kMax and makes further
  // calls add nothing.
  const size_t n = errors_.size() - start_;
  if (n < kMax) errors_.push_back({file_, pointer, std::move(message)});
  else if (n == kMax) errors_.push_back({file_, "", "too many errors; the rest are not shown"});
}

void FileErrors::Add(const JsonPath& at, std::string message) {
  // Past the limit the place is never shown: no pointer text to make.
  Add(errors_.size() - start_ < kMax ? at.ToString() : std::string(), std::move(message));
}

std::optional<json> ParseJson(std::string_view text, const std::string& file, LoadErrors& errors) {
  try {
    // The nullptr is the parser callback, and the `true` after it makes bad input throw, which the
    // catch turns into an error entry.
    return json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    std::string what = e.what();
    // The library's text starts with "[json.exception.parse_error.101] "; the rest says where.
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    errors.push_back({file, "", "not valid JSON: " + what});
    return std::nullopt;
  }
}

bool ReadJsonText(const std::filesystem::path& path, std::string& text, LoadErrors& errors) {
  std::string error;
  switch (ReadInputFile(path, text, error)) {
    case InputRead::kOk: return true;
    case InputRead::kMissing: errors.push_back({path.string(), "", "no such file"}); return false;
    case InputRead::kFailed: errors.push_back({path.string(), "", error}); return false;
  }
  return false;
}

std::optional<json> ReadJson(const std::filesystem::path& path, LoadErrors& errors) {
  std::string text;
  if (!ReadJsonText(path, text, errors)) return std::nullopt;
  return ParseJson(text, path.string(), errors);
}

// '~' starts an escape, so it must be escaped itself: key "a/b" gives "/a~1b" and key "a~1b" gives
// "/a~01b", which keeps the two apart.
void AppendPointerKey(std::string& out, std::string_view key) {
  out += '/';
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
}

// `base` is already a pointer and is not escaped again; with "" for the root, key "assets" gives
// "/assets".
std::string PointerTo(const std::string& base, std::string_view key) {
  std::string s = base;
  AppendPointerKey(s, key);
  return s;
}
std::string PointerTo(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

// Parents append themselves first, so Root, Key "assets", Index 2 gives "/assets/2". The chain is
// followed only now, so the parents must still be alive when the text is made.
void JsonPath::AppendTo(std::string& out) const {
  switch (kind_) {
    case Kind::Root: return;
    case Kind::Written: writer_(context_, out); return;
    case Kind::Key: up_->AppendTo(out); AppendPointerKey(out, key_); return;
    case Kind::Index: up_->AppendTo(out); out += '/'; out += std::to_string(index_); return;
  }
}

std::string JsonPath::ToString() const {
  std::string s;
  AppendTo(s);
  return s;
}

}  // namespace eng
