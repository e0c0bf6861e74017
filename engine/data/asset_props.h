#pragma once
// Reading the properties of an asset entry for the asset kinds' factories. Each read reports a
// missing or ill-typed property once, in words a scene author understands ("'width' must be an
// integer from 1 to 8192"); the catalogue loader adds the file and the JSON path.

#include <cfloat>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace eng {

class AssetProps {
 public:
  AssetProps(const nlohmann::json& props, std::string& error) : props_(props), error_(error) {}

  // False (with the error set) when the entry is not an object or has a member outside
  // `allowed`; "kind" and "name" are always allowed.
  bool Only(std::initializer_list<const char*> allowed);
  bool Has(const char* key) const { return props_.is_object() && props_.contains(key); }
  const nlohmann::json& operator[](const char* key) const { return props_.at(key); }

  // Each leaves `out` alone when the property is absent and not required.
  bool Int(const char* key, int& out, bool required, int least, int most);
  bool Number(const char* key, float& out, bool required, float least = -FLT_MAX, float most = FLT_MAX);
  // A JSON number that fits a float, within [least, most]; `what` names it in the error.
  bool ReadNumber(const nlohmann::json& j, float& out, const std::string& what, float least = -FLT_MAX,
                  float most = FLT_MAX);
  bool Bool(const char* key, bool& out);
  bool String(const char* key, std::string& out, bool required);
  bool ColorOf(const char* key, Color& out);
  // [r, g, b] or [r, g, b, a], each a number that fits a float; `what` names it in the error.
  bool ReadColor(const nlohmann::json& j, Color& out, const std::string& what);

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

 private:
  const nlohmann::json& props_;
  std::string& error_;
};

}  // namespace eng
