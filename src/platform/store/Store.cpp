#include "platform/store/Store.h"

#include "platform/core/ProcessStatics.h"
#include "platform/store/MemoryStore.h"

namespace rt {

namespace {
std::unique_ptr<KeyValueStore>& Installed() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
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
