#pragma once
// Configuration asset: the lockable items with their costs, and the coins one watched rewarded
// advertisement earns. Read-only at run time.

#include <string>
#include <string_view>
#include <vector>

// One lockable item: its store key and cost (> 0 coins, -1 unlocked by an advertisement, 0 free).
struct LockElement {
  std::string idLockItem;
  int cost = 0;
};

struct DataBase {
  int coinForAds = 50;
  std::vector<LockElement> lockIdList;
  int a = 0, b = 0, c = 0;  // carried by the asset; nothing reads them

  // True when an element of lockIdList has this key.
  bool IsContains(std::string_view id) const;
};
