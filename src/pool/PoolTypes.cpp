#include "pool/PoolTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "pool/HPool.h"
#include "pool/HPoolItem.h"
#include "pool/HSimplePool.h"

void RegisterPoolTypes() {
  rt::RegisterOnce([] {
    rt::RegisterRecord<HPool::Pool>("HPool.Pool")
        .Field("name", &HPool::Pool::name)
        .Field("itemTemplate", &HPool::Pool::itemTemplate)
        .Field("parent", &HPool::Pool::parent);
    rt::RegisterComponent<HPool>("HPool")
        .Field("timeAutoClearPool", &HPool::timeAutoClearPool)
        .Field("poolSetupList", &HPool::poolSetupList);
    rt::RegisterComponent<HPoolItem>("HPoolItem")
        .Field("nameItem", &HPoolItem::nameItem)
        .Field("isNotDestroy", &HPoolItem::isNotDestroy);
    rt::RegisterComponent<HSimplePool>("HSimplePool")
        .Field("namePool", &HSimplePool::namePool)
        .Field("path", &HSimplePool::path)
        .Field("itemTemplate", &HSimplePool::itemTemplate);
  });
}
