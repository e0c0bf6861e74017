/*
 * Checks and converts the properties of one asset entry. The readers share one error string, which
 * Fail overwrites while returning false, so a factory can chain the calls with && and keep the
 * first failure's message. `out` is written only once the value has passed its checks, so a
 * default put there beforehand survives a failure or an absent property.
 */
#include "engine/data/asset_props.h"

#include <cmath>
#include <cstdio>

namespace eng {

bool AssetProps::Only(std::initializer_list<const char*> allowed) {
  if (!props_.is_object()) return Fail("an asset entry must be an object");
  for (const auto& [key, value] : props_.items()) {
    if (key == "kind" || key == "name") continue;
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) return Fail("unknown property '" + key + "'");
  }
  return true;
}

bool AssetProps::Int(const char* key, int& out, bool required, int least, int most) {
  if (!Has(key)) return required ? Fail(std::string("'") + key + "' is missing") : true;
  const auto& j = props_.at(key);
  // The type test comes first because get throws on a value that is not a number. The range is
  // tested in long long before narrowing: 4294967297 would turn into 1 as a 32-bit int and slip
  // into a range of 1 to 8192.
  if (!j.is_number_integer() || j.get<long long>() < least || j.get<long long>() > most)
    return Fail(std::string("'") + key + "' must be an integer from " + std::to_string(least) + " to " +
                std::to_string(most));
  out = j.get<int>();
  return true;
}

bool AssetProps::Number(const char* key, float& out, bool required, float least, float most) {
  if (!Has(key)) return required ? Fail(std::string("'") + key + "' is missing") : true;
  return ReadNumber(props_.at(key), out, std::string("'") + key + "'", least, most);
}

bool AssetProps::ReadNumber(const nlohmann::json& j, float& out, const std::string& what, float least, float most) {
  if (!j.is_number()) return Fail(what + " must be a number");
  const double v = j.get<double>();
  // Tested as a double: with the default limits 1e39 is finite but above FLT_MAX, about 3.4e38, so
  // it is refused before the cast to float.
  if (!std::isfinite(v) || v < least || v > most) {
    char range[64];
    std::snprintf(range, sizeof range, "from %g to %g", static_cast<double>(least), static_cast<double>(most));
    return Fail(what + " must be a number " + range);
  }
  out = static_cast<float>(v);
  return true;
}

bool AssetProps::Bool(const char* key, bool& out) {
  if (!Has(key)) return true;
  const auto& j = props_.at(key);
  if (!j.is_boolean()) return Fail(std::string("'") + key + "' must be true or false");
  out = j.get<bool>();
  return true;
}

bool AssetProps::String(const char* key, std::string& out, bool required) {
  if (!Has(key)) return required ? Fail(std::string("'") + key + "' is missing") : true;
  const auto& j = props_.at(key);
  if (!j.is_string()) return Fail(std::string("'") + key + "' must be a string");
  out = j.get<std::string>();
  return true;
}

bool AssetProps::ColorOf(const char* key, Color& out) {
  if (!Has(key)) return true;
  return ReadColor(props_.at(key), out, std::string("'") + key + "'");
}

bool AssetProps::ReadColor(const nlohmann::json& j, Color& out, const std::string& what) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    return Fail(what + " must be a colour [r, g, b] or [r, g, b, a]");
  // Three numbers leave alpha at 1, so [0.5, 0, 0] becomes (0.5, 0, 0, 1). The channels gather
  // here so that a bad third one leaves `out` untouched.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadNumber(j[i], c[i], what + "[" + std::to_string(i) + "]")) return false;
  out = Color{c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace eng
