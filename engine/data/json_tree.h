#pragma once
// A JSON file read once for checking, kept as one block: every value in one table, every name
// and string in one buffer. Reading a scene needs no document of allocated nodes, and dropping
// it frees three blocks.
//
// It reads exactly what the document reader of ParseJson() reads, with the same error text (the
// same reader parses both), and shows the same content: an object's members in name order (as
// bytes compare), a name given twice keeping its last value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_file.h"

namespace eng {

class JsonTree;

// One value of a JsonTree, or no value (a member that is not there): false as a bool.
class JsonValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

  JsonValue() = default;
  explicit operator bool() const { return tree_ != nullptr; }

  Kind kind() const;
  bool is_null() const { return kind() == Kind::Null; }
  bool is_boolean() const { return kind() == Kind::Bool; }
  bool is_number() const { return kind() == Kind::Integer || kind() == Kind::Unsigned || kind() == Kind::Float; }
  bool is_number_integer() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
  bool is_number_unsigned() const { return kind() == Kind::Unsigned; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }

  bool boolean() const;
  int64_t integer() const;    // an unsigned one as its bits, as a cast would
  uint64_t unsigned_() const;  // a signed one as its bits
  double number() const;      // any number as a double
  std::string_view str() const;

  // Arrays: the items; objects: the members in name order.
  size_t size() const;
  JsonValue operator[](size_t k) const;
  std::string_view key(size_t k) const;  // an object's member name
  // The member named `key`, or no value.
  JsonValue find(std::string_view key) const;

  // for (const auto& [key, value] : object.items()): the members in name order.
  class Members;
  Members items() const;

  // "an object", "an array", "a string", "an integer", "a number", "a bool", "null".
  const char* KindName() const;

 private:
  friend class JsonTree;
  JsonValue(const JsonTree* tree, uint32_t index) : tree_(tree), index_(index) {}
  const JsonTree* tree_ = nullptr;
  uint32_t index_ = 0;
};

class JsonTree {
 public:
  // The text as JSON (comments allowed); nullopt after one error for the whole file, worded as
  // ParseJson() words it.
  static std::optional<JsonTree> Parse(std::string_view text, const std::string& file, LoadErrors& errors);

  JsonValue root() const { return JsonValue(this, 0); }

 private:
  friend class JsonValue;
  friend class JsonTreeBuilder;
  struct Node {
    JsonValue::Kind kind = JsonValue::Kind::Null;
    bool b = false;
    uint32_t count = 0;  // items or members; a string's length
    uint32_t first = 0;  // containers: the first in items_; strings: the first byte in chars_
    uint32_t keyAt = 0, keyLength = 0;  // a member's name in chars_
    union {
      int64_t i;
      uint64_t u;
      double f = 0;
    };
  };
  std::vector<Node> nodes_;      // nodes_[0] is the root
  std::vector<uint32_t> items_;  // each container's items (members in name order) one after another
  std::string chars_;
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

class JsonValue::Members {
 public:
  struct Iterator {
    const JsonValue* object;
    size_t k;
    JsonMember operator*() const { return {object->key(k), (*object)[k]}; }
    Iterator& operator++() { return ++k, *this; }
    bool operator!=(const Iterator& o) const { return k != o.k; }
  };
  explicit Members(JsonValue object) : object_(object) {}
  Iterator begin() const { return {&object_, 0}; }
  Iterator end() const { return {&object_, object_.is_object() ? object_.size() : 0}; }

 private:
  JsonValue object_;
};
inline JsonValue::Members JsonValue::items() const { return Members(*this); }

inline JsonValue::Kind JsonValue::kind() const { return tree_->nodes_[index_].kind; }
inline bool JsonValue::boolean() const { return tree_->nodes_[index_].b; }
inline size_t JsonValue::size() const {
  const auto& n = tree_->nodes_[index_];
  return n.kind == Kind::Array || n.kind == Kind::Object ? n.count : 0;
}
inline JsonValue JsonValue::operator[](size_t k) const {
  return JsonValue(tree_, tree_->items_[tree_->nodes_[index_].first + k]);
}
inline std::string_view JsonValue::key(size_t k) const {
  const auto& n = tree_->nodes_[tree_->items_[tree_->nodes_[index_].first + k]];
  return std::string_view(tree_->chars_).substr(n.keyAt, n.keyLength);
}
inline std::string_view JsonValue::str() const {
  const auto& n = tree_->nodes_[index_];
  return std::string_view(tree_->chars_).substr(n.first, n.count);
}

}  // namespace eng
