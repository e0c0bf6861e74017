/*
 * Reads numbers, flags, number lists and hex colours from text, and writes numbers back as short
 * text. Numbers and flags are trimmed first and must match as a whole, and a reader refuses by
 * returning false. The list reader splits its text at blanks, brackets and commas and hands each
 * piece to the same parser that reads a single number.
 */
#include "engine/data/text.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {

std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

namespace {

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  std::string t = Trim(s);
  if (t.empty()) return false;
  const char* b = t.data();
  const char* e = b + t.size();
  // std::from_chars takes a '-' but not a leading '+', so the plus is stepped over by hand.
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

}  // namespace

// std::from_chars also accepts "inf" and "nan"; the finite test turns them away, though `out` has
// been written by then.
bool ParseDouble(std::string_view s, double& out) { return ParseNumber(s, out) && std::isfinite(out); }

bool ParseInt(std::string_view s, int64_t& out) { return ParseNumber(s, out); }

bool ParseBool(std::string_view s, bool& out) {
  const std::string t = Trim(s);
  if (t == "true" || t == "1") return out = true, true;
  if (t == "false" || t == "0") return out = false, true;
  return false;
}

bool ParseNumbers(std::string_view s, std::vector<double>& out) {
  std::string t;
  for (char c : s) t += (c == '[' || c == ']' || c == '(' || c == ')' || c == ',') ? ' ' : c;
  out.clear();
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && t[i] == ' ') ++i;
    size_t j = i;
    while (j < t.size() && t[j] != ' ') ++j;
    if (j > i) {
      double d;
      if (!ParseDouble(std::string_view(t).substr(i, j - i), d)) return false;
      out.push_back(d);
    }
    i = j;
  }
  return !out.empty();
}

bool ParseHexColor(std::string_view s, float (&v)[4]) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float out[4] = {0, 0, 0, 1};
  for (size_t k = 0; k + 1 < s.size(); k += 2) {
    const int hi = hex(s[k + 1]), lo = hex(s[k + 2]);
    if (hi < 0 || lo < 0) return false;
    // For "#FF8000", k = 2 reads '8' and '0', giving 128 / 255 = 0.502 for green.
    out[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Copied only at the end, so a bad digit leaves the caller's colour as it was.
  for (int k = 0; k < 4; ++k) v[k] = out[k];
  return true;
}

bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= FLT_MAX; }

bool FitsFloats(const std::vector<double>& values) {
  for (double d : values)
    if (!FitsFloat(d)) return false;
  return true;
}

std::string FormatNumber(double d) {
  // Catches -0 too, which %g would print as "-0".
  if (d == 0) return "0";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", d);
  return buf;
}

std::string FormatNumbers(std::initializer_list<float> v) {
  std::string s = "(";
  bool first = true;
  for (float f : v) {
    s += (first ? "" : ", ") + FormatNumber(f);
    first = false;
  }
  return s + ")";
}

}  // namespace eng
