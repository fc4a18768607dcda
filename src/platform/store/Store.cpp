#include "platform/store/Store.h"

#include "platform/core/ProcessStatics.h"
#include "platform/store/MemoryStore.h"

namespace rt {

namespace {
// Never destroyed: a store closing during static destruction could log after the log is gone.
// Every change is already committed, so skipping the close at exit loses nothing.
std::unique_ptr<KeyValueStore>& Installed() {
  static auto* store = new std::unique_ptr<KeyValueStore>();
  return *store;
}

const StaticReset reset_([] { Installed() = std::make_unique<MemoryStore>(); });
}  // namespace

KeyValueStore& Store::Current() {
  auto& store = Installed();
  if (!store) store = std::make_unique<MemoryStore>();
  return *store;
}

void Store::Install(std::unique_ptr<KeyValueStore> store) {
  Installed() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

}  // namespace rt
