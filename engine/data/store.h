#pragma once
// The persistent store: the game's saved settings and progress (cash, unlocks, volume, the
// driver's name) as typed values by string key, kept in one JSON file, like a phone's
// preferences store. The app layer opens it at start and calls Flush() at pause and quit.
//
// Guarantees
// - Every key and string value round-trips exactly, whatever its bytes (NUL, invalid UTF-8,
//   control characters, megabytes), and every float round-trips bit for bit (-0, denormals,
//   infinities, any NaN).
// - Flush() replaces the file atomically (unique temporary file in the same folder, fsync,
//   rename over the file, fsync the folder): a crash at any moment leaves the old content or the
//   new, never a broken file. A Flush() that returned true survives a crash or power loss.
// - A file that exists but cannot be understood is never overwritten: Open() logs an error naming
//   the file and what is wrong, moves it aside to "<file>.unreadable-<YYYYMMDD-HHMMSS>[-n]"
//   (never replacing an existing file) and starts from an empty store. If the file cannot even be
//   read or moved (I/O error, not a regular file), it is left alone and Flush() refuses to write.
// - Open(file, /*fresh=*/true) starts empty, as a fresh install, without reading the file; the old
//   file stays untouched until the next Flush(), which replaces it (logged at open).
//
// On disk (UTF-8 JSON, two-space indent, entries sorted by the bytes of their key):
//   { "roadhaul_store": 1,
//     "entries": [ { "key": "Driver", "string": "Ann" },
//                  { "key": "MusicVolume", "float": 0.75 },
//                  { "key": "TotalCash", "int": 500 },
//                  { "key": { "base64": "/w==" }, "string": { "base64": "AP8=" } } ] }
// "roadhaul_store" is the format version. Each entry has "key" and exactly one of "int" (an
// integer in the 32-bit range), "float" or "string". A key or string that is not valid UTF-8 is
// written as {"base64": "..."} (RFC 4648, padded). A float is a JSON number when finite (the
// shortest text that reads back to the same bits), "inf" / "-inf" for the infinities, "nan" for
// the canonical quiet NaN (0x7fc00000) and {"bits": <uint32>} for any other NaN. Anything else in
// the file (unknown members, duplicate keys, out-of-range numbers) makes it unreadable.
//
// Costs: the whole store lives in memory; Get/Set are map look-ups and never touch the disk.
// Flush() rewrites the whole file with two fsyncs (milliseconds on a phone's flash), so call it at
// pause and quit, not every frame; with nothing changed it does nothing. Not thread-safe: use a
// store from one thread. One store per file: Open() deletes "<file>.tmp-*" left by a crash.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

enum class StoreType { None, Int, Float, String };
const char* StoreTypeName(StoreType type);  // "none", "int", "float", "string"

// How Open() found the file.
enum class StoreOpened {
  InMemory,    // no file: Flush() writes nothing
  New,         // no file yet: starts empty, the first Flush() creates it
  Loaded,      // read the file
  Fresh,       // asked to start empty; the file was not read and the next Flush() replaces it
  MovedAside,  // the file was unreadable and now sits at asidePath(); starts empty
  LeftAlone,   // the file could not be read or moved aside; starts empty, Flush() refuses
};

class PersistentStore {
 public:
  // An empty store with no file (tests, tools).
  PersistentStore() = default;
  static PersistentStore InMemory() { return PersistentStore(); }
  // Creates the file's folder if missing, removes leftover temporary files, then loads the file
  // (see the guarantees above for unreadable files and `fresh`).
  static PersistentStore Open(const std::filesystem::path& file, bool fresh = false);

  // Move-only: two live copies would write the same file.
  PersistentStore(PersistentStore&&) noexcept = default;
  PersistentStore& operator=(PersistentStore&&) noexcept = default;
  PersistentStore(const PersistentStore&) = delete;
  PersistentStore& operator=(const PersistentStore&) = delete;

  // Absent keys and keys holding another type read as the fallback (0, 0.0f, "" by default).
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // A key holds one value: setting a value of another type replaces it. Setting the value a key
  // already holds (same bits for floats) changes nothing and leaves the store clean.
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  StoreType TypeOf(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void Clear();
  std::vector<std::string> Keys() const;  // sorted by bytes
  size_t size() const { return entries_.size(); }

  // Writes the store to its file when there are unwritten changes. True when the file now holds
  // the store (or there is no file); false, with an error in the log, when writing failed, in
  // which case the store stays dirty and the old file is intact.
  bool Flush();
  bool dirty() const { return dirty_; }

  // Hears the store change, for the program's trace: ("set", key, value as text) for every Set
  // that changes a value, ("flush", "", file) after every write of the file. Optional.
  using Observer = std::function<void(std::string_view event, std::string_view key, std::string_view value)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  const std::filesystem::path& path() const { return path_; }
  StoreOpened opened() const { return opened_; }
  const std::filesystem::path& asidePath() const { return aside_path_; }  // for MovedAside

  // The on-disk document, and its text exactly as Flush() writes it.
  nlohmann::json ToJson() const;
  std::string ToText() const;
  // Reads a document's text; on failure returns nullopt and says what is wrong in `error`.
  static std::optional<PersistentStore> FromText(std::string_view text, std::string* error);
  // One line per entry for a console dump: `"TotalCash" int 500`. Bytes that are not printable
  // are escaped (\n, \xNN) and long strings are cut, with their length shown.
  std::string Describe() const;

 private:
  using Value = std::variant<int32_t, float, std::string>;
  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  std::map<std::string, Value, std::less<>> entries_;
  std::filesystem::path path_;
  StoreOpened opened_ = StoreOpened::InMemory;
  std::filesystem::path aside_path_;
  bool dirty_ = false;
  bool write_refused_ = false;  // LeftAlone: the file on disk must not be replaced
  Observer observer_;
};

}  // namespace eng
