// Any bytes as a store file: the reader takes them or says why not, never throws or crashes, and
// what it takes writes back to a text that reads back to the same store.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/data/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto store = eng::PersistentStore::FromText(text, &error);
  if (!store) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string written = store->ToText();
  auto again = eng::PersistentStore::FromText(written, &error);
  if (!again || again->ToText() != written) std::abort();
  store->Describe();
  return 0;
}
