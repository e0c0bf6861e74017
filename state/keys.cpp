/*
 * Appends an index's decimal digits to a key prefix.
 */
#include "state/keys.h"

namespace keys {

std::string Composed(std::string_view prefix, long long index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

}  // namespace keys
