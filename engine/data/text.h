#pragma once
// Numbers, flags and lists of numbers as scripts and `look` write them, and the range checks
// every reader of outside input shares.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// The text without white space at either end.
std::string Trim(std::string_view text);

// The whole text, trimmed of white space, is one number (a leading '+' allowed); ParseDouble
// takes only finite ones.
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, int64_t& out);
// "true"/"1", "false"/"0".
bool ParseBool(std::string_view text, bool& out);
// "1,2,3", "[1, 2, 3]", "(1 2 3)": at least one number.
bool ParseNumbers(std::string_view text, std::vector<double>& out);
// "#RRGGBB" or "#RRGGBBAA" into r, g, b(, a) from 0 to 1; false when it is not one.
bool ParseHexColor(std::string_view text, float (&rgba)[4]);

// Whether a number fits a float: finite and within its range. (Integers are checked with
// std::in_range.)
bool FitsFloat(double value);
bool FitsFloats(const std::vector<double>& values);

// 3, 0.5, 1e+06: six significant digits, "0" for zero.
std::string FormatNumber(double value);
// (1, 2, 3)
std::string FormatNumbers(std::initializer_list<float> values);

}  // namespace eng
