#pragma once
// One codec per field kind: how a value of that kind is read from a scene file (JSON) and from
// a script (text), written into its field, and read back out as JSON and as text. The scene
// loader, `set`, `expect value` and `look` all go through it, so a new field kind is one entry
// in value_codec.cpp (and its description in registry.h).
//
// Reading is apart from writing: a scene file is read once into FieldValues and written into
// fresh objects at every load of its scene; a script's text is read and written at once.
// References are names until written. Who reads them says what a name means (ValueNames: the
// objects of the file being read, or the running world) and who writes them says what it points
// at (ValueTargets).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"
#include "engine/data/json_file.h"
#include "engine/data/json_tree.h"

namespace eng {

// A value read and checked against its field's description, not yet written.
struct FieldValue {
  const TypeDesc* type = nullptr;
  int64_t i = 0;
  double f = 0;
  bool b = false;
  std::string s;                 // a string; an asset's name; a binding's operation
  float v[4] = {0, 0, 0, 1};     // vectors, Euler degrees, colours
  // References: the place of an object and of one of its components in a scene file, or the
  // target itself when read in the running world.
  int object = -1;
  int component = -1;
  Tracked* target = nullptr;
  const ComponentType* componentType = nullptr;  // the referenced component's type
  // Record: fields[k] gets values[k]; list: values are the items; binding: values[0] the argument.
  std::vector<const FieldInfo*> fields;
  std::vector<FieldValue> values;
  ArgKind argKind = ArgKind::None;  // binding: the argument given (None: the event's own value)
  bool none = false;                // a reference to nothing
};

// What a reference's name stands for, where the value is read. False with the reason in `error`;
// false with an empty `error` when the name is sound but nothing fitting is there (the codec
// then says what was expected).
class ValueNames {
 public:
  virtual ~ValueNames() = default;
  virtual bool Object(std::string_view name, FieldValue& out, std::string& error) = 0;
  // "path:Type", or "path" for the first component that is an `expected` (null: any type).
  virtual bool Component(std::string_view name, const ComponentType* expected, FieldValue& out, std::string& error) = 0;
  virtual bool Asset(const std::string& kind, const std::string& name, FieldValue& out, std::string& error) = 0;
};

// What a read reference points at, where the value is written.
class ValueTargets {
 public:
  virtual ~ValueTargets() = default;
  // The object, component or asset a reference names (never a "none"); null when it cannot be
  // had, after Fail() said why.
  virtual Tracked* Target(const FieldValue& value) = 0;
  // Why a found target cannot go into the field (a component or asset of another type).
  virtual std::string Misfit(const FieldValue& value) = 0;
  // A value that could not be written; the rest of the write goes on.
  virtual void Fail(std::string message) = 0;
};

// The targets of values read in the running world: they are already in the value. `text` is
// what the script wrote, for the message.
class LiveTargets : public ValueTargets {
 public:
  explicit LiveTargets(std::string text) : text_(std::move(text)) {}
  Tracked* Target(const FieldValue& value) override { return value.target; }
  std::string Misfit(const FieldValue& value) override;
  void Fail(std::string message) override;
  const std::string& error() const { return error_; }

 private:
  std::string text_, error_;
};

// Reading a scene file's values: errors land at JSON pointers.
class JsonValueReader {
 public:
  explicit JsonValueReader(ValueNames& names) : names_(names) {}
  virtual ~JsonValueReader() = default;
  virtual void Error(const JsonPath& at, std::string message) = 0;
  virtual bool TooMany() const { return false; }
  ValueNames& names() { return names_; }

  // A value of `type` at `at`; every problem is reported, false when there was any.
  bool Read(const JsonValue& j, const TypeDesc& type, const JsonPath& at, FieldValue& out, int depth = 0);
  // A finite number that fits a float; [x, y, z].
  bool Number(const JsonValue& j, const JsonPath& at, double& out);
  bool Floats(const JsonValue& j, const JsonPath& at, size_t least, size_t most, float* out, const char* what);
  // "expected <what>, got <the JSON's kind>"
  bool Expected(const JsonPath& at, const char* what, const JsonValue& got);

 private:
  ValueNames& names_;
};

// A script's text as a value of `type` (see the README for the accepted forms).
// False with the reason in `error`.
bool ReadValueText(std::string_view text, const TypeDesc& type, ValueNames& names, FieldValue& out,
                   std::string& error);

// Writes a read value into the field at `at`. False when a reference could not go in (the
// targets were told why); every other value was checked when it was read.
bool WriteField(const FieldValue& value, void* at, ValueTargets& targets);

// A field's value as a player reads it: 3, 0.5, true, (1, 2, 3), Canvas/Panel, @Material/Road.
std::string FieldText(const TypeDesc& type, const void* at, int depth = 0);
// As a scene file writes it (what JsonValueReader reads back).
nlohmann::json FieldJson(const TypeDesc& type, const void* at);
// The numbers a value is made of, for a tolerant compare; false when it is not numeric.
// `angles`: the numbers are Euler degrees (compared round the circle).
bool FieldNumbers(const TypeDesc& type, const void* at, std::vector<double>& out, bool& angles);

// A script's text as the argument an operation takes: an int, a float, a bool, a string or an
// object (names.Object). False with the reason in `error`.
bool ReadArgText(std::string_view text, ArgKind kind, ValueNames& names, FieldValue& out, std::string& error);
// The argument as an operation receives it.
OpArg MakeArg(const FieldValue& value, ArgKind kind, ValueTargets& targets);

}  // namespace eng
