#include "state/DataBase.h"

#include <algorithm>

#include "platform/scene/TypeRegistry.h"

bool DataBase::IsContains(std::string_view id) const {
  return std::any_of(lockIdList.begin(), lockIdList.end(), [&](const LockElement& e) { return e.idLockItem == id; });
}

RT_RECORD(LockElement, "LockElement").Field("idLockItem", &LockElement::idLockItem).Field("cost", &LockElement::cost);
RT_CONFIG(DataBase, "DataBase")
    .Field("coinForAds", &DataBase::coinForAds)
    .Field("lockIdList", &DataBase::lockIdList)
    .Field("a", &DataBase::a)
    .Field("b", &DataBase::b)
    .Field("c", &DataBase::c);
