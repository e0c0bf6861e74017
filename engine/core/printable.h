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

// Length of the well-formed multi-byte UTF-8 sequence starting at `p` (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0 when there is none (an ASCII byte included).
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end);
// The whole text is UTF-8 in that sense: exactly what the JSON writer accepts.
bool IsValidUtf8(std::string_view text);

std::string Printable(std::string_view text, size_t limit = kPrintableLimit, bool keepNewlines = false);

}  // namespace eng
