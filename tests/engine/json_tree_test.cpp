#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/json_file.h"
#include "engine/data/json_tree.h"

namespace {

using nlohmann::json;

// The tree must show what the document reader shows: same kinds, numbers, strings, member order.
void ExpectSame(const eng::JsonValue& t, const json& j, const std::string& at) {
  ASSERT_STREQ(t.KindName(), eng::JsonKind(j)) << at;
  EXPECT_EQ(t.is_number_unsigned(), j.is_number_unsigned()) << at;
  switch (j.type()) {
    case json::value_t::boolean: EXPECT_EQ(t.boolean(), j.get<bool>()) << at; break;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      EXPECT_EQ(t.integer(), j.get<int64_t>()) << at;
      EXPECT_EQ(t.unsigned_(), j.get<uint64_t>()) << at;
      break;
    case json::value_t::number_float: EXPECT_EQ(t.number(), j.get<double>()) << at; break;
    case json::value_t::string: EXPECT_EQ(t.str(), j.get<std::string>()) << at; break;
    case json::value_t::array:
      ASSERT_EQ(t.size(), j.size()) << at;
      for (size_t k = 0; k < j.size(); ++k) ExpectSame(t[k], j[k], at + "/" + std::to_string(k));
      break;
    case json::value_t::object: {
      ASSERT_EQ(t.size(), j.size()) << at;
      size_t k = 0;
      for (const auto& [key, value] : j.items()) {
        EXPECT_EQ(t.key(k), key) << at;
        ExpectSame(t[k], value, at + "/" + key);
        EXPECT_TRUE(t.find(key)) << at << "/" << key;
        ++k;
      }
      break;
    }
    default: break;
  }
}

TEST(JsonTree, ShowsWhatTheDocumentReaderShows) {
  const char* texts[] = {
      // Members out of order, a name given twice (the last stays), names that sort as bytes.
      R"({"b": 1, "a": [true, false, null], "b": {"x": 2}, "B": "", "a~/b": "~", "": 0})",
      // Every kind of number: unsigned, negative, the edges of 64 bits, floats, -0.
      R"([0, -0, 7, -7, 9223372036854775807, 9223372036854775808, 18446744073709551615, 18446744073709551616,
          -9223372036854775808, -9223372036854775809, 1.5, -0.0, 1e2, 1E-400, 0.1, 3.4028235e38])",
      // Strings with escapes and UTF-8; comments where whitespace may be.
      "// a scene\n{ /* lead */ \"s\": \"a\\u00e9\\n\\\"\\ud83d\\ude00 \xc3\xa9\", \"t\" : [ ] // end\n, \"u\": {}}",
      // A big object (past the short sort) with names given several times.
      R"({"m9":9,"m8":8,"m7":7,"m6":6,"m5":5,"m4":4,"m3":3,"m2":2,"m1":1,"m0":0,"m9":19,"n":[],"o":{},"p":1,
          "q":2,"r":3,"s":4,"t":5,"m0":10,"u":6})",
      "\xef\xbb\xbf{\"bom\": 1}", "\"just a string\"", "42",
      // Windows line ends, a comment cut by a lone carriage return, a number below a double's least.
      "{\"a\": 1, // one\r\n \"b\": 2}\r\n", "[1, // c\r 2]", "{\"tiny\": 1e-400, \"sub\": 4.9e-324}", "[[[[]]], {\"a\": {\"b\": {\"c\": []}}}]",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    eng::LoadErrors errors;
    auto tree = eng::JsonTree::Parse(text, "t.json", errors);
    auto doc = eng::ParseJson(text, "t.json", errors);
    ASSERT_TRUE(tree && doc) << eng::ToString(errors);
    ExpectSame(tree->root(), *doc, "");
  }
}

TEST(JsonTree, RefusesWhatTheDocumentReaderRefusesInTheSameWords) {
  const char* texts[] = {"",          "{",           "[1,]",         "{\"a\" 1}",      "1e400",
                         "-1e400",    "{} x",        "/* open",      "\"\xff\"",       "\"\\ud800\"",
                         "[\"a\nb\"]", "nul",        "{\"a\":1,}",   "[1] // ok\n]",   "[1 // c\r, 2]\n]", "[1.5e999999999999]",   "\xef\xbb\xbf{\"bom\": 1} x"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    eng::LoadErrors fromTree, fromDoc;
    EXPECT_FALSE(eng::JsonTree::Parse(text, "t.json", fromTree));
    EXPECT_FALSE(eng::ParseJson(text, "t.json", fromDoc));
    EXPECT_EQ(eng::ToString(fromTree), eng::ToString(fromDoc));
  }
  // The reader takes a NUL byte for the end of the text; the tree reads as far as it does.
  const std::string withNul("{\"a\": 1}\0 trailing", 18);
  eng::LoadErrors errors;
  auto tree = eng::JsonTree::Parse(withNul, "t.json", errors);
  auto doc = eng::ParseJson(withNul, "t.json", errors);
  ASSERT_EQ(tree.has_value(), doc.has_value());
  if (tree) ExpectSame(tree->root(), *doc, "");
}

TEST(JsonPath, MakesThePointerOnlyFromTheChainOnTheStack) {
  const eng::JsonPath root;
  const eng::JsonPath objects(root, "objects");
  const eng::JsonPath first(objects, size_t{0});
  const eng::JsonPath odd(first, "a/b~c");
  EXPECT_EQ(root.ToString(), "");
  EXPECT_EQ(odd.ToString(), "/objects/0/a~1b~0c");
  const std::string base = "/kept/3";
  const eng::JsonPath kept([](const void* s, std::string& out) { out += *static_cast<const std::string*>(s); }, &base);
  EXPECT_EQ(eng::JsonPath(eng::JsonPath(kept, "components"), size_t{12}).ToString(), "/kept/3/components/12");
  EXPECT_EQ(eng::PointerTo("/a~1b", "c~d"), "/a~1b/c~0d");
}

}  // namespace
