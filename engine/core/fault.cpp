/*
 * Builds and throws Fault exceptions, for example "index 5 is outside a list of 3".
 */
#include "engine/core/fault.h"

namespace eng {

void RaiseFault(const std::string& what) { throw Fault(what); }

void RaiseIndexFault(std::ptrdiff_t index, std::size_t size) {
  throw Fault("index " + std::to_string(index) + " is outside a list of " + std::to_string(size));
}

}  // namespace eng
