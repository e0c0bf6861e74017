/*
 * Turns a compiler's type name into the readable one a missing-reference fault shows.
 */
#include "engine/core/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

std::string TypeNameForFault(const char* mangled) {
  int status = 0;
  // The demangled name is a malloc'ed buffer, hence free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                              std::free);
  std::string text = status == 0 && name ? name.get() : mangled;
  if (text.rfind("eng::", 0) == 0) text.erase(0, 5);
  return text;
}

}  // namespace eng
