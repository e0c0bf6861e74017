/*
 * Keeps int, float and string values under byte-string keys in memory and saves them as one JSON
 * document. Open reads the file through FromText and records how that went; the setters change the
 * entries and raise dirty_; Flush turns them into text and replaces the file by a rename. The
 * encoders and decoders come in pairs, so what ToJson writes, FromText reads back to the same type
 * and value. A file that cannot be read or parsed is either moved aside or left in place with
 * writing refused, so a Flush does not overwrite it.
 */
#include "engine/data/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>

#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/data/input_file.h"

namespace eng {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// FromText accepts this number alone. Raising it without also teaching FromText the old layout
// makes Open treat existing files as unreadable and move them aside.
constexpr int kFormatVersion = 1;
// The one NaN bit pattern written as "nan"; a NaN with other bits is written as its bits, so it
// comes back unchanged.
constexpr uint32_t kCanonicalNan = 0x7fc00000u;

// ---- UTF-8 and base64 ---------------------------------------------------------------------

constexpr char kBase64Digits[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four digits of six bits each. The reserve rounds up to whole groups: 4 bytes
// give (4 + 2) / 3 * 4 = 8 characters.
std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // The step through unsigned char matters where char is signed: 0xFF would otherwise widen to
  // 0xFFFFFFFF and overwrite the bits of its neighbours in the group.
  auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64Digits[(n >> shift) & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One byte left over gives two digits and "==", two give three digits and "=". "M" is 0x4D, so
    // n is 0x4D0000, its top digits are 19 and 16, and the result is "TQ==".
    uint32_t n = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
    out += kBase64Digits[(n >> 18) & 63];
    out += kBase64Digits[(n >> 12) & 63];
    out += rest == 2 ? kBase64Digits[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Returns -1 for a character outside the alphabet, '=' included. Base64Decode relies on that to
// refuse padding in the wrong place.
int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Accepts padded text only, so the length must be a multiple of four. Empty text decodes to an
// empty string, not to a failure.
std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = 0;
    // Padding counts in the last group alone. "TQ==" has pad 2 and yields one byte; in "T=Q=" pad
    // is 1, so the '=' in second place reaches Base64Digit and the text is refused.
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      int d = k >= 4 - pad ? 0 : Base64Digit(text[i + k]);
      if (d < 0) return std::nullopt;
      n = n << 6 | static_cast<uint32_t>(d);
    }
    // Four digits fill 24 bits, so the shift by 16 leaves one byte and needs no mask.
    out += static_cast<char>(n >> 16);
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

// ---- entry encoding -------------------------------------------------------------------------

json EncodeBytes(const std::string& s) {
  // ToText dumps in strict mode, which throws on invalid UTF-8. Other byte strings therefore go in
  // as base64 and still come back byte for byte.
  if (IsValidUtf8(s)) return s;
  return json{{"base64", Base64Encode(s)}};
}

// Decodes a key or string value; `what` names it in the error.
bool DecodeBytes(const json& j, const std::string& what, std::string* out, std::string* error) {
  if (j.is_string()) {
    *out = j.get<std::string>();
    return true;
  }
  // The object must hold "base64" and nothing else; an extra member is an error rather than being
  // dropped unnoticed.
  if (j.is_object() && j.size() == 1 && j.contains("base64") && j["base64"].is_string()) {
    if (auto bytes = Base64Decode(j["base64"].get_ref<const std::string&>())) {
      *out = std::move(*bytes);
      return true;
    }
    *error = what + " has invalid base64";
    return false;
  }
  *error = what + " is neither a string nor {\"base64\": \"...\"}";
  return false;
}

// JSON numbers cannot express infinities or NaN, so those become strings or raw bits. A finite
// float widens to double exactly, so narrowing it again in DecodeFloat gives the same float.
json EncodeFloat(float f) {
  uint32_t bits = std::bit_cast<uint32_t>(f);
  if (std::isfinite(f)) return static_cast<double>(f);
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  if (bits == kCanonicalNan) return "nan";
  return json{{"bits", bits}};
}

bool DecodeFloat(const json& j, const std::string& what, float* out, std::string* error) {
  if (j.is_number()) {
    double d = j.get<double>();
    // The range is checked before the cast because converting a double beyond the float range is
    // undefined. 1e39 is refused here; a whole number such as 3 is accepted as 3.0.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
      *error = what + " is out of range for a 32-bit float";
      return false;
    }
    *out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "inf") *out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") *out = -std::numeric_limits<float>::infinity();
    else if (s == "nan") *out = std::bit_cast<float>(kCanonicalNan);
    else {
      *error = what + " is the string \"" + s + "\", not a number, \"inf\", \"-inf\" or \"nan\"";
      return false;
    }
    return true;
  }
  // The parser stores non-negative integers as unsigned, so a negative or fractional "bits" fails
  // this test. 2143289345 is 0x7fc00001, a NaN that differs from the canonical one in its lowest
  // bit.
  if (j.is_object() && j.size() == 1 && j.contains("bits") && j["bits"].is_number_unsigned() &&
      j["bits"].get<uint64_t>() <= 0xFFFFFFFFu) {
    *out = std::bit_cast<float>(static_cast<uint32_t>(j["bits"].get<uint64_t>()));
    return true;
  }
  *error = what + " is not a float (a number, \"inf\", \"-inf\", \"nan\" or {\"bits\": n})";
  return false;
}

// The parser keeps non-negative integers as unsigned and negative ones as signed, so each is
// compared in its own type. 2147483647 passes, 2147483648 falls through to the range error, and
// 5.0 is reported as not an integer.
bool DecodeInt(const json& j, const std::string& what, int32_t* out, std::string* error) {
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      *out = static_cast<int32_t>(j.get<uint64_t>());
      return true;
    }
  } else if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
      *out = static_cast<int32_t>(v);
      return true;
    }
  } else {
    *error = what + " is not an integer";
    return false;
  }
  *error = what + " is out of the 32-bit range";
  return false;
}

// ---- files ----------------------------------------------------------------------------------

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }
std::string ErrnoText(int err) { return std::strerror(err); }

// A bare file name has an empty parent path, which cannot be opened or created as a folder; "."
// stands for the current one.
fs::path FolderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Flush names its temporary files with this prefix and RemoveLeftoverTemps finds them by it, so
// both must keep using the same one.
std::string TempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// write may take only part of the bytes, so the loop drops what was taken and goes on, and it
// retries after a signal. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// fsync of the folder makes a rename in it durable.
bool SyncFolder(const fs::path& dir, int* err) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *err = errno;
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  // errno is copied before close, which may change it.
  if (!ok) *err = errno;
  ::close(fd);
  return ok;
}

// Local time to the second. Two moves within one second get the same stamp, which is why MoveAside
// also counts.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves `file` to "<file>.unreadable-<stamp>[-n]" without replacing anything already there.
std::optional<fs::path> MoveAside(const fs::path& file, std::string* error) {
  const std::string base = file.string() + ".unreadable-" + TimeStamp();
  for (int n = 1; n <= 1000; ++n) {
    // The first try uses the bare stamp, later ones add "-2", "-3" and so on up to "-1000".
    fs::path aside = n == 1 ? base : base + "-" + std::to_string(n);
    // A hard link fails rather than replace an existing name; where links are not supported,
    // fall back to checking then renaming.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      // Between link and unlink the content has both names, so an interruption there loses
      // nothing. If the old name cannot be removed, the new one is taken away again and the file
      // stays where it was.
      if (::unlink(file.c_str()) != 0) {
        *error = "cannot remove it after copying it aside: " + ErrnoText(errno);
        ::unlink(aside.c_str());
        return std::nullopt;
      }
    } else if (errno == EEXIST) {
      continue;
    } else {
      struct stat st {};
      // lstat does not follow links, so even a symbolic link to nowhere counts as a taken name.
      if (::lstat(aside.c_str(), &st) == 0) continue;
      if (::rename(file.c_str(), aside.c_str()) != 0) {
        *error = "cannot move it aside: " + ErrnoText(errno);
        return std::nullopt;
      }
    }
    int err = 0;
    SyncFolder(FolderOf(file), &err);  // best effort: the file is safe under either name
    return aside;
  }
  *error = "cannot find a free name to move it aside to";
  return std::nullopt;
}

// Temporary files of an interrupted Flush(): never the store's content, so safe to delete.
void RemoveLeftoverTemps(const fs::path& file) {
  const std::string prefix = TempPrefix(file);
  std::error_code ec;
  // The paths are collected first and removed after the walk, because deleting from a folder while
  // iterating over it makes the entries seen unpredictable.
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && it->is_regular_file(ec)) leftovers.push_back(it->path());
  }
  for (const auto& path : leftovers) {
    if (fs::remove(path, ec))
      Log::Info("store: removed " + Quoted(path) + ", left by an interrupted write");
  }
}

// Quotes a byte string for messages and Describe. The limit counts source bytes, not escaped
// output, and a UTF-8 character that straddles it is completed: "é" with limit 1 still shows both
// of its bytes.
std::string Escaped(std::string_view s, size_t limit) {
  const bool utf8 = IsValidUtf8(s);
  std::string out = "\"";
  size_t shown = 0;
  for (; shown < s.size() && shown < limit; ++shown) {
    auto c = static_cast<unsigned char>(s[shown]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        // Bytes from 0x80 up pass through only when the whole string is valid UTF-8; otherwise
        // each appears as \xNN, so the output stays valid text.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && !utf8)) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  // Finish a cut UTF-8 sequence so the dump stays valid text.
  while (utf8 && shown < s.size() && (static_cast<unsigned char>(s[shown]) & 0xC0) == 0x80)
    out += s[shown++];
  out += "\"";
  // The count is the full length: 50 letters with limit 40 show 40 of them and then "... (50
  // bytes)".
  if (shown < s.size()) out += "... (" + std::to_string(s.size()) + " bytes)";
  return out;
}

}  // namespace

const char* StoreTypeName(StoreType type) {
  switch (type) {
    case StoreType::None: return "none";
    case StoreType::Int: return "int";
    case StoreType::Float: return "float";
    case StoreType::String: return "string";
  }
  return "?";
}

// ---- values ---------------------------------------------------------------------------------

const PersistentStore::Value* PersistentStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int32_t PersistentStore::GetInt(std::string_view key, int32_t fallback) const {
  const Value* v = Find(key);
  // Types are not converted: a key that holds the float 2.0 gives the fallback here, just as a
  // missing key does. The other getters work the same way.
  const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : fallback;
}

float PersistentStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string PersistentStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

// Stores a value, replacing one of another type too. Only a real change marks the store dirty and
// reaches the observer, so setting the same value again costs no write at the next Flush.
void PersistentStore::Set(std::string_view key, Value value) {
  auto notify = [&](const Value& v) {
    if (!observer_) return;
    std::string text;
    // The observer gets plain text; an infinity or NaN reads "null" here, unlike in the saved
    // document.
    if (const int32_t* i = std::get_if<int32_t>(&v)) text = std::to_string(*i);
    else if (const float* f = std::get_if<float>(&v)) text = nlohmann::json(*f).dump();
    else text = std::get<std::string>(v);
    observer_("set", key, text);
  };
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    auto& slot = entries_.emplace(std::string(key), std::move(value)).first->second;
    dirty_ = true;
    // The argument has been moved from by now, so the observer is given the stored value.
    notify(slot);
    return;
  }
  // The types are compared first, since std::get below would throw on a mismatch. Floats are
  // compared by bits: with ==, a NaN would count as changed at each set, and going from 0.0 to
  // -0.0 would be missed.
  bool same = it->second.index() == value.index();
  if (same) {
    if (const float* f = std::get_if<float>(&value))
      same = std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(it->second));
    else
      same = it->second == value;
  }
  if (same) return;
  it->second = std::move(value);
  dirty_ = true;
  notify(it->second);
}

void PersistentStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PersistentStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PersistentStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool PersistentStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

StoreType PersistentStore::TypeOf(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return StoreType::None;
  if (std::holds_alternative<int32_t>(*v)) return StoreType::Int;
  if (std::holds_alternative<float>(*v)) return StoreType::Float;
  return StoreType::String;
}

// Deleting a missing key leaves the store clean, so it does not cause a write. The observer is not
// told of deletions, nor of Clear.
void PersistentStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void PersistentStore::Clear() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

// Returns copies, so a caller may set or delete keys while walking the list.
std::vector<std::string> PersistentStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

// ---- document -------------------------------------------------------------------------------

json PersistentStore::ToJson() const {
  json entries = json::array();
  for (const auto& [key, value] : entries_) {
    json entry = json::object();
    entry["key"] = EncodeBytes(key);
    // The member name carries the type: the int 3 is written as "int": 3 and the float 3 as
    // "float": 3.0, so neither has to be guessed from the number when read.
    if (const int32_t* i = std::get_if<int32_t>(&value)) entry["int"] = *i;
    else if (const float* f = std::get_if<float>(&value)) entry["float"] = EncodeFloat(*f);
    else entry["string"] = EncodeBytes(std::get<std::string>(value));
    entries.push_back(std::move(entry));
  }
  return json{{"roadhaul_store", kFormatVersion}, {"entries", std::move(entries)}};
}

// Strict mode throws on invalid UTF-8 instead of replacing bytes; Flush catches that and leaves
// the file on disk as it was.
std::string PersistentStore::ToText() const {
  return ToJson().dump(2, ' ', /*ensure_ascii=*/false, json::error_handler_t::strict) + "\n";
}

// All or nothing: the first problem found gives nullopt with a message, and no entries of a partly
// valid document are returned. The checks go from the outside in, because each lookup relies on
// the type checked before it.
std::optional<PersistentStore> PersistentStore::FromText(std::string_view text,
                                                         std::string* error) {
  // A caller may pass null for the error; pointing it at a local string lets the code below write
  // messages without testing.
  std::string ignored;
  if (!error) error = &ignored;
  // A member name given twice would silently drop the first value (a whole entry list).
  std::vector<std::set<std::string>> names;
  std::string repeated;
  // Keeps a stack with one set of names per open object, so "key" may appear in each entry but not
  // twice in one. In {"key": "a", "key": "b"} the second insert fails and the name is remembered;
  // parsing goes on and the document is refused afterwards.
  const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) names.emplace_back();
    else if (event == json::parse_event_t::object_end && !names.empty()) names.pop_back();
    else if (event == json::parse_event_t::key && !names.empty() && repeated.empty() &&
             !names.back().insert(parsed.get<std::string>()).second)
      repeated = parsed.get<std::string>();
    return true;
  };
  json doc;
  try {
    doc = json::parse(text.begin(), text.end(), watch);
  } catch (const json::exception& e) {
    // Every kind the parser throws (syntax, a number past a double, ...), not only syntax.
    std::string what = e.what();  // "[json.exception.parse_error.101] parse error at ..."
    // Drops the library's bracketed exception name and keeps the readable part after "] ".
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    *error = "not valid JSON (" + what + ")";
    return std::nullopt;
  } catch (const std::exception& e) {
    *error = std::string("cannot be parsed (") + e.what() + ")";
    return std::nullopt;
  }
  if (!repeated.empty()) {
    *error = "the member name " + Escaped(repeated, 40) + " appears twice in one object";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    *error = std::string("the document is a JSON ") + doc.type_name() + ", not an object";
    return std::nullopt;
  }
  // Flush rebuilds the document from the entries alone, so a member ignored here would be lost at
  // the next write.
  for (const auto& [name, member] : doc.items()) {
    if (name != "roadhaul_store" && name != "entries") {
      *error = "the document has an unknown member \"" + name + "\"";
      return std::nullopt;
    }
  }
  if (!doc.contains("roadhaul_store") || !doc["roadhaul_store"].is_number_integer()) {
    *error = "the document has no \"roadhaul_store\" format version";
    return std::nullopt;
  }
  if (doc["roadhaul_store"].get<int64_t>() != kFormatVersion) {
    *error = "format version " + doc["roadhaul_store"].dump() + " is not " +
             std::to_string(kFormatVersion);
    return std::nullopt;
  }
  if (!doc.contains("entries") || !doc["entries"].is_array()) {
    *error = "the document has no \"entries\" array";
    return std::nullopt;
  }
  PersistentStore store;
  size_t index = 0;
  for (const json& entry : doc["entries"]) {
    // Entries are counted from 0 in messages, in the order of the array.
    const std::string where = "entry " + std::to_string(index++);
    if (!entry.is_object()) {
      *error = where + " is a JSON " + entry.type_name() + ", not an object";
      return std::nullopt;
    }
    std::string key;
    if (!entry.contains("key")) {
      *error = where + " has no \"key\"";
      return std::nullopt;
    }
    // The key is decoded before the value so that later messages can name it.
    if (!DecodeBytes(entry["key"], where + " key", &key, error)) return std::nullopt;
    const std::string named = where + " (" + Escaped(key, 40) + ")";
    // "key" is known to be present, so a size of 2 leaves exactly one other member, and the order
    // of the tests below cannot hide a second value.
    if (entry.size() != 2) {
      *error = named + " must have \"key\" and exactly one of \"int\", \"float\", \"string\"";
      return std::nullopt;
    }
    Value value;
    if (entry.contains("int")) {
      int32_t i = 0;
      if (!DecodeInt(entry["int"], named + " \"int\"", &i, error)) return std::nullopt;
      value = i;
    } else if (entry.contains("float")) {
      float f = 0;
      if (!DecodeFloat(entry["float"], named + " \"float\"", &f, error)) return std::nullopt;
      value = f;
    } else if (entry.contains("string")) {
      std::string s;
      if (!DecodeBytes(entry["string"], named + " \"string\"", &s, error)) return std::nullopt;
      value = std::move(s);
    } else {
      *error = named + " has none of \"int\", \"float\", \"string\"";
      return std::nullopt;
    }
    // emplace does not overwrite, so a repeated key is caught here. The comparison is on decoded
    // bytes: "a" and {"base64": "YQ=="} are the same key.
    if (!store.entries_.emplace(std::move(key), std::move(value)).second) {
      *error = named + " repeats a key";
      return std::nullopt;
    }
  }
  return store;
}

// Gives one line per entry, such as "speed" int 3 with the key in quotes. Escaped turns line
// breaks into \n, so a value cannot spill onto a second line.
std::string PersistentStore::Describe() const {
  std::string out;
  for (const auto& [key, value] : entries_) {
    out += Escaped(key, 80);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      out += " int " + std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      out += " float " + EncodeFloat(*f).dump();
    } else {
      out += " string " + Escaped(std::get<std::string>(value), 80);
    }
    out += "\n";
  }
  return out;
}

// ---- disk -----------------------------------------------------------------------------------

PersistentStore PersistentStore::Open(const fs::path& file, bool fresh) {
  PersistentStore store;
  store.path_ = file;
  const fs::path dir = FolderOf(file);
  std::error_code ec;
  // A failure here is logged but does not stop the opening; the store still works in memory, and a
  // Flush reports its own error if the folder is still missing.
  fs::create_directories(dir, ec);
  if (ec) Log::Error("store: cannot create the folder " + Quoted(dir) + ": " + ec.message());
  RemoveLeftoverTemps(file);

  if (fresh) {
    store.opened_ = StoreOpened::Fresh;
    // An old file makes the empty store dirty at once. Otherwise a Flush with nothing set would
    // return early, and the old values would be back at the next ordinary Open.
    store.dirty_ = fs::exists(file, ec);
    if (store.dirty_)
      Log::Info("store: starting from an empty store as a fresh install; " + Quoted(file) +
                " was not read and will be replaced at the next flush");
    return store;
  }

  std::string bytes, error;
  switch (ReadInputFile(file, bytes, error)) {
    case InputRead::kMissing:
      store.opened_ = StoreOpened::New;
      return store;
    case InputRead::kFailed:
      store.opened_ = StoreOpened::LeftAlone;
      // The file may hold good data that just could not be read now. Without this flag the next
      // Flush would rename a nearly empty store over it.
      store.write_refused_ = true;
      Log::Error("store: cannot read " + Quoted(file) + ": " + error +
                 ". Leaving it in place and starting from an empty store that will not be saved");
      return store;
    case InputRead::kOk:
      break;
  }

  if (auto loaded = FromText(bytes, &error)) {
    // Only the entries are taken over; assigning the whole loaded store would lose path_, and
    // Flush would then write nothing.
    store.entries_ = std::move(loaded->entries_);
    store.opened_ = StoreOpened::Loaded;
    return store;
  }
  std::string move_error;
  if (auto aside = MoveAside(file, &move_error)) {
    // The original name is free now, so writing stays allowed and the next Flush of a change
    // creates a new file there.
    store.opened_ = StoreOpened::MovedAside;
    store.aside_path_ = *aside;
    Log::Error("store: cannot read " + Quoted(file) + ": " + error + ". Moved it aside to " +
               Quoted(*aside) + " and starting from an empty store");
  } else {
    store.opened_ = StoreOpened::LeftAlone;
    store.write_refused_ = true;
    Log::Error("store: cannot read " + Quoted(file) + ": " + error + ", and " + move_error +
               ". Leaving it in place and starting from an empty store that will not be saved");
  }
  return store;
}

// Writes a temporary file, syncs it, renames it over the real one and syncs the folder, in that
// order. Up to the rename a failure leaves the previous file whole, and dirty_ drops only after
// the last step, so a failed Flush can be tried again.
bool PersistentStore::Flush() {
  // A store without a path lives in memory only, so its changes count as saved.
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  // Tested before dirty_, so a store that may not write returns false even when nothing has
  // changed.
  if (write_refused_) {
    Log::Error("store: not writing " + Quoted(path_) +
               ": it could not be read at open and is kept as it was");
    return false;
  }
  if (!dirty_) return true;

  std::string text;
  try {
    text = ToText();
  } catch (const std::exception& e) {
    Log::Error("store: cannot write " + Quoted(path_) + ": " + e.what());
    return false;
  }

  const fs::path dir = FolderOf(path_);
  // Shared by all stores of the process, so two of them flushing at once draw different numbers;
  // the process id in the name keeps other processes apart.
  static std::atomic<uint64_t> sequence{0};
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The temporary file sits in the target's own folder because rename does not work across file
    // systems.
    temp = dir / (TempPrefix(path_) + std::to_string(::getpid()) + "-" +
                  std::to_string(sequence.fetch_add(1)));
    // O_EXCL refuses a name that already exists instead of writing into that file. Only such a
    // clash is worth another number; other errors end the loop.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  auto fail = [&](const std::string& what, int err) {
    Log::Error("store: cannot write " + Quoted(path_) + ": " + what + ": " + ErrnoText(err));
    return false;
  };
  if (fd < 0) return fail("cannot create a temporary file in " + Quoted(dir), errno);

  // The data must reach the disk before the rename. In the other order a power cut could leave the
  // real name pointing at incomplete content.
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    // Saved first, since close and unlink may overwrite errno.
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return fail("writing " + Quoted(temp) + " failed", err);
  }
  // close can still report a delayed write error, so the rename waits for its result. The
  // descriptor is not closed a second time on failure.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return fail("writing " + Quoted(temp) + " failed", err);
  }
  // rename replaces the target in one step, so a reader sees either the whole old document or the
  // whole new one.
  if (::rename(temp.c_str(), path_.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return fail("cannot rename " + Quoted(temp) + " over it", err);
  }
  int err = 0;
  // On failure here dirty_ stays set, so the next Flush writes the document again.
  if (!SyncFolder(dir, &err))
    return fail("the new content is in place but syncing " + Quoted(dir) + " failed", err);
  dirty_ = false;
  // Reported only after a completed write; a Flush that had nothing to do stays silent.
  if (observer_) observer_("flush", "", path_.string());
  return true;
}

}  // namespace eng
