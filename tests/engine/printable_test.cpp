/*
 * Runs a table of raw strings through eng::Printable and compares the escaped and shortened text.
 */
#include "engine/core/printable.h"

#include <gtest/gtest.h>

namespace {

TEST(Printable, EscapesWhatATerminalWouldMisreadAndCutsLongText) {
  struct Case {
    // A std::string, so that a zero byte inside the text counts.
    std::string text;
    size_t limit;
    std::string shown;
  };
  // In the last row the limit of 10 falls inside the two-byte character, which is kept whole: 11
  // of 12 bytes are shown.
  const std::vector<Case> cases = {
      {"tap Canvas/Play", 200, "tap Canvas/Play"},
      {std::string("a\0b", 3), 200, "a\\x00b"},
      {"tab\there\nline\x1b[2J", 200, "tab\\there\\nline\\x1B[2J"},
      {"caf\xc3\xa9 \xe2\x86\x92", 200, "caf\xc3\xa9 \xe2\x86\x92"},      // UTF-8 stays as it is
      {"\xff\xc3(\xed\xa0\x80", 200, "\\xFF\\xC3(\\xED\\xA0\\x80"},        // not UTF-8: bytes
      {std::string(5000, 'x'), 10, "xxxxxxxxxx... (5000 bytes)"},
      {"abcdefghi\xc3\xa9z", 10, "abcdefghi\xc3\xa9... (12 bytes)"},     // a cut never splits a character
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Printable(c.text, c.limit), c.shown) << c.shown;
  EXPECT_EQ(eng::Printable("two\nlines", 200, /*keepNewlines=*/true), "two\nlines");
}

}  // namespace
