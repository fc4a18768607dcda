#include "pool/HPool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "util/Inst.h"
#include "util/Rx.h"

std::vector<std::shared_ptr<HPool::Pool>> HPool::poolList;
rt::Ref<HPool> HPool::inst;
const rt::StaticReset HPool::reset_([] {
  poolList.clear();
  inst = nullptr;
});

namespace {

HPool::Pool* FindPool(const std::string& name) {
  for (const auto& pool : HPool::poolList)
    if (pool->name == name) return pool.get();
  return nullptr;
}

}  // namespace

HPool* HPool::Inst() { return inst::FirstFound(inst); }

void HPool::OnCreate() {
  poolList.clear();
  for (const Pool& pool : poolSetupList) poolList.push_back(std::make_shared<Pool>(pool));
  HPoolItem::destroyHPoolItemEvent.Subscribe([](const rt::Ref<HPoolItem>& itm) { RemoveItem(itm); })
      .Forever();
  if (timeAutoClearPool > 0)
    rt::Rx::Interval(kSweepPeriodSeconds)
        .Subscribe([this](const rt::Unit&) { ClearNotUseItemPool(); })
        .UntilDeactivated(*this);
}

void HPool::DropDestroyed(Pool& pool) {
  // Also those about to go at the end of the frame: they must not be handed out again.
  std::erase_if(pool.items,
                [](const rt::Ref<HPoolItem>& item) { return !item || item->Owner().IsDestroyPending(); });
}

HPoolItem* HPool::AddItem(Pool& pool) {
  if (!pool.itemTemplate || !pool.parent) {
    rt::Log::Error("HPool: pool \"{}\" has no {}; no item made", pool.name,
                   pool.itemTemplate ? "parent" : "itemTemplate");
    return nullptr;
  }
  rt::SceneObject& copy = rt::World::Current().Instantiate(*pool.itemTemplate, &pool.parent->GetTransform());
  copy.GetTransform().SetLocalScale({1, 1, 1});
  copy.GetTransform().SetLocalPosition({0, 0, 0});
  HPoolItem* item = copy.GetComponent<HPoolItem>();
  if (!item) {
    rt::Log::Error("HPool: the template \"{}\" of pool \"{}\" has no HPoolItem; no item made",
                   pool.itemTemplate->Name(), pool.name);
    copy.Destroy();
    return nullptr;
  }
  item->nameItem = pool.name;
  pool.items.emplace_back(item);
  return item;
}

HPoolItem* HPool::GetItem(const std::string& namePool, bool enable) {
  Pool* pool = FindPool(namePool);
  if (!pool) return nullptr;
  DropDestroyed(*pool);
  auto idle = std::find_if(pool->items.begin(), pool->items.end(),
                           [](const rt::Ref<HPoolItem>& item) { return !item->isActive.Value(); });
  if (idle == pool->items.end()) return AddItem(*pool);
  HPoolItem* item = idle->Get();
  item->GetTransform().SetAsLastSibling();
  if (enable)
    item->Owner().SetActive(true);
  else
    item->isActive.Set(true);
  return item;
}

void HPool::RemoveItem(const rt::Ref<HPoolItem>& itm) {
  HPoolItem* item = itm.Get();
  if (!item) {
    for (const auto& pool : poolList) DropDestroyed(*pool);
    return;
  }
  Pool* pool = FindPool(item->nameItem);
  if (!pool) return;
  std::erase(pool->items, itm);
  item->Owner().Destroy();
}

void HPool::ClearNotUseItemPool() {
  const double now = rt::Time::GameTime();
  std::vector<rt::Ref<HPoolItem>> idle;
  for (const auto& pool : poolList) {
    DropDestroyed(*pool);
    for (const rt::Ref<HPoolItem>& item : pool->items)
      if (!item->Owner().ActiveInHierarchy() && now - item->lastUseTime >= timeAutoClearPool &&
          !item->isNotDestroy)
        idle.push_back(item);
  }
  for (const rt::Ref<HPoolItem>& item : idle) RemoveItem(item);
}

void HPool::ClearAllPool() {
  std::vector<rt::Ref<HPoolItem>> all;
  for (const auto& pool : poolList)
    for (const rt::Ref<HPoolItem>& item : pool->items) all.push_back(item);
  for (const rt::Ref<HPoolItem>& item : all) RemoveItem(item);
}
