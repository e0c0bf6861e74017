#include "engine/data/json_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>
#include <rapidjson/reader.h>

namespace eng {

using nlohmann::json;

namespace {
constexpr const char* kKindNames[] = {"null",      "a bool",   "an integer", "an integer",
                                      "a number",  "a string", "an array",   "an object"};
}

const char* JsonValue::KindName() const { return kKindNames[static_cast<size_t>(kind())]; }

int64_t JsonValue::integer() const {
  const auto& n = tree_->nodes_[index_];
  return n.kind == Kind::Unsigned ? static_cast<int64_t>(n.u) : n.i;
}

uint64_t JsonValue::unsigned_() const {
  const auto& n = tree_->nodes_[index_];
  return n.kind == Kind::Integer ? static_cast<uint64_t>(n.i) : n.u;
}

double JsonValue::number() const {
  const auto& n = tree_->nodes_[index_];
  switch (n.kind) {
    case Kind::Integer: return static_cast<double>(n.i);
    case Kind::Unsigned: return static_cast<double>(n.u);
    case Kind::Float: return n.f;
    default: return 0;
  }
}

JsonValue JsonValue::find(std::string_view key) const {
  const auto& n = tree_->nodes_[index_];
  if (n.kind != Kind::Object) return {};
  for (uint32_t k = 0; k < n.count; ++k) {
    const uint32_t at = tree_->items_[n.first + k];
    const auto& m = tree_->nodes_[at];
    if (std::string_view(tree_->chars_).substr(m.keyAt, m.keyLength) == key) return JsonValue(tree_, at);
  }
  return {};
}

// Builds the tree from the reader's events: each open container's items wait on one stack until
// it closes, then move to the container's run of items_ (an object's sorted by name).
class JsonTreeBuilder {
 public:
  using Kind = JsonValue::Kind;
  explicit JsonTreeBuilder(JsonTree& tree, size_t textSize) : t_(tree) {
    t_.nodes_.reserve(textSize / 12 + 4);
    t_.items_.reserve(textSize / 12 + 4);
    t_.chars_.reserve(textSize / 2);
  }

  bool null() { return Add(Kind::Null), true; }
  bool boolean(bool b) { return Node(Add(Kind::Bool)).b = b, true; }
  bool number_integer(json::number_integer_t i) { return Node(Add(Kind::Integer)).i = i, true; }
  bool number_unsigned(json::number_unsigned_t u) { return Node(Add(Kind::Unsigned)).u = u, true; }
  bool number_float(json::number_float_t f, const json::string_t&) { return Node(Add(Kind::Float)).f = f, true; }
  bool string(json::string_t& s) { return String(s); }
  bool String(std::string_view s) {
    const uint32_t at = Add(Kind::String);
    Node(at).first = static_cast<uint32_t>(t_.chars_.size());
    Node(at).count = static_cast<uint32_t>(s.size());
    t_.chars_ += s;
    return true;
  }
  bool binary(json::binary_t&) { return false; }  // never in JSON text
  bool start_object(size_t) { return Open(Kind::Object); }
  bool start_array(size_t) { return Open(Kind::Array); }
  bool key(json::string_t& s) { return Key(s); }
  bool Key(std::string_view s) {
    keyAt_ = static_cast<uint32_t>(t_.chars_.size());
    keyLength_ = static_cast<uint32_t>(s.size());
    t_.chars_ += s;
    return true;
  }
  bool end_object() { return Close(true); }
  bool end_array() { return Close(false); }
  // A number as written, read as the document reader reads it: an integer without '.', 'e' or
  // 'E' (unsigned unless negative) while it fits 64 bits, else a double. False for one it would
  // refuse or read otherwise (past a double, or below its smallest).
  bool Number(std::string_view s) {
    const char* first = s.data();
    const char* last = first + s.size();
    if (s.find_first_of(".eE") == std::string_view::npos) {
      if (s.front() == '-') {
        int64_t i = 0;
        if (auto r = std::from_chars(first, last, i); r.ec == std::errc() && r.ptr == last) return number_integer(i);
      } else {
        uint64_t u = 0;
        if (auto r = std::from_chars(first, last, u); r.ec == std::errc() && r.ptr == last) return number_unsigned(u);
      }
    }
    double d = 0;
    const auto r = std::from_chars(first, last, d);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(d)) return false;
    Node(Add(Kind::Float)).f = d;
    return true;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }
  const std::string& error() const { return error_; }
  size_t depth() const { return open_.size(); }

 private:
  struct Open_ {
    uint32_t node;
    uint32_t itemsFrom;  // where its items start on the waiting stack
    bool object;
  };

  JsonTree::Node& Node(uint32_t at) { return t_.nodes_[at]; }

  uint32_t Add(Kind kind) {
    const auto at = static_cast<uint32_t>(t_.nodes_.size());
    JsonTree::Node& n = t_.nodes_.emplace_back();
    n.kind = kind;
    if (!open_.empty()) {
      if (open_.back().object) {
        n.keyAt = keyAt_;
        n.keyLength = keyLength_;
      }
      waiting_.push_back(at);
    }
    return at;
  }

  bool Open(Kind kind) {
    const uint32_t at = Add(kind);
    open_.push_back({at, static_cast<uint32_t>(waiting_.size()), kind == Kind::Object});
    return true;
  }

  std::string_view KeyOf(uint32_t at) const {
    const auto& n = t_.nodes_[at];
    return std::string_view(t_.chars_).substr(n.keyAt, n.keyLength);
  }

  bool Close(bool object) {
    const Open_ o = open_.back();
    open_.pop_back();
    auto from = waiting_.begin() + o.itemsFrom;
    auto to = waiting_.end();
    if (object && to - from > 1) {
      // Name order, the first given first among equal names; then the last of equal names stays.
      auto less = [&](uint32_t a, uint32_t b) { return KeyOf(a) < KeyOf(b); };
      if (to - from <= 16) {
        for (auto i = from + 1; i < to; ++i)
          for (auto j = i; j > from && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
      } else {
        std::stable_sort(from, to, less);
      }
      auto out = from;
      for (auto i = from; i < to; ++i) {
        if (i + 1 < to && KeyOf(*i) == KeyOf(*(i + 1))) continue;
        *out++ = *i;
      }
      to = out;
    }
    JsonTree::Node& n = Node(o.node);
    n.first = static_cast<uint32_t>(t_.items_.size());
    n.count = static_cast<uint32_t>(to - from);
    t_.items_.insert(t_.items_.end(), from, to);
    waiting_.resize(o.itemsFrom);
    return true;
  }

  JsonTree& t_;
  std::vector<Open_> open_;
  std::vector<uint32_t> waiting_;
  uint32_t keyAt_ = 0, keyLength_ = 0;
  std::string error_;
};

namespace {

// The fast reader's events, handed to the builder; numbers come as written.
struct FastEvents {
  JsonTreeBuilder& b;
  bool Null() { return b.null(); }
  bool Bool(bool v) { return b.boolean(v); }
  bool Int(int) { return false; }  // never called: numbers come as text
  bool Uint(unsigned) { return false; }
  bool Int64(int64_t) { return false; }
  bool Uint64(uint64_t) { return false; }
  bool Double(double) { return false; }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return b.Number(std::string_view(s, n)); }
  bool String(const char* s, rapidjson::SizeType n, bool) { return b.String(std::string_view(s, n)); }
  bool Key(const char* s, rapidjson::SizeType n, bool) { return b.Key(std::string_view(s, n)); }
  // The fast reader descends by recursion: a deeper file goes to the document reader.
  static constexpr size_t kDeepest = 256;
  bool StartObject() { return b.depth() < kDeepest && b.start_object(0); }
  bool EndObject(rapidjson::SizeType) { return b.end_object(); }
  bool StartArray() { return b.depth() < kDeepest && b.start_array(0); }
  bool EndArray(rapidjson::SizeType) { return b.end_array(); }
};

// Text the fast reader reads exactly as the document reader does: plain ASCII without escapes,
// NUL bytes (the document reader's end of text) or a carriage return that ends a // comment
// where the other reader goes on to the newline.
bool FastReaderFits(std::string_view text) {
  const char* p = text.data();
  const size_t n = text.size();
  if (std::memchr(p, '\\', n) || std::memchr(p, '\0', n)) return false;
  for (const char* cr = p; (cr = static_cast<const char*>(std::memchr(cr, '\r', n - (cr - p)))) != nullptr; ++cr)
    if (cr + 1 == p + n || cr[1] != '\n') return false;
  // Eight bytes at a time: any with its top bit set is past ASCII.
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t w;
    std::memcpy(&w, p + k, 8);
    if (w & 0x8080808080808080ull) return false;
  }
  for (; k < n; ++k)
    if (static_cast<unsigned char>(p[k]) >= 0x80) return false;
  return true;
}

}  // namespace

std::optional<JsonTree> JsonTree::Parse(std::string_view text, const std::string& file, LoadErrors& errors) {
  if (text.size() >= std::numeric_limits<uint32_t>::max() / 2) {
    errors.push_back({file, "", "the file is too large (" + std::to_string(text.size()) + " bytes)"});
    return std::nullopt;
  }
  // The fast reader takes what it can; anything it refuses goes to the document reader, which
  // decides and words the error.
  if (FastReaderFits(text)) {
    std::optional<JsonTree> tree(std::in_place);
    JsonTreeBuilder builder(*tree, text.size());
    FastEvents events{builder};
    // Read in place in a copy (NUL-ended): strings and numbers are handed over where they stand.
    std::string copy(text);
    rapidjson::InsituStringStream in(copy.data());
    rapidjson::Reader reader;
    constexpr unsigned kFlags =
        rapidjson::kParseCommentsFlag | rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (!reader.Parse<kFlags>(in, events).IsError()) return tree;
  }
  std::optional<JsonTree> tree(std::in_place);
  JsonTreeBuilder builder(*tree, text.size());
  bool ok = false;
  std::string what;
  try {
    ok = json::sax_parse(text.data(), text.data() + text.size(), &builder, json::input_format_t::json,
                         /*strict=*/true, /*ignore_comments=*/true);
    what = builder.error();
  } catch (const json::exception& e) {
    ok = false;
    what = e.what();
  }
  if (!ok) {
    // The reader's text starts with "[json.exception.parse_error.101] "; the rest says where.
    if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
    errors.push_back({file, "", "not valid JSON: " + what});
    return std::nullopt;
  }
  return tree;
}

}  // namespace eng
