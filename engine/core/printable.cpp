/*
 * Validates UTF-8 and makes arbitrary bytes printable. Both walks rely on Utf8SequenceLength,
 * which returns 0 for a malformed or cut-off sequence: IsValidUtf8 then gives up, while Printable
 * writes that one byte as hex and carries on.
 */
#include "engine/core/printable.h"

#include <cstdio>

namespace eng {

size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  const unsigned char c = *p;
  size_t extra;
  // Bounds for the second byte only. The narrowed cases refuse overlong forms (E0 80), surrogates
  // (ED A0) and values above U+10FFFF (F4 90).
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    // ASCII lands here too, so callers deal with bytes below 0x80 themselves.
    return 0;
  }
  if (static_cast<size_t>(end - p) <= extra) return 0;
  if (p[1] < lo || p[1] > hi) return 0;
  for (size_t i = 2; i <= extra; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return extra + 1;
}

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const size_t n = Utf8SequenceLength(p, end);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

std::string Printable(std::string_view text, size_t limit, bool keepNewlines) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  // The limit decides where a character may start, not where it ends: with limit 4, a three-byte
  // character starting at byte 3 is still copied whole, because its length is checked against
  // `end`.
  const auto* stop = p + (text.size() < limit ? text.size() : limit);
  while (p < stop) {
    const unsigned char c = *p;
    if (c >= 0x80) {
      if (const size_t n = Utf8SequenceLength(p, end)) {
        out.append(reinterpret_cast<const char*>(p), n);
        p += n;
        continue;
      }
    }
    switch (c) {
      case '\n': out += keepNewlines ? "\n" : "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7F || c >= 0x80) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
    ++p;
  }
  if (p < end) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace eng
