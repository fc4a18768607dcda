#pragma once
// The process-wide key-value store. The app installs its SqliteStore at start; until then, and in
// every test (a ProcessStatics reset), it is a fresh MemoryStore.
//
//   rt::Store::Install(rt::SqliteStore::Open(dataDir));
//   int coins = rt::Store::Current().GetInt("coin");
//
// Traps:
// - Current() is a reference to the installed store: use it within the call, do not keep it.
//   Install() destroys the previous store.
// - The installed store is not destroyed at exit (its changes are committed already). To close
//   the file explicitly, Install(nullptr) before leaving main.
// - Main thread only.

#include <memory>

#include "platform/store/KeyValueStore.h"

namespace rt {

class Store {
 public:
  Store() = delete;

  static KeyValueStore& Current();
  // Takes ownership; a null store installs a fresh MemoryStore.
  static void Install(std::unique_ptr<KeyValueStore> store);
};

}  // namespace rt
