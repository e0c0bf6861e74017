#pragma once
// Text that came from outside (a script line, a word, a value read from a file) made safe to show
// on a terminal: control bytes and bytes that are not UTF-8 become \n, \t, \xNN escapes, and
// anything past `limit` bytes is cut and its length shown, so a 20 MB line or a NUL never reaches
// the terminal raw.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

constexpr size_t kPrintableLimit = 200;

std::string Printable(std::string_view text, size_t limit = kPrintableLimit, bool keepNewlines = false);

}  // namespace eng
