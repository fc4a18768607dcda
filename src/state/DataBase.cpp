#include "state/DataBase.h"

#include <algorithm>

bool DataBase::IsContains(std::string_view id) const {
  return std::any_of(lockIdList.begin(), lockIdList.end(),
                     [&](const LockElement& e) { return e.idLockItem == id; });
}
